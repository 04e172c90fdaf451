#include "inbox/pdfs.h"
#include "officedocs/stamp.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/stampreader.h"
#include "support/test.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QSettings>
#include <QTemporaryDir>

#include <thread>

using namespace quorvan;
using namespace quorvan::officedocs;
using namespace quorvan::test;

namespace {

constexpr int dpi = 300;

/// A petition of A4 pages filled with text, so that a stamp has to blank what lies under it.
QString petition(const QString& path, int pages, QPageSize::PageSizeId size = QPageSize::A4,
                 QPageLayout::Orientation orientation = QPageLayout::Portrait, int lines = 80)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(size));
    writer.setPageOrientation(orientation);
    writer.setPageMargins(QMarginsF());
    writer.setResolution(96);
    QPainter painter(&writer);
    painter.setFont(QFont("Inter", 9));
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        for (int line = 0; line < lines; ++line)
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

/// The first page as a viewer shows it: its visible box alone.
QImage shownFirstPage(const QString& pdf)
{
    const QTemporaryDir folder;
    const QString stem = folder.filePath("page");
    if (!run({"pdftoppm", "-r", QString::number(dpi), "-gray", "-png", "-cropbox", "-singlefile", "-f", "1", "-l", "1",
              pdf, stem})
             .isEmpty())
        return {};
    return QImage(stem + ".png").convertToFormat(QImage::Format_Grayscale8);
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

    void barsAreReadOnEveryFirstPageAsItIsShown()
    {
        const QTemporaryDir folder;
        const QString a4 = petition(folder.filePath("a4.pdf"), 2);
        const QString turned = folder.filePath("a4-turned.pdf");
        QCOMPARE(run({"qpdf", "--rotate=+90:1", a4, turned}), QString());
        const QString upsideDown = folder.filePath("a4-upside-down.pdf");
        QCOMPARE(run({"qpdf", "--rotate=180:1", a4, upsideDown}), QString());
        // A page whose visible box is only a part of its paper.
        // Pages whose crop box is only a part of their paper, or reaches past it: what is shown is where they meet.
        const auto cropped = [&](const QString& name, const QByteArray& box) {
            const QString editable = folder.filePath(name + ".qdf");
            const QString result = folder.filePath(name + ".pdf");
            if (!run({"qpdf", "--qdf", "--object-streams=disable", a4, editable}).isEmpty())
                return QString();
            QFile crop(editable);
            if (!crop.open(QIODevice::ReadOnly))
                return QString();
            test::writeFile(editable, crop.readAll().replace("/MediaBox [", "/CropBox [ " + box + " ] /MediaBox ["));
            QProcess fix;
            fix.setStandardInputFile(editable);
            fix.setStandardOutputFile(result);
            fix.start("fix-qdf", {});
            return fix.waitForFinished(60000) && fix.exitCode() == 0 ? result : QString();
        };
        const struct {
            QString file;
            QSizeF shown; ///< In points.
        } cases[] = {
            {a4, {595.28, 841.89}},
            {petition(folder.filePath("landscape.pdf"), 2, QPageSize::A4, QPageLayout::Landscape), {841.89, 595.28}},
            {petition(folder.filePath("letter.pdf"), 1, QPageSize::Letter), {612, 792}},
            {petition(folder.filePath("letter-landscape.pdf"), 1, QPageSize::Letter, QPageLayout::Landscape),
             {792, 612}},
            {turned, {841.89, 595.28}},
            {upsideDown, {595.28, 841.89}},
            {cropped("a4-cropped", "40 40 575 620"), {535, 580}},
            {cropped("a4-overcropped", "-40 -60 700 900"), {595.28, 841.89}},
        };
        for (const auto& page : cases) {
            const QString stamped = QFileInfo(page.file).path() + "/stamped-" + QFileInfo(page.file).fileName();
            stampPdf(page.file, stamped, {.code = "P0000007", .bars = "0001234-56.2024"});
            QCOMPARE(pdfProblems(stamped), QString());
            const QImage first = shownFirstPage(stamped);
            QVERIFY2(qAbs(first.height() - page.shown.height() * dpi / 72) < 3, qPrintable(page.file));
            QCOMPARE(readCode(first, ZXing::BarcodeFormat::QRCode, qrCorner()), QString("P0000007"));
            // 650 points above the bottom, or 90 below the top where the page is too short for that.
            const double top = std::max(page.shown.height() - 650, 138.0) - 48;
            const QRect band(0, int(top * dpi / 72), first.width(), 48 * dpi / 72);
            QVERIFY2(readCode(first, ZXing::BarcodeFormat::Code39, band)
                         == "000123456"
                            "2024",
                     qPrintable(page.file));
        }
    }

    void aReaderTakesTheStampedTextAsItWasWritten()
    {
        const QTemporaryDir folder;
        const QString blank = petition(folder.filePath("branco.pdf"), 1, QPageSize::A4, QPageLayout::Portrait, 0);
        for (const QString code : {"P~0001", "LCTO fi ficha ffl", "ação ~ ^ ` ´ ¨ Ω €"}) {
            const QString stamped = folder.filePath("carimbado.pdf");
            stampPdf(blank, stamped, {.code = code});
            QCOMPARE(pdfText(stamped).trimmed(), code);
        }
    }

    // A petition that keeps the PDF library busy for good (200,000 references to one page, which the cut takes one by
    // one) is given up once the installation's limit has passed, or at once when the job is stopped.
    void givesUpAPetitionThatCannotBeReadInTime()
    {
        const QTemporaryDir folder;
        const QString hostil = pdfDuzentasMilReferencias(folder.filePath("hostil.pdf"));
        QSettings(platform::installationFile(), QSettings::IniFormat).setValue("pdf/limit_seconds", 2);
        const auto restaura = qScopeGuard(
            [] { QSettings(platform::installationFile(), QSettings::IniFormat).remove("pdf/limit_seconds"); });
        const QString saida = folder.filePath("saida.pdf");
        const auto falha = [&](const std::function<void()>& faz) {
            try {
                faz();
            } catch (const OfficeError& erro) {
                return QString::fromUtf8(erro.what());
            }
            return QString();
        };
        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(falha([&] { protocolPages(hostil, saida, false); }),
                 "O arquivo " + hostil + " não é um PDF legível: o arquivo não pôde ser lido em 2 segundos.");
        QVERIFY2(relogio.elapsed() < 4000, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(!QFile::exists(saida));

        std::stop_source parada;
        std::thread para([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            parada.request_stop();
        });
        relogio.restart();
        QCOMPARE(falha([&] { protocolPages(hostil, saida, true, parada.get_token()); }),
                 "O arquivo " + hostil + " não é um PDF legível: a leitura foi interrompida.");
        para.join();
        QVERIFY2(relogio.elapsed() < 1000, qPrintable(QString::number(relogio.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(childProcesses("quorvan-pdfstamp"), QStringList(), 1000);

        // A good petition is still cut and stamped.
        const QString boa = petition(folder.filePath("boa.pdf"), 2);
        protocolPages(boa, saida, false);
        stampPdf(saida, saida, {.code = "P0000009"});
        QCOMPARE(pdfText(saida).count("P0000009"), 1);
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

    /// A petition that forbids printing and changes, with a password to lift that but none to read it: the protocol
    /// sheet and the stamped document are written without either, as the office prints and files them.
    void writesARestrictedPetitionWithoutItsRestrictions()
    {
        const QTemporaryDir folder;
        const QString restricted = folder.filePath("restrita.pdf");
        QCOMPARE(run({"qpdf", "--encrypt", "", "dono", "256", "--print=none", "--modify=none", "--extract=n", "--",
                      petition(folder.filePath("peticao.pdf"), 2), restricted}),
                 QString());
        const auto encryption = [](const QString& pdf) {
            QProcess reader;
            reader.start("qpdf", {"--show-encryption", pdf});
            reader.waitForFinished(60000);
            return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
        };
        QVERIFY(encryption(restricted).contains("print low resolution: not allowed"));

        const QString sheet = folder.filePath("protini.pdf");
        protocolPages(restricted, sheet, true);
        const QString stamped = folder.filePath("carimbada.pdf");
        stampPdf(sheet, stamped, {.code = "P0000042", .bars = "0001234-56.2024.8.26.0100"});
        const QString entry = folder.filePath("ficha.pdf");
        stampPdf(restricted, entry, {.code = "F0000007", .pages = StampedPages::All});
        for (const QString& output : {sheet, stamped, entry}) {
            QCOMPARE(encryption(output), QString("File is not encrypted"));
            QCOMPARE(pdfProblems(output), QString());
        }
        QCOMPARE(readCode(drawnPages(stamped, dpi).value(0), ZXing::BarcodeFormat::QRCode, qrCorner()),
                 QString("P0000042"));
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
