/*
 * Drives the documents window end to end, from a stored model to the file that comes out of it.
 * Each case sets up an office with entries, inserts its models, and only then opens the progress
 * tab and its repository window, where a search and a click start the work. Results are read after
 * finishTransfers(), from the rows of Db_Arquivo, the stored blobs, the opened addresses and the
 * dialogs, so no check runs while a job is pending. Finished files are read back by other
 * programs: python3 with openpyxl, qpdf and pdftotext must be installed for the cases that use
 * them.
 */
#include "documents/documentjob.h"
#include "files/fixture.h"
#include "progress/fixture.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/documents.h"
#include "support/fields.h"
#include "support/officefiles.h"
#include "support/transfers.h"
#include "support/workbook.h"
#include "ui/cards/cardlist.h"

#include <QLineEdit>
#include <QProcess>

using namespace quorvan;

namespace {

// Codes of the entries that the cases select; a file made for an entry carries its code in
// Db_Arquivo.CodigoOrigem.
constexpr int peticao = 9002;
constexpr int despacho = 9001;
constexpr int conferencia = 9003;

/// A model of that kind whose file, unless it has none, is stored in the models' container.
int addModel(test::Office& office, int kind, const QString& titulo, const QString& arquivo, const QString& fnDados = {},
             const QString& inicio = {}, bool titulos = false)
{
    // The stored name and the last part of Caminho below both come from QFileInfo::fileName(), and
    // must stay equal for the row to point at the uploaded file. The report model passes no file,
    // so nothing is uploaded and its Caminho ends at the slash.
    if (!arquivo.isEmpty())
        Session::current().store()->upload(arquivo, {documents::repositorio, QFileInfo(arquivo).fileName()});
    // An empty data function or start cell is written as null through textOrNull, not as an empty
    // text.
    return office
        .scalar(
            "insert into Tb_Repositorio (Cod_ModeloRepositorio, Titulo, Caminho, Fn_Dados, CampoInicioExcel, "
            "Bit_nomeColunaExcel, TabelaOrigem) values (?, ?, ?, ?, ?, ?, 'Db_Andamento') returning Cod_Repositorio",
            {kind, titulo, "https://conta.example/repositorio/" + QFileInfo(arquivo).fileName(),
             db::textOrNull(fnDados), db::textOrNull(inicio), titulos})
        .toInt();
}

/// Searches, and has the first model that it finds made for the records.
void generate(ui::CardList* cards, const QString& search)
{
    auto* box = test::child<QLineEdit>(cards->window(), "BtnPesqRepositorio");
    test::type(box, search);
    test::press(box, Qt::Key_Return);
    // The wait ends only on exactly one card, so the search text must single out one model among
    // those the case added.
    test::waitFor([&] { return cards->state() == ui::StatePane::State::Content && cards->cards().size() == 1; },
                  "the search");
    test::doubleClickCard(cards, 1);
}

/// The address that a cell of the first sheet links to, as openpyxl reads it.
QString linkOf(const QString& workbook, const QString& cell)
{
    QProcess python;
    // The workbook and the cell travel as arguments, not inside the script's text, so a path with
    // quotes or spaces needs no escaping. A cell without a link prints an empty line, which comes
    // back as an empty string.
    python.start("/usr/bin/python3",
                 {"-c",
                  "import sys, openpyxl\n"
                  "link = openpyxl.load_workbook(sys.argv[1]).worksheets[0][sys.argv[2]].hyperlink\n"
                  "print(link.target if link else '')",
                  workbook, cell});
    // Twice Qt's default wait of 30 seconds, as the interpreter has to start and load openpyxl
    // first.
    python.waitForFinished(60'000);
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// The non-empty lines of a program's standard output. Exit code and error output are not looked
// at: a program that cannot start gives an empty list, which then fails the caller's check on size
// or content. Form feeds stay within the lines, and the report case relies on that.
QStringList run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// Since the class is declared in a .cpp with Q_OBJECT, the .moc include at the end of the file is
// needed for it to link.
class DocumentsJourney : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function, so no case begins with what CaseWindow kept
    // from the one before.
    void init() { test::CaseWindow::forget(); }

    // Two entries are selected, so two rows must appear with different paths but the same bytes as
    // the model. A third entry then takes one of those files from the case's tab, and must get an
    // existing path instead of a new upload.
    void aPdfModelGivesEachEntryItsBlobAndALinkSharesOne()
    {
        FilesOffice office;
        test::addEntries(office);
        addModel(office, 1, "Procuração ad judicia", office.local("Procuracao.pdf", "%PDF procuração"));
        const test::ProgressTab tab = test::ProgressTab::open();

        generate(test::openRepository(tab, {peticao, despacho}), "Procuração");
        test::finishTransfers();
        QVERIFY(!test::findWindow("FrmRepositorio"));
        const db::Rows made = office.sql("select CodigoOrigem, Caminho from Db_Arquivo where Bit_Ativo "
                                         "and CodigoOrigem in (?, ?) order by CodigoOrigem",
                                         {peticao, despacho});
        QCOMPARE(made.size(), 2);
        QVERIFY(made.cell(0, 1) != made.cell(1, 1));
        for (const db::Row row : made)
            QCOMPARE(office.stored(files::blobDoCaminho(row[1].toString())), "%PDF procuração");
        const QStringList blobs = office.blobs();
        // Kept as the state before linking; the same list afterwards proves that no blob was added
        // or replaced.
        QCOMPARE(blobs.size(), 2);

        // The case's files are offered on their own tab; the linked file is the same blob.
        ui::CardList* cards = test::openRepository(tab, {conferencia});
        test::click(cards->window(), "PnlProcAndamento");
        test::waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the case's files");
        QCOMPARE(cards->cards().size(), 2);
        test::doubleClickCard(cards, 1);
        test::finishTransfers();
        const db::Value linked = office.scalar("select Caminho from Db_Arquivo where CodigoOrigem = ?", {conferencia});
        // Either file is accepted, because the case does not depend on which of the two the first
        // card shows.
        QVERIFY(made.cell(0, 1) == linked || made.cell(1, 1) == linked);
        QCOMPARE(office.blobs(), blobs);
        QVERIFY(office.dialogs.isEmpty());
    }

    // This model has a data function and no file. Its result is opened as a local PDF, and the
    // final count of zero shows that it is not attached to the entry.
    void aReportModelOpensOneNumberedPdf()
    {
        test::Office office;
        test::addEntries(office);
        addModel(office, 5, "Relatório de andamentos", {}, "FN_REPO_RelatorioAndamentos(@COD_ORIGEM, @COD_USER)");
        const test::ProgressTab tab = test::ProgressTab::open();

        generate(test::openRepository(tab, {peticao}), "Relatório");
        test::finishTransfers();
        const QList<QUrl> opened = office.opened.take();
        QCOMPARE(opened.size(), 1);
        const QString pdf = opened[0].toLocalFile();
        QCOMPARE(run("qpdf", {"--check", pdf}).filter("No syntax or stream encoding errors").size(), 1);
        // pdftotext ends each page with a form feed. Joining the lines again and splitting there
        // gives one text per page, and skipping empty parts drops what follows the last form feed.
        const QStringList pages = run("pdftotext", {"-layout", pdf, "-"}).join('\n').split('\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages[0].contains("1/2") && pages[0].contains("Réplica."), qPrintable(pages[0]));
        QVERIFY2(pages[1].contains("2/2"), qPrintable(pages[1]));
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where CodigoOrigem = ?", {peticao}), 0);
    }

    // The prompts are answered once, and both entries' documents must carry the answers, while the
    // description differs with the entry.
    void aWordModelAsksOnceForTwoEntries()
    {
        FilesOffice office;
        test::addEntries(office);
        const QString model = office.folder.filePath("Peticao.docx");
        // In a prompt, the text after the bar is the caption by which the form's field is found
        // below. The second tag sets the format: with MEMO2 "Maria José" becomes "MARIA JOSÉ",
        // with MONEY2 "2.500,75" becomes "R$ 2.500,75" followed by the amount in words, and with
        // DATA1 the date stays "10/07/2025".
        test::writeDocx(model, {"Pasta @PASTA<MEMO1>@, processo @PROCESSO<MEMO1>@",
                                "Andamento: @DESC¦RICAO<MEMO1>@ de @DT_ANDAMENTO<DATA2>@",
                                "Cliente: @<PROMPT1|Nome do cliente><MEMO2>@",
                                "Honorários de @<VLR1|Honorários><MONEY2>@, até @<CALENDARIO1|Vencimento><DATA1>@"});
        addModel(office, 2, "Petição com honorários", model);
        const test::ProgressTab tab = test::ProgressTab::open();

        generate(test::openRepository(tab, {peticao, despacho}), "Petição com honorários");
        QWidget* form = test::window("FrmCamposRepositorio");
        test::screenshot(form, "documents-prompts");
        test::type(test::field(form, "Nome do cliente"), "Maria José");
        test::type(test::field(form, "Honorários"), "2.500,75");
        test::type(test::field(form, "Vencimento"), "10/07/2025");
        test::click(form, "Label1");
        test::finishTransfers();
        QVERIFY(!test::findWindow("FrmCamposRepositorio"));
        QVERIFY(office.dialogs.isEmpty());

        for (const auto& [entry, descricao] : {std::pair(peticao, "Réplica."), std::pair(despacho, "Cite-se.")}) {
            const QStringList stored = test::filesOf(office, entry);
            QCOMPARE(stored.size(), 1);
            const QString blob = files::nomeDoArquivo(stored[0]);
            QVERIFY2(QRegularExpression(R"(^ARQ_\d{7}\.docx$)").match(blob).hasMatch(), qPrintable(blob));
            // Named after the entry, so the second download does not land on the first or on the
            // model in the same folder.
            const QString copy = office.folder.filePath(QString::number(entry) + ".docx");
            Session::current().store()->download(files::blobDoCaminho(stored[0]), copy);
            const QString text = test::documentText(copy);
            QVERIFY2(text.contains(QString("Andamento: %1 de ").arg(descricao)), qPrintable(text));
            QVERIFY2(text.contains("Cliente: MARIA JOSÉ"), qPrintable(text));
            QVERIFY2(text.contains("Honorários de R$ 2.500,75(Dois Mil, Quinhentos Reais"), qPrintable(text));
            QVERIFY2(text.contains("até 10/07/2025"), qPrintable(text));
            // Neither end of a placeholder may be left in the text, which also catches a field
            // that the checks above do not name.
            QVERIFY2(!text.contains(">@") && !text.contains("@<"), qPrintable(text));
        }
        // The strip of the entry shown lists its new file.
        QCOMPARE(test::fileTiles(tab.consulta.frame()).size(), 1);
    }

    // The tag MEMO9 makes the first model fail. Its two messages must come in this order, and the
    // second model must still produce its file.
    void aMalformedModelIsRefusedAndTheNextJobRuns()
    {
        FilesOffice office;
        test::addEntries(office);
        const QString broken = office.folder.filePath("Quebrado.docx");
        test::writeDocx(broken, {"Processo @PROCESSO<MEMO9>@"});
        addModel(office, 2, "Modelo quebrado", broken);
        const QString fine = office.folder.filePath("Simples.docx");
        test::writeDocx(fine, {"Processo @PROCESSO<MEMO1>@"});
        addModel(office, 2, "Modelo simples", fine);
        const test::ProgressTab tab = test::ProgressTab::open();

        // Both at once: the broken one first, in the order of their titles.
        ui::CardList* cards = test::openRepository(tab, {peticao});
        auto* box = test::child<QLineEdit>(cards->window(), "BtnPesqRepositorio");
        test::type(box, "Modelo");
        test::press(box, Qt::Key_Return);
        test::waitFor([&] { return cards->state() == ui::StatePane::State::Content && cards->cards().size() == 2; },
                      "the search");
        test::clickCard(cards, 1);
        // Control adds the second card to the selection, so that the one click on PnlSelecionar
        // starts both models.
        test::clickCard(cards, 2, Qt::ControlModifier);
        test::click(cards->window(), "PnlSelecionar");
        test::finishTransfers();
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList({"Quorvan - Repositorio: O quorvan encontrou um erro no arquivo word!\n"
                              "Não possivel alterar o trecho MEMO9>@\nVerifique e tente novamente!",
                              "Quorvan - Aviso: Erro ao criar o repositorio, tente novamente!"}));
        const QStringList stored = test::filesOf(office, peticao);
        // One file for two models: the refused one leaves nothing attached to the entry.
        QCOMPARE(stored.size(), 1);
        const QString copy = office.folder.filePath("simples.docx");
        Session::current().store()->download(files::blobDoCaminho(stored[0]), copy);
        QCOMPARE(test::documentText(copy).trimmed(), "Processo "
                                                         + office
                                                               .scalar("select Nr_Processo from Db_Processo "
                                                                       "where Cod_Pasta = 30")
                                                               .toString());
    }

    void anExcelModelWritesTypedRowsAndLinksFromItsStartCell()
    {
        FilesOffice office;
        test::addEntries(office);
        // Gives the case known values to look for: the address reappears as the link of D5, and
        // the amount as a decimal cell.
        office.sql("update Db_Processo set Link_NrProcesso = 'https://tribunal.example/processo/30', "
                   "Vlr_Causa = 48500.25 where Cod_Pasta = 30");
        const QString model = office.folder.filePath("Andamentos.xlsx");
        test::writeXlsx(model, {{"Pasta @PASTA<MEMO1>@"}, {"Emitido para @<PROMPT1|Destinatário><MEMO1>@"}});
        addModel(office, 4, "Planilha de andamentos", model, "FN_REPO_PlanilhaAndamentos(@Cod_Origem)", "B4", true);
        const test::ProgressTab tab = test::ProgressTab::open();

        generate(test::openRepository(tab, {peticao}), "Planilha de andamentos");
        test::type(test::field(test::window("FrmCamposRepositorio"), "Destinatário"), "Diretoria");
        test::click(test::window("FrmCamposRepositorio"), "Label1");
        test::finishTransfers();
        const QStringList stored = test::filesOf(office, peticao);
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored[0].endsWith(".xlsx"));
        const QString copy = office.folder.filePath("planilha.xlsx");
        Session::current().store()->download(files::blobDoCaminho(stored[0]), copy);

        // Rows and columns count from zero here, so texts.value(4) is row 5 of the sheet and
        // mid(3, 2) takes its columns D and E. value() gives an empty list for a missing row, so a
        // short sheet fails the comparison instead of stopping the program.
        const QList<QStringList> texts = test::readWorkbookTexts(copy);
        QCOMPARE(texts.value(0).value(0), "Pasta FAM-0030");
        QCOMPARE(texts.value(1).value(0), "Emitido para Diretoria");
        // On the start cell's row the titles, from column A in their columns' numbers; the link column has none.
        QCOMPARE(texts.value(3), QStringList({"Data", "Tipo", "", "Descrição", "Valor da causa", "Código", "Cadastro",
                                              "Principal", ""}));
        // From the start cell B4, the newest entry. The type is a link, at its partner's turn.
        QCOMPARE(texts.value(4).mid(3, 2), QStringList({"Recurso", "Agravo."}));
        // Titles on row 4 and a last row of 9 leave five rows of data.
        QCOMPARE(texts.size(), 9);
        QCOMPARE(linkOf(copy, "D5"), "https://tribunal.example/processo/30");

        // Read a second time with typed values, since the texts above cannot tell a real date,
        // number or boolean from its written form.
        const test::Workbook workbook = test::readWorkbook(copy);
        const auto newest = std::ranges::find_if(
            workbook.rows, [](const QList<db::Value>& row) { return row.contains(db::Value("Agravo.")); });
        // Must come before the checks below: a failed QVERIFY returns from the test, so the end
        // iterator is never dereferenced.
        QVERIFY(newest != workbook.rows.end());
        QVERIFY(newest->contains(db::Value(QDate(2025, 6, 5))));
        // The second argument is the number of decimal places: 4850025 with 2 is the 48500.25 set
        // above.
        QVERIFY(newest->contains(db::Value(db::Decimal(4850025, 2))));
        QVERIFY(newest->contains(db::Value(db::Decimal(9005))));
        QVERIFY(newest->contains(db::Value(false)));
    }
};

QUORVAN_TEST_MAIN(DocumentsJourney)
#include "tst_documents.moc"
