#pragma once

// For the programs that platform::HelperProcess starts: what each needs at its start, without the rest of the
// platform library.

#include <QByteArray>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace quorvan::platform {

/// Ends this program at once when the one that started it is gone, whatever it is busy with.
inline void endWithCaller()
{
    const pid_t caller = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The caller may have gone before the signal was asked for.
    if (::getppid() != caller)
        ::_exit(0);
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
