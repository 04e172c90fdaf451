#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <stop_token>

/// A program of our own that works for this process over its standard input and output, and that can be abandoned at
/// any moment: whatever it is stuck in, ending it ends the wait.
namespace quorvan::platform {

class HelperProcess {
public:
    /// Starts the program with the arguments, its standard input and output one socket. Its standard error is ours.
    /// Throws std::runtime_error when it cannot be started.
    HelperProcess(const QString& program, const QStringList& arguments);
    /// Ends the program at once and reaps it.
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    /// How a wait ended.
    enum class Wait { Done, TimedOut, Stopped, Gone };

    /// Writes the whole of the bytes, waiting until the deadline at most.
    Wait write(const QByteArray& bytes, std::chrono::steady_clock::time_point deadline, const std::stop_token& stop);
    /// Reads exactly that many bytes, waiting until the deadline at most; a stop ends the wait within a few
    /// milliseconds.
    Wait read(qsizetype count, QByteArray& bytes, std::chrono::steady_clock::time_point deadline,
              const std::stop_token& stop);
    /// Reads what the program writes until it closes its output, waiting until the deadline at most.
    Wait readToEnd(QByteArray& bytes, std::chrono::steady_clock::time_point deadline, const std::stop_token& stop);
    /// Ends the program at once; every later wait answers Gone.
    void end();
    bool running() const { return m_pid > 0; }

    /// What a program that does one thing and ends wrote, and how the wait for it ended.
    struct Run {
        Wait wait = Wait::Gone;
        QByteArray output;
    };
    /// Runs the program for one thing and takes all that it writes, ending it when the limit passes or the stop is
    /// asked first. Throws std::runtime_error when it cannot be started.
    static Run run(const QString& program, const QStringList& arguments, std::chrono::milliseconds limit,
                   const std::stop_token& stop);

private:
    int m_pid = -1;
    int m_socket = -1; ///< Our end of the program's standard input and output.
};

} // namespace quorvan::platform
