/*
 * Scans with SANE's simulated devices and checks what reaches the caller: the choices offered, the
 * size and pixels of the pages, and how a feeder run ends. Each test first builds a ScannerBench,
 * which sets the configuration folder, and may then rewrite test.conf through plugIn before the
 * next scan. Since plugIn puts its lines after the usual ones, a repeated setting such as
 * geometry_max takes the later value.
 */
#include "acquisition/acquisition.h"
#include "scanner/fixture.h"

using namespace quorvan;
using namespace quorvan::acquisition;

namespace {

QList<QImage> scanned(const Settings& settings = {})
{
    // The empty last argument never asks for a stop, so the scan runs to its own end.
    QList<QImage> pages;
    scan("test:0", settings, [&](const QImage& page) { pages << page; }, {});
    return pages;
}

} // namespace

class Acquisition : public QObject {
    Q_OBJECT

private slots:
    void describesTheDevices()
    {
        const ScannerBench bench;
        QCOMPARE(sources().size(), 2);
        QVERIFY(sources()[0].name != sources()[1].name);

        const Choices offered = choices("test:1");
        QCOMPARE(offered.resolutions, QList({50, 75, 100, 150, 200, 300, 400, 600}));
        QCOMPARE(offered.modes, QStringList({"Gray", "Color"}));
        QCOMPARE(offered.current.feed, "Flatbed");
        QVERIFY(!offered.current.duplex);
        QVERIFY_THROWS_EXCEPTION(Error, choices("gone:0"));
    }

    void scansA4OrAsMuchAsTheGlassHas()
    {
        const ScannerBench bench;
        // 150 mm at 100 dpi are 150 / 25.4 * 100 = 590.5 pixels, cut to 590. On the larger glass
        // A4 gives 826.8 by 1169.3, cut to 826 by 1169.
        QCOMPARE(scanned({.resolution = 100}).first().size(), QSize(590, 590));
        bench.plugIn("geometry_max 400.0\ntl_x 30.0");
        const QImage a4 = scanned({.resolution = 100}).first();
        QCOMPARE(a4.size(), QSize(826, 1169));
        QCOMPARE(std::pair(a4.dotsPerMeterX(), a4.dotsPerMeterY()), std::pair(3937, 3937));
    }

    void readsEveryKindOfFrame()
    {
        const ScannerBench bench;
        const QImage colour = scanned({.mode = "Color"}).first();
        QVERIFY(!colour.allGray());
        bench.plugIn("three-pass true\nthree-pass-order GBR");
        QCOMPARE(scanned({.mode = "Color"}).first(), colour);

        const QByteArray grid = "test-picture \"Grid\"\n";
        bench.plugIn(grid);
        const QImage grey = scanned({.mode = "Gray"}).first();
        for (const char* depth : {"depth 1", "depth 16"}) {
            bench.plugIn(grid + depth);
            QCOMPARE(scanned({.mode = "Gray"}).first(), grey);
        }
        bench.plugIn(grid + "ppl-loss 7");
        QCOMPARE(scanned({.mode = "Gray"}).first(), grey.copy(0, 0, grey.width() - 7, grey.height()));
        bench.plugIn("hand-scanner true"); // It does not tell the height beforehand.
        QCOMPARE(scanned().first().size(), QSize(216, 334));
    }

    void emptiesTheFeederUnlessStopped()
    {
        const ScannerBench bench;
        const Settings feeder{.feed = "Automatic Document Feeder"};
        QCOMPARE(scanned(feeder).size(), 10);

        std::stop_source stop;
        int pages = 0;
        // Only the third page asks for the stop; a fourth would raise the count past 3 and fail
        // the check below.
        scan(
            "test:0", feeder, [&](const QImage&) { ++pages == 3 && stop.request_stop(); }, stop.get_token());
        QCOMPARE(pages, 3);
    }
};

QUORVAN_TEST_MAIN(Acquisition)
#include "tst_acquisition.moc"
