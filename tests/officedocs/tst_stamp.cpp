#include "officedocs/stamp.h"
#include "support/files.h"
#include "support/stampreader.h"
#include "support/test.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace quorvan;
using namespace quorvan::officedocs;
using namespace quorvan::test;

namespace {

constexpr int dpi = 300;

/// A petition of A4 pages filled with text, so that a stamp has to blank what lies under it.
QString petition(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(96);
    QPainter painter(&writer);
    painter.setFont(QFont("Inter", 9));
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        for (int line = 0; line < 80; ++line)
            painter.drawText(0, 14 * line + 10,
                             QString("Página %1, linha %2 da petição. ").arg(page).arg(line).repeated(4));
    }
    painter.end();
    return path;
}

/// The top left corner of a page drawn at the test's resolution, where the QR code stands, and the band of the bars.
QRect qrCorner()
{
    return QRect(0, 0, 100 * dpi / 96, 100 * dpi / 96);
}

QString run(const QStringList& arguments)
{
    QProcess process;
    process.start(arguments.first(), arguments.mid(1));
    process.waitForFinished(60000);
    return process.exitCode() == 0 ? QString() : QString(process.readAllStandardError());
}

} // namespace

class StampTest : public QObject {
    Q_OBJECT

private slots:
    void protocolSheetCarriesCodeAndBarsOnItsFirstPage()
    {
        const QTemporaryDir folder;
        const QString source = petition(folder.filePath("peticao.pdf"), 3);
        const QString stamped = folder.filePath("peticao-PROT.pdf");
        stampPdf(source, stamped, {.code = "P0000042", .bars = "0001234-56.2024.8.26/01,00"});

        QCOMPARE(pdfProblems(stamped), QString());
        const QList<QImage> pages = drawnPages(stamped, dpi);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(readCode(pages[0], ZXing::BarcodeFormat::QRCode, qrCorner()), QString("P0000042"));
        // Error correction M, which a reader reads from the symbol's format bits.
        QCOMPARE(readResult(pages[0], ZXing::BarcodeFormat::QRCode, qrCorner()).ecLevel(), std::string("M"));
        QCOMPARE(readCode(pages[0], ZXing::BarcodeFormat::Code39), QString("00012345620248260100"));
        // The bars stand 650 points above the bottom edge, whatever lies above them.
        const int baseline = int((841.89 - 650) * dpi / 72);
        QCOMPARE(
            readCode(pages[0], ZXing::BarcodeFormat::Code39, QRect(0, baseline - 48 * dpi / 72, 2480, 48 * dpi / 72)),
            QString("00012345620248260100"));
        // However long the number, the bars keep off the right edge: there the page is as it was.
        const QRect edge(pages[0].width() - 20 * dpi / 72, baseline - 48 * dpi / 72, 20 * dpi / 72, 48 * dpi / 72);
        QCOMPARE(pages[0].copy(edge), drawnPages(source, dpi)[0].copy(edge));
        for (int page : {1, 2}) {
            QCOMPARE(readCode(pages[page], ZXing::BarcodeFormat::QRCode), QString());
            QCOMPARE(readCode(pages[page], ZXing::BarcodeFormat::Code39), QString());
        }
        // The code is text that a reader finds, and the petition's own text is kept.
        QVERIFY(pdfText(stamped).section('\f', 0, 0).contains("P0000042"));
        QVERIFY(!pdfText(stamped).section('\f', 1).contains("P0000042"));
        QVERIFY(pdfText(stamped).section('\f', 1, 1).contains("Página 2, linha 5 "));
    }

    void everyPageTakesTheStampAsItIsShown()
    {
        const QTemporaryDir folder;
        const QString flat = petition(folder.filePath("ficha.pdf"), 2);
        const QString sheet = folder.filePath("ficha-turned.pdf");
        QCOMPARE(run({"qpdf", "--rotate=+90:2", flat, sheet}), QString());

        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::black);
        const QString code = "LCTO 7 ação Ω";
        stampPdf(
            sheet, sheet,
            {.code = code, .pages = StampedPages::All, .picture = picture, .picturePlace = QRectF(0, 100, 780, 450)});

        QCOMPARE(pdfProblems(sheet), QString());
        const QList<QImage> pages = drawnPages(sheet, dpi);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[1].width() > pages[1].height());
        for (const QImage& page : pages) {
            QCOMPARE(readCode(page, ZXing::BarcodeFormat::QRCode, qrCorner()), code);
            QCOMPARE(qGray(page.pixel(400 * dpi / 96, 300 * dpi / 96)), 0);
        }
        QCOMPARE(pdfText(sheet).count(code), 2);
    }

    void protocolKeepsTheFirstPageAloneOrBeforeTheWholePetition()
    {
        const QTemporaryDir folder;
        const QString source = petition(folder.filePath("peticao.pdf"), 3);
        for (const auto& [whole, expected] :
             {std::pair(false, QStringList{"1"}), std::pair(true, QStringList{"1", "1", "2", "3"})}) {
            const QString output = folder.filePath(QString("protini-%1.pdf").arg(whole));
            protocolPages(source, output, whole);
            QCOMPARE(pdfProblems(output), QString());
            QStringList pages;
            for (const QString& page : pdfText(output).split('\f', Qt::SkipEmptyParts))
                pages << QRegularExpression("Página (\\d),").match(page).captured(1);
            QCOMPARE(pages, expected);
        }
        // The copy of the first page shares its drawing, and still the stamp goes on the first alone.
        const QString sheet = folder.filePath("protini-1.pdf");
        stampPdf(sheet, sheet, {.code = "P9"});
        QCOMPARE(pdfProblems(sheet), QString());
        const QList<QImage> pages = drawnPages(sheet, dpi);
        QCOMPARE(readCode(pages[0], ZXing::BarcodeFormat::QRCode, qrCorner()), QString("P9"));
        QCOMPARE(readCode(pages[1], ZXing::BarcodeFormat::QRCode), QString());
        QCOMPARE(pdfText(sheet).count("P9"), 1);
    }

    void numbersAndBoxes()
    {
        QCOMPARE(barsText("0001234-56.2024.8.26/01,00"), QString("00012345620248260100"));
        QCOMPARE(barsText("PX 12"), QString("PX 12"));
        QCOMPARE(codeBox(QString(20, 'P')), QRectF(QPointF(8, 70), QPointF(95, 85)));
        QCOMPARE(codeBox(QString(10, 'P')).right(), 85.0);
    }

    void refusesWhatItCannotStamp()
    {
        const QTemporaryDir folder;
        const QString text = writeFile(folder.filePath("nota.pdf"), "isto não é um PDF");
        const QString output = folder.filePath("saida.pdf");
        QVERIFY_THROWS_EXCEPTION(OfficeError, stampPdf(text, output, {.code = "P1"}));
        QVERIFY_THROWS_EXCEPTION(OfficeError, stampPdf(petition(folder.filePath("p.pdf"), 1), output, {}));
        QVERIFY(!QFile::exists(output));
    }
};

QUORVAN_TEST_MAIN(StampTest)
#include "tst_stamp.moc"
