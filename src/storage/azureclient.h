#pragma once

#include "storage/blobstore.h"
#include "storage/http.h"

namespace quorvan::storage {

struct AzureAccount {
    QUrl endpoint;
    QString name;
    QByteArray key;   ///< Decoded.
    QByteArray grant; ///< In place of the key: a shared access signature, as the query of an address.
    NetworkSettings network;

    /// Of a blob, of a container (no name) or of the account (neither).
    QByteArray addressOf(const BlobId& target) const;
};

struct AzureRequest {
    QByteArray method = "GET";
    BlobId target;
    QMap<QByteArray, QByteArray> query;
    QMap<QByteArray, QByteArray> headers; ///< Only the service's own: "x-ms-" and lower case.
    QByteArray body;
    std::function<void(QByteArrayView)> sink;
};

/// One conversation with the Blob service: signs each request with the Shared Key, or adds the account's shared access
/// signature to it, and throws its refusals as Error.
class AzureClient {
public:
    explicit AzureClient(const AzureAccount& account);

    HttpResponse send(const AzureRequest& request, const TransferControl& control = {});

    /// For a write: creates the container when it turns out to be missing.
    HttpResponse sendCreatingContainer(const AzureRequest& request, const TransferControl& control);

private:
    HttpResponse exchange(const AzureRequest& request, const TransferControl& control);
    QByteArray authorization(const HttpRequest& http, const AzureRequest& request) const;

    const AzureAccount& m_account;
    HttpClient m_http;
};

} // namespace quorvan::storage
