#include "documents/documentjob.h"
#include "files/fixture.h"
#include "files/repository.h"
#include "officedocs/workbook.h"
#include "platform/paths.h"
#include "progress/fixture.h"
#include "shared/navigation.h"
#include "shared/session.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/documents.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/journey.h"
#include "support/kolm.h"
#include "support/lookup.h"
#include "support/officefiles.h"
#include "support/relay.h"
#include "support/test.h"
#include "support/transfers.h"
#include "support/workbook.h"
#include "ui/cards/cardlist.h"
#include "ui/grid/resultgrid.h"
#include "ui/html/detailpane.h"
#include "ui/statepane.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>

using namespace quorvan;
using Lost = test::Relay::Lost;

Q_DECLARE_METATYPE(Lost)

namespace {

/// The way to the database of the journey's session, which every window after it takes.
class RelayedJourney : public test::Journey {
public:
    RelayedJourney() { test::reachDatabaseThrough(database); }

    test::Relay database{qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT")};
};

/// A step of a save at which the relay cuts: its name, the requests up to it, and whether the save is in doubt then.
struct Cut {
    const char* name;
    QByteArrayList requests;
    bool inDoubt = false;
};

/// The columns "requests", "lost" and "inDoubt": a row for each step with its request lost, and one with its answer.
void addCuts(const QList<Cut>& cuts)
{
    QTest::addColumn<QByteArrayList>("requests");
    QTest::addColumn<Lost>("lost");
    QTest::addColumn<bool>("inDoubt");
    for (const Cut& cut : cuts) {
        QTest::addRow("%s, request lost", cut.name) << cut.requests << Lost::Request << cut.inDoubt;
        QTest::addRow("%s, answer lost", cut.name) << cut.requests << Lost::Answer << cut.inDoubt;
    }
}

ui::ResultGrid* financeGrid(QWidget* modulo)
{
    return test::child<ui::ResultGrid>(modulo, "GridKolm");
}

/// The first open entries of the finance module's first tab, selected.
QList<int> selectOpenEntries(QWidget* modulo, int count)
{
    ui::ResultGrid* grid = financeGrid(modulo);
    const int situacao = grid->rows().indexOf("Situação");
    const int chave = grid->rows().indexOf("PK_COD_Lancamento");
    QList<int> rows;
    QList<int> keys;
    for (int row = 0; row < grid->rows().size() && rows.size() < count; ++row) {
        if (grid->rows().cell(row, situacao).toString() == "Em aberto") {
            rows.append(row);
            keys.append(grid->rows().cell(row, chave).toInt());
        }
    }
    grid->selectRows(rows);
    return keys;
}

QString sqlList(const QList<int>& keys)
{
    QStringList texts;
    for (const int key : keys)
        texts.append(QString::number(key));
    return texts.join(',');
}

QWidget* openFinance(test::Journey& journey)
{
    journey.clickTile(Modulo::Financeiro);
    QWidget* modulo = test::window("FrmModoFin");
    test::waitFor([&] { return financeGrid(modulo)->hasResult(); }, "the first tab's rows");
    return modulo;
}

/// The settle command's form over the selected entries.
QWidget* openSettle(QWidget* modulo)
{
    test::waitFor([&] { return modulo->findChild<QWidget*>("PnlBotao11") != nullptr; }, "the tab's commands");
    test::click(modulo, "PnlBotao11");
    QWidget* form = test::window("FrmCampos");
    test::waitFor([&] { return test::findField(form, "Data da baixa") != nullptr; }, "the command's fields");
    return form;
}

/// Shows the tab of that caption and its first group, whose key it gives.
int showFirstGroup(QWidget* modulo, const QString& aba, const QString& chave)
{
    auto* abas = test::child<QTabBar>(modulo, "ScrollTopMenu");
    int indice = 0;
    while (indice < abas->count() && abas->tabText(indice) != aba)
        ++indice;
    financeGrid(modulo)->clear();
    abas->setCurrentIndex(indice);
    ui::ResultGrid* grid = financeGrid(modulo);
    test::waitFor([&] { return grid->hasResult(); }, "the groups");
    test::clickGroupOf(grid, 0);
    test::waitFor([&] { return modulo->findChild<QWidget*>("PnlEditarGrupo")->isVisible(); }, "the group");
    return grid->rows().cell(0, grid->rows().indexOf(chave)).toInt();
}

/// The edit form of the group shown, once it has the field of that caption.
QWidget* openGroupEdit(QWidget* modulo, const QString& campo)
{
    test::click(modulo, "PnlEditarGrupo");
    QWidget* form = test::window("FrmCampos");
    test::waitFor([&] { return test::findField(form, campo) != nullptr; }, "the group's fields");
    return form;
}

QString financeLog()
{
    QFile file(QDir(platform::PastaTemporaria())
                   .filePath("Quorvan - Log-Fina" + QDate::currentDate().toString("dd-MM-") + ".txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The report of open tasks, with its rows.
QWidget* openTasksReport(test::Journey& journey)
{
    journey.clickTile(Modulo::Zunt);
    QWidget* modulo = test::window("FrmModuloZunt");
    auto* relatorios = test::child<QComboBox>(modulo, "CmbComboRelatorio");
    test::waitFor([&] { return relatorios->isEnabled() && relatorios->count() > 0; }, "the reports");
    const int index = relatorios->findText("Tarefas em aberto por responsável");
    relatorios->setCurrentIndex(index);
    emit relatorios->activated(index);
    test::waitFor([&] { return test::child<ui::ResultGrid>(modulo, "GridZunt")->hasResult(); }, "the report's rows");
    return modulo;
}

/// The routine that writes an entry into the case of each selected task, over the tasks of two cases, with its
/// fields filled in. Answers the routine window and the cases.
std::pair<QWidget*, QList<int>> entryRoutineOverTwoCases(test::Journey& journey, const db::Row& tipo)
{
    QWidget* modulo = openTasksReport(journey);
    auto* grid = test::child<ui::ResultGrid>(modulo, "GridZunt");
    const int pasta = grid->rows().indexOf("Codigo_Pasta_hide");
    QList<int> rows;
    QList<int> cases;
    for (const int row : grid->shownRows()) {
        if (rows.size() < 2 && !cases.contains(grid->rows().cell(row, pasta).toInt())) {
            rows.append(row);
            cases.append(grid->rows().cell(row, pasta).toInt());
        }
    }
    grid->selectRows(rows);
    test::click(modulo, "PnlBtnOpcoes");
    QWidget* picker = test::window("FrmZuntRotinas");
    auto* cards = test::child<ui::CardList>(picker, "ScrollGridRotina");
    test::waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the routines");
    test::clickCard(cards, 1);
    test::click(picker, "Panel3");
    QWidget* rotina = test::window("FrmZUNTCamposRotina");
    test::type(rotina, "mskdtPicker1", "10/11/2026");
    test::type(test::child<QWidget>(rotina, "edtFloatArray2"), "12,50");
    test::chooseItem(test::child<QWidget>(rotina, "COMBOBOX3"), tipo[2].toString());
    test::lookUp(test::child<QWidget>(rotina, "CxBtnEdit4"), tipo[1].toString());
    return {rotina, cases};
}

/// A type of entry that no other of its group contains, so that a search for its name finds it first.
db::Row uniqueEntryType(test::Journey& journey)
{
    return journey
        .sql("select t.Cod_TpAndamento, t.Nome, g.Nome from Tb_TpAndamento t join Tb_GrupoAndamento g "
             "using (Cod_GrupoAndamento) where t.Bit_Ativo and not exists (select from Tb_TpAndamento o "
             "where o.Cod_GrupoAndamento = t.Cod_GrupoAndamento and o.Cod_TpAndamento <> t.Cod_TpAndamento "
             "and lib.contains(o.Nome, t.Nome)) order by 1 limit 1")
        .first();
}

/// Texts that are stored and shown as they are, as one table of cases. A field refuses, with a message, what the
/// database cannot keep and what is longer than it takes: never stored cut short.
void addHostileTexts()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("quotes") << R"(d'Ávila "x"'); drop table Db_Kolm; --)" << QString();
    QTest::newRow("placeholders") << "@PK_LIST @COD_USER @Observacao @COLUMN_Historico $1 ? %1 {call x}" << QString();
    QTest::newRow("model placeholders")
        << "@PASTA<MEMO1>@ @DESC¦RICAO<MEMO2>@ @<PROMPT1|Nome><MEMO1>@ @<VLR1|x><MONEY1>@" << QString();
    QTest::newRow("server tags") << "<AVISO2>Apagar?</AVISO2> <AVISO1>Não</AVISO1> <AVISO0>Oi</AVISO0>" << QString();
    QTest::newRow("markup") << "<h1>Oi</h1> <img src=x> &amp; <!-- <a href='x'>" << QString();
    QTest::newRow("path separators") << R"(../../etc/passwd ..\..\boot.ini C:\x /tmp/y)" << QString();
    QTest::newRow("a megabyte") << QString("Vistos e relatados estes autos. ").repeated(32 * 1024) << "no máximo";
    QTest::newRow("NUL") << QString("antes") + QChar(0) + "depois"
                         << "caractere nulo";
}

/// Puts the text into a field's control at once, as a paste would.
void paste(QWidget* control, const QString& text)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(text);
    else
        qobject_cast<QLineEdit*>(control)->setText(text);
}

/// What a field's control holds, which may be less than was pasted into it.
QString heldBy(const QWidget* control)
{
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    return qobject_cast<const QLineEdit*>(control)->text();
}

constexpr int peticao = 9002;
constexpr int despacho = 9001;

/// A Word model of the entries of case 30, stored in the models' container.
void addWordModel(FilesOffice& office)
{
    const QString model = office.folder.filePath("Peticao.docx");
    test::writeDocx(model, {"Pasta @PASTA<MEMO1>@", "Andamento: @DESC¦RICAO<MEMO1>@"});
    Session::current().store()->upload(model, {documents::repositorio, "Peticao.docx"});
    office.sql("insert into Tb_Repositorio (Cod_ModeloRepositorio, Titulo, Caminho, TabelaOrigem) "
               "values (2, 'Petição da pasta', 'https://conta.example/repositorio/Peticao.docx', 'Db_Andamento')");
}

/// Has the model of that title made for the chosen entries.
void generate(ui::CardList* cards, const QString& titulo)
{
    test::doubleClickCard(cards, test::cardTitled(cards, titulo));
    test::finishTransfers();
}

} // namespace

class ModuleFaults : public QObject {
    Q_OBJECT

private slots:
    void init() { test::CaseWindow::forget(); }

