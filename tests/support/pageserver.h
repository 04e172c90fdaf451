#pragma once

#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace quorvan::test {

/// A loopback web server on the main thread that serves the files of some folders, the first folder that holds a
/// name winning: the demo's court pages and the pages of the browser tests.
class PageServer {
public:
    PageServer();
    ~PageServer();

    QUrl url(const QString& name) const;

private:
    void answer(class QTcpSocket* socket);

    QTcpServer m_server;
    QStringList m_folders;
};

} // namespace quorvan::test
