#include "platform/processes.h"
#include "support/test.h"

#include <QDir>
#include <QProcess>

#include <csignal>
#include <unistd.h>

using namespace quorvan;
using platform::Program;

namespace {

/// This test program again, behaving as a running copy.
class Copy : public QProcess {
public:
    explicit Copy(const QString& role, const QString& installation = qEnvironmentVariable("QUORVAN_INSTALLATION"))
    {
        start("env", {"QUORVAN_INSTALLATION=" + installation, QCoreApplication::applicationFilePath(), "--copy", role});
        waitForReadyRead();
    }

    ~Copy() override
    {
        kill();
        waitForFinished();
    }
};

[[noreturn]] void actAsCopy(const QString& role)
{
    if (role == "stubborn")
        std::signal(SIGTERM, SIG_IGN);
    platform::announceProcess(role == "scanner" ? Program::Scanner : Program::Quorvan);
    std::puts("running");
    std::fflush(stdout);
    ::sleep(120);
    std::_Exit(0);
}

} // namespace

class ProcessesTest : public QObject {
    Q_OBJECT

private slots:
    void endsOnlyOtherCopiesOfThisInstallation()
    {
        Copy older("client");
        Copy stubborn("stubborn");
        Copy scanner("scanner");
        Copy foreign("client", QDir::home().filePath("other.ini"));
        platform::announceProcess(Program::Quorvan);

        QVERIFY(platform::ProcessoExiste(Program::Quorvan));
        QVERIFY(!platform::ProcessoExiste(Program::Quorvan));
        QVERIFY(older.waitForFinished(5000));
        QVERIFY(stubborn.waitForFinished(5000));
        QVERIFY(!scanner.waitForFinished(50));

        QVERIFY(platform::ProcessoExiste(Program::Scanner));
        QVERIFY(scanner.waitForFinished(5000));
        QVERIFY(!foreign.waitForFinished(50));
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--copy") == 0)
        actAsCopy(argv[2]);
    return test::run(argc, argv, [] { return std::make_unique<ProcessesTest>(); });
}

#include "tst_processes.moc"
