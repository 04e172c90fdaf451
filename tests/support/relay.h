#pragma once

#include "shared/messages.h"

#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace quorvan::test {

/// A TCP relay on loopback, on a thread of its own, that lets a test slow, stall and cut the way to a real server.
class Relay {
public:
    Relay(const QString& host, int port);
    ~Relay();
    Q_DISABLE_COPY_MOVE(Relay)

    int port() const { return m_port; }

    /// Lets that many more bytes pass, in both directions together, and then holds back the rest.
    void stallAfter(qint64 bytes) { m_allowance = bytes; }
    bool isStalled() const { return m_allowance == 0; }

    /// Adds that time to every round trip, by holding back what the client sends.
    void setDelay(std::chrono::milliseconds delay) { m_delay = delay; }

    /// Drops every connection, and each new one.
    void cut() { m_cut = true; }

    /// What a cut keeps from arriving.
    enum class Lost { Request, Answer };

    /// Cuts at the request that holds the last of these texts, once clients have sent the others in that order.
    void cutAt(QByteArrayList texts, Lost lost);

    /// Ends a stall or a cut.
    void restore();

private:
    class Link;

    /// What is to be lost, when this is the request that cutAt() waits for.
    std::optional<Lost> watch(const QByteArray& request);

    std::unique_ptr<QThread> m_thread;
    int m_port = 0;
    std::atomic<qint64> m_allowance = std::numeric_limits<qint64>::max();
    std::atomic<std::chrono::milliseconds> m_delay{};
    std::atomic<bool> m_cut = false;

    std::mutex m_mutex;
    QByteArrayList m_awaited;
    Lost m_lost = Lost::Request;
};

/// Sends the database traffic of the current session through a relay to the test's database server.
void reachDatabaseThrough(const Relay& relay);

/// Sends the storage traffic of an Office that uses Azure through a relay, while it lives.
class StorageRelay : public Relay {
public:
    StorageRelay();
    ~StorageRelay();
};

/// While it lives, the user waits for the network to come back before sending a file again.
class PatientUser {
public:
    explicit PatientUser(Relay& relay);
    ~PatientUser();
    Q_DISABLE_COPY_MOVE(PatientUser)

private:
    messages::Presenter m_previous;
};

} // namespace quorvan::test
