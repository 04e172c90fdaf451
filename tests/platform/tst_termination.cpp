#include "platform/termination.h"
#include "shared/background.h"
#include "support/test.h"

#include <QProcess>

#include <openssl/rand.h>
#include <pthread.h>
#include <thread>

using namespace quorvan;
using namespace std::chrono_literals;

namespace {

const char endWithWorker[] = "--end-with-worker";

/// A thread-exit step of another library that takes its time, as any may on a busy machine.
pthread_key_t slowThreadEnd;

/// Ends as the program does, while the thread of the worker that used the crypto library is still ending.
[[noreturn]] void endWhileAWorkerThreadEnds()
{
    platform::keepCryptoUntilExit();
    std::atexit([] { std::this_thread::sleep_for(400ms); }); // Runs last, when the thread has ended.
    ::pthread_key_create(&slowThreadEnd, [](void*) { std::this_thread::sleep_for(150ms); });
    background::run([] {
        ::pthread_setspecific(slowThreadEnd, &slowThreadEnd);
        unsigned char bytes[16];
        RAND_bytes(bytes, sizeof bytes); // The thread now has state of its own, as after a database login.
    });
    background::waitForAll(); // Returns before the thread has run its thread-exit steps.
    std::exit(EXIT_SUCCESS);
}

} // namespace

class TerminationTest : public QObject {
    Q_OBJECT

private slots:
    /// The leak checker makes a program end with 1 when a thread's state of the crypto library is lost.
    void aWorkerThreadThatEndsDuringTheExitLosesNothing()
    {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QCoreApplication::applicationFilePath(), {endWithWorker});
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], endWithWorker) == 0)
        endWhileAWorkerThreadEnds();
    return test::run(argc, argv, [] { return std::make_unique<TerminationTest>(); });
}

#include "tst_termination.moc"
