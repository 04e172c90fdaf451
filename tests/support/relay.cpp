/*
 * Passes bytes between clients and a real server while a test slows, stalls or cuts the traffic. A
 * thread of its own runs the listening socket and one Link for each client; the test's thread only
 * sets atomics, or the awaited texts under a mutex, and the Links look at them whenever they pump.
 * The remaining code points the database session or the storage settings at a relay, and answers
 * the program's question about resending a file.
 */
#include "support/relay.h"

#include "platform/paths.h"
#include "shared/session.h"
#include "support/storageaccount.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <future>

namespace quorvan::test {

namespace {

// Bounds what a stalled Link takes in. Once the buffer is full, TCP's own flow control holds the
// sender back.
constexpr qint64 bufferSize = 1 << 20;

int storagePort()
{
    return QUrl(StorageAccount::endpoint()).port();
}

// Starts from the endpoint in the environment, which never changes here, and not from the stored
// setting. Passing storagePort() therefore restores the original.
void setStoragePort(int port)
{
    QSettings(platform::installationFile(), QSettings::IniFormat)
        .setValue("storage/endpoint",
                  StorageAccount::endpoint().replace(QString(":%1").arg(storagePort()), QString(":%1").arg(port)));
}

} // namespace

/// One client and its connection to the server.
class Relay::Link : public QObject {
public:
    // The client's parent is the listening server, so the Link becomes the server's child and then
    // adopts the client. Destroying the server thus destroys all its Links and their sockets, on
    // the relay's thread.
    Link(Relay& relay, QTcpSocket* client, const QString& host, int port)
        : QObject(client->parent())
        , m_relay(relay)
        , m_client(client)
        , m_server(new QTcpSocket(this))
    {
        m_client->setParent(this);
        m_server->connectToHost(host, static_cast<quint16>(port));
        for (QTcpSocket* socket : {m_client, m_server}) {
            socket->setReadBufferSize(bufferSize);
            connect(socket, &QTcpSocket::readyRead, this, &Link::pump);
        }
        startTimer(10); // To notice what the test's thread has switched.
    }

private:
    // Bytes left in a buffer by a stall raise no new readyRead, so it is this tick that moves them
    // after restore().
    void timerEvent(QTimerEvent*) override { pump(); }

    void pump()
    {
        if (m_relay.m_cut || m_broken) {
            m_client->abort();
            m_server->abort();
        }
        if (isDue())
            forward(*m_client, *m_server);
        forward(*m_server, *m_client);
        if (isClosed(*m_client) && isClosed(*m_server))
            deleteLater();
    }

    /// Whether what the client has sent has waited for the delay.
    bool isDue()
    {
        const std::chrono::milliseconds delay = m_relay.m_delay;
        if (delay.count() == 0 || m_client->bytesAvailable() == 0)
            return true;
        // The first waiting bytes start the clock, and later ones leave with them: with a delay of
        // 50 ms, bytes that come at 0 and at 30 ms both go at 50.
        if (!m_due) {
            m_due.emplace(delay, Qt::PreciseTimer);
            QTimer::singleShot(delay, Qt::PreciseTimer, this, &Link::pump);
        }
        if (!m_due->hasExpired())
            return false;
        m_due.reset();
        return true;
    }

    void forward(QTcpSocket& from, QTcpSocket& to)
    {
        if (isClosed(to))
            return;
        // With an allowance of 100 and 150 bytes waiting, 100 pass, 50 stay in the buffer, and
        // isStalled() becomes true.
        if (const qint64 count = std::min<qint64>(from.bytesAvailable(), m_relay.m_allowance); count > 0) {
            const QByteArray bytes = from.read(count);
            // Each read is searched by itself, so an awaited text has to arrive within one read.
            if (&from == m_client && !m_lost)
                m_lost = m_relay.watch(bytes);
            // A lost request is dropped before the server sees it. For a lost answer the request
            // goes through, and the cut comes with the server's first bytes, except an interim
            // "100" reply, which the client may need before it sends the body.
            if (m_lost == (&from == m_client ? Lost::Request : Lost::Answer) && !bytes.startsWith("HTTP/1.1 100")) {
                m_broken = true;
                return m_relay.cut();
            }
            m_relay.m_allowance -= to.write(bytes);
        }
        // One side's end is passed on only after its last bytes, so a stall also holds back the
        // closing.
        if (isClosed(from) && from.bytesAvailable() == 0)
            to.disconnectFromHost();
    }

