#pragma once

#include "shared/installation.h"
#include "shared/reply.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <chrono>

namespace quorvan::scanner {

/// What the photos of the phones may take until the companion ends. Pages are counted decoded, at four bytes a pixel.
struct PhoneLimits {
    qint64 photoPixels = 50'000'000;        ///< The largest photo that a phone's camera takes.
    qint64 pageBytes = qint64(4) << 30;     ///< The pages of one pairing, told by the code that the phone sent.
    qint64 receiverBytes = qint64(4) << 30; ///< The pages of all phones together.
    /// How long a wrong pairing code counts against its address and against all: a shut-out ends with it.
    std::chrono::milliseconds wrongCodeMemory = std::chrono::minutes(15);
};

/// Takes photos from phones that know the pairing code. docs/scanner.md has the protocol and its limits.
class PhoneReceiver : public QObject {
    Q_OBJECT

public:
    /// Must answer once, now or later, whether the photo became a page.
    using Handler = std::function<void(const QByteArray& foto, Reply<bool> aceita)>;

    using Limits = PhoneLimits;

    PhoneReceiver(Installation::PhoneReceiver settings, Handler handler, Limits limits = {});

    /// Gives the reason when it cannot. A receiver that the installation has switched off does nothing, and gives none.
    QString listen();

private:
    class Peer;

    enum class Pairing { Accepted, Refused, ShutOut, Full };

    void accept();
    /// Makes room for one more connection that has yet to pair: the oldest of the address that holds the most such
    /// connections goes, so that connections that never pair cannot keep a phone from pairing.
    void dropAnUnpairedPeer();
    Pairing pair(const QHostAddress& address, const QByteArray& code);

    /// Reserves room for a photo's pages. False when the pairing, or the receiver, has no more.
    bool reserve(const QByteArray& pairing, qint64 bytes);

    const Installation::PhoneReceiver m_settings;
    const Handler m_handler;
    const Limits m_limits;
    /// Drops the wrong codes that no longer count.
    void forgetOldWrongCodes();

    struct WrongCode {
        QHostAddress address;
        qint64 sent; ///< On m_clock.
    };
    QList<WrongCode> m_wrongCodes; ///< Oldest first.
    QElapsedTimer m_clock;
    QSet<QHostAddress>
        m_pairedAddresses; ///< Whose phone has sent the right code; others' wrong codes do not shut them out.
    QHash<QByteArray, qint64> m_pageBytes; ///< By pairing code.
    qint64 m_receiverBytes = 0;
    QList<Peer*> m_unpaired; ///< Oldest first.
    QList<Peer*> m_paired;
    QTcpServer m_server;
};

} // namespace quorvan::scanner
