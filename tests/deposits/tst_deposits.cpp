/*
 * Drives the deposits tab of a case window and its editor through their widgets, then checks the
 * messages shown and the rows stored. Each test builds its own Office, opens a case by its number
 * and finds widgets by object name. Answers to dialogs are given before the click that raises the
 * question, and the texts are taken afterwards, so that the next check sees just what came later.
 * After a save or a removal the tab is rebuilt, so tests take a new CaseWindow and wait for its
 * content before they go on.
 */
#include "attachments/filemodel.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/files.h"
#include "support/gui.h"
#include "support/lookup.h"
#include "support/relay.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/html/detailpane.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>

using namespace quorvan;
using test::CaseWindow;

namespace {

// Taking the texts also empties the store, so a bare call discards messages that a later check
// must not see. Several texts are joined with '|', the caption's prefix is cut from each, and an
// empty result means that nothing was shown.
QString said(test::Office& office)
{
    return office.dialogs.takeTexts().join('|').remove("Quorvan - ");
}

// The top cards are the groups, one for each number of the case plus key 0; the deposits
// themselves are the child cards.
ui::CardList* cards(const CaseWindow& consulta)
{
    return test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
}

// The name goes into the content too, so two files made by one test differ in their bytes as well
// as in their paths.
QString pdf(const QString& name)
{
    return test::writeFile(QDir::homePath() + '/' + name, "%PDF " + name.toUtf8());
}

QString label(QWidget* editor, const QString& name)
{
    return test::child<QLabel>(editor, name)->text();
}

/// The files of the test's deposits, as "type:active", by key.
QString arquivos(test::Office& office, int codDeposito)
{
    // Removed files stay in the result as "false", because removal only clears Bit_Ativo. The
    // order by key keeps a file in its place when its type or state changes: "18:true 10:true" can
    // become "18:false 11:true".
    return office
        .scalar("select string_agg(Cod_TpArquivo || ':' || Bit_Ativo, ' ' order by Cod_Arquivo) from Db_Arquivo "
                "where TabelaOrigem = 'Db_Deposito' and CodigoOrigem = ?",
                {codDeposito})
        .toString();
}

// The window appears before its data has loaded. The save button is enabled when the load ends, so
// waiting for it keeps a test from typing into a form that is still being filled.
QWidget* openNew(const CaseWindow& consulta)
{
    test::click(consulta.frame(), "BtnNovo");
    QWidget* editor = test::window("FrmInfDeposito");
    test::waitFor([&] { return test::child(editor, "BtnSalvar")->isEnabled(); }, "the editor's load");
    return editor;
}

// Needs exactly one deposit selected. With none or with several, the button raises a message in
// place of the editor, and there would be no window to find.
QWidget* openSelected(const CaseWindow& consulta)
{
    test::click(consulta.frame(), "BtnEditar");
    QWidget* editor = test::window("FrmInfDeposito");
    test::waitFor([&] { return test::child(editor, "BtnSalvar")->isEnabled(); }, "the editor's load");
    return editor;
}

} // namespace

