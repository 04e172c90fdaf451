/*
 * Drives the progress tab of the case window through whole user journeys and compares what the
 * widgets show with what the database and the opened files hold. Small helpers work the search
 * window, write recognisable files and double-click a card's paper clip. Each test builds its own
 * Journey or Office and queues the answers to dialogs before the click that raises the question.
 * Files go up in the background, so finishTransfers() comes before their results are read.
 */
#include "progress/fixture.h"
#include "shared/navigation.h"
#include "shared/requests/progress.h"
#include "support/attachments.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/journey.h"
#include "support/lookup.h"
#include "support/transfers.h"
#include "ui/buttonedit.h"
#include "ui/cards/cardview.h"

using namespace quorvan;
using test::CaseWindow;
using test::ProgressTab;

namespace {

// Takes the first hit, so the text must put the wanted record on top. The editor's entry type and
// the target case of a move are both picked through here.
void pickInSearch(const QString& text)
{
    QWidget* busca = test::window("FrmModuloPesquisa");
    test::type(busca, "BtnEdtPesquisa", text);
    test::press(test::child(busca, "BtnEdtPesquisa"), Qt::Key_Return);
    test::clickRow(test::child<ui::ResultGrid>(busca, "GridPesquisa"), 0);
    test::click(busca, "BtnSelecionar");
}

// The content repeats the name, so a file read back later proves which one it is:
// pdf("sentenca.pdf") holds "%PDF sentenca.pdf".
QString pdf(const QString& name)
{
    return test::writeFile(QDir::homePath() + '/' + name, "%PDF " + name.toUtf8());
}

// The clip is painted by the view and is no widget, so its place comes from the layout of the
// current card. There must be a current card with at least one action, as both are used unchecked.
void doubleClickClip(ui::CardList* cards)
{
    const QPoint clip = cards->view()->layoutOf(*cards->current()).actions.first().rect.center();
    QTest::mouseClick(cards->view()->viewport(), Qt::LeftButton, {}, clip);
    QTest::mouseDClick(cards->view()->viewport(), Qt::LeftButton, {}, clip);
    test::finishTransfers();
}

} // namespace

