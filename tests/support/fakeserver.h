#pragma once

#include <QByteArray>
#include <QThread>
#include <QUrl>

#include <functional>
#include <memory>
#include <mutex>

class QTcpSocket;

namespace quorvan::test {

/// A loopback server that plays a script with each client in turn, on a thread of its own: for the peers and the
/// failures that no real test service offers.
class FakeServer {
public:
    /// Its calls block. What it reads is empty once the client has gone.
    class Peer {
    public:
        QByteArray read(qsizetype count);
        QByteArray readUntil(const QByteArray& end);

        /// An HTTP request with its body.
        QByteArray readRequest();

        void write(const QByteArray& bytes);

        /// A whole HTTP answer, such as ("200 OK", "Name: value\r\n", "body").
        void answer(const QByteArray& status, const QByteArray& headers = {}, const QByteArray& body = {});

    private:
        friend FakeServer;
        Peer(FakeServer& server, QTcpSocket& socket);

        FakeServer& m_server;
        QTcpSocket& m_socket;
    };

    explicit FakeServer(std::function<void(Peer&)> script);
    ~FakeServer();

    int port() const { return m_port; }
    QUrl url(const QString& path = {}) const;

    /// All that the script has read so far.
    QByteArray heard() const;

private:
    std::unique_ptr<QThread> m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    QByteArray m_heard;
};

} // namespace quorvan::test
