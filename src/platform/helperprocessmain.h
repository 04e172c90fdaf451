#pragma once

// For the programs that platform::HelperProcess starts: what each needs at its start, without the rest of the
// platform library.

#include <QByteArray>

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <thread>

namespace quorvan::platform {

/// The memory that this program holds, in bytes.
inline std::size_t residentMemory()
{
    std::size_t pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%*u %zu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * std::size_t(::sysconf(_SC_PAGESIZE));
}

/// Ends this program at once when the one that started it is gone, whatever it is busy with, and, when a largest
/// memory is given, as soon as it holds more than that: a file that would take memory without bound ends the program
/// as one that takes time without bound does. The caller is watched as a process: the thread that started this
/// program may end long before the caller does, as a worker of a pool does once it has been idle for a while, and
/// this program must live on for the document that it holds.
inline void endWithCaller(std::size_t largestMemory = 0)
{
    const pid_t caller = ::getppid();
    std::thread([caller, largestMemory] {
        // A program whose caller is gone is taken by another process, and its caller's id changes.
        while (::getppid() == caller && (largestMemory == 0 || residentMemory() <= largestMemory))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::_exit(0);
    }).detach();
}

/// Writes the answer of a program that does one thing, whole, on its standard output: a success and what it made, or
/// a failure and its reason in UTF-8.
inline int answer(bool done, const QByteArray& body)
{
    const QByteArray bytes = (done ? "1" : "0") + body;
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
                && std::fflush(stdout) == 0
             ? 0
             : 1;
}

} // namespace quorvan::platform
