/*
 * Answers HTTP requests on a loopback port with files from a fixed list of folders, and records
 * what was asked. Each connection gathers its request in a property of its socket until the
 * headers are complete, gets one response and is closed. Everything runs through Qt signals on the
 * thread that made the server, so that thread must process events for a page to arrive.
 */
#include "support/pageserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

namespace quorvan::test {

PageServer::PageServer()
    : m_folders{QUORVAN_SOURCE_DIR "/database/samples/tribunais", QUORVAN_SOURCE_DIR "/database/samples/portal",
                QUORVAN_SOURCE_DIR "/tests/browser/pages"}
{
    // No port is given, so the system picks a free one, and url() has to ask for it.
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("The page server cannot listen: %s", qPrintable(m_server.errorString()));
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // With the socket as context, the connection ends together with the socket.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

PageServer::~PageServer() = default;

QUrl PageServer::url(const QString& name) const
{
    return QString("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(name);
}

void PageServer::answer(QTcpSocket* socket)
{
    // A request may arrive in several pieces, so what came earlier is kept on the socket and
    // joined with the new bytes. Nothing is answered before the blank line that ends the headers.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // "GET /path?query HTTP/1.1"
    const QString target = QString::fromUtf8(request.split(' ').value(1));
    m_requests << target;
    // "/a/guia_2.jsp?nome=Ana" gives the path "a/guia_2.jsp" and the name "guia_2.jsp"; the query
    // plays no part in finding the file.
    const QString path = QUrl(target).path().mid(1);
    const QString name = QFileInfo(path).fileName();
    // A page is shown, and so is a picture; any other file is offered for keeping.
    const QString suffix = QFileInfo(name).suffix();
    // The portal's pages, like the bank's, say their own character set.
    const QByteArray tipo = suffix == "html" ? "text/html; charset=utf-8"
                          : suffix == "jsp"  ? "text/html"
                          : suffix == "css"  ? "text/css"
                          : suffix == "svg"  ? "image/svg+xml"
                          : suffix == "png"  ? "image/png"
                                             : "application/octet-stream\r\nContent-Disposition: attachment";
    QByteArray status = "404 Not Found";
    QByteArray body = "<html><head><title>404</title></head><body>Not found</body></html>";
    for (const QString& candidate : {path, name}) {
        // The break below leaves only the loop over the folders, so this check keeps the bare name
        // from replacing a file already found by its path. For "/" both candidates are empty and
        // the 404 stands.
        if (status.startsWith("200") || candidate.isEmpty() || candidate.contains(".."))
            continue;
        for (const QString& folder : std::as_const(m_folders))
            if (QFile file(QDir(folder).filePath(candidate)); file.open(QIODevice::ReadOnly)) {
                status = "200 OK";
                body = file.readAll();
                break;
            }
    }
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + tipo
                  + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Qt sends the bytes still waiting before it closes, and the disconnected signal then deletes
    // the socket.
    socket->disconnectFromHost();
}

} // namespace quorvan::test
