/*
 * Drives the window in which a progress entry is written or edited, through its named widgets, and
 * then reads the database to see what the save stored. A test gives test::Office the rows it
 * needs, sends an AbreAndamento request by Navigation, and queues the answers to questions before
 * the step that asks them. Saves and file lists are finished by workers, so tests wait or settle
 * before they look at the outcome. The dialogs that were shown are taken from the office and
 * compared by text or count, and an empty list is itself a result, since it proves that nothing
 * was said.
 */
#include "progress/fixture.h"
#include "shared/formats.h"
#include "shared/navigation.h"
#include "shared/requests/progress.h"
#include "support/attachments.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/lookup.h"
#include "support/mainthread.h"
#include "support/transfers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace quorvan;
using test::ProgressTab;
using Modo = AbreAndamento::Modo;

namespace {

// The request gives no window back, so the editor is fetched by its name afterwards. A pointer
// from an earlier call may belong to an editor that a newer request has replaced, which is why the
// tests assign the result again each time they reopen.
QWidget* open(const AbreAndamento& pedido)
{
    Navigation::open(pedido);
    return test::window("FrmInfAndamento");
}

// Choosing a type is enough to make a new entry ready to save: the date is left as the editor sets
// it, which is today, and the save refuses an entry without a type. A saved entry therefore reads
// as today's date followed by " - Despacho".
QWidget* openFilled(const AbreAndamento& pedido)
{
    QWidget* editor = open(pedido);
    test::lookUp(test::child(editor, "BtnEdtTpAndamento"), "despacho");
    return editor;
}

/// Of the entries that the test has added.
QString added(test::Office& office, const QString& expression)
{
    // The limit of 9000 keeps out the fixture's own entries, 9001 to 9005, and the case filter
    // keeps out entries of other cases. The expression is pasted into the statement as it stands,
    // so it may be a column, a concat_ws of several or an aggregate such as count(*). It is put in
    // by a single arg call, so a percent sign inside it is not read as a placeholder.
    return office
        .scalar(QString("select %1 from Db_Andamento where Cod_Pasta = 30 and Cod_Andamento < 9000").arg(expression))
        .toString();
}

} // namespace

// Qt Test runs each private slot as a test of its own, except one whose name ends in _data, which
// supplies the rows for the slot of the same name. The tests share no rows: each one builds its
// own office and adds what it needs.
class Editor : public QObject {
    Q_OBJECT

private slots:
    // Each step mends one field and leaves the later ones wrong, so the refusal it gets names the
    // next check in line: the date's validity, then a date in the future, then the type.
    // Reordering the checks in the editor would change the text that a step sees.
    void checksItsFieldsInOrder()
    {
        test::Office office;
        QWidget* editor = open({.codPasta = 30});
        QCOMPARE(test::child<QLineEdit>(editor, "EdtCodPasta")->text(), "FAM-0030");
        // Clicks save and returns what was said, with the dialog's title removed. Taking the texts
        // also empties the list, so a call sees only its own dialogs, and an empty string means
        // that the save had nothing to object to.
        const auto refusal = [&] {
            test::click(editor, "BtnSalvar");
            return office.dialogs.takeTexts().join('|').remove("Quorvan - Andamento: ");
        };

        // These digits fill the field completely, as 31/02/2025, but name a day that does not
        // exist. The refusal thus comes from the check of the date and not from an incomplete
        // input.
        test::type(editor, "EdtDtAndamento", "31022025");
        QCOMPARE(refusal(), "Informe uma Data de Andamento Valida!");
        // Tomorrow is the first day that is too late. Today itself passes, as the tests that save
        // with the editor's own date show.
        test::type(editor, "EdtDtAndamento", QDate::currentDate().addDays(1).toString("ddMMyyyy"));
        QCOMPARE(refusal(), "Data de Andamento não pode ser Futura!");
        test::type(editor, "EdtDtAndamento", "05032025");
        // Typed text is no choice, even when it spells a type's name: the type counts only once it
        // has been picked through the lookup, as done further down.
        test::type(editor, "BtnEdtTpAndamento", "Despacho");
        QCOMPARE(refusal(), "Insira um Tipo de Andamento!");
        // Files are refused by the same rule as they are dropped, before any save: they need the
        // entry's type first.
        test::dropFiles(editor, {test::writeFile(QDir::homePath() + "/a.pdf")});
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Andamento: Antes de inserir o arquivo informe um tipo de andamento!"});

        // The answer has to be waiting before the close, which asks its question at once. "Não"
        // keeps the window open, and the steps below go on in the same editor.
        office.dialogs.answer("Não");
        editor->close();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Andamento: Deseja Fechar esta janela de Andamento?"});

        // The chosen type outlasts an edit of its text, and a typed date outlasts the choice.
        test::lookUp(test::child(editor, "BtnEdtTpAndamento"), "despacho");
        test::type(editor, "BtnEdtTpAndamento", "outro texto");
        // The text has a blank at either end, two blanks in a row and a line break. The tool trims
        // the ends, shrinks the pair and turns the break into a blank, so " a  b\nc " is stored as
        // "a b c".
        test::child<QPlainTextEdit>(editor, "MmDescricao")->setPlainText(" a  b\nc ");
        test::click(editor, "ImgArrumaMemo");
        QCOMPARE(refusal(), "");
        // Four columns are asked for and three parts come back, because concat_ws skips nulls:
        // Info_Adicional was stored as null, not as an empty text, which would have left a bar at
        // the end. The digits 05032025 come back as 2025-03-05.
        QCOMPARE(added(office, "concat_ws('|', Cod_TpAndamento, Dt_Andamento, Descricao, Info_Adicional)"),
                 "4|2025-03-05|a b c");
    }