class Progress : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot of this name before each test function, so no test starts with the case
    // window remembered from the one before.
    void init() { CaseWindow::forget(); }

    void recordsAnEntryFromLogonToBlob()
    {
        test::Journey journey;
        journey.clickTile(Modulo::Consulta);
        const ProgressTab tab;
        tab.consulta.search("CIV-0001");
        tab.consulta.clickTab("PnlProcAndamento");
        tab.click("BtnNovo");

        QWidget* editor = test::window("FrmInfAndamento");
        test::child<ui::ButtonEdit>(editor, "BtnEdtTpAndamento")->button()->trigger();
        pickInSearch("senten");
        // The help text depends on the chosen type, so it also shows that the search handed its
        // pick back to the editor.
        QVERIFY(test::child(editor, "LblHelpTpAndamento")->toolTip().contains("Anexe a íntegra"));
        test::chooseItem(test::field(editor, "Resultado"), "Procedente");
        test::type(test::field(editor, "Valor da condenação"), "1234567,89");
        test::type(test::field(editor, "Sucumbência"), "12,5");
        // The stray spaces are deliberate: the stored text is expected trimmed and with single
        // spaces, "Julgo procedente."
        test::type(editor, "MmDescricao", "  Julgo   procedente. ");
        test::attachFiles(editor, {pdf("sentenca.pdf")}, {"Sentença"});
        test::fileCommand(editor, "Definir Principal");
        test::screenshot(editor, "progress-editor");
        test::click(editor, "BtnSalvar");
        test::finishTransfers();

        QVERIFY(!test::findWindow("FrmInfAndamento"));
        // The entry saved just above has the highest key, which the rest of the test goes by.
        const int codigo = journey.scalar("select max(Cod_Andamento) from Db_Andamento").toInt();
        // Read again after the second save, hence a lambda. concat_ws leaves nulls out, which is
        // why the three codes at the start give only two values, "1|5". The date is compared in
        // the query, so the result holds "t" and not the day of the run.
        const auto stored = [&] {
            return journey.scalar("select concat_ws('|', Cod_Pasta, Cod_OutroNumero, Cod_TpAndamento, Descricao, "
                                  "Dt_Andamento = ?, Cod_UserCadastro, Info_Adicional) "
                                  "from Db_Andamento where Cod_Andamento = ?",
                                  {QDate::currentDate(), codigo});
        };
        // Typed values change shape on their way to the XML: 1234567,89 gains its thousands
        // separators, and 12,5 percent becomes the fraction 0.125. The two fields that were not
        // touched are stored as "Não".
        const QString expected = "1|5|Julgo procedente.|t|1|<Resultado>1</Resultado>"
                                 "<Vlr_Condenacao>1.234.567,89</Vlr_Condenacao><Sucumbencia>0.125</Sucumbencia>"
                                 "<Tutela>Não</Tutela><Gratuidade>Não</Gratuidade>";
        QCOMPARE(stored(), expected);
        QCOMPARE(tab.cards()->selectedKeys(), {codigo});
        // The detail turns the fraction back into a percentage, 0.125 into 12,5%.
        QVERIFY2(tab.detail().contains("Procedente") && tab.detail().contains("12,5%"), qPrintable(tab.detail()));
        // The asterisk marks the main file, set by "Definir Principal" in the editor.
        QCOMPARE(test::fileTiles(tab.consulta.frame()), {"Sentença*"});
        tab.consulta.screenshot("progress-tab");

        doubleClickClip(tab.cards());
        QCOMPARE(test::readFile(journey.opened.take().value(0).toLocalFile()), "%PDF sentenca.pdf");

        tab.click("BtnEditar");
        editor = test::window("FrmInfAndamento");
        QCOMPARE(test::child<QLineEdit>(editor, "BtnEdtTpAndamento")->text(), "Processual - Judicial - Sentença");
        QCOMPARE(test::fileTiles(editor), {"Sentença*"});
        test::click(editor, "BtnSalvar");
        // Saving without a change must give the same row: a percentage converted twice, for
        // instance, would show here as 0.00125.
        QCOMPARE(stored(), expected);
        QVERIFY(tab.detail().contains("Alteração"));

        // The last file goes, and with it the pointer and the paper clip.
        journey.dialogs.answer("Sim");
        test::fileCommand(tab.consulta.frame(), "Remover");
        test::settle();
        QCOMPARE(journey.dialogs.take().size(), 1);
        QVERIFY(tab.cards()->childCards().first().actions.isEmpty());
        QCOMPARE(tab.cards()->selectedKeys(), {codigo});
    }

    // Starts from four entries, newest first, and narrows them filter by filter: 9003 goes with
    // PnlInterno, 9004 with PnlClientes, and the last two with PnlProcessuais.
    void filtersAndRefuses()
    {
        test::Office office;
        test::addEntries(office);
        const auto tab = ProgressTab::open();
        QCOMPARE(tab.entries(), QList({9004, 9003, 9002, 9001}));
        tab.select({9002});

        tab.click("PnlInterno");
        QCOMPARE(tab.entries(), QList({9004, 9002, 9001}));
        tab.click("PnlClientes");
        // Leaving the tab and coming back shows that the filters and the selected entry survive
        // it.
        tab.consulta.clickTab("PnlProcesso");
        tab.consulta.clickTab("PnlProcAndamento");
        QCOMPARE(tab.entries(), QList({9002, 9001}));
        QCOMPARE(tab.cards()->selectedKeys(), {9002});

        tab.click("PnlProcessuais");
        QCOMPARE(tab.cards()->stateText(), "Nenhum andamento encontrado");
        QVERIFY(!test::child(tab.consulta.frame(), "PnlFrameInf")->isVisible());
        tab.consulta.screenshot("progress-empty");

        // The right is taken away while the tab is open. The next filter click loads again and
        // must meet the refusal, not show the entries.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Cod_Item, Bit_Permitido) values (1, 3, 5, false)");
        tab.click("PnlProcessuais");
        QVERIFY2(tab.consulta.frameMessage().contains("de andamentos"), qPrintable(tab.consulta.frameMessage()));
        QVERIFY(!tab.consulta->findChild<QWidget*>("BtnNovo")->isVisible());
    }

    void mergesAndMoves()
    {
        test::Office office;
        test::addEntries(office);
        // Entry 9004 is given a file, an extra field and a task, so that the merge has one of each
        // to carry over to the entry that stays.
        test::addFileRow(office, 800, 9004);
        office.sql("update Db_Andamento set Cod_Arquivo = 800, Info_Adicional = '<Contato>Ana</Contato>' "
                   "where Cod_Andamento = 9004");
        office.sql("insert into Db_Tarefa (Cod_Tarefa, Cod_Pasta, Cod_TpTarefa, Dt_Limite, Cod_UserResponsavel, "
                   "Cod_AndamentoOrigem) values (7000, 30, 1, now(), 1, 9004)");
        // The whole row as text, so a change in any column of 9003 would be noticed.
        const auto deselected = [&] {
            return office.scalar("select a::text from Db_Andamento a where Cod_Andamento = 9003");
        };
        const db::Value before = deselected();

        const auto tab = ProgressTab::open();
        // Naming 9003 a second time takes it out of the selection again, leaving 9002 and 9004:
        // the question speaks of 2 entries.
        tab.select({9002, 9003, 9004, 9003});
        // Two answers for two questions, in order: the merge itself, then whether to show the log.
        office.dialogs.answer("Sim");
        office.dialogs.answer("sim");
        tab.click("BtnMesclar");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList({"Quorvan - Andamento: Deseja mesclar estes 2 andamentos?\n"
                              "Toda informação irá para o andamento: \n02/06/2025 - Manifestação",
                              "Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?"}));
        QCOMPARE(test::readFile(office.opened.take().value(0).toLocalFile()),
                 "Andamento 9004: mesclado no andamento 9002.\r\n\r\n\r\nQuorvan - ZUNT\r\n");
        QCOMPARE(tab.entries(), QList({9003, 9002, 9001}));
        QCOMPARE(tab.cards()->selectedKeys(), {9002});
        QCOMPARE(test::fileTiles(tab.consulta.frame()), {"Petição*"});

        tab.click("BtnMover");
        // Queued before the pick, because the move runs as soon as the case is chosen and then
        // asks about its log.
        office.dialogs.answer("sim");
        pickInSearch("CIV-0002");
        QCOMPARE(office.dialogs.take().size(), 1);
        QVERIFY(test::readFile(office.opened.take().value(0).toLocalFile()).contains("9002: agora na pasta CIV-0002"));
        QCOMPARE(tab.entries(), QList({9003, 9001}));
        // Reached through the task, so the row is found only by the entry the task now points to.
        // Case 2 appears twice because entry and task both moved. The text of 9004 follows that of
        // 9002 under its date and type, and its extra field ends as "Com quem: Ana".
        QCOMPARE(office.scalar("select concat_ws('|', a.Cod_Pasta, a.Cod_Arquivo, t.Cod_Pasta, a.Descricao) "
                               "from Db_Andamento a join Db_Tarefa t on t.Cod_AndamentoOrigem = a.Cod_Andamento "
                               "where t.Cod_Tarefa = 7000"),
                 "2|800|2|Réplica.\r\n\r\n[04/06/2025 - Contato com o cliente]\r\nLigou.\r\nCom quem: Ana");
        QCOMPARE(deselected(), before);
        // File 800 now belongs to 9002, so 9004 may not point to it as well.
        QVERIFY(office.scalar("select Cod_Arquivo from Db_Andamento where Cod_Andamento = 9004").isNull());
    }

    void storesOnceWhenTheFilesFailAfterTheInsert()
    {
        test::Office office;
        // Only the path: the file is not written yet, which makes the first save fail after the
        // entry was inserted.
        const QString documento = QDir::homePath() + "/despacho.pdf";
        Navigation::open(AbreAndamento{.codPasta = 30, .documento = documento});
        QWidget* editor = test::window("FrmInfAndamento");
        test::lookUp(test::child(editor, "BtnEdtTpAndamento"), "despacho");
        // One word per entry of the case, its text followed by its number of files. A second
        // insert would show as two words, such as "Antes0 Depois1", where "Depois1" is expected.
        const auto stored = [&] {
            return office.scalar("select string_agg(Descricao || (select count(*) from Db_Arquivo "
                                 "where CodigoOrigem = Cod_Andamento), ' ') from Db_Andamento where Cod_Pasta = 30");
        };

        test::type(editor, "MmDescricao", "Antes");
        test::click(editor, "BtnSalvar");
        QVERIFY(office.dialogs.takeTexts().join('|').contains("não foi encontrado"));
        QCOMPARE(stored(), "Antes0");

        // Now the file is there, but its row is refused the first time.
        test::writeFile(documento);
        // The first insert draws 1, and 1 > 1 fails the check; the next draws 2 and passes. A
        // sequence is not rolled back with its transaction, so the refused try still counts. "not
        // valid" keeps the check off rows that are already there, which would use up numbers.
        office.sql("create sequence tentativa; grant usage on tentativa to public; "
                   "alter table Db_Arquivo add check (nextval('tentativa') > 1) not valid");
        office.dialogs.answer("Sim");
        test::type(editor, "MmDescricao", "Depois");
        test::click(editor, "BtnSalvar");
        test::finishTransfers();
        QCOMPARE(office.dialogs.take().size(), 2);
        QCOMPARE(stored(), "Depois1");
        QVERIFY(!test::findWindow("FrmInfAndamento"));
    }
};

QUORVAN_TEST_MAIN(Progress)
#include "tst_progress.moc"
