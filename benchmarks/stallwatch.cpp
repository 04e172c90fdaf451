/*
 * Lets a second thread notice that the beats have stopped, and has the threads print their own
 * stacks by signal. beat() only stores a time in an atomic, which watch() compares with the clock
 * about every 5 ms. writeStacks() signals one thread at a time and waits for the handler's flag,
 * which keeps the stacks apart. Without a threshold there is no watcher, and beat() does nothing.
 */
#include "stallwatch.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <atomic>
#include <csignal>
#include <execinfo.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace quorvan::bench {

namespace {

using Clock = std::chrono::steady_clock;

const int stackSignal = SIGRTMIN + 5;
std::atomic<bool> written = false;

// write() may take only part of the text, so the loop goes on from there; on an error it gives up.
// Going straight to the descriptor keeps the headings in order with the stacks, which the handler
// writes there too.
void writeOut(const QByteArray& text)
{
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t wrote = ::write(STDERR_FILENO, text.constData() + done, size_t(text.size() - done));
        if (wrote <= 0)
            return;
        done += wrote;
    }
}

/// In the signalled thread: only what a signal handler may do. backtrace() has loaded its library already.
void writeStack(int)
{
    void* frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
    // Set last, since the watcher goes on to the next thread as soon as it sees this.
    written = true;
}

void installHandler()
{
    static const bool installed = [] {
        void* frame = nullptr;
        ::backtrace(&frame, 1); // Loads the unwinder now, not inside a handler.
        struct sigaction action = {};
        action.sa_handler = writeStack;
        // Lets system calls that the signal interrupts resume where they can, instead of failing
        // in the watched program.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        return ::sigaction(stackSignal, &action, nullptr) == 0;
    }();
    Q_UNUSED(installed);
}

/// The main thread first, then the others in the order of their ids.
QList<pid_t> threads(pid_t main)
{
    QList<pid_t> found{main};
    for (const QString& entry : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const pid_t tid = entry.toInt();
        if (tid != main && tid != ::gettid())
            found.append(tid);
    }
    return found;
}

// A thread may end between the listing and this call; it is then named "?".
QByteArray nameOf(pid_t tid)
{
    QFile comm(QString("/proc/self/task/%1/comm").arg(tid));
    return comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray("?");
}

} // namespace

struct StallWatch::Watcher {
    QString step;
    std::chrono::milliseconds threshold;
    // Taken when the object is built, so a StallWatch has to be created on the main thread.
    pid_t main = ::gettid();
    std::atomic<Clock::rep> lastBeat = Clock::now().time_since_epoch().count();
    // Declared last, so it is destroyed first: its destructor requests the stop and joins while
    // the members that watch() reads still exist.
    std::jthread thread;

    void watch(const std::stop_token& stop)
    {
        Clock::rep seen = lastBeat;
        auto next = threshold;
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const Clock::rep beat = lastBeat;
            if (beat != seen) {
                seen = beat;
                next = threshold;
                continue;
            }
            const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()
                                                                                     - Clock::duration(beat));
            if (since < next)
                continue;
            writeStacks(since);
            // With a threshold of 200 ms, a stall noticed at 203 ms is written then and again from
            // 303 ms on. A new beat sets the wait back to 200.
            next = since + threshold / 2;
        }
    }

    void writeStacks(std::chrono::milliseconds since)
    {
        writeOut(QString("==> the main thread has not returned to its event loop for %1 ms, in the step \"%2\"\n")
                     .arg(since.count())
                     .arg(step)
                     .toUtf8());
        for (const pid_t tid : threads(main)) {
            writeOut(QString("--- thread %1 (%2)%3\n")
                         .arg(tid)
                         .arg(QString::fromUtf8(nameOf(tid)))
                         .arg(tid == main ? ", the main thread" : "")
                         .toUtf8());
            // Cleared before the signal, or the previous thread's answer would end the wait at
            // once.
            written = false;
            if (::syscall(SYS_tgkill, ::getpid(), tid, stackSignal) != 0)
                continue;
            // Bounded, so that a thread that blocks the signal cannot hold the watcher for good.
            for (int waited = 0; !written && waited < 200; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

StallWatch::StallWatch(const QString& step)
{
    const int threshold = qEnvironmentVariableIntValue("QUORVAN_STALL_WATCH");
    if (threshold <= 0)
        return;
    installHandler();
    m_watcher = std::make_unique<Watcher>();
    m_watcher->step = step;
    m_watcher->threshold = std::chrono::milliseconds(threshold);
    // Started only after step and threshold are set, because the thread reads both without a lock.
    m_watcher->thread =
        std::jthread([watcher = m_watcher.get()](const std::stop_token& stop) { watcher->watch(stop); });
}

StallWatch::~StallWatch() = default;

void StallWatch::beat()
{
    if (m_watcher)
        m_watcher->lastBeat = Clock::now().time_since_epoch().count();
}

} // namespace quorvan::bench
