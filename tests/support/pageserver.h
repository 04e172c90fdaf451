#pragma once

#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace quorvan::test {

/// A loopback web server on the main thread that serves the files of some folders, the first folder that holds a
/// name winning: the demo's court pages and bank portal, and the pages of the browser tests. A path is looked for as
/// it stands, then by its bare name.
class PageServer {
public:
    PageServer();
    ~PageServer();

    QUrl url(const QString& name) const;

    /// What was asked, in order: each request's path and query, such as "/guia_2.jsp?nome=Ana".
    QStringList requests() const { return m_requests; }

private:
    void answer(class QTcpSocket* socket);

    QTcpServer m_server;
    QStringList m_folders;
    QStringList m_requests;
};

} // namespace quorvan::test
