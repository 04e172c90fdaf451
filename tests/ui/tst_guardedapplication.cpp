/*
 * Checks that an exception leaving a slot becomes an error dialog and that logging a query shows
 * the wait cursor until control returns to the event loop. Both slots run against the application
 * object that main builds before handing the tests to QTest.
 */
#include "db/querylog.h"
#include "support/dialogs.h"
#include "support/gui.h"
#include "ui/guardedapplication.h"

#include <QTest>
#include <QTimer>

using namespace quorvan;

class Guarded : public QObject {
    Q_OBJECT

private slots:
    void reportsWhatEscapesASlot()
    {
        test::Dialogs dialogs;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, [] { throw std::runtime_error("escapou"); });
        // The second round shows that catching one exception leaves the guard working.
        for (int round = 0; round < 2; ++round) {
            timer.start();
            test::waitFor([&] { return !dialogs.isEmpty(); });
            QCOMPARE(dialogs.takeTexts(), QStringList{"Quorvan - Erro: escapou"});
        }
    }

    void showsTheWaitCursorUntilEventsAreHandledAgain()
    {
        emit db::QueryLog::instance().insereLog("select 1");
        // Override cursors stack, so one pushed per query but popped once would outlast the wait
        // below.
        emit db::QueryLog::instance().insereLog("select 2");
        QVERIFY(QApplication::overrideCursor());
        QTRY_VERIFY(!QApplication::overrideCursor());
    }
};

// The application object is what is tested, so this program makes its own.
int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while the application is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::GuardedApplication application(argc, argv);
    Guarded tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_guardedapplication.moc"
