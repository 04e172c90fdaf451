/*
 * Accepts loopback connections on a worker thread and runs the script on them one after another.
 * The script talks through a Peer, whose blocking reads wait in short steps and add what they
 * consume to a buffer that the test thread reads under the same mutex. The constructor returns
 * once the port is known; the destructor interrupts the thread and joins it, which ends a waiting
 * read or accept within about one step.
 */
#include "support/fakeserver.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <future>

namespace quorvan::test {

namespace {

constexpr int pollMs = 20;

bool ending()
{
    return QThread::currentThread()->isInterruptionRequested();
}

} // namespace

FakeServer::Peer::Peer(FakeServer& server, QTcpSocket& socket)
    : m_server(server)
    , m_socket(socket)
{
}

QByteArray FakeServer::Peer::read(qsizetype count)
{
    // Bytes that already arrived are still served after the client leaves; if fewer than `count`
    // remain, the result is empty and they are not recorded.
    while (m_socket.bytesAvailable() < count) {
        if (ending() || m_socket.state() != QTcpSocket::ConnectedState)
            return {};
        m_socket.waitForReadyRead(pollMs);
    }
    const QByteArray bytes = m_socket.read(count);
    const std::lock_guard lock(m_server.m_mutex);
    m_server.m_heard += bytes;
    return bytes;
}

QByteArray FakeServer::Peer::readUntil(const QByteArray& end)
{
    QByteArray bytes;
    while (!bytes.endsWith(end)) {
        // One byte at a time, so that nothing after the end mark is consumed and a body stays for
        // the next read.
        const QByteArray next = read(1);
        if (next.isEmpty())
            return {};
        bytes += next;
    }
    return bytes;
}

QByteArray FakeServer::Peer::readRequest()
{
    static const QRegularExpression length("content-length: (\\d+)", QRegularExpression::CaseInsensitiveOption);
    const QByteArray head = readUntil("\r\n\r\n");
    // Without a Content-Length the capture is empty and converts to 0, so the head comes back
    // alone.
    return head + read(length.match(QString(head)).captured(1).toInt());
}

void FakeServer::Peer::write(const QByteArray& bytes)
{
    m_socket.write(bytes);
    while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten()) {}
}

void FakeServer::Peer::answer(const QByteArray& status, const QByteArray& headers, const QByteArray& body)
{
    write("HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
          + body);
}

FakeServer::FakeServer(std::function<void(Peer&)> script)
{
    const auto listening = std::make_shared<std::promise<int>>();
    m_thread.reset(QThread::create([this, script, listening] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        listening->set_value(server.serverPort());
        while (!ending()) {
            if (!server.waitForNewConnection(pollMs))
                continue;
            // Destroying the socket at the end of the turn closes the connection before the next
            // client is accepted.
            const std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            Peer peer(*this, *socket);
            script(peer);
        }
    }));
    m_thread->start();
    m_port = listening->get_future().get();
}

FakeServer::~FakeServer()
{
    m_thread->requestInterruption();
    m_thread->wait();
}

QUrl FakeServer::url(const QString& path) const
{
    return QString("http://127.0.0.1:%1").arg(m_port) + path;
}

QByteArray FakeServer::heard() const
{
    const std::lock_guard lock(m_mutex);
    return m_heard;
}

} // namespace quorvan::test
