#include "scanner/phonereceiver.h"

#include "shared/pageimage.h"

#include <QBuffer>
#include <QTcpSocket>
#include <QTimer>

namespace quorvan::scanner {

namespace {

using namespace std::chrono_literals;

constexpr qint64 maxLineBytes = 128;
constexpr qint64 maxPhotoBytes = 32 * 1024 * 1024;
constexpr qsizetype maxPhones = 8;   ///< Paired connections.
constexpr qsizetype maxUnpaired = 8; ///< Connections that have yet to pair.
constexpr qsizetype maxWrongCodesPerAddress = 5;
constexpr qsizetype maxWrongCodes = 20; ///< Addresses are easy to change.
constexpr auto timeToPair = 10s;
constexpr auto timePerCommand = 120s;

} // namespace

/// One connection. It belongs to its socket, which goes when the connection ends.
class PhoneReceiver::Peer : public QObject {
public:
    Peer(PhoneReceiver& receiver, QTcpSocket* socket)
        : QObject(socket)
        , m_receiver(receiver)
        , m_socket(socket)
    {
        m_socket->setReadBufferSize(maxLineBytes);
        connect(m_socket, &QTcpSocket::readyRead, this, &Peer::read);
        connect(m_socket, &QTcpSocket::disconnected, this, &Peer::leave);
        connect(m_socket, &QTcpSocket::disconnected, m_socket, &QObject::deleteLater);
        connect(&m_deadline, &QTimer::timeout, m_socket, &QTcpSocket::abort);
        m_deadline.start(timeToPair);
        m_receiver.m_unpaired << this;
    }

    ~Peer() override { leave(); }

    QHostAddress address() const { return m_socket->peerAddress(); }

    /// Ends a connection that has yet to pair, unanswered: it has sent no whole line, since each is read as it comes.
    void drop()
    {
        leave();
        m_state = State::Closed;
        m_socket->abort();
    }

private:
    /// Counts no more among the connections.
    void leave()
    {
        m_receiver.m_unpaired.removeOne(this);
        m_receiver.m_paired.removeOne(this);
    }

    enum class State { Unpaired, Ready, Receiving, Storing, Closed };

    void read()
    {
        while (m_state != State::Storing && m_state != State::Closed) {
            if (m_state == State::Receiving) {
                if (m_socket->bytesAvailable() < m_photoBytes)
                    return awaitMore(m_photoBytes);
                store();
            } else if (m_socket->peek(maxLineBytes).contains('\n')) {
                obey(m_socket->readLine().trimmed());
            } else if (m_socket->bytesAvailable() >= maxLineBytes) {
                refuse("COMANDO");
            } else {
                return awaitMore(maxLineBytes);
            }
        }
    }

    /// Lets the buffer fill up to that many bytes. A socket whose buffer was found full is read again only once the
    /// buffer is emptied or grows: taking a line or a photo out of it is not enough, and the rest of what the phone
    /// sent at once would wait there until the deadline.
    void awaitMore(qint64 bufferBytes)
    {
        m_socket->setReadBufferSize(0);
        m_socket->setReadBufferSize(bufferBytes);
    }

    void obey(const QByteArray& line)
    {
        const QByteArray command = line.split(' ').first();
        const QByteArray argument = line.mid(command.size() + 1);
        if (m_state == State::Unpaired && command == "PAREAR")
            pair(argument);
        else if (m_state == State::Ready && command == "FOTO")
            expectPhoto(argument.toLongLong());
        else if (m_state == State::Ready && line == "SALVAPROFILE")
            answer("OK");
        else
            refuse("COMANDO");
    }

    void pair(const QByteArray& code)
    {
        const Pairing pairing = m_receiver.pair(m_socket->peerAddress(), code);
        if (pairing == Pairing::Accepted) {
            m_pairing = code;
            m_receiver.m_unpaired.removeOne(this);
            m_receiver.m_paired << this;
            return answer("OK");
        }
        refuse(pairing == Pairing::Refused ? "CODIGO" : pairing == Pairing::Full ? "OCUPADO" : "BLOQUEADO");
    }

    void expectPhoto(qint64 bytes)
    {
        if (bytes <= 0 || bytes > maxPhotoBytes)
            return refuse("TAMANHO");
        m_photoBytes = bytes;
        m_state = State::Receiving;
    }

