#pragma once

#include "shared/installation.h"
#include "shared/reply.h"

#include <QTcpServer>

namespace quorvan::scanner {

/// What the photos of one phone, told by its address, may take until the companion ends.
struct PhoneLimits {
    qint64 photoPixels = 50'000'000;    ///< The largest photo that a phone's camera takes.
    qint64 pageBytes = qint64(4) << 30; ///< Its pages, decoded, at four bytes a pixel.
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
    enum class Pairing { Accepted, Refused, ShutOut };

    void accept();
    Pairing pair(const QHostAddress& address, const QByteArray& code);

    /// Reserves room for a photo's pages. False when the phone has no more.
    bool reserve(const QHostAddress& address, qint64 bytes);

    const Installation::PhoneReceiver m_settings;
    const Handler m_handler;
    const Limits m_limits;
    QList<QHostAddress> m_wrongCodes;   ///< Who sent each.
    QHash<QString, qint64> m_pageBytes; ///< By address.
    QTcpServer m_server;
};

} // namespace quorvan::scanner
