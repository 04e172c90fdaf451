/*
 * Checks the guard that catches database statements sent by the program on the main thread.
 * MainThreadStatements collects such statements with the source file that sent them, and taken()
 * hands them over. The tests cover the ways the program can get hold of the main thread, the reads
 * that are allowed, and how a caller's path is judged to belong to the program.
 */
#include "shared/loadedrecord.h"
#include "shared/runner.h"
#include "support/mainthread.h"
#include "support/test.h"
#include "ui/window.h"

#include <QDir>
#include <QPushButton>
#include <QTimer>

using namespace quorvan;

namespace {

// This record is read throughout, and its table name is looked for in the statement that was
// caught.
const RecordKey correspondente{"Tb_Correspondente", "Cod_Correspondente", 101};

// The result is thrown away, as only the sending matters. The read runs on whichever thread calls
// this, and the statement counts as sent from loadedrecord.cpp, not from here.
void readsOnTheMainThread()
{
    (void)LoadedRecord::read(*Session::current().pool()->acquire(), correspondente);
}

/// A part of a window that reads as it goes, as a window's end might.
class ReadsAtItsEnd : public QObject {
public:
    using QObject::QObject;
    // A parent deletes its children, so this read takes place in the middle of the window's
    // destruction.
    ~ReadsAtItsEnd() override { readsOnTheMainThread(); }
};

/// The ways in which the program gets the main thread from the test.
using HandOver = std::function<void()>;

} // namespace

// Test data columns hold their values as QVariant, which needs the type declared to Qt.
Q_DECLARE_METATYPE(HandOver)

/// The rule that every test program keeps: the program's statements travel on workers.
class MainThread : public QObject {
    Q_OBJECT

private slots:
    void failsTheTestWhoseEventSentAStatement_data()
    {
        QTest::addColumn<HandOver>("handOver");
        QTest::newRow("a timer") << HandOver([] {
            // The timer fires only once an event loop runs, which the wait provides.
            QTimer::singleShot(0, readsOnTheMainThread);
            QTest::qWait(100);
        });
        // A signal that the test emits itself, as it clicks a button or triggers an action directly.
        QTest::newRow("a click") << HandOver([] {
            QPushButton button;
            QObject::connect(&button, &QPushButton::clicked, readsOnTheMainThread);
            button.click();
        });
        // A window that a test opens or builds itself, whose helper waits for the database on its behalf.
        QTest::newRow("a helper that waits") << HandOver([] {
            (void)readNow(
                "Teste", [](db::Connection& db) { return LoadedRecord::read(db, correspondente); },
                "src/shared/loadedrecord.cpp");
        });
        QTest::newRow("a window's end") << HandOver([] {
            auto* window = new ui::Window("FrmLeAoFechar");
            // The window owns the reader, so nothing else has to delete it.
            new ReadsAtItsEnd(window);
            test::destroyWindows();
        });
    }

    void failsTheTestWhoseEventSentAStatement()
    {
        QFETCH(HandOver, handOver);
        test::Office office;
        const test::MainThreadStatements sent;
        // The mark applies to the next check only, which must be the failure reported for the
        // program's statement. If none were reported, the size comparison below would use up the
        // mark, and its unexpected pass would fail the test.
        QEXPECT_FAIL("", "the program waited for the database on the main thread", Continue);
        handOver();
        const QStringList taken = sent.taken();
        QCOMPARE(taken.size(), 1);
        // An entry starts with the file's path from the root of the source tree, then a space and
        // the SQL.
        QVERIFY2(taken.first().startsWith("src/shared/loadedrecord.cpp ")
                     && taken.first().contains("Tb_Correspondente"),
                 qPrintable(taken.first()));
    }

    void leavesToTheTestWhatItSendsItselfAndWhatWorkersSend()
    {
        test::Office office;
        const test::MainThreadStatements sent;
        (void)LoadedRecord::read(*Session::current().pool()->acquire(), correspondente);
        // The test's own direct read is listed but does not fail the test. Taking the list also
        // empties it, so the check at the end sees only what came later.
        QCOMPARE(sent.taken().size(), 1);

        Loader loader;
        bool loaded = false;
        // The timer makes the start come from an event, as in the program, while the loader sends
        // the statement on a worker. The callbacks refer to local variables, so the test has to
        // wait here for the result.
        QTimer::singleShot(0, [&] {
            loader.start([](db::Connection& db) { return LoadedRecord::read(db, correspondente); },
                         [&](const LoadedRecord&) { loaded = true; });
        });
        QTRY_VERIFY(loaded);
        QCOMPARE(sent.taken(), QStringList());
    }

    void tellsTheProgramsFilesByTheSourceTreesRoot_data()
    {
        const QString root = QUORVAN_SOURCE_DIR;
        const QString file = root + "/src/shared/loadedrecord.cpp";
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("program");
        QTest::newRow("the program's file") << file << true;
        // A build may hand the compiler relative paths, and these have to be recognized as the
        // same file.
        QTest::newRow("the program's file, relative to the build folder")
            << QDir(QUORVAN_BUILD_DIR).relativeFilePath(file) << true;
        QTest::newRow("a test's file") << root + "/tests/shared/tst_mainthread.cpp" << false;
        // A folder named src somewhere in the path is not enough: what counts is lying under src
        // of this source tree. The library path in the next row makes the same point.
        QTest::newRow("a test in a checkout under a folder named src")
            << "/home/ana/src/quorvan/tests/shared/tst_mainthread.cpp" << false;
        QTest::newRow("a library's source") << "/usr/src/qt6/qtbase/src/corelib/kernel/qobject.cpp" << false;
    }

    void tellsTheProgramsFilesByTheSourceTreesRoot()
    {
        QFETCH(QString, caller);
        QFETCH(bool, program);
        test::Office office;
        const test::MainThreadStatements sent;
        const QByteArray file = caller.toUtf8();
        // The second argument takes the place of the calling file, so the test can pose as any
        // caller. The bytes are kept in a local variable so that the pointer stays valid.
        Session::current().pool()->acquire()->query({"select 1"}, file.constData());
        // The absolute and the relative path must both be listed in the same short form.
        QCOMPARE(sent.taken(), program ? QStringList{"src/shared/loadedrecord.cpp select 1"} : QStringList());
    }
};

QUORVAN_TEST_MAIN(MainThread)
#include "tst_mainthread.moc"
