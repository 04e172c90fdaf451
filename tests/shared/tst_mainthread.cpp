#include "shared/loadedrecord.h"
#include "shared/runner.h"
#include "support/mainthread.h"
#include "support/test.h"

#include <QTimer>

using namespace quorvan;

namespace {

const RecordKey correspondente{"Tb_Correspondente", "Cod_Correspondente", 101};

} // namespace

/// The rule that every test program keeps: the program's statements travel on workers.
class MainThread : public QObject {
    Q_OBJECT

private slots:
    void failsTheTestWhoseEventSentAStatement()
    {
        test::Office office;
        const test::MainThreadStatements sent;
        QEXPECT_FAIL("", "an event of the program waited for the database", Continue);
        QTimer::singleShot(0, [] { (void)LoadedRecord::read(*Session::current().pool()->acquire(), correspondente); });
        QTest::qWait(100);
        const QStringList taken = sent.taken();
        QCOMPARE(taken.size(), 1);
        QVERIFY2(taken.first().startsWith("src/shared/loadedrecord.cpp ")
                     && taken.first().contains("Tb_Correspondente"),
                 qPrintable(taken.first()));
    }

    void leavesToTheTestWhatItSendsItselfAndWhatWorkersSend()
    {
        test::Office office;
        const test::MainThreadStatements sent;
        (void)LoadedRecord::read(*Session::current().pool()->acquire(), correspondente);
        QCOMPARE(sent.taken().size(), 1);

        Loader loader;
        bool loaded = false;
        QTimer::singleShot(0, [&] {
            loader.start([](db::Connection& db) { return LoadedRecord::read(db, correspondente); },
                         [&](const LoadedRecord&) { loaded = true; });
        });
        QTRY_VERIFY(loaded);
        QCOMPARE(sent.taken(), QStringList());
    }
};

QUORVAN_TEST_MAIN(MainThread)
#include "tst_mainthread.moc"
