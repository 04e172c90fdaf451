/*
 * Runs a Python mail server as a child process, with certificates made by the openssl tool for the
 * case under test. The constructor makes the certificates, sets SSL_CERT_FILE and waits for the
 * port; the server's results are then read from files in a shared temporary folder.
 */
#include "support/smtpserver.h"

#include "support/files.h"
#include "support/gui.h"

#include <QFile>
#include <QJsonDocument>

namespace quorvan::test {

SmtpServer::SmtpServer(Kind kind)
    : m_kind(kind)
{
    // Comes first, because the server's certificate is signed with this key.
    makeCertificate("authority", {});
    QStringList options{"-addext",
                        kind == Kind::OtherName ? "subjectAltName=DNS:mail.example" : "subjectAltName=IP:127.0.0.1"};
    // Without these options the server's certificate is self-signed, so the trusted authority does
    // not vouch for it.
    if (kind != Kind::UnknownAuthority)
        options << "-CA" << m_folder.filePath("authority.pem") << "-CAkey" << m_folder.filePath("authority.key");
    makeCertificate("server", options);
    qputenv("SSL_CERT_FILE", m_folder.filePath("authority.pem").toLocal8Bit());

    // The system's interpreter is the one that sees the packaged aiosmtpd.
    const QString mode = kind == Kind::Tls ? "tls" : kind == Kind::Unencrypted ? "plain" : "starttls";
    m_process.start("/usr/bin/python3", {QUORVAN_SMTP_SERVER, m_folder.path(), mode});
    // The first line of output is the port. Waiting for a whole line avoids reading half a number.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead())
            abortTest("The mail server did not start: " + m_process.readAllStandardError());
    }
    m_port = m_process.readLine().trimmed().toInt();
}

SmtpServer::~SmtpServer()
{
    qunsetenv("SSL_CERT_FILE");
    // Closing its input is the one sign to end that the process gets before the wait.
    m_process.closeWriteChannel();
    m_process.waitForFinished();
}

files::ContaEmail SmtpServer::account() const
{
    return {"Helena Conceição", "helena@escritorio.example", "127.0.0.1", m_port, m_kind == Kind::Tls, "helena",
            "señha secreta"};
}

QList<QJsonObject> SmtpServer::messages() const
{
    QList<QJsonObject> parsed;
    for (const QString& name : entriesOf(m_folder.path()).filter(".json"))
        parsed << QJsonDocument::fromJson(readFile(m_folder.filePath(name))).object();
    return parsed;
}

bool SmtpServer::sawLogin() const
{
    return QFile::exists(m_folder.filePath("login"));
}

void SmtpServer::makeCertificate(const QString& name, const QStringList& options) const
{
    const QString path = m_folder.filePath(name);
    QProcess openssl;
    // The command is split at blanks, so the name must have none. The paths are appended as
    // separate arguments and may contain them.
    openssl.start("openssl", QProcess::splitCommand("req -x509 -newkey ed25519 -noenc -days 1 -subj /CN=" + name)
                                 << "-keyout" << path + ".key"
                                 << "-out" << path + ".pem" << options);
    if (!openssl.waitForFinished() || openssl.exitCode() != 0)
        abortTest("No certificate was made: " + openssl.readAllStandardError());
}

} // namespace quorvan::test