    /// The settle command over three entries, cut at each step. Whether or not the procedure went through, confirming
    /// again once the database is back settles each entry once, and nothing reads as done before it is.
    void aCutCommandSettlesEachEntryOnce_data()
    {
        addCuts({{"procedure", {"FN_FINA_BaixaLancamentos"}, false},
                 {"commit", {"FN_FINA_BaixaLancamentos", "COMMIT"}, true}});
    }

    void aCutCommandSettlesEachEntryOnce()
    {
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        QFETCH(bool, inDoubt);
        RelayedJourney journey;
        QWidget* modulo = openFinance(journey);
        const QList<int> chaves = selectOpenEntries(modulo, 3);
        QCOMPARE(chaves.size(), 3);
        const auto settled = [&] {
            return journey
                .scalar("select count(*) from Db_Lancamento where Dt_Baixa is not null and Cod_Lancamento in ("
                        + sqlList(chaves) + ")")
                .toInt();
        };
        const auto logged = [&] {
            return journey
                .scalar("select count(*) from Db_LogFina where Acao = 'BAIXA' and Cod_Lancamento in (" + sqlList(chaves)
                        + ")")
                .toInt();
        };
        QFile::remove(QDir(platform::PastaTemporaria())
                          .filePath("Quorvan - Log-Fina" + QDate::currentDate().toString("dd-MM-") + ".txt"));

        QWidget* form = openSettle(modulo);
        test::type(test::field(form, "Observação"), "Pago pelo caixa.");
        journey.database.cutAt(requests, lost);
        test::click(form, "LblCommit");
        QStringList said = journey.dialogs.takeTexts();
        QVERIFY(test::findWindow("FrmCampos"));
        if (inDoubt) {
            QCOMPARE(said,
                     (QStringList{"Quorvan - Fina: A conexão com o banco de dados foi perdida, e não foi possível "
                                  "confirmar a gravação.",
                                  "Quorvan - Fina: Clique em Confirmar novamente para concluir. Nada será "
                                  "gravado duas vezes."}));
            QVERIFY(financeLog().isEmpty()); // Neither done nor failed.
            QVERIFY(!test::field(form, "Observação")->isEnabled());
            // Too early: the database cannot tell yet, and nothing runs.
            test::click(form, "LblCommit");
            QCOMPARE(journey.dialogs.take().size(), 1);
            QVERIFY(test::findWindow("FrmCampos"));
        } else {
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].startsWith("Quorvan - Fina: A rotina não foi concluída.\nERRO: "), qPrintable(said[0]));
            QCOMPARE(settled(), 0);
        }

