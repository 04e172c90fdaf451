#pragma once

#include "files/mail/account.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace quorvan::test {

/// A real mail server on loopback that asks for a login and refuses the recipients "unknown@...". Its certificate
/// comes from an authority of its own, which the program trusts while the server exists.
class SmtpServer {
public:
    enum class Kind { StartTls, Tls, Unencrypted, UnknownAuthority, OtherName };

    explicit SmtpServer(Kind kind = Kind::StartTls);
    ~SmtpServer();

    /// One that it accepts.
    files::ContaEmail account() const;

    /// The delivered messages, as smtpserver.py parsed them.
    QList<QJsonObject> messages() const;

    /// Whether any password has reached it.
    bool sawLogin() const;

private:
    void makeCertificate(const QString& name, const QStringList& options) const;

    Kind m_kind;
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};

} // namespace quorvan::test
