/*
 * Prints a detail of 100 lines to a PDF through the print dialog, turns the PDF into text with
 * pdftotext and checks what stands on each page. printedPages makes the whole round trip and
 * returns one string per page. Each test needs its Office first, because the detail and the header
 * come from queries.
 */
#include "shared/formats.h"
#include "support/test.h"
#include "ui/html/detailpane.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace quorvan;

namespace {

constexpr int lineCount = 100;

/// Loads a long detail, prints it through the dialog, closes the pane at once and reads the pages back.
QStringList printedPages(const db::Value& headerQuery)
{
    // The folder removes itself and the PDF on return, so the text is read before then.
    const QTemporaryDir folder;
    const QString file = folder.filePath("detalhe.pdf");
    {
        ui::DetailPane detail("Detalhe");
        detail.show();
        // The first column is the detail, the second the text of the header query, which may be
        // null. The values follow the order of the question marks: header query, then line count.
        detail.load(db::Statement{.sql = "select html_titulo('Histórico') || html_tabela(string_agg(html_linha('Item ' "
                                         "|| n || '.', 'Juntada de petição'), '')), cast(? as text) "
                                         "from generate_series(1, ?) n",
                                  .values = {headerQuery, lineCount},
                                  .supplied = true});
        test::settle();

        detail.pane()->askAndPrint();
        auto* dialog = test::child<QPrintDialog>(&detail, "PrintDialog");
        // The output file and a fixed paper size replace the user's choices, so that the number of
        // pages does not hang on a default printer; done(Accepted) stands for the OK.
        dialog->printer()->setOutputFileName(file);
        dialog->printer()->setPageSize(QPageSize(QPageSize::A4));
        dialog->done(QDialog::Accepted);
    }
    // The pane is already destroyed here, and the printing must still come to its end.
    test::settle();

    QProcess reader;
    reader.start("pdftotext", {"-layout", file, "-"});
    reader.waitForFinished();
    // pdftotext ends each page with a form feed, so the empty part after the last one is skipped:
    // three pages give three strings.
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void everyPageHasTheHeaderAndItsNumber()
    {
        test::Office office;
        // The sum in the query shows that it is run and not printed as text: 3 + 4 must come out
        // as "Pasta 7".
        const QStringList pages = printedPages("select html_titulo('Silva Advogados', 'Pasta ' || (3 + 4))");
        QCOMPARE(pages.size(), 3);
        for (int page = 0; page < pages.size(); ++page) {
            const QString text = pages[page].simplified();
            QVERIFY2(text.startsWith("Silva Advogados Pasta 7"), qUtf8Printable(text));
            QVERIFY2(text.endsWith(formatDate(QDate::currentDate()) + " Pagina " + QString::number(page + 1)),
                     qUtf8Printable(text));
        }
        const QString all = pages.join(u' ').simplified();
        // The full stop keeps "Item 1." from matching "Item 10.", so a count of 1 means that no
        // line was lost or repeated where a page breaks.
        for (int line = 1; line <= lineCount; ++line)
            QCOMPARE(all.count(QString("Item %1.").arg(line)), 1);
    }

    void printsWithoutAHeader()
    {
        test::Office office;
        for (const db::Value& query : {db::Value(), db::Value("null"), db::Value("select * from funcao_ausente()")})
            QVERIFY(printedPages(query).value(0).simplified().startsWith("Histórico Item 1."));
    }
};

QUORVAN_TEST_MAIN(PrintingTest)
#include "tst_printing.moc"