        journey.database.restore();
        test::click(form, "LblCommit");
        QCOMPARE(journey.dialogs.takeTexts(),
                 (QStringList{"Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?",
                              "Quorvan - Aviso: Rotina concluida. Deseja Atualizar as Informações?\n"
                              "Lembre-se, os campos serão atualizados e os grupos fechados."}));
        QVERIFY(!test::findWindow("FrmCampos"));
        QCOMPARE(settled(), 3);
        QCOMPARE(logged(), 3);
        QVERIFY2(financeLog().startsWith(QString("Lançamento %1: baixado em ").arg(chaves[0])),
                 qPrintable(financeLog()));
    }

    /// A form closed while its command is in doubt: the module asks the database before it opens another.
    void aCommandInDoubtIsSettledBeforeTheNextOne()
    {
        RelayedJourney journey;
        QWidget* modulo = openFinance(journey);
        const QList<int> chaves = selectOpenEntries(modulo, 2);
        QWidget* form = openSettle(modulo);
        journey.database.cutAt({"FN_FINA_BaixaLancamentos", "COMMIT"}, Lost::Answer);
        test::click(form, "LblCommit");
        QCOMPARE(journey.dialogs.take().size(), 2);
        journey.dialogs.answer("Sim");
        form->close();
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Deseja Fechar esta janela?"});
        test::settle();
        QVERIFY(!test::findWindow("FrmCampos"));

        journey.database.restore();
        test::click(modulo, "PnlBotao11");
        QCOMPARE(journey.dialogs.takeTexts().value(0), "Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?");
        QVERIFY(!test::findWindow("FrmCampos")); // The grid is read anew first.
        QCOMPARE(journey
                     .scalar("select count(*) from Db_LogFina where Acao = 'BAIXA' and Cod_Lancamento in ("
                             + sqlList(chaves) + ")")
                     .toInt(),
                 2);
    }