    static bool isClosed(const QTcpSocket& socket) { return socket.state() == QAbstractSocket::UnconnectedState; }

    Relay& m_relay;
    QTcpSocket* m_client;
    QTcpSocket* m_server;
    std::optional<QDeadlineTimer> m_due;
    std::optional<Lost> m_lost;
    bool m_broken = false; ///< Bytes were dropped, so not even restore() saves it.
};

Relay::Relay(const QString& host, int port)
{
    // Shared, because the constructor may return and drop its copy while the thread is still
    // inside set_value().
    const auto listening = std::make_shared<std::promise<int>>();
    std::future<int> ownPort = listening->get_future();
    m_thread.reset(QThread::create([this, host, port, listening] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* client = server.nextPendingConnection())
                new Link(*this, client, host, port);
        });
        // From inside the loop, so that a quit() cannot come before it.
        QTimer::singleShot(0, &server, [&] { listening->set_value(server.serverPort()); });
        // Runs until the destructor's quit(). The server and its Links are then destroyed here, on
        // the thread they belong to.
        QEventLoop().exec();
    }));
    m_thread->start();
    // Blocks until the thread listens, so port() is valid as soon as the object exists.
    m_port = ownPort.get();
}

Relay::~Relay()
{
    m_thread->quit();
    // The Links use this object's atomics and mutex, so the thread must have ended before the
    // members go.
    m_thread->wait();
}

void Relay::cutAt(QByteArrayList texts, Lost lost)
{
    const std::scoped_lock lock(m_mutex);
    m_awaited = std::move(texts);
    m_lost = lost;
}

std::optional<Relay::Lost> Relay::watch(const QByteArray& request)
{
    const std::scoped_lock lock(m_mutex);
    if (m_awaited.isEmpty() || !request.contains(m_awaited.first()))
        return {};
    // One read uses up at most one text. For {"a", "b"}, the read with "a" only shortens the list,
    // and the later one with "b" returns what is to be lost.
    m_awaited.removeFirst();
    return m_awaited.isEmpty() ? std::optional(m_lost) : std::nullopt;
}

void Relay::restore()
{
    // A delay, and texts that cutAt() still awaits, stay in force.
    m_cut = false;
    m_allowance = std::numeric_limits<qint64>::max();
}

void reachDatabaseThrough(const Relay& relay)
{
    db::Parameters parameters = Session::current().pool()->parameters();
    // Only the port changes, so the host already in the parameters must lead to loopback, where
    // the relay listens.
    parameters.port = QString::number(relay.port());
    Session::current().pool()->setParameters(parameters);
}

StorageRelay::StorageRelay()
    : Relay("127.0.0.1", storagePort())
{
    setStoragePort(port());
}

StorageRelay::~StorageRelay()
{
    // Runs before the base destructor, so the settings no longer name the relay's port when it
    // stops listening.
    setStoragePort(storagePort());
}

// The presenter keeps references to this object and to the relay, so the relay must outlive it.
// Other messages go on to the previous presenter; for this question the network is restored before
// the answer is given.
PatientUser::PatientUser(Relay& relay)
    : m_previous(messages::setPresenter([this, &relay](const messages::Message& message) {
        if (!message.text.endsWith("Deseja enviá-lo novamente?"))
            return m_previous(message);
        relay.restore();
        return messages::Answer{0};
    }))
{
}

PatientUser::~PatientUser()
{
    messages::setPresenter(m_previous);
}

} // namespace quorvan::test
