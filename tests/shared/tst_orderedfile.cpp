#include "platform/files.h"
#include "shared/background.h"
#include "shared/backgroundfile.h"
#include "support/test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <semaphore>

using namespace quorvan;
using background::OrderedFile;

namespace {

QByteArray onDisk(const QString& path)
{
    return OrderedFile::readBytes(path).value_or("(none)");
}

} // namespace

class OrderedFileTest : public QObject {
    Q_OBJECT

private slots:
    // Two searches ask for their layouts, the older's worker runs last: the file keeps the newer, written once.
    void aWriteThatRunsLateLeavesTheNewer()
    {
        const QTemporaryDir folder;
        QStringList written;
        const auto file = std::make_shared<OrderedFile>(folder.filePath("layout.ini"),
                                                        [&](const QString& path, const QByteArray& bytes) {
                                                            written << QString::fromUtf8(bytes);
                                                            return platform::writePrivateFile(path, bytes);
                                                        });
        file->ask("older");
        file->ask("newer");
        QCOMPARE(file->read(), "newer");
        QVERIFY(file->flush()); // The newer's worker.
        QVERIFY(file->flush()); // The older's, late: it finds its write taken, and tells whether that stood.
        QCOMPARE(onDisk(file->path()), "newer");
        QCOMPARE(written, QStringList{"newer"});
        QCOMPARE(file->read(), "newer");
    }

    // While the disk holds the first write back, every later one and the removal wait behind it, and the file reads as
    // the newest asked; the removal asked last leaves no file.
    void writesKeepTheirOrderBehindASlowDisk()
    {
        const QTemporaryDir folder;
        std::binary_semaphore disk(0);
        std::atomic<int> writes = 0;
        const auto file = std::make_shared<OrderedFile>(folder.filePath("cronometro.ini"),
                                                        [&](const QString& path, const QByteArray& bytes) {
                                                            if (writes++ == 0)
                                                                disk.acquire();
                                                            return platform::writePrivateFile(path, bytes);
                                                        });
        file->write("00:01:00");
        QTRY_COMPARE(writes.load(), 1);
        for (const QByteArray time : {"00:02:00", "00:03:00", "00:04:00"}) {
            file->write(time);
            QCOMPARE(file->read(), time);
        }
        QCOMPARE(onDisk(file->path()), "(none)");
        disk.release();
        background::waitForAll();
        QCOMPARE(onDisk(file->path()), "00:04:00");
        QCOMPARE(writes.load(), 2); // The first, and the newest in place of the two before it.

        writes = 0;
        file->write("00:05:00");
        QTRY_COMPARE(writes.load(), 1);
        file->write(std::nullopt);
        QCOMPARE(file->read(), std::nullopt);
        disk.release();
        background::waitForAll();
        QVERIFY(!QFile::exists(file->path()));
        QCOMPARE(file->read(), std::nullopt);
    }

    // A write that fails leaves the file as it was, says so to the one that waited for it, and the file then reads as
    // the disk holds it.
    void aFailedWriteIsToldAndReadsAsTheDisk()
    {
        const QTemporaryDir folder;
        bool fails = false;
        const auto file = std::make_shared<OrderedFile>(folder.filePath("Lembrado.inf"),
                                                        [&](const QString& path, const QByteArray& bytes) {
                                                            return !fails && platform::writePrivateFile(path, bytes);
                                                        });
        file->ask("Silva");
        QVERIFY(file->flush());
        fails = true;
        file->ask("Souza");
        QVERIFY(!file->flush());
        QVERIFY(!file->flush());
        QCOMPARE(file->read(), "Silva");
    }
};

QUORVAN_TEST_MAIN(OrderedFileTest)
#include "tst_orderedfile.moc"