    /// The entry routine over two tasks, cut at the first one's steps. A lost routine is logged as failed for the
    /// rows that it could not reach; a lost commit stops the run at that row until the database tells, and then each
    /// case has its entry once.
    void aCutRoutineWritesEachRowOnce_data()
    {
        addCuts({{"routine", {"FN_ZUNT_RotinaAndamentoTarefa"}, false},
                 {"routine's commit", {"FN_ZUNT_RotinaAndamentoTarefa", "COMMIT"}, true}});
    }

    void aCutRoutineWritesEachRowOnce()
    {
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        QFETCH(bool, inDoubt);
        RelayedJourney journey;
        const db::Row tipo = uniqueEntryType(journey);
        const auto [rotina, cases] = entryRoutineOverTwoCases(journey, tipo);
        QCOMPARE(cases.size(), 2);
        const auto entries = [&, cases = cases](int position) {
            return journey
                .scalar("select count(*) from Db_Andamento where Cod_Pasta = ? and Cod_TpAndamento = ? "
                        "and Dt_Andamento = '2026-11-10'",
                        {cases[position], tipo[0]})
                .toInt();
        };

        journey.database.cutAt(requests, lost);
        if (!inDoubt)
            journey.dialogs.answer("sim"); // The log.
        test::click(rotina, "Panel3");
        if (inDoubt) {
            QCOMPARE(journey.dialogs.takeTexts(),
                     (QStringList{"Quorvan - Modo ZUNT: A conexão com o banco de dados foi perdida, e não foi "
                                  "possível confirmar a gravação.",
                                  "Quorvan - Modo ZUNT: Clique em Confirmar novamente para concluir. Nada será "
                                  "gravado duas vezes."}));
            QVERIFY(journey.opened.isEmpty());
            test::click(rotina, "Panel3"); // Too early.
            QCOMPARE(journey.dialogs.take().size(), 1);
            QVERIFY(test::findWindow("FrmZUNTCamposRotina"));
            QVERIFY(!test::child<QWidget>(rotina, "ScrollTBL")->isEnabled());
            journey.database.restore();
            journey.dialogs.answer("sim");
            test::click(rotina, "Panel3");
        }
        QCOMPARE(journey.dialogs.takeTexts().value(0), "Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?");
        test::settle();
        QVERIFY(!test::findWindow("FrmZUNTCamposRotina"));
        const QStringList log =
            QString::fromUtf8(test::readFile(journey.opened.take().value(0).toLocalFile())).split("\r\n");
        for (int position = 0; position < 2; ++position) {
            QCOMPARE(entries(position), inDoubt ? 1 : 0);
            QVERIFY2(log[position].contains(inDoubt ? " - Andamento " : " - ERRO: "), qPrintable(log.join('|')));
        }
    }

    void aRoutineClosedWithARowInDoubtLogsWhatBecameOfEachRow_data()
    {
        QTest::addColumn<Lost>("lost");
        QTest::addColumn<QString>("first"); // The first row's log line, after its name.
        QTest::addColumn<int>("written");
        QTest::newRow("commit lost") << Lost::Request
                                     << " - ERRO: a conexão com o banco de dados foi perdida antes da gravação." << 0;
        QTest::newRow("answer lost") << Lost::Answer << " - Andamento " << 1;
    }

