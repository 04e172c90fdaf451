#pragma once

#include "storage/curl.h"

#include <QByteArray>
#include <QMap>
#include <QUrl>

namespace quorvan::storage {

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

    /// Takes a successful answer's body piece by piece, in place of HttpResponse::body. It may throw.
    std::function<void(QByteArrayView)> sink;

    qint64 maxBodySize = 64 << 20; ///< Of a body that is kept in memory.
    bool followRedirects = false;
    Timeouts timeouts;
};

struct HttpResponse {
    int status = 0;
    QMap<QByteArray, QByteArray> headers; ///< By lower-case name.
    QByteArray body;

    bool ok() const { return status / 100 == 2; }
};

/// Blocking HTTP and HTTPS requests from one thread, over connections that it keeps open between them.
class HttpClient {
public:
    explicit HttpClient(const NetworkSettings& network);

    /// Returns whatever status the server gave. Throws Error when no whole answer arrives.
    /// Progress follows the request's body when it has one, otherwise the answer's, whose total may be 0 for unknown.
    HttpResponse send(const HttpRequest& request, const TransferControl& control = {});

private:
    Curl m_curl;
};

} // namespace quorvan::storage
