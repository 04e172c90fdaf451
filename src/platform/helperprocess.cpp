/*
 * Starts a program joined to this process by a socket pair and moves bytes both ways under a
 * deadline and a stop. The constructor spawns the program and keeps our end; write(), read() and
 * readToEnd() try the socket first and turn to ready() when nothing moved, and it is there that
 * the deadline and the stop are looked at. end() closes the socket, then kills and reaps the
 * program; the destructor calls it, so run() ends its program however the wait went.
 */
#include "platform/helperprocess.h"

#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace quorvan::platform {

namespace {

/// How often a wait looks at its stop.
constexpr std::chrono::milliseconds stopInterval(25);

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    // Lets the waits answer Gone after end(), and keeps a second end() from closing a number that
    // may by then belong to another file.
    fd = -1;
}

/// Waits until the descriptor is ready for that, the deadline passes or the stop is asked.
HelperProcess::Wait ready(int fd, short events, std::chrono::steady_clock::time_point deadline,
                          const std::stop_token& stop)
{
    for (;;) {
        if (stop.stop_requested())
            return HelperProcess::Wait::Stopped;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Whole milliseconds, cut off: with 0.9 ms left the count is 0 and the wait is over.
        if (left.count() <= 0)
            return HelperProcess::Wait::TimedOut;
        pollfd entry{.fd = fd, .events = events, .revents = 0};
        // With 4000 ms left this sleeps 25 and looks at the stop again; with 10 left it sleeps 10.
        const int result = ::poll(&entry, 1, int(std::min(left, stopInterval).count()));
        if (result < 0 && errno != EINTR)
            return HelperProcess::Wait::Gone;
        // POLLERR or POLLHUP can come without the event asked for, and then nothing more can be
        // done with the socket.
        if (result > 0)
            return entry.revents & events ? HelperProcess::Wait::Done : HelperProcess::Wait::Gone;
    }
}

} // namespace

HelperProcess::HelperProcess(const QString& program, const QStringList& arguments)
{
    // One socket for both ways, so that a write to a program that is gone fails instead of ending this process.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("Não foi possível criar o canal do programa auxiliar.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 stay open in the program, while both original ends close there on
    // exec.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> texts{path};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    // Bare pointers into texts, so texts must be complete before they are taken and must outlive
    // the spawn.
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, path.constData(), &actions, nullptr, argv.data(), environ);
    // Our copy of the program's end has to go as well: while it is open, recv would never report
    // the end of the stream.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    // The error comes as the return value, not in errno. The destructor does not run for a
    // constructor that throws, so our end is closed by hand.
    if (failed != 0) {
        ::close(ends[0]);
        throw std::runtime_error(QStringLiteral("O programa %1 não pôde ser iniciado: %2")
                                     .arg(program, QString::fromLocal8Bit(::strerror(failed)))
                                     .toStdString());
    }
    m_pid = pid;
    // Our end is made non-blocking, so that a full or empty socket answers EAGAIN and the waiting
    // is left to ready().
    m_socket = ends[0];
    ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) | O_NONBLOCK);
}

HelperProcess::~HelperProcess()
{
    end();
}

void HelperProcess::end()
{
    closeFd(m_socket);
    // A pid of -1 must not reach kill(), which would signal every process that we may signal.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {}
    }
    m_pid = -1;
}

HelperProcess::Wait HelperProcess::write(const QByteArray& bytes, std::chrono::steady_clock::time_point deadline,
                                         const std::stop_token& stop)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (m_socket < 0)
            return Wait::Gone;
        // May take only a part: of 100000 bytes, 60000 taken leave done at 60000 and the next turn
        // sends the rest.
        const ssize_t written = ::send(m_socket, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (written > 0) {
            done += written;
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return Wait::Gone;
        if (const Wait wait = ready(m_socket, POLLOUT, deadline, stop); wait != Wait::Done)
            return wait;
    }
    return Wait::Done;
}

HelperProcess::Wait HelperProcess::read(qsizetype count, QByteArray& bytes,
                                        std::chrono::steady_clock::time_point deadline, const std::stop_token& stop)
{
    // Sized in advance, so after any answer but Done the bytes past those received mean nothing.
    bytes.resize(count);
    qsizetype done = 0;
    while (done < count) {
        if (m_socket < 0)
            return Wait::Gone;
        const ssize_t got = ::recv(m_socket, bytes.data() + done, size_t(count - done), 0);
        if (got > 0) {
            done += got;
            continue;
        }
        // The stream ended before count bytes came, which is a failure here, unlike in
        // readToEnd().
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return Wait::Gone;
        if (const Wait wait = ready(m_socket, POLLIN, deadline, stop); wait != Wait::Done)
            return wait;
    }
    return Wait::Done;
}

HelperProcess::Wait HelperProcess::readToEnd(QByteArray& bytes, std::chrono::steady_clock::time_point deadline,
                                             const std::stop_token& stop)
{
    constexpr qsizetype block = 1 << 16;
    bytes.clear();
    for (;;) {
        if (m_socket < 0)
            return Wait::Gone;
        const qsizetype done = bytes.size();
        bytes.resize(done + block);
        const ssize_t got = ::recv(m_socket, bytes.data() + done, size_t(block), 0);
        // Cuts off the unused part of the block: 65536 bytes held and 100 received give 65636, and
        // a failed recv gives back the old size.
        bytes.resize(done + std::max<qsizetype>(got, 0));
        if (got > 0)
            continue;
        if (got == 0)
            return Wait::Done;
        if (errno != EAGAIN && errno != EINTR)
            return Wait::Gone;
        if (const Wait wait = ready(m_socket, POLLIN, deadline, stop); wait != Wait::Done)
            return wait;
    }
}

HelperProcess::Run HelperProcess::run(const QString& program, const QStringList& arguments,
                                      std::chrono::milliseconds limit, const std::stop_token& stop)
{
    HelperProcess helper(program, arguments);
    Run run;
    // Done says that the output was closed, not that the program succeeded: its exit status is not
    // looked at.
    run.wait = helper.readToEnd(run.output, std::chrono::steady_clock::now() + limit, stop);
    return run;
}

} // namespace quorvan::platform