    /// The window closed while its run waits at a row whose commit went unanswered asks the database first, on a
    /// worker, and then writes the log: that row as the database tells, and the rows after it not run.
    void aRoutineClosedWithARowInDoubtLogsWhatBecameOfEachRow()
    {
        QFETCH(Lost, lost);
        QFETCH(QString, first);
        QFETCH(int, written);
        RelayedJourney journey;
        const db::Row tipo = uniqueEntryType(journey);
        const auto [rotina, cases] = entryRoutineOverTwoCases(journey, tipo);
        const auto entries = [&, cases = cases](int position) {
            return journey
                .scalar("select count(*) from Db_Andamento where Cod_Pasta = ? and Cod_TpAndamento = ? "
                        "and Dt_Andamento = '2026-11-10'",
                        {cases[position], tipo[0]})
                .toInt();
        };
        journey.database.cutAt({"FN_ZUNT_RotinaAndamentoTarefa", "COMMIT"}, lost);
        test::click(rotina, "Panel3");
        QCOMPARE(journey.dialogs.take().size(), 2);
        test::click(rotina, "Panel3"); // The first statement after the cut finds its connection gone.
        QCOMPARE(journey.dialogs.take().size(), 1);
        journey.database.restore();

        const QPointer<QWidget> aberta(rotina);
        journey.dialogs.answer("Sim");
        journey.dialogs.answer("sim"); // The log.
        rotina->close();
        test::waitFor([&] { return !aberta; }, "the routine window to close");
        QCOMPARE(journey.dialogs.takeTexts(),
                 (QStringList{"Quorvan - ZUNT: Deseja Fechar esta janela?",
                              "Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?"}));
        const QStringList log =
            QString::fromUtf8(test::readFile(journey.opened.take().value(0).toLocalFile())).split("\r\n");
        QVERIFY2(log[0].contains(first), qPrintable(log.join('|')));
        QVERIFY2(log[1].endsWith(" - ERRO: não executada."), qPrintable(log.join('|')));
        QCOMPARE(entries(0), written);
        QCOMPARE(entries(1), 0);
    }