    // Esc in the type's quick list gives the typed text back; a search that finds nothing says so, and the next one
    // searches the text without that word. The chosen type stands through both.
    void theTypesQuickListGivesBackWhatWasTyped()
    {
        test::Office office;
        QWidget* editor = open({.codPasta = 30});
        test::type(editor, "EdtDtAndamento", "05032025");
        QWidget* tipo = test::child(editor, "BtnEdtTpAndamento");
        // A real choice is made first, so that the save at the end can show whether the Escape or
        // the failed searches have changed it.
        test::lookUp(tipo, "despacho");
        QVERIFY(!test::quickSearch(tipo, "Desp").isEmpty());
        test::pressInList(tipo, Qt::Key_Escape);
        QCOMPARE(tipo->property("text").toString(), "Desp");
        // The lookup may hold the focus itself or leave it to a widget inside it, so either counts
        // as the focus having come back from the list.
        QVERIFY(tipo == QApplication::focusWidget() || tipo->isAncestorOf(QApplication::focusWidget()));
        // The second round types the mark along with the text, as a user does who searches again
        // without clearing the field. Were the mark not taken off before the search, the field
        // would end with it twice.
        for (const QString& typed : {QString("zzz"), QString("zzz <Não encontrado>")}) {
            QCOMPARE(test::quickSearch(tipo, typed), QStringList());
            QCOMPARE(tipo->property("text").toString(), "zzz <Não encontrado>");
        }
        // The field still reads as not found here, yet the save raises no objection and stores
        // type 4, the one chosen at the start. What counts is the choice kept behind the text.
        test::click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
        QCOMPARE(added(office, "Cod_TpAndamento"), "4");
    }

