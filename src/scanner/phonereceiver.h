#pragma once

#include "shared/installation.h"
#include "shared/reply.h"

#include <QTcpServer>

namespace quorvan::scanner {

/// Takes photos from phones that know the pairing code. docs/scanner.md has the protocol and its limits.
class PhoneReceiver : public QObject {
    Q_OBJECT

public:
    /// Must answer once, now or later, whether the photo became a page.
    using Handler = std::function<void(const QByteArray& foto, Reply<bool> aceita)>;

    PhoneReceiver(Installation::PhoneReceiver settings, Handler handler);

    /// Gives the reason when it cannot. A receiver that the installation has switched off does nothing, and gives none.
    QString listen();

private:
    class Peer;
    enum class Pairing { Accepted, Refused, ShutOut };

    void accept();
    Pairing pair(const QHostAddress& address, const QByteArray& code);

    const Installation::PhoneReceiver m_settings;
    const Handler m_handler;
    QList<QHostAddress> m_wrongCodes; ///< Who sent each.
    QTcpServer m_server;
};

} // namespace quorvan::scanner