    /// The edit form of a receipt and of a batch, cut at its update. It stays open with its input until a save stands.
    void aCutGroupEditSavesOnce_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("leitura");
        QTest::addColumn<QByteArrayList>("requests");
        QTest::addColumn<Lost>("lost");
        const struct {
            const char* name;
            QString aba, chave, campo, leitura;
            QByteArray update;
        } grupos[] = {
            {"receipt", "Recibos", "Pk_COD_Recibo", "Número do recibo",
             "select Nr_Recibo from Db_Recibo where Cod_Recibo = ?", "update Db_Recibo"},
            {"batch", "Lotes", "Pk_COD_LoteFin", "Nome do lote", "select Nm_Lote from Db_LoteFin where Cod_LoteFin = ?",
             "update Db_LoteFin"},
        };
        for (const auto& grupo : grupos) {
            for (const auto& [step, requests] :
                 {std::pair("update", QByteArrayList{grupo.update}),
                  std::pair("update's commit", QByteArrayList{grupo.update, "COMMIT"})}) {
                for (const auto& [perda, lost] :
                     {std::pair("request", Lost::Request), std::pair("answer", Lost::Answer)})
                    QTest::addRow("%s, %s, %s lost", grupo.name, step, perda)
                        << grupo.aba << grupo.chave << grupo.campo << grupo.leitura << requests << lost;
            }
        }
    }

    void aCutGroupEditSavesOnce()
    {
        QFETCH(QString, aba);
        QFETCH(QString, chave);
        QFETCH(QString, campo);
        QFETCH(QString, leitura);
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        RelayedJourney journey;
        QWidget* modulo = openFinance(journey);
        const int codigo = showFirstGroup(modulo, aba, chave);
        QWidget* form = openGroupEdit(modulo, campo);
        test::type(test::field(form, campo), "R-77/2026");

        journey.database.cutAt(requests, lost);
        test::click(form, "LblCommit");
        QVERIFY(!journey.dialogs.take().isEmpty());
        QVERIFY(test::findWindow("FrmCampos"));
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(form, campo))->text(), "R-77/2026");

        journey.database.restore();
        test::click(form, "LblCommit");
        journey.dialogs.takeTexts(); // Whether to search again.
        QVERIFY(!test::findWindow("FrmCampos"));
        QCOMPARE(journey.scalar(leitura, {codigo}).toString(), "R-77/2026");
    }

    /// A new Kolm entry with a file, cut at each step of its save: one entry, with its one file, whatever was lost.
    /// Once the entry stands, its file goes on without the editor, and is sent again when the network is back.
    void aCutKolmEntryIsStoredOnceWithItsFile_data()
    {
        addCuts({{"entry", {"insert into Db_Kolm"}, false},
                 {"entry's commit", {"insert into Db_Kolm", "COMMIT"}, true},
                 {"file's row", {"insert into Db_Arquivo"}, false},
                 {"file's commit", {"insert into Db_Arquivo", "COMMIT"}, false}});
    }

    void aCutKolmEntryIsStoredOnceWithItsFile()
    {
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        QFETCH(bool, inDoubt);
        RelayedJourney journey;
        const test::PatientUser user(journey.database);
        const bool staysOpen = !requests.first().contains("Db_Arquivo");
        QWidget* modulo = test::abreKolm(journey);
        test::click(modulo, "PnlAdicionar");
        QWidget* editor = test::window("FrmInfKolm");
        test::waitFor([&] { return test::findField(editor, "Histórico"); }, "the entry's fields");
        test::type(test::field(editor, "Histórico"), "Aluguel da sede");
        test::type(test::field(editor, "Valor"), "1.200,00");
        QTemporaryDir pasta;
        test::attachFiles(editor, {test::writeFile(pasta.filePath("boleto.pdf"), "%PDF-1.4 boleto")});

        journey.database.cutAt(requests, lost);
        test::click(editor, "BtnSalvar");
        test::finishTransfers();
        if (staysOpen) {
            QVERIFY(!journey.dialogs.take().isEmpty());
            QVERIFY(test::findWindow("FrmInfKolm"));
            QCOMPARE(test::field(editor, "Histórico")->isEnabled(), !inDoubt);
            journey.database.restore();
            test::click(editor, "BtnSalvar");
            test::finishTransfers();
        }
        journey.dialogs.take();
        test::waitFor([] { return !test::findWindow("FrmInfKolm"); }, "the editor to close");
        const db::Rows salvos =
            journey.sql("select Cod_Kolm, Vlr_Lcto from Db_Kolm where Historico = ?", {QString("Aluguel da sede")});
        QCOMPARE(salvos.size(), 1);
        QCOMPARE(salvos.cell(0, 1).toDecimal(), db::Decimal(120000, 2));
        const db::Rows arquivos = journey.sql(
            "select Caminho from Db_Arquivo where TabelaOrigem = 'Db_Kolm' and CodigoOrigem = ? and Bit_Ativo",
            {salvos.cell(0, 0)});
        QCOMPARE(arquivos.size(), 1);
        QVERIFY(Session::current().store()->info(files::blobDoCaminho(arquivos.cell(0, 0).toString())));
    }

    void aCommandStoresHostileTextAsText_data() { addHostileTexts(); }

    void aCommandStoresHostileTextAsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        test::Journey journey;
        QWidget* modulo = openFinance(journey);
        const QList<int> chaves = selectOpenEntries(modulo, 1);
        QWidget* form = openSettle(modulo);
        QWidget* observacao = test::field(form, "Observação");
        paste(observacao, text);
        QCOMPARE(heldBy(observacao), text);
        test::click(form, "LblCommit");
        const QStringList said = journey.dialogs.takeTexts();
        const int stored =
            journey.scalar("select count(*) from Db_LogFina where Cod_Lancamento = ?", {chaves[0]}).toInt();
        if (!refusal.isEmpty()) {
            QVERIFY2(said.size() == 1 && said[0].contains(refusal), qPrintable(said.join('|')));
            QVERIFY(test::findWindow("FrmCampos"));
            QCOMPARE(stored, 0);
            return;
        }
        QCOMPARE(said.size(), 2);
        QVERIFY(!test::findWindow("FrmCampos"));
        QCOMPARE(stored, 1);
        QCOMPARE(journey.scalar("select Observacao from Db_LogFina where Cod_Lancamento = ?", {chaves[0]}).toString(),
                 text);
    }

    void aReceiptStoresAndShowsHostileTextAsText_data() { addHostileTexts(); }

    /// Through a receipt's edit form: its description as stored and shown in the details, and its bank, an item of
    /// its tagged additional information, which no text ends early.
    void aReceiptStoresAndShowsHostileTextAsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        test::Journey journey;
        QWidget* modulo = openFinance(journey);
        const int recibo = showFirstGroup(modulo, "Recibos", "Pk_COD_Recibo");
        QWidget* form = openGroupEdit(modulo, "Descrição");
        paste(test::field(form, "Descrição"), text);
        QWidget* banco = test::field(form, "Banco do pagamento");
        paste(banco, "</Banco><Banco>" + text);
        const QString heldByBanco = heldBy(banco);
        if (refusal.isEmpty())
            journey.dialogs.answer("sim"); // Search again.
        financeGrid(modulo)->clear();
        test::click(form, "LblCommit");
        const QStringList said = journey.dialogs.takeTexts();
        const db::Row salvo = journey
                                  .sql("select Descricao, valor_da_tag(Info_Adicional, 'Banco') from Db_Recibo "
                                       "where Cod_Recibo = ?",
                                       {recibo})
                                  .first();
        if (!refusal.isEmpty()) {
            QVERIFY2(said.size() == 1 && said[0].contains(refusal), qPrintable(said.join('|')));
            QVERIFY(test::findWindow("FrmCampos"));
            QVERIFY(salvo[0].toString() != text);
            return;
        }
        QCOMPARE(said.size(), 1);
        QVERIFY(!test::findWindow("FrmCampos"));
        QCOMPARE(salvo[0].toString(), text + "\r\n"); // A memo's lines each end with their break.
        // Where the bank's text closes its item, a blank keeps the item going.
        QCOMPARE(salvo[1].toString(), QString(heldByBanco).replace("</Banco>", "< /Banco>").simplified());
        ui::ResultGrid* grid = financeGrid(modulo);
        test::waitFor([&] { return grid->hasResult(); }, "the receipts searched again");
        test::clickGroupOf(grid, 0);
        auto* detail = test::child<ui::DetailPane>(modulo, "PnlInformacao");
        test::waitFor([&] { return detail->state() == ui::StatePane::State::Content; }, "the receipt's details");
        QVERIFY2(detail->pane()->toPlainText().contains(text), qPrintable(detail->pane()->toPlainText()));
    }

    void aKolmEntryStoresAndShowsHostileTextAsText_data() { addHostileTexts(); }

    void aKolmEntryStoresAndShowsHostileTextAsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        test::Journey journey;
        QWidget* modulo = test::abreKolm(journey);
        test::click(modulo, "PnlAdicionar");
        QWidget* editor = test::window("FrmInfKolm");
        test::waitFor([&] { return test::findField(editor, "Histórico"); }, "the entry's fields");
        QWidget* historico = test::field(editor, "Histórico");
        paste(historico, text);
        // A line takes no more than its length, as the user sees while pasting; what it shows is what is stored.
        const QString held = heldBy(historico);
        QVERIFY(text.startsWith(held));
        if (held.size() < text.size())
            refusal.clear();
        test::type(test::field(editor, "Valor"), "10,00");
        test::click(editor, "BtnSalvar");
        test::finishTransfers();
        const QStringList said = journey.dialogs.takeTexts();
        const db::Rows salvos = journey.sql("select Cod_Kolm, Historico from Db_Kolm where Vlr_Lcto = 10 and "
                                            "Cod_UserCadastro = ? and Dt_Cadastro >= current_date",
                                            {test::Office::administrator});
        if (!refusal.isEmpty()) {
            QVERIFY2(said.size() == 1 && said[0].contains(refusal), qPrintable(said.join('|')));
            QVERIFY(test::findWindow("FrmInfKolm"));
            QCOMPARE(salvos.size(), 0);
            return;
        }
        QVERIFY2(said.isEmpty(), qPrintable(said.join('|')));
        QCOMPARE(salvos.size(), 1);
        QCOMPARE(salvos.cell(0, 1).toString(), held);
        // The module's details show it as text.
        auto* detail = test::child<ui::DetailPane>(modulo, "PnlInformacao");
        test::waitFor([&] { return detail->state() == ui::StatePane::State::Content; }, "the entry's details");
        QVERIFY2(detail->pane()->toPlainText().contains(held), qPrintable(detail->pane()->toPlainText()));
    }

    /// A document made for two entries, cut at each step of storing the first one's file: each entry ends with its
    /// one file, and its blob, once the network is back.
    void aCutDocumentJobStoresEachFileOnce_data()
    {
        QTest::addColumn<bool>("storage");
        QTest::addColumn<QByteArrayList>("requests");
        QTest::addColumn<Lost>("lost");
        const auto step = [](const char* name, bool storage, const QByteArrayList& requests) {
            QTest::addRow("%s, request lost", name) << storage << requests << Lost::Request;
            QTest::addRow("%s, answer lost", name) << storage << requests << Lost::Answer;
        };
        step("file's row", false, {"insert into Db_Arquivo"});
        step("file's commit", false, {"insert into Db_Arquivo", "COMMIT"});
        step("file's address", false, {"update Db_Arquivo"});
        step("blob", true, {"PUT /"});
    }

    void aCutDocumentJobStoresEachFileOnce()
    {
        QFETCH(bool, storage);
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        FilesOffice office;
        office.useAzure();
        test::addEntries(office);
        addWordModel(office);
        const test::ProgressTab tab = test::ProgressTab::open();
        // The container exists, so each file is one request.
        Session::current().store()->upload(office.local("antigo"), {files::docdigitais, "antigo"});
        Session::current().store()->remove({files::docdigitais, "antigo"});
        test::StorageRelay blobs;
        test::reachDatabaseThrough(database);
        test::Relay& relay = storage ? static_cast<test::Relay&>(blobs) : database;
        const test::PatientUser user(relay);

        relay.cutAt(requests, lost);
        generate(test::openRepository(tab, {peticao, despacho}), "Petição da pasta");
        QVERIFY(!office.dialogs.take().isEmpty());

        // Neither job has stored its file, as the user has been told; once the network is back, they are made again.
        relay.restore();
        generate(test::openRepository(tab, {peticao, despacho}), "Petição da pasta");
        QVERIFY(office.dialogs.isEmpty());

        for (const auto& [entry, descricao] : {std::pair(peticao, "Réplica."), std::pair(despacho, "Cite-se.")}) {
            const QStringList caminhos = test::filesOf(office, entry);
            QVERIFY2(caminhos.size() == 1, qPrintable(caminhos.join(", ")));
            const QString copy = office.folder.filePath(QString::number(entry) + ".docx");
            Session::current().store()->download(files::blobDoCaminho(caminhos[0]), copy);
            QVERIFY(test::documentText(copy).contains(QString("Andamento: ") + descricao));
        }
        QCOMPARE(office.blobs().size(), 2);
    }

    /// Hostile values of the record reach the Word and Excel models as text, and never the file's name or path.
    void aDocumentHoldsHostileValuesAsText_data() { addHostileTexts(); }

    void aDocumentHoldsHostileValuesAsText()
    {
        QFETCH(QString, text);
        if (text.contains(QChar(0)))
            QSKIP("The database keeps no NUL, so no record holds one.");
        FilesOffice office;
        test::addEntries(office);
        office.sql("update Db_Andamento set Descricao = ? where Cod_Andamento in (?, ?)", {text, peticao, despacho});
        addWordModel(office);
        const test::ProgressTab tab = test::ProgressTab::open();
        generate(test::openRepository(tab, {peticao, despacho}), "Petição da pasta");
        QVERIFY(office.dialogs.isEmpty());
        const QStringList caminhos = test::filesOf(office, peticao);
        QCOMPARE(caminhos.size(), 1);
        const QString blob = files::nomeDoArquivo(caminhos[0]);
        QVERIFY2(QRegularExpression(R"(^ARQ_\d{7}\.docx$)").match(blob).hasMatch(), qPrintable(blob));
        const QString copy = office.folder.filePath("copia.docx");
        Session::current().store()->download(files::blobDoCaminho(caminhos[0]), copy);
        QVERIFY(test::documentText(copy).contains("Andamento: " + text));

        // And a workbook's rows, from its start cell.
        const QString planilha = office.folder.filePath("Andamentos.xlsx");
        test::writeXlsx(planilha, {{"Pasta @PASTA<MEMO1>@"}});
        Session::current().store()->upload(planilha, {documents::repositorio, "Andamentos.xlsx"});
        office.sql("insert into Tb_Repositorio (Cod_ModeloRepositorio, Titulo, Caminho, Fn_Dados, CampoInicioExcel, "
                   "TabelaOrigem) values (4, 'Planilha da pasta', 'https://conta.example/repositorio/Andamentos.xlsx', "
                   "'FN_REPO_PlanilhaAndamentos(@Cod_Origem)', 'B4', 'Db_Andamento')");
        generate(test::openRepository(tab, {peticao}), "Planilha da pasta");
        const QStringList planilhas = test::filesOf(office, peticao);
        if (text.size() > officedocs::MaxCellText) {
            // Refused with its reason, never cut.
            QVERIFY2(office.dialogs.takeTexts().join('\n').contains("maior do que cabe em uma célula"), "no message");
            QCOMPARE(planilhas.size(), 1);
            return;
        }
        QVERIFY(office.dialogs.isEmpty());
        QCOMPARE(planilhas.size(), 2);
        const QString copia = office.folder.filePath("copia.xlsx");
        Session::current().store()->download(files::blobDoCaminho(planilhas[0]), copia);
        bool found = false;
        for (const QStringList& row : test::readWorkbookTexts(copia))
            found = found || row.contains(text);
        QVERIFY(found);
    }

    void aRoutineStoresHostileTextAsText_data() { addHostileTexts(); }

    /// The routine's input reaches the entries that it writes as text. What the database cannot keep is refused for
    /// each row in the log, where a row's failure is told.
    void aRoutineStoresHostileTextAsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        test::Journey journey;
        const db::Row tipo = uniqueEntryType(journey);
        const auto [rotina, cases] = entryRoutineOverTwoCases(journey, tipo);
        QWidget* observacao = test::field(rotina, "Observação");
        paste(observacao, text);
        QCOMPARE(heldBy(observacao), text);
        const bool refusedByTheField = text.size() > 2000;
        if (!refusedByTheField)
            journey.dialogs.answer("sim"); // The log.
        test::click(rotina, "Panel3");
        const QStringList said = journey.dialogs.takeTexts();
        const auto descricao = [&, cases = cases](int position) {
            return journey
                .scalar("select string_agg(Descricao, '|') from Db_Andamento where Cod_Pasta = ? and "
                        "Cod_TpAndamento = ? and Dt_Andamento = '2026-11-10'",
                        {cases[position], tipo[0]})
                .toString();
        };
        if (refusedByTheField) {
            QVERIFY2(said.size() == 1 && said[0].contains(refusal), qPrintable(said.join('|')));
            QVERIFY(test::findWindow("FrmZUNTCamposRotina"));
            QCOMPARE(descricao(0), QString());
            return;
        }
        const QStringList log =
            QString::fromUtf8(test::readFile(journey.opened.take().value(0).toLocalFile())).split("\r\n");
        for (int position = 0; position < 2; ++position) {
            if (refusal.isEmpty()) {
                QVERIFY2(descricao(position).endsWith("\r\n" + text), qPrintable(descricao(position).left(300)));
            } else {
                QCOMPARE(descricao(position), QString());
                QVERIFY2(log[position].contains(" - ERRO: ") && log[position].contains(refusal),
                         qPrintable(log[position]));
            }
        }
    }
};

QUORVAN_TEST_MAIN(ModuleFaults)
#include "tst_modulefaults.moc"