    // The date takes digits only, and its separators come by themselves; the description's tool collapses blanks
    // before it joins the lines, so a blank before a break leaves two.
    void theDateTakesDigitsAndTheToolJoinsTheLines()
    {
        test::Office office;
        QWidget* editor = open({.codPasta = 30});
        auto* data = test::child<QLineEdit>(editor, "EdtDtAndamento");
        data->clear();
        data->setFocus();
        // The letters, the slash and the hyphen are dropped, which leaves 12032025; the field sets
        // its own slashes after the second and the fourth digit.
        QTest::keyClicks(data, "1a/2-03x2025");
        QCOMPARE(data->text(), "12/03/2025");
        QGuiApplication::clipboard()->setText("05/03/2025");
        // The paste replaces the whole selection. A text that already has its slashes must come
        // out as it went in, without a second set of them.
        data->selectAll();
        QTest::keySequence(data, QKeySequence::Paste);
        QCOMPARE(data->text(), "05/03/2025");
        // Backspace is discarded too; the date is corrected by typing over it.
        data->end(false);
        QTest::keyClick(data, Qt::Key_Backspace);
        QCOMPARE(data->text(), "05/03/2025");
        auto* descricao = test::child<QPlainTextEdit>(editor, "MmDescricao");
        // The pair of blanks between a and b shrinks to one and the first break becomes a blank.
        // The blank after c stands alone, so it survives, and the second break adds another: "c
        // \nd" ends as "c  d", with two blanks.
        descricao->setPlainText("a  b\nc \nd");
        test::click(editor, "ImgArrumaMemo");
        QCOMPARE(descricao->toPlainText(), "a b c  d");
    }

    // A stored file is retyped by the right to retype the entry's files, asked with the entry's key.
    void retypesAStoredFileByTheEntrysRight()
    {
        test::Office office;
        test::addEntries(office);
        test::addFileRow(office, 800, 9004);
        // The rule gets an item for entry 9004 and the user is denied that item alone. The refusal
        // below can therefore only come from a question asked with the entry's key; one asked with
        // the file's key, 800, would not meet this denial.
        office.sql("insert into Sys_RegraItem (Cod_Regra, Cod_Item, Nome) values (123, 9004, 'deste andamento')");
        office.sql(
            "insert into Tb_Permissao (Cod_Regra, Cod_User, Cod_Item, Bit_Permitido) values (123, 1, 9004, false)");
        QWidget* editor = open({.codPasta = 30, .codAndamento = 9004});
        test::waitFor([&] { return test::fileTiles(editor).size() == 1; }, "the entry's file");
        // Recording starts once the editor is open and its file is shown, so the rights asked
        // while opening stay out of the list. What remains reads as rule, user and item:
        // 123/1/9004.
        office.recordRights();
        test::clickFileTile(editor, 0);
        QVERIFY(test::fileCommand(editor, "Renomear"));
        QCOMPARE(office.rightsAsked(), "123/1/9004");
        QVERIFY2(office.dialogs.takeTexts().join('|').contains("sem permissão"), "the retype was not refused");
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
    }