// The tests count on the data that an Office starts with: case 1 has two deposits, both without a
// number, and case 2 has none. Several expect exact counts after a save, so a deposit added to
// that data for either case would break them.
class Deposits : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test slot and each data row, so no test starts from the case
    // window state that the one before left.
    void init() { CaseWindow::forget(); }

    void listsDepositsUnderTheirNumbers()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "Deposito");
        // Three groups against two deposits: the first group's own text counts both deposits, so
        // the other two groups are numbers listed with no deposit under them.
        QCOMPARE(cards(consulta)->cards().size(), 3);
        QCOMPARE(cards(consulta)->cards()[0].key, 0); // the deposits of no number
        QCOMPARE(cards(consulta)->childCards().size(), 2);
        QVERIFY(cards(consulta)->cards()[0].text().contains("2 depósitos · saldo R$ 21.112,45"));
        test::screenshot(consulta, "deposits-tab");
        // The deposit shown has no files to remove.
        test::click(consulta.frame(), "BtnExcluirArq");
        QCOMPARE(said(office), "Aviso: Nenhum Arquivo Encontado para esta pasta!");

        // The tab opens with a deposit selected. A Ctrl click on that same card takes the
        // selection away, which is the state the next three commands are tried in.
        test::clickChildCard(cards(consulta), cards(consulta)->selectedKeys().value(0), Qt::ControlModifier);
        test::click(consulta.frame(), "BtnEditar");
        QCOMPARE(said(office), "Depósito: Nenhum depósito selecioando!");
        test::click(consulta.frame(), "BtnEmail");
        QCOMPARE(said(office), "deposito: Nenhum deposito selecioando!");
        // With numbers listed and none selected, the question is asked and its Yes removes nothing.
        const qint64 ativos = office.scalar("select count(*) from Db_Deposito where Bit_Ativo").toInt64();
        // The answer has to be given before the click, since the question is raised while the
        // click is being handled. The count covers the deposits of every case, so a removal that
        // hit some other case would show too.
        office.dialogs.answer("Sim");
        test::click(consulta.frame(), "BtnDeletar");
        QVERIFY(said(office).startsWith("Depósito: Deseja remover este depósito?"));
        QCOMPARE(office.scalar("select count(*) from Db_Deposito where Bit_Ativo").toInt64(), ativos);
    }

    // Journeys 2 and 3: a deposit of a million and a cent with two files, then a change given up and one saved.
    void createsAndEditsADepositWithItsFiles()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Deposito");
        QCOMPARE(consulta.frameMessage(), "");
        QCOMPARE(cards(consulta)->cards().size(), 0);
        QWidget* editor = openNew(consulta);
        test::screenshot(editor, "deposits-editor-new");
        // The case's number shows whole, beside no other field.
        const auto* numero = test::child<QComboBox>(editor, "CmbNProcesso");
        // The text's width plus 40 pixels must fit in the box, which leaves room for what the box
        // draws around its text.
        QVERIFY(numero->fontMetrics().horizontalAdvance(numero->currentText()) + 40 < numero->width());
        // The date is typed as bare digits, day first: 05032025 is 5 March 2025.
        test::type(editor, "EdtDtDeposito", "05032025");
        test::lookUp(test::child(editor, "BtnEdtTpDeposito"), "judicial");
        test::type(editor, "EdtValorPrincipal", "1000000,00");
        QCOMPARE(label(editor, "Lblvlrdeposito"), "R$ 1.000.000,00");
        test::type(editor, "EdtValorJuros", "0,01");
        QCOMPARE(label(editor, "Lblvlrdeposito"), "R$ 1.000.000,01");
        // One cent more is withdrawn than the 1.000.000,01 deposited, so the balance turns
        // negative, with its sign before the currency. The next call replaces the field's text
        // rather than adding to it: 1.000.000,01 less 400.000 leaves 600.000,01.
        test::type(editor, "EdtVlrLevCliente", "1000000,02");
        QCOMPARE(label(editor, "lblVlrsaldo"), "-R$ 0,01");
        test::type(editor, "EdtVlrLevCliente", "400000");
        QCOMPARE(label(editor, "lblVlrsaldo"), "R$ 600.000,01");
        // The types are paired with the files by position, not by file name: guia.pdf becomes
        // "Alvará de levantamento" and alvara.pdf becomes "Comprovante". They are stored below as
        // types 18 and 10, in that order.
        test::attachFiles(editor, {pdf("guia.pdf"), pdf("alvara.pdf")}, {"Alvará de levantamento", "Comprovante"});
        QCOMPARE(test::fileTiles(editor).size(), 2);
        // The count says what the deposit held when the editor opened.
        QCOMPARE(label(editor, "LblTTLArquivoEncontrado"), "Nenhum arquivo encontrado");
        test::screenshot(editor, "deposits-editor");
        // The tiles are already in the editor, but no row may exist before the save; otherwise
        // giving up a new deposit would leave files that belong to nothing.
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where TabelaOrigem = 'Db_Deposito'").toInt(), 0);

        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        test::finishTransfers();
        const int codigo = office.scalar("select max(Cod_Deposito) from Db_Deposito where Cod_Pasta = 2").toInt();
        // The cast to text compares the stored digits themselves, so the last cent cannot get lost
        // in a conversion to floating point.
        QCOMPARE(office.scalar("select Vlr_Saldo::text from Db_Deposito where Cod_Deposito = ?", {codigo}).toString(),
                 "600000.01");
        QCOMPARE(arquivos(office, codigo), "18:true 10:true");

        const CaseWindow again;
        test::waitFor([&] { return again.frame() && test::fileTiles(again.frame()).size() == 2; }, "both tiles");
        // The rebuilt tab selects the deposit just saved and opens the group with key 0, since
        // this deposit was saved under no number.
        QCOMPARE(cards(again)->selectedKeys(), {codigo});
        QCOMPARE(cards(again)->expandedKey(), 0);

        // Removing one file and retyping the other, then closing without saving, writes nothing. The editor retypes
        // a stored file under the removal's right, not the retype's.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 123, false)",
                   {test::Office::administrator});
        // The order of the two passes matters. Giving up comes first and must leave "18:true
        // 10:true", which is also the state that the second pass starts from; run the other way
        // round, the first file would be gone before the pass that gives up.
        for (const bool salva : {false, true}) {
            editor = openSelected(again);
            QCOMPARE(test::child<QLineEdit>(editor, "EdtValorPrincipal")->text(), "1.000.000,00");
            QCOMPARE(label(editor, "lblVlrsaldo"), "R$ 600.000,01");
            // The editor opens with the second tile selected, so the first file has to be clicked
            // before the command that removes it.
            QCOMPARE(test::selectedFileTiles(editor), {1});
            test::clickFileTile(editor, 0);
            office.dialogs.answer("Sim");
            QVERIFY(test::fileCommand(editor, "Remover"));
            said(office);
            // Still two after the removal, because the label keeps the count from the opening
            // while the tiles follow the pending changes.
            QCOMPARE(label(editor, "LblTTLArquivoEncontrado"), "2 arquivo(s) encontrado(s)");
            // Index 0 is now the other file: the removed one has left the tiles and the rest moved
            // up. This is the file of type 10, which "Guia" turns into 11.
            test::clickFileTile(editor, 0);
            QVERIFY(test::fileCommand(editor, "Renomear"));
            test::chooseFileType("Guia");
            if (salva) {
                test::click(editor, "BtnSalvar");
            } else {
                // Closing with unsaved changes asks first, and "Sim" lets the editor go without
                // writing them.
                office.dialogs.answer("Sim");
                editor->close();
            }
            said(office);
            test::waitFor([] { return !test::findWindow("FrmInfDeposito"); }, "the editor to close");
            QCOMPARE(arquivos(office, codigo), salva ? "18:false 11:true" : "18:true 10:true");
        }

        // The tab's grid shows the removed file struck through, and its status brings it back.
        const CaseWindow saved;
        // One tile against two grid rows below: the tiles leave out a removed file, while the grid
        // goes on listing it. The layout button switches between the two views, and the second
        // click on it at the end of this part goes back.
        test::waitFor([&] { return saved.frame() && test::fileTiles(saved.frame()).size() == 1; }, "the one tile");
        test::click(saved.frame(), "AdvBtnLayoutArquivo");
        auto* grid = test::child<QTableView>(saved.frame(), "GridArquivoDet");
        QCOMPARE(grid->model()->rowCount(), 2);
        // Asks the model for the font of the type column at each call, so the same lambda shows
        // the new state after the status has been clicked.
        const auto struck = [&](int row) {
            return grid->model()
                ->index(row, attachments::FileModel::Tipo)
                .data(Qt::FontRole)
                .value<QFont>()
                .strikeOut();
        };
        // The removed file has the lower key and yet stands in the second row, so the grid does
        // not list the files by key alone: the active one comes first.
        QVERIFY(!struck(0) && struck(1));
        test::screenshot(saved.frame(), "deposits-files-grid");
        // Restoring needs neither a question nor a save: the row is active again at once. It keeps
        // its place in the grid, and the other file keeps its new type 11.
        test::clickFileCell(saved.frame(), 1, attachments::FileModel::Status);
        QCOMPARE(said(office), "");
        QVERIFY(!struck(1));
        QCOMPARE(arquivos(office, codigo), "18:true 11:true");
        test::click(saved.frame(), "AdvBtnLayoutArquivo");

        // The retype passed in the loop above with right 123 refused. Now 122 is refused as well
        // and the same command stops, which shows that 122 is the right it depends on.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 122, false)",
                   {test::Office::administrator});
        editor = openSelected(saved);
        test::clickFileTile(editor, 0);
        QVERIFY(test::fileCommand(editor, "Renomear"));
        QVERIFY(said(office).startsWith("Regras de Usuário: "));
        office.dialogs.answer("Sim");
        editor->close();
        said(office);
    }

    /// A file larger than its limit is refused with both sizes, under the files' caption, whether picked or dropped.
    void aFileTooLargeIsRefusedWithBothSizes()
    {
        test::Office office;
        // The limit is in units of 1024 bytes, so 10 means 10240. The file below has 4 bytes of
        // "%PDF" and 10237 more, 10241 in all, which is one byte over.
        office.sql("update Sys_TpArquivoExtensao set Max_Size = 10 where Ext_Arquivo = 'pdf'");
        const auto consulta = CaseWindow::open(2, "Deposito");
        QWidget* editor = openNew(consulta);
        // The type has to be chosen first, because a drop without one stops at a message about the
        // type and would not reach the size check.
        test::lookUp(test::child(editor, "BtnEdtTpDeposito"), "judicial");
        const QString grande = test::writeFile(QDir::homePath() + "/grande.pdf", "%PDF" + QByteArray(10237, 'x'));
        const QString recusa =
            "Arquivo: Arquivo Deve ser menor que 10240 bytes\nTamanho Atual do arquivo é 10241 bytes";
        test::click(editor, "BtnAdicionarArq");
        auto* dialog = test::child<QFileDialog>(editor, "DlgAbrirArquivo");
        // Enters the path in the name field of Qt's own file dialog, so this works only while the
        // dialog is not the platform's native one.
        test::child<QLineEdit>(dialog, "fileNameEdit")->setText(grande);
        // QFileDialog declares accept() protected, while QDialog has it public. The cast makes the
        // call possible, and as the method is virtual, the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
        test::settle();
        QCOMPARE(said(office), recusa);
        // A drop goes past the dialog, so the limit must hold on this path as well. The empty list
        // of tiles then covers both attempts.
        test::dropFiles(editor, {grande});
        QCOMPARE(said(office), recusa);
        QCOMPARE(test::fileTiles(editor), QStringList());
    }

    /// The add button asks its right before the type; a drop asks for the type first.
    void theEditorsFileChecksComeInItsOrder()
    {
        test::Office office;
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 124, false)",
                   {test::Office::administrator});
        const auto consulta = CaseWindow::open(2, "Deposito");
        QWidget* editor = openNew(consulta);
        // No type has been chosen yet, so both the right and the type are missing. The message
        // about the right shows which of the two the button checks first.
        test::click(editor, "BtnAdicionarArq");
        QVERIFY(said(office).startsWith("Regras de Usuário: "));
        test::dropFiles(editor, {pdf("guia.pdf")});
        QCOMPARE(said(office), "Depósito: Antes de inserir o arquivo informe um tipo de depósito!");
        // With the type given, the same drop gets one step further and is stopped by the refused
        // right. Each message hides the check after it, so the order can be seen only by
        // satisfying one at a time.
        test::lookUp(test::child(editor, "BtnEdtTpDeposito"), "judicial");
        test::dropFiles(editor, {pdf("guia.pdf")});
        QVERIFY(said(office).startsWith("Regras de Usuário: "));
        QCOMPARE(test::fileTiles(editor), QStringList());
    }

    /// "Deletar" asks its right before it says that the case has no numbers.
    void removalAsksItsRightFirst()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Deposito");
        QVERIFY(cards(consulta)->childCards().isEmpty());
        test::click(consulta.frame(), "BtnDeletar");
        QCOMPARE(said(office), "Depósito: Nenhum depóstio selecionado, verifique!");
        // The same click is made twice on the same case without numbers, and just the right
        // differs. That the message changes shows that the right is asked before the list is
        // looked at.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 45, false)",
                   {test::Office::administrator});
        test::click(consulta.frame(), "BtnDeletar");
        QVERIFY(said(office).startsWith("Regras de Usuário: "));
    }

    // Journey 4: two deposits move together; one is removed there, and the other is mailed.
    void movesRemovesAndMailsDeposits()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "Deposito");
        // Copied before anything moves: the keys and the card texts are still needed once the tab
        // no longer lists these deposits.
        const QList<ui::Card> depositos = cards(consulta)->childCards();
        test::clickChildCard(cards(consulta), depositos[0].key);
        test::clickChildCard(cards(consulta), depositos[1].key, Qt::ControlModifier);
        // Editing and mailing take exactly one deposit, while moving accepts both. The selection
        // survives the two refusals and is what the move then uses.
        test::click(consulta.frame(), "BtnEditar");
        QCOMPARE(said(office), "Depósito: Para editar selecione apenas um depósito!");
        test::click(consulta.frame(), "BtnEmail");
        QCOMPARE(said(office), "Deposito: Para enviar email, selecione apenas um deposito!");

        test::click(consulta.frame(), "BtnMover");
        QWidget* selecao = test::window("FrmPesquisaSeleciona");
        test::type(selecao, "edtPesq", "CIV-0004");
        test::press(test::child(selecao, "edtPesq"), Qt::Key_Return);
        // "Não" answers the question that follows the choice of a case, and it does not hold back
        // the move: both deposits are in case 4 afterwards.
        office.dialogs.answer("Não");
        test::click(selecao, "BtnSelecionar");
        said(office);
        // The distinct aggregate is "4" only if both rows have moved. Had one stayed behind, the
        // text would read "1 4".
        QCOMPARE(office
                     .scalar("select string_agg(distinct Cod_Pasta::text, ' ') from Db_Deposito where Cod_Deposito "
                             "in (?, ?)",
                             {depositos[0].key, depositos[1].key})
                     .toString(),
                 "4");

        const auto destino = CaseWindow::open(4, "Deposito");
        QCOMPARE(cards(destino)->childCards().size(), 2);
        const int removido = cards(destino)->childCards()[0].key;
        const int mantido = cards(destino)->childCards()[1].key;
        // Each deposit gets a file of its own, so that the removal can be seen to take along the
        // files of the removed deposit, and the mail to find the file of the one that was kept.
        for (const int codigo : {removido, mantido}) {
            office.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                       "values ('Db_Deposito', ?, 17, 'http://x/docdigitais/ARQ_' || ? || '.pdf')",
                       {codigo, codigo});
        }
        test::clickChildCard(cards(destino), removido);
        office.dialogs.answer("Sim");
        test::click(destino.frame(), "BtnDeletar");
        QVERIFY(said(office).startsWith("Depósito: Deseja remover este depósito?"));
        // A removed deposit remains as a row with Bit_Ativo cleared, and its file is switched off
        // in the same way, hence "17:false".
        QVERIFY(!office.scalar("select Bit_Ativo from Db_Deposito where Cod_Deposito = ?", {removido}).toBool());
        QCOMPARE(arquivos(office, removido), "17:false");

        const CaseWindow again;
        // The old tab may still be there just after the removal, so the wait is for the count of
        // cards, not merely for a frame.
        test::waitFor([&] { return again.frame() && cards(again)->childCards().size() == 1; }, "the rebuilt tab");
        test::clickChildCard(cards(again), mantido);
        test::click(again.frame(), "BtnEmail");
        QWidget* composer = test::window("FrmEmail");
        QCOMPARE(test::child<QLineEdit>(composer, "EdtAssunto")->text(),
                 cards(again)->childCards()[0].lines[0].value.text);
        // The composer opens before its files and contacts arrive, so both lists are waited for.
        // The one file listed has type 17, "Guia de depósito".
        auto* anexos = test::child<QListWidget>(composer, "lstArquivo");
        test::waitFor([&] { return anexos->count() > 0; }, "the deposit's files");
        QCOMPARE(anexos->count(), 1);
        QVERIFY(anexos->item(0)->text().contains("Guia de depósito"));
        auto* contatos = test::child<ui::CardList>(composer, "ScrollContato");
        test::waitFor([&] { return !contatos->cards().isEmpty(); }, "the case's contacts");
    }

    /// A card deselected with Ctrl is never acted on: the commands take the one still selected, and with none the
    /// detail says so.
    void aDeselectedDepositIsNeverActedOn()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "Deposito");
        const QList<ui::Card> depositos = cards(consulta)->childCards();
        QCOMPARE(depositos.size(), 2);
        const int a = depositos[0].key;
        const int b = depositos[1].key;
        auto* detalhe = test::child<ui::DetailPane>(consulta.frame(), "PnlListaScrollDados");

        // The last card clicked is b, but a is the one left selected. A command that went by the
        // last click would take b, and the subject and the date below would give it away, as long
        // as the two deposits differ in them.
        test::clickChildCard(cards(consulta), a);
        test::clickChildCard(cards(consulta), b, Qt::ControlModifier);
        test::clickChildCard(cards(consulta), b, Qt::ControlModifier);
        QCOMPARE(cards(consulta)->selectedKeys(), {a});
        test::click(consulta.frame(), "BtnEmail");
        QWidget* composer = test::window("FrmEmail");
        QCOMPARE(test::child<QLineEdit>(composer, "EdtAssunto")->text(), depositos[0].lines[0].value.text);
        composer->close();
        test::settle();
        QWidget* editor = openSelected(consulta);
        QCOMPARE(test::child<QLineEdit>(editor, "EdtDtDeposito")->text(),
                 office.scalar("select to_char(Dt_Deposito, 'DD/MM/YYYY') from Db_Deposito where Cod_Deposito = ?", {a})
                     .toString());
        office.dialogs.answer("Sim");
        editor->close();
        test::settle();
        said(office);

        // Adds b and then drops a, which leaves the selection on the card that was not the first.
        // One more Ctrl click on b leaves none.
        test::clickChildCard(cards(consulta), b, Qt::ControlModifier);
        test::clickChildCard(cards(consulta), a, Qt::ControlModifier);
        QCOMPARE(cards(consulta)->selectedKeys(), {b});
        test::clickChildCard(cards(consulta), b, Qt::ControlModifier);
        QVERIFY(cards(consulta)->selectedKeys().isEmpty());
        // The detail is refreshed after the click has returned, so its text is waited for.
        test::waitFor([&] { return detalhe->stateText() == "Nenhum depósito selecionado"; }, "the empty detail");
        test::click(consulta.frame(), "BtnEditar");
        QCOMPARE(said(office), "Depósito: Nenhum depósito selecioando!");
    }

    /// Two files removed at once are asked about together; each then asks its right, and a refusal stops there.
    void aRefusedFileEndsARemovalWhereItIs()
    {
        test::Office office;
        const int deposito = office.scalar("select min(Cod_Deposito) from Db_Deposito where Cod_Pasta = 1").toInt();
        QList<int> codigos;
        // Types 17 and 10 go in this order, so codigos[1] is the key of the "Comprovante", the
        // record for which the right is refused next. The other file keeps its right.
        for (const int tipo : {17, 10}) {
            codigos.append(office
                               .scalar("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                                       "values ('Db_Deposito', ?, ?, 'http://x/docdigitais/D' || ? || '.pdf') "
                                       "returning Cod_Arquivo",
                                       {deposito, tipo, tipo})
                               .toInt());
        }
        office.refuseRight(122, codigos[1]);
        const auto consulta = CaseWindow::open(1, "Deposito", {.deposito = deposito});
        test::waitFor([&] { return test::fileTiles(consulta.frame()).size() == 2; }, "the deposit's files");
        const QStringList tiles = test::fileTiles(consulta.frame());
        // The order of the tiles is not assumed. The refused file is found by its type's name, and
        // with two tiles 1 - recusado is the other one.
        const int recusado = tiles[0].contains("Comprovante") ? 0 : 1;
        test::clickFileTile(consulta.frame(), 1 - recusado);
        test::clickFileTile(consulta.frame(), recusado, Qt::ControlModifier);

        office.dialogs.answer("Sim");
        test::click(consulta.frame(), "BtnExcluirArq");
        const QStringList ditos = office.dialogs.takeTexts();
        // Two texts for two files: one question for both, then one refusal. A question for each
        // file would make three.
        QCOMPARE(ditos.size(), 2);
        QCOMPARE(ditos[0], "Quorvan - Arquivo: Deseja remover estes 2 arquivos?\nLembre-se, O servidor irá mante-los "
                           "por 20 dias\nCaso continue excluido, será removido permanentemente!");
        QCOMPARE(ditos[1], "Quorvan - Regras de Usuário: Recusado para o registro " + QString::number(codigos[1]));
        // The file removed before the refusal stays removed; the refusal does not undo it.
        QCOMPARE(arquivos(office, deposito), "17:false 10:true");
        QCOMPARE(test::fileTiles(consulta.frame()), QStringList{tiles[recusado]});
    }

    // Journey 5: bad input is refused with a message, and the editor keeps it.
    void amountsTakeDigitsAndACommaAndAreEditedBare()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Deposito");
        QWidget* editor = openNew(consulta);
        auto* principal = test::child<QLineEdit>(editor, "EdtValorPrincipal");
        // The sign, the grouping points and the letter are dropped as they are typed, which leaves
        // 2345678,90. The label above follows each change and shows the same amount grouped.
        test::type(principal, "-2.345.678,90a");
        QCOMPARE(principal->text(), "2345678,90");
        QCOMPARE(label(editor, "Lblvlrdeposito"), "R$ 2.345.678,90");
        // Leaving the field groups the digits and entering it strips the points again, so editing
        // never has to step over separators. An empty field becomes 0,00 on leaving.
        test::press(principal, Qt::Key_Tab);
        QCOMPARE(principal->text(), "2.345.678,90");
        test::click(principal);
        QCOMPARE(principal->text(), "2345678,90");
        test::type(principal, "");
        test::press(principal, Qt::Key_Tab);
        QCOMPARE(principal->text(), "0,00");
        QCOMPARE(label(editor, "Lblvlrdeposito"), "R$ 0,00");
        office.dialogs.answer("Sim");
        test::click(editor, "PnlFechar");
        said(office);
    }

    void refusesBadInputAndKeepsIt()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Deposito");
        QWidget* editor = openNew(consulta);
        // Saves and returns what was said. It can be called again and again because a refused save
        // leaves the editor open; after one that succeeds, the pointer would no longer be usable.
        const auto refusal = [&] {
            test::click(editor, "BtnSalvar");
            return said(office);
        };
        // 31 February does not exist. The next date is worked out from today, so that it stays in
        // the future whenever the test is run.
        test::type(editor, "EdtDtDeposito", "31022024");
        QCOMPARE(refusal(), "Depósito: Data do depósito Valida!");
        test::type(editor, "EdtDtDeposito", QDate::currentDate().addDays(1).toString("ddMMyyyy"));
        QCOMPARE(refusal(), "Depósito: Data do depósito não pode ser Futura!");
        // The checks come one at a time, so each step puts right just the field refused before:
        // first the date, then the type, then the bank, and last the amounts.
        test::type(editor, "EdtDtDeposito", "05032025");
        // Typing a word is not choosing a type. The text has to be resolved through the lookup,
        // and until then the save treats the type as missing.
        test::type(editor, "BtnEdtTpDeposito", "judicial");
        QCOMPARE(refusal(), "depósito: Insira um Tipo de Deposito!");
        // Its extra fields, a text and a percentage, stay blank.
        test::lookUp(test::child(editor, "BtnEdtTpDeposito"), "Depósito judicial");
        QCOMPARE(test::child<QLineEdit>(editor, "edtPercentArray1")->text(), "");
        test::type(editor, "BtnEdtBanco", "banco nenhum");
        QCOMPARE(refusal(), "Depósito: Informe um Tipo de Banco valido, Verifique!");
        // The bank may be left empty, as the last save here shows; it is a text that names no bank
        // that is refused.
        test::type(editor, "BtnEdtBanco", "");
        // "Não" keeps the editor open, which the steps after this depend on.
        office.dialogs.answer("Não");
        test::click(editor, "PnlFechar");
        QCOMPARE(said(office), "Deposito: Deseja Fechar esta janela de deposito?");

        test::type(editor, "EdtValorPrincipal", "100");
        // setText goes round the filter on typed keys, which is how a text with two commas gets
        // into the field. The total leaves out what it cannot read and stays at R$ 100,00, but the
        // save still refuses it and keeps the text.
        test::child<QLineEdit>(editor, "EdtValorJuros")->setText("10,5,3");
        QCOMPARE(label(editor, "Lblvlrdeposito"), "R$ 100,00");
        QVERIFY(refusal().startsWith("Depósito: "));
        QCOMPARE(test::child<QLineEdit>(editor, "EdtValorJuros")->text(), "10,5,3");
        test::child<QLineEdit>(editor, "EdtValorJuros")->setText("abc");
        QVERIFY(refusal().startsWith("Depósito: "));
        QCOMPARE(office.scalar("select count(*) from Db_Deposito where Cod_Pasta = 2").toInt(), 0);

        test::child<QLineEdit>(editor, "EdtValorJuros")->setText("");
        // 1 << 20 is 1,048,576 characters, to show that a very long description is stored whole.
        // The interest was emptied just before, since an empty amount is accepted where "abc" is
        // not.
        const QString longa(1 << 20, u'x');
        test::child<QPlainTextEdit>(editor, "MmDescricao")->setPlainText(longa);
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        QVERIFY(!test::findWindow("FrmInfDeposito"));
        // Expects "1|1048576|100.00|0". count(Info_Adicional) skips nulls, so its 0 means that
        // extra fields left blank are stored as null and not as empty text.
        QCOMPARE(office
                     .scalar("select concat_ws('|', count(*), max(length(Descricao)), max(Vlr_Saldo), "
                             "count(Info_Adicional)) from Db_Deposito where Cod_Pasta = 2")
                     .toString(),
                 QString("1|%1|100.00|0").arg(1 << 20));
    }

    void aTypedNumberIsStoredOnlyWhereItNamesOne()
    {
        // The list of the case's numbers takes typed text: a text that names none of them stores no number, though
        // one was chosen before; the whole text of one stores that one.
        test::Office office;
        // Gives case 2 a number whose key is known, so that the stored column can be compared with
        // it.
        const int outro = office
                              .scalar("insert into Db_OutroNumero (Cod_Pasta, Cod_TpOutroNumero, Numero) "
                                      "values (2, 2, 'CTR-55') returning Cod_OutroNumero")
                              .toInt();
        const auto consulta = CaseWindow::open(2, "Deposito");
        QWidget* editor = openNew(consulta);
        auto* numero = test::child<QComboBox>(editor, "CmbNProcesso");
        // Filled and shown without its drop-down list, which it makes only as it first drops down.
        QVERIFY(numero->isEditable() && !numero->findChild<QAbstractItemView*>());
        const QString texto = numero->itemText(numero->findData(outro));
        QVERIFY(texto.contains("CTR-55"));
        // Chooses the number and then adds a "9" to its text. The box could still hold the earlier
        // choice, so a save that trusted it would store a number the user no longer sees.
        numero->setCurrentIndex(numero->findData(outro));
        test::type(numero->lineEdit(), texto + "9");
        test::type(editor, "EdtDtDeposito", "05032025");
        test::lookUp(test::child(editor, "BtnEdtTpDeposito"), "judicial");
        test::type(editor, "EdtValorPrincipal", "100");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        const int codigo = office.scalar("select max(Cod_Deposito) from Db_Deposito where Cod_Pasta = 2").toInt();
        const QString armazenado = "select Cod_OutroNumeroCliente from Db_Deposito where Cod_Deposito = ?";
        // The save itself goes through without a message: a text that names no number counts as
        // having none, not as an error.
        QVERIFY(office.scalar(armazenado, {codigo}).isNull());

        const CaseWindow again;
        test::waitFor([&] { return again.frame() && cards(again)->selectedKeys() == QList<int>{codigo}; },
                      "the deposit selected");
        editor = openSelected(again);
        numero = test::child<QComboBox>(editor, "CmbNProcesso");
        // The reopened editor must not come back with the number, or the step after this would
        // prove nothing. Typing the whole text, without choosing from the list, is then enough to
        // store its key.
        QVERIFY(numero->currentData().toInt() != outro);
        test::type(numero->lineEdit(), texto);
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        QCOMPARE(office.scalar(armazenado, {codigo}).toInt(), outro);
    }

    // Journey 5: the database stops during a save with two files. The editor keeps its input, and the next save
    // stores the deposit and its files once.
    /// Another workstation stores an amount while this one has the deposit open: the save names the field, and a
    /// reload shows the stored deposit as a fresh opening would.
    void aChangeElsewhereIsNamedAndReloaded()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "Deposito");
        QWidget* editor = openSelected(consulta);
        // Kept to compare after the reload, which fills the same box again: entries added to the
        // old ones would raise the count.
        const int numeros = test::child<QComboBox>(editor, "CmbNProcesso")->count();
        // A change of this user's own, in another field than the one changed elsewhere. It makes
        // the difference visible at the end: the reload has to throw it away.
        test::type(editor, "EdtIdDeposito", "ID 77");
        // Writes to the row directly, behind the open editor, as another workstation would. The
        // amount 12.34 comes back in the field as 12,34.
        office.sql("update Db_Deposito set Vlr_Juros = 12.34 where Cod_Deposito = ?",
                   {cards(consulta)->current()->key});
        // The answer is the full text of the choice, so it must match the wording of the dialog.
        office.dialogs.answer("Recarregar o registro, descartando o que foi digitado aqui");
        test::click(editor, "BtnSalvar");
        test::settle();
        QVERIFY(said(office).endsWith("Campo alterado: Valor Juros."));
        test::waitFor([&] { return test::child(editor, "BtnSalvar")->isEnabled(); }, "the reload");
        QCOMPARE(test::child<QComboBox>(editor, "CmbNProcesso")->count(), numeros);
        QCOMPARE(test::child<QLineEdit>(editor, "EdtValorJuros")->text(), "12,34");
        QVERIFY(test::child<QLineEdit>(editor, "EdtIdDeposito")->text() != "ID 77");
    }

    void aStoppedDatabaseStoresTheDepositOnce_data()
    {
        QTest::addColumn<test::Relay::Lost>("lost");
        // In the first row the request does not arrive, so nothing has been stored when the save
        // fails. In the second the answer is what gets lost: the deposit may be stored already
        // although the editor was told of a failure, and a plain repeat would store it twice.
        QTest::addRow("insert lost") << test::Relay::Lost::Request;
        QTest::addRow("commit's answer lost") << test::Relay::Lost::Answer;
    }

    void aStoppedDatabaseStoresTheDepositOnce()
    {
        QFETCH(test::Relay::Lost, lost);
        // Declared before the Office, so it is destroyed after it and is still there while the
        // Office shuts down. The host and port come from the environment variables that PostgreSQL
        // clients use.
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Deposito");
        test::reachDatabaseThrough(database);
        QWidget* editor = openNew(consulta);
        test::screenshot(editor, "deposits-editor-new");
        // The case's number shows whole, beside no other field.
        const auto* numero = test::child<QComboBox>(editor, "CmbNProcesso");
        QVERIFY(numero->fontMetrics().horizontalAdvance(numero->currentText()) + 40 < numero->width());
        test::type(editor, "EdtDtDeposito", "05032025");
        test::lookUp(test::child(editor, "BtnEdtTpDeposito"), "Depósito judicial");
        test::type(editor, "EdtValorPrincipal", "2500,5");
        test::attachFiles(editor, {pdf("guia.pdf"), pdf("alvara.pdf")}, {"Guia de depósito", "Alvará de levantamento"});

        // Names the statements where the connection is to break. It is set after the editor has
        // loaded and the files are attached, so that the break falls in the save.
        database.cutAt({"insert into Db_Deposito", "COMMIT"}, lost);
        test::click(editor, "BtnSalvar");
        // The failed save has to say something, and the very same window must remain with its
        // amount as typed and both tiles, since the second save works from what it still holds.
        QVERIFY(!office.dialogs.take().isEmpty());
        QCOMPARE(test::findWindow("FrmInfDeposito"), editor);
        QCOMPARE(test::child<QLineEdit>(editor, "EdtValorPrincipal")->text(), "2500,5");
        QCOMPARE(test::fileTiles(editor).size(), 2);

        database.restore();
        test::click(editor, "BtnSalvar");
        said(office);
        test::finishTransfers();
        QVERIFY(!test::findWindow("FrmInfDeposito"));
        // One deposit in either row of the data. Where the answer was lost, the second save has to
        // find that the first one counted.
        QCOMPARE(office.scalar("select count(*) from Db_Deposito where Cod_Pasta = 2").toInt(), 1);
        const int codigo = office.scalar("select Cod_Deposito from Db_Deposito where Cod_Pasta = 2").toInt();
        // Two files and not four, each once and in the order in which they were attached.
        QCOMPARE(arquivos(office, codigo), "17:true 18:true");
    }
};

QUORVAN_TEST_MAIN(Deposits)
#include "tst_deposits.moc"
