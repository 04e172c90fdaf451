#include "platform/processes.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <thread>

// Each copy holds a shared lock on its program's file in the private temporary folder. The kernel names the holder
// and drops the lock when it dies, so there is no stale process number that could by now be a stranger's.
namespace quorvan::platform {

namespace {

using namespace std::chrono_literals;

constexpr auto timeToLeave = 1s;
constexpr auto timeLimit = 4s;

/// Never closed: closing any descriptor of a file drops the process's locks on it.
int lockFile(Program program)
{
    static std::map<QString, int> descriptors;
    const QString path = PastaTemporaria() + (program == Program::Quorvan ? "/quorvan.running" : "/scanner.running");
    if (!descriptors.contains(path))
        descriptors[path] = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    return descriptors[path];
}

/// One other holder of the lock; 0 when there is none that we can reach.
pid_t otherCopy(int file)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    return ::fcntl(file, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? std::max(lock.l_pid, 0) : 0;
}

} // namespace

void announceProcess(Program program)
{
    struct flock lock {};
    lock.l_type = F_RDLCK;
    ::fcntl(lockFile(program), F_SETLK, &lock);
}

bool ProcessoExiste(Program program)
{
    const int file = lockFile(program);
    const QDeadlineTimer patience(timeToLeave);
    const QDeadlineTimer limit(timeLimit);
    pid_t asked = 0;
    for (pid_t copy = otherCopy(file); copy != 0 && !limit.hasExpired(); copy = otherCopy(file)) {
        if (patience.hasExpired())
            ::kill(copy, SIGKILL);
        else if (copy != asked)
            ::kill(copy, SIGTERM);
        asked = copy;
        std::this_thread::sleep_for(5ms); // A lock cannot be awaited with a time limit.
    }
    return asked != 0;
}

void EncerrarAplicacaoAtual(Program program)
{
    ProcessoExiste(program);
    QCoreApplication::exit(0);
}

} // namespace quorvan::platform