    void store()
    {
        QByteArray photo = m_socket->read(m_photoBytes);
        // What follows waits while the photo is stored, and takes no more room than a command.
        m_socket->setReadBufferSize(maxLineBytes);

        // A small file may claim a picture that fills the memory and the disk.
        QBuffer header(&photo);
        header.open(QIODevice::ReadOnly);
        const QSize size = pageImageSize(header);
        const qint64 pixels = qint64(size.width()) * size.height();
        if (!size.isValid())
            return answer("ERRO IMAGEM");
        if (pixels > m_receiver.m_limits.photoPixels || !m_receiver.reserve(m_pairing, 4 * pixels))
            return refuse("TAMANHO");

        m_state = State::Storing;
        m_receiver.m_handler(photo, {this, [this, pixels](bool accepted) {
                                         if (!accepted)
                                             m_receiver.reserve(m_pairing, -4 * pixels);
                                         answer(accepted ? "OK" : "ERRO IMAGEM");
                                         read();
                                     }});
    }

    void answer(const QByteArray& line)
    {
        m_state = State::Ready;
        m_socket->write(line + '\n');
        m_deadline.start(timePerCommand);
    }

    void refuse(const QByteArray& reason)
    {
        m_state = State::Closed;
        m_socket->write("ERRO " + reason + '\n');
        m_socket->disconnectFromHost();
    }

    PhoneReceiver& m_receiver;
    QTcpSocket* m_socket;
    QTimer m_deadline;
    State m_state = State::Unpaired;
    QByteArray m_pairing; ///< The code that it paired with.
    qint64 m_photoBytes = 0;
};

PhoneReceiver::PhoneReceiver(Installation::PhoneReceiver settings, Handler handler, Limits limits)
    : m_settings(std::move(settings))
    , m_handler(std::move(handler))
    , m_limits(limits)
{
    connect(&m_server, &QTcpServer::newConnection, this, &PhoneReceiver::accept);
    m_clock.start();
}

QString PhoneReceiver::listen()
{
    if (m_settings.address.isEmpty() || m_settings.pairingCode.isEmpty())
        return {};
    const QHostAddress address(m_settings.address);
    if (address.isNull() || m_settings.port == 0)
        return "endereço ou porta inválidos";
    return m_server.listen(address, m_settings.port) ? QString() : m_server.errorString();
}

void PhoneReceiver::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        new Peer(*this, socket);
        if (m_unpaired.size() > maxUnpaired)
            dropAnUnpairedPeer();
    }
}

void PhoneReceiver::dropAnUnpairedPeer()
{
    QHash<QHostAddress, qsizetype> connections;
    Peer* dropped = nullptr;
    qsizetype most = 0;
    for (Peer* peer : std::as_const(m_unpaired)) {
        if (const qsizetype count = ++connections[peer->address()]; count > most)
            std::tie(most, dropped) = std::pair(count, peer);
    }
    // The first peer of that address to reach the count is not always its oldest.
    const QHostAddress crowded = dropped->address();
    const auto oldest = std::ranges::find_if(m_unpaired, [&](Peer* peer) { return peer->address() == crowded; });
    (*oldest)->drop();
}

bool PhoneReceiver::reserve(const QByteArray& pairing, qint64 bytes)
{
    qint64& taken = m_pageBytes[pairing];
    if (bytes > 0 && (taken + bytes > m_limits.pageBytes || m_receiverBytes + bytes > m_limits.receiverBytes))
        return false;
    taken += bytes;
    m_receiverBytes += bytes;
    return true;
}

void PhoneReceiver::forgetOldWrongCodes()
{
    const qint64 oldest = m_clock.elapsed() - m_limits.wrongCodeMemory.count();
    while (!m_wrongCodes.isEmpty() && m_wrongCodes.first().sent <= oldest)
        m_wrongCodes.removeFirst();
}

PhoneReceiver::Pairing PhoneReceiver::pair(const QHostAddress& address, const QByteArray& code)
{
    forgetOldWrongCodes();
    const auto fromThisAddress =
        std::ranges::count_if(m_wrongCodes, [&](const WrongCode& wrong) { return wrong.address == address; });
    if (fromThisAddress >= maxWrongCodesPerAddress
        || (m_wrongCodes.size() >= maxWrongCodes && !m_pairedAddresses.contains(address)))
        return Pairing::ShutOut;
    if (code == m_settings.pairingCode.toUtf8()) {
        if (m_paired.size() >= maxPhones)
            return Pairing::Full;
        m_pairedAddresses.insert(address);
        return Pairing::Accepted;
    }
    m_wrongCodes << WrongCode{address, m_clock.elapsed()};
    return Pairing::Refused;
}

} // namespace quorvan::scanner