    // The editor removes files only at its save, and the principal mark passes to the first file that remains.
    void removesItsFilesAtTheSave()
    {
        test::Office office;
        test::addEntries(office);
        for (const int codigo : {800, 801, 802})
            test::addFileRow(office, codigo, 9004);
        office.sql("update Db_Andamento set Cod_Arquivo = 801 where Cod_Andamento = 9004");
        // Counts the active rows in the database itself, not the tiles, so it can tell a removal
        // that is only pending in the editor from one that was written.
        const auto ativos = [&] {
            return office.scalar("select count(*) from Db_Arquivo where CodigoOrigem = 9004 and Bit_Ativo").toInt();
        };
        QWidget* editor = open({.codPasta = 30, .codAndamento = 9004});
        test::waitFor([&] { return test::fileTiles(editor).size() == 3; }, "the entry's files");
        test::fileCommand(editor, "Selecionar todos");
        office.dialogs.answer("Sim");
        test::fileCommand(editor, "Remover");
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Arquivo: Deseja remover estes 3 arquivos?\nLembre-se, essa ação "
                  "só sera executada, após clicar em salvar!"});
        QVERIFY(test::fileTiles(editor).isEmpty());
        // The tiles are gone but all three rows are still active, since nothing has been saved.
        // Closing without a save must then forget the removal, which the second opening proves by
        // showing three files again.
        QCOMPARE(ativos(), 3);
        office.dialogs.answer("Sim");
        editor->close();
        office.dialogs.take();

        editor = open({.codPasta = 30, .codAndamento = 9004});
        test::waitFor([&] { return test::fileTiles(editor).size() == 3; }, "the entry's files again");
        // Finds the tile whose text carries the asterisk of the principal file. With no such tile,
        // value(0) gives an empty string and indexOf gives -1, which the next line catches before
        // the click.
        const int principal = int(test::fileTiles(editor).indexOf(test::fileTiles(editor).filter("*").value(0)));
        QVERIFY(principal >= 0);
        test::clickFileTile(editor, principal);
        office.dialogs.answer("Sim");
        test::fileCommand(editor, "Remover");
        office.dialogs.take();
        QVERIFY(test::fileTiles(editor).constFirst().endsWith('*'));
        test::click(editor, "BtnSalvar");
        // The editor closes by itself when its save has gone through, so the window's absence is
        // the sign that the database can be read.
        test::waitFor([&] { return !test::findWindow("FrmInfAndamento"); }, "the save");
        QCOMPARE(ativos(), 2);
        const db::Value novo = office.scalar("select Cod_Arquivo from Db_Andamento where Cod_Andamento = 9004");
        // The pointer must have moved on to one of the two files left, neither staying at 801,
        // which has just been removed, nor becoming null.
        QVERIFY2(!novo.isNull() && novo.toInt() != 801, qPrintable(novo.toString()));
    }

    // Another principal file changes the entry's pointer alone: neither file's row nor the entry's folder.
    void choosesAnotherPrincipalAtTheSave()
    {
        test::Office office;
        test::addEntries(office);
        for (const int codigo : {800, 801})
            test::addFileRow(office, codigo, 9004);
        office.sql("update Db_Andamento set Cod_Arquivo = 800 where Cod_Andamento = 9004");
        // Gathers in one string the entry's pointer, folder and active flag, then key, flag, type
        // and last editor of each file. The pointer stands first, so the string begins with
        // "800|30|" before the change. Ordering the files by key makes two readings comparable.
        const auto estado = [&] {
            return office
                .scalar("select concat_ws('|', a.Cod_Arquivo, a.Cod_Pasta, a.Bit_Ativo, (select string_agg(concat_ws("
                        "'/', f.Cod_Arquivo, f.Bit_Ativo, f.Cod_TpArquivo, f.Cod_UserAlterado), ' ' order by "
                        "f.Cod_Arquivo) from Db_Arquivo f where f.CodigoOrigem = a.Cod_Andamento)) from Db_Andamento a "
                        "where a.Cod_Andamento = 9004")
                .toString();
        };
        const QString antes = estado();
        QWidget* editor = open({.codPasta = 30, .codAndamento = 9004});
        test::waitFor([&] { return test::fileTiles(editor).size() == 2; }, "the entry's files");
        // The pattern matches a text whose last character is not an asterisk, so it picks the file
        // that is not the principal one. With two files there is one such tile, 801.
        const int outro =
            int(test::fileTiles(editor).indexOf(test::fileTiles(editor).filter(QRegularExpression("[^*]$")).value(0)));
        test::clickFileTile(editor, outro);
        QVERIFY(test::fileCommand(editor, "Definir Principal"));
        test::click(editor, "BtnSalvar");
        test::waitFor([&] { return !test::findWindow("FrmInfAndamento"); }, "the save");
        // Replaces the first three characters, the pointer, and expects the rest letter for
        // letter. A save that also touched a file's row, its last editor included, would fail
        // here.
        QCOMPARE(estado(), QString(antes).replace(0, 3, "801"));
    }

    // Ctrl and a click take a file out of the selection by its whole key, also when its digits end another's.
    void aCtrlClickTogglesItsOwnFileOnly()
    {
        test::Office office;
        test::addEntries(office);
        // 805 is the tail of 1805. If the selection were kept as text and searched without its
        // separators, taking out 805 could hit 1805 as well.
        for (const int codigo : {1805, 805})
            test::addFileRow(office, codigo, 9004);
        QWidget* editor = open({.codPasta = 30, .codAndamento = 9004});
        test::waitFor([&] { return test::fileTiles(editor).size() == 2; }, "the entry's files");
        test::clickFileTile(editor, 0);
        test::clickFileTile(editor, 1, Qt::ControlModifier);
        QCOMPARE(test::selectedFileTiles(editor), QList({0, 1}));
        // Both tiles are selected when a round begins. The first Ctrl click leaves the other one,
        // 1 - tile, and the second puts the tile back, so the next round starts from both again.
        for (const int tile : {1, 0}) {
            test::clickFileTile(editor, tile, Qt::ControlModifier);
            QCOMPARE(test::selectedFileTiles(editor), QList({1 - tile}));
            test::clickFileTile(editor, tile, Qt::ControlModifier);
        }
    }

    // An entry whose extra fields are all emptied keeps no text of them.
    void emptiedExtraFieldsAreStoredAsNull()
    {
        test::Office office;
        test::addEntries(office);
        office.sql("update Db_Andamento set Cod_TpAndamento = 13, Info_Adicional = '<Contato>Ana</Contato>' "
                   "where Cod_Andamento = 9004");
        QWidget* editor = open({.codPasta = 30, .codAndamento = 9004});
        // The extra fields are built after the window is shown, so the test waits for them before
        // it looks for one by its label.
        test::waitFor([&] { return editor->findChild<QWidget*>("InfoAdicionalArray1"); }, "the extra fields");
        QCOMPARE(test::field(editor, "Com quem")->property("text").toString(), "Ana");
        test::type(test::field(editor, "Com quem"), "");
        test::click(editor, "BtnSalvar");
        test::waitFor([&] { return !test::findWindow("FrmInfAndamento"); }, "the save");
        // The column must be null, not a tag with nothing in it nor an empty string.
        QVERIFY(office.scalar("select Info_Adicional from Db_Andamento where Cod_Andamento = 9004").isNull());
    }

    void eachModeDoesItsOwn_data()
    {
        // The values of a row go to the columns in the order in which these are declared.
        // "remembers" tells whether the case context holds the new entry as its selection after
        // the save, and "rebuilds" whether the tab was reported out of date. The two modes that
        // rebuild also remember; two others remember without rebuilding, and the registration's
        // two do neither.
        QTest::addColumn<Modo>("modo");
        QTest::addColumn<bool>("remembers");
        QTest::addColumn<bool>("rebuilds");
        QTest::newRow("tab") << Modo::Aba << true << true;
        QTest::newRow("tasks tab") << Modo::BaixaNaAba << true << false;
        QTest::newRow("task module") << Modo::BaixaNoModulo << true << true;
        QTest::newRow("origin") << Modo::Origem << true << false;
        QTest::newRow("origin in the registration") << Modo::OrigemNoCadastro << false << false;
        QTest::newRow("registration") << Modo::Cadastro << false << false;
    }

    void eachModeDoesItsOwn()
    {
        QFETCH(Modo, modo);
        test::Office office;
        test::addEntries(office);
        auto& context = records::CaseContext::current();
        // The spy has to exist before the editor saves, because it counts only the signals sent
        // during its own life.
        const QSignalSpy rebuilt(&context, &records::CaseContext::abaDesatualizada);
        QList<AbreAndamento::Salvo> salvos;

        // The request brings a document along, so the save must store an entry and one file. The
        // callback collects its answers in a list and not in a single value, so that a second
        // answer would show.
        QWidget* editor = openFilled({.modo = modo,
                                      .codPasta = 30,
                                      .documento = test::writeFile(QDir::homePath() + "/ARQCAD.pdf"),
                                      .salvou = {this, [&](const auto& salvo) { salvos.append(salvo); }}});
        auto* numeros = test::child<QComboBox>(editor, "CmbNProcesso");
        // Filled and shown without its drop-down list, which it makes only as it first drops down.
        QVERIFY(numeros->count() > 1 && !numeros->findChild<QAbstractItemView*>());
        // Index 1 is the appeal added by the fixture, which comes back as number 900 in the
        // remembered selection.
        numeros->setCurrentIndex(1);
        test::click(editor, "BtnSalvar");
        // The file is sent after the entry is stored. Without this wait, the count of the entry's
        // files could be read too early.
        test::finishTransfers();

        QCOMPARE(salvos.size(), 1);
        QCOMPARE(salvos[0].texto, formatDate(QDate::currentDate()) + " - Despacho");
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where CodigoOrigem = ?", {salvos[0].codigo}), 1);
        // QTEST compares the result with the named column of the current row, so this one line
        // expects the selection to match in some modes and to differ in others.
        QTEST((context.abas().selecao == SelecaoProcesso{.numeroAndamento = 900, .andamento = salvos[0].codigo}),
              "remembers");
        QTEST(!rebuilt.isEmpty(), "rebuilds");
    }

    void concludesATaskOrNothing()
    {
        test::Office office;
        office.sql("insert into Db_Tarefa (Cod_Tarefa, Cod_Pasta, Cod_TpTarefa, Dt_Limite, Cod_UserResponsavel) "
                   "values (7000, 30, 1, now(), 1), (7001, 30, 1, now(), 1)");
        const QDate hoje = QDate::currentDate();

        QWidget* editor = openFilled({.modo = Modo::BaixaNaAba, .codPasta = 30, .conclui = {{7000, hoje}}});
        // "check (false)" makes every later write to the table fail, and "not valid" lets it be
        // added although the rows already there break it. The conclusion of the task fails, and
        // the count of 0 shows that the entry goes back with it.
        office.sql("alter table Db_Tarefa add constraint falha check (false) not valid");
        test::click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.take().size(), 1);
        QCOMPARE(added(office, "count(*)"), "0");
        office.sql("alter table Db_Tarefa drop constraint falha");
        // Concluded at another workstation while the entry was typed: the entry is not kept, and the user is told by
        // whom; saved again, it is refused again, and adds nothing.
        office.sql("update Db_Tarefa set Cod_StatusTarefa = 8, Cod_UserBaixa = 7, Dt_Baixa = '2026-03-02 10:00', "
                   "Descricao = 'Nada a fazer.' where Cod_Tarefa = 7000");
        for (int save = 0; save < 2; ++save) {
            test::click(editor, "BtnSalvar");
            const QStringList said = office.dialogs.takeTexts();
            QVERIFY2(said.size() == 1
                         && said[0].contains("A tarefa 7000 já foi concluída por Marina Albuquerque em "
                                             "02/03/2026 10:00"),
                     qPrintable(said.join('|')));
            QCOMPARE(added(office, "count(*)"), "0");
        }
        // The two refused saves have left the other user's status, name and text as they were.
        QCOMPARE(office
                     .scalar("select Cod_StatusTarefa || ' ' || Cod_UserBaixa || ' ' || Descricao from Db_Tarefa "
                             "where Cod_Tarefa = 7000")
                     .toString(),
                 "8 7 Nada a fazer.");
        // With the task open again, the same editor can save: the refusals have cost it neither
        // its input nor the task it is to conclude.
        office.sql("update Db_Tarefa set Cod_StatusTarefa = 1 where Cod_Tarefa = 7000");
        test::click(editor, "BtnSalvar");

        editor = openFilled({.modo = Modo::BaixaNoModulo, .codPasta = 30, .conclui = {{7001, hoje.addDays(-1)}}});
        test::click(editor, "BtnSalvar");
        // Each entry is matched to its task through Cod_AndamentoBaixa, so the result also proves
        // the link. Task 7000, handed over with today's date, ends in status 4, and 7001, with
        // yesterday's, in status 5.
        QCOMPARE(added(office, "string_agg((select Cod_Tarefa || ':' || Cod_StatusTarefa from Db_Tarefa "
                               "where Cod_AndamentoBaixa = Cod_Andamento), ' ' order by Cod_Andamento)"),
                 "7000:4 7001:5");
    }

    void answersOnlyTheOpeningThatAsked()
    {
        test::Office office;
        int answers = 0;
        QWidget* editor = openFilled({.modo = Modo::Origem, .codPasta = 1, .salvou = {this, [&](auto) { ++answers; }}});
        // The second request has no callback and is for another case. The empty type shows that
        // nothing was carried over from the first editor, whose type had been chosen.
        editor = open({.codPasta = 30});
        QVERIFY(test::child<QLineEdit>(editor, "BtnEdtTpAndamento")->text().isEmpty());

        test::lookUp(test::child(editor, "BtnEdtTpAndamento"), "despacho");
        auto* salvar = test::child<QToolButton>(editor, "BtnSalvar");
        salvar->click();
        // The second click arrives while the first save is still under way and must not store the
        // entry twice. The answers stay at 0 because the one callback belongs to the opening that
        // was replaced and never saved.
        salvar->click();
        test::settle();
        QCOMPARE(added(office, "count(*)"), "1");
        QCOMPARE(answers, 0);
    }

    /// The statements go to a worker: until their answer the window takes no input, no second save and no Escape,
    /// and an editor that a new one replaces meanwhile finishes its save first, whose record stands.
    void waitsForItsSaveOnAWorker()
    {
        test::Office office;
        int answers = 0;
        // Hides the function of the same name above within this test: it opens a filled editor
        // that counts its answers, so that two editors add to one counter.
        const auto open = [&] {
            return openFilled({.modo = Modo::Origem, .codPasta = 30, .salvou = {this, [&](auto) { ++answers; }}});
        };
        QWidget* editor = open();
        auto* salvar = test::child<QToolButton>(editor, "BtnSalvar");
        salvar->click();
        QVERIFY(!salvar->isEnabled());
        QVERIFY(!test::child(editor, "EdtDtAndamento")->isEnabled());
        QVERIFY(!test::child(editor, "MmDescricao")->isEnabled());
        // A disabled button ignores click(), so this one does nothing. The Escape must be ignored
        // too, or the window would close or ask about closing while its record is being written.
        salvar->click();
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(editor->isVisible());
        test::settle();
        QCOMPARE(answers, 1);
        QCOMPARE(added(office, "count(*)"), "1");
        QVERIFY(office.dialogs.take().isEmpty()); // Nor was closing asked about.

        editor = open();
        test::child<QToolButton>(editor, "BtnSalvar")->click();
        // Asked for while the previous save is still running. The new editor must be another
        // window that is ready to save, and the earlier save must still give its answer: two
        // answers and two entries in the end.
        QWidget* next = open();
        QVERIFY(next != editor && test::child(next, "BtnSalvar")->isEnabled());
        test::settle();
        QCOMPARE(answers, 2);
        QCOMPARE(added(office, "count(*)"), "2");
        QVERIFY(office.dialogs.take().isEmpty());
    }

    /// Extra fields that could not be read are read again on the save's worker, and the save goes on with them.
    void readsFailedExtraFieldsAgainAsItSaves()
    {
        test::Office office;
        // Moves the function away and back, so that reading the extra fields fails for a while.
        // The names are not quoted, and PostgreSQL folds such names to lower case, so their
        // capitals make no difference.
        const auto rename = [&](const char* from, const char* to) {
            office.sql(QString("alter function %1(text, integer, integer) rename to %2").arg(from, to));
        };
        rename("FN_SYS_InfoAdicionalCampos", "fn_sys_infoadicionalcampos_fora");
        QWidget* editor = open({.codPasta = 30});
        test::lookUp(test::child(editor, "BtnEdtTpAndamento"), "sentença");
        QTRY_VERIFY(test::child(editor, "LblErroInfoAdicional")->isVisible());

        rename("fn_sys_infoadicionalcampos_fora", "FN_SYS_InfoAdicionalCampos");
        // Made after the fields have failed and the function is back, so that it sees the save
        // alone. Its empty list means that the main thread sent no statement, the second reading
        // of the fields included.
        const test::MainThreadStatements sent;
        test::click(editor, "BtnSalvar");
        QCOMPARE(sent.taken(), QStringList());
        QVERIFY(office.dialogs.take().isEmpty());
        // The field was never filled in by the test, yet its value "Não" is stored: it comes from
        // the fields as they were read again. The comparison is a boolean, which concat_ws writes
        // as t.
        QCOMPARE(added(office, "concat_ws('|', Cod_TpAndamento, Info_Adicional like '%<Tutela>Não</Tutela>%')"), "5|t");
    }

    /// A typed lookup whose search fails as the save starts is not searched again on the main thread by the checks:
    /// the failure is told, and the editor keeps its input.
    void aSearchThatFailsAsTheSaveStartsIsToldAndSavesNothing()
    {
        test::Office office;
        QWidget* editor = open({.codPasta = 30});
        test::type(editor, "EdtDtAndamento", "05032025");
        test::type(editor, "BtnEdtTpAndamento", "Despacho");
        // The field's search is replaced only after the text was typed, so that it is the save
        // that runs into the table that does not exist.
        office.sql("call define_pesquisa('Db_Andamento.Cod_TpAndamento', 'Tp. Andamento', 'select * from nada_aqui')");
        test::click(editor, "BtnSalvar");
        const QStringList said = office.dialogs.takeTexts();
        // One dialog and no more: a second search by the checks would fail as well and be told
        // again.
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith("Quorvan - Andamento: ") && said.first().contains("nada_aqui"),
                 qPrintable(said.first()));
        QCOMPARE(added(office, "count(*)"), "0");
        QVERIFY(editor->isVisible() && test::child(editor, "BtnSalvar")->isEnabled());
        QCOMPARE(test::child<QLineEdit>(editor, "BtnEdtTpAndamento")->text(), "Despacho");
    }

    void keepsANumberThatIsNoLongerOffered()
    {
        test::Office office;
        test::addEntries(office);
        // The number is no longer offered, but entry 9005 still points to it. The box therefore
        // shows no choice, and a save must not take that for a wish to clear the number.
        office.sql("update Db_OutroNumero set Bit_Ativo = false where Cod_OutroNumero = 900");
        QWidget* editor = open({.codPasta = 30, .codAndamento = 9005});
        QCOMPARE(test::child<QComboBox>(editor, "CmbNProcesso")->currentIndex(), -1);
        test::click(editor, "BtnSalvar");
        QCOMPARE(office.scalar("select Cod_OutroNumero from Db_Andamento where Cod_Andamento = 9005"), 900);

        office.sql("update Db_Andamento set Bit_Ativo = false where Cod_Andamento = 9005");
        // A removed entry can still be opened, but its save button is disabled.
        QVERIFY(!test::child(open({.codPasta = 30, .codAndamento = 9005}), "BtnSalvar")->isEnabled());
    }

    void refreshesTheTabWhenTheUserGivesUpOnTheFiles()
    {
        test::Office office;
        test::addEntries(office);
        test::addFileRow(office, 800, 9004);
        const auto tab = ProgressTab::open();
        tab.click("BtnEditar");
        QWidget* editor = test::window("FrmInfAndamento");
        test::type(editor, "MmDescricao", "Retornou.");
        office.dialogs.answer("Sim");
        test::fileCommand(editor, "Remover");
        // The constraint rejects any row that becomes inactive, and "not valid" spares those
        // already stored. The description can therefore be saved while the removal of the file
        // fails, which leaves the editor open with half its work done.
        office.sql("alter table Db_Arquivo add constraint falha check (Bit_Ativo) not valid");
        test::click(editor, "BtnSalvar");
        QVERIFY(editor->isVisible());

        office.dialogs.answer("Sim");
        editor->close();
        test::settle();
        // No dialog was taken before this, so the count covers the whole test, the questions of
        // the removal and of the close among them.
        QCOMPARE(office.dialogs.take().size(), 3);
        // The entry had been stored before its files failed, so the tab must show the new
        // description although the editor was closed without finishing.
        QVERIFY(tab.detail().contains("Retornou."));
    }
};

QUORVAN_TEST_MAIN(Editor)
#include "tst_editor.moc"
