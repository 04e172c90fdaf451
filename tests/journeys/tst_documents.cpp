#include "documents/documentjob.h"
#include "files/fixture.h"
#include "progress/fixture.h"
#include "support/transfers.h"
#include "ui/cards/cardlist.h"

#include <QLineEdit>
#include <QProcess>

using namespace quorvan;

namespace {

constexpr int peticao = 9002;
constexpr int despacho = 9001;
constexpr int conferencia = 9003;

int addModel(test::Office& office, int kind, const QString& titulo, const QString& caminho, const QString& fnDados)
{
    return office
        .scalar("insert into Tb_Repositorio (Cod_ModeloRepositorio, Titulo, Caminho, Fn_Dados, TabelaOrigem) "
                "values (?, ?, ?, ?, 'Db_Andamento') returning Cod_Repositorio",
                {kind, titulo, db::textOrNull(caminho), db::textOrNull(fnDados)})
        .toInt();
}

/// The repository, opened from the file panel of the progress tab with those entries selected.
ui::CardList* openRepository(const test::ProgressTab& tab, const QList<int>& entries)
{
    tab.select(entries);
    tab.click("BtnRepositorioArq");
    QWidget* repository = test::window("FrmRepositorio");
    auto* cards = test::child<ui::CardList>(repository, "ScrollGrid");
    test::waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the models");
    return cards;
}

/// Searches, and has the first item that it finds made for the records.
void generate(ui::CardList* cards, const QString& search)
{
    auto* box = test::child<QLineEdit>(cards->window(), "BtnPesqRepositorio");
    test::type(box, search);
    test::press(box, Qt::Key_Return);
    test::waitFor([&] { return cards->state() == ui::StatePane::State::Content && cards->cards().size() == 1; },
                  "the search");
    test::doubleClickCard(cards, 1);
    test::finishTransfers();
}

QStringList run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class DocumentsJourney : public QObject {
    Q_OBJECT

private slots:
    void init() { test::CaseWindow::forget(); }

    void aPdfModelGivesEachEntryItsBlobAndALinkSharesOne()
    {
        FilesOffice office;
        test::addEntries(office);
        Session::current().store()->upload(office.local("m.pdf", "%PDF procuração"),
                                           {documents::repositorio, "Procuracao.pdf"});
        addModel(office, 1, "Procuração ad judicia", "https://conta.example/repositorio/Procuracao.pdf", {});
        const test::ProgressTab tab = test::ProgressTab::open();

        generate(openRepository(tab, {peticao, despacho}), "Procuração");
        QVERIFY(!test::findWindow("FrmRepositorio"));
        const db::Rows made = office.sql("select CodigoOrigem, Caminho from Db_Arquivo where Bit_Ativo "
                                         "and CodigoOrigem in (?, ?) order by CodigoOrigem",
                                         {peticao, despacho});
        QCOMPARE(made.size(), 2);
        QVERIFY(made.cell(0, 1) != made.cell(1, 1));
        for (const db::Row row : made)
            QCOMPARE(office.stored(files::blobDoCaminho(row[1].toString())), "%PDF procuração");
        const QStringList blobs = office.blobs();
        QCOMPARE(blobs.size(), 2);

        // The case's files are offered on their own tab; the linked file is the same blob.
        ui::CardList* cards = openRepository(tab, {conferencia});
        test::click(cards->window(), "PnlProcAndamento");
        test::waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the case's files");
        QCOMPARE(cards->cards().size(), 2);
        test::doubleClickCard(cards, 1);
        test::finishTransfers();
        const db::Value linked = office.scalar("select Caminho from Db_Arquivo where CodigoOrigem = ?", {conferencia});
        QVERIFY(made.cell(0, 1) == linked || made.cell(1, 1) == linked);
        QCOMPARE(office.blobs(), blobs);
        QVERIFY(office.dialogs.isEmpty());
    }

    void aReportModelOpensOneNumberedPdf()
    {
        test::Office office;
        test::addEntries(office);
        addModel(office, 5, "Relatório de andamentos", {}, "FN_REPO_RelatorioAndamentos(@COD_ORIGEM, @COD_USER)");
        const test::ProgressTab tab = test::ProgressTab::open();

        generate(openRepository(tab, {peticao}), "Relatório");
        const QList<QUrl> opened = office.opened.take();
        QCOMPARE(opened.size(), 1);
        const QString pdf = opened[0].toLocalFile();
        QCOMPARE(run("qpdf", {"--check", pdf}).filter("No syntax or stream encoding errors").size(), 1);
        const QStringList pages = run("pdftotext", {"-layout", pdf, "-"}).join('\n').split('\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages[0].contains("1/2") && pages[0].contains("Réplica."), qPrintable(pages[0]));
        QVERIFY2(pages[1].contains("2/2"), qPrintable(pages[1]));
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where CodigoOrigem = ?", {peticao}), 0);
    }
};

QUORVAN_TEST_MAIN(DocumentsJourney)
#include "tst_documents.moc"
