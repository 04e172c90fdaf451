#pragma once

#include <QStringList>

namespace quorvan::test {

/// Keeps each statement of the program's own code that the main thread sends while it lives, as its source file and
/// SQL, so that a test can tell that a window opened without waiting for the database:
///
///     const test::MainThreadStatements sent;
///     journey.clickTile(Modulo::Publicacao);
///     QVERIFY(sent.taken().isEmpty());
class MainThreadStatements {
public:
    MainThreadStatements();
    ~MainThreadStatements();
    Q_DISABLE_COPY_MOVE(MainThreadStatements)

    /// Those sent since it began or since the last call.
    QStringList taken() const;
};

/// The rule of every test program: a statement that the program's own code sends on the main thread while the test
/// has handed it control (an event that it handles, a helper below that clicks, types or chooses for the user, a
/// signal that the test emits itself, as by calling a button's click() or an action's trigger(), and the end of the
/// program's windows and session in test::destroyWindows(), Office and Journey) fails the test that was running, naming
/// the file and the statement. So does a helper that waits for the database on a product file's behalf
/// (db::Connection::SentFor), even called by the test itself, as in a window that the test opens or builds. What a test
/// function sends itself, the program's queries included, sets up or looks into its fixture, and is its own.
///
/// The environment turns it: QUORVAN_MAIN_THREAD_RULE=off fails nothing, and QUORVAN_MAIN_THREAD_REPORT=FOLDER fails
/// nothing either but writes every such statement, the allowed files' too, to FOLDER/<program>.tsv as a line of test
/// function, file and statement.
namespace mainthread {

/// From the start of the tests to their end; run() calls them.
void watch(const QString& program);
/// How many statements broke the rule where no test function was running, to count as failures.
int stopWatching();

/// The files of the program that still send statements on the main thread, as "src/..." paths.
const QStringList& allowedFiles();

/// While one lives, the program has the main thread, as it has in an event.
class HandedOver {
public:
    HandedOver();
    ~HandedOver();
    Q_DISABLE_COPY_MOVE(HandedOver)
};

} // namespace mainthread

} // namespace quorvan::test
