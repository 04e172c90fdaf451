#include "storage/blobstore.h"

#include "storage/azurestore.h"
#include "storage/folderstore.h"

#include <QRegularExpression>
#include <QUrl>

namespace quorvan::storage {

std::shared_ptr<const BlobStore> openStore(const QString& endpoint, const QString& account, const QString& key,
                                           const NetworkSettings& network)
{
    // The account comes from the database and becomes part of a host name or a path.
    static const QRegularExpression plainName(R"(\A[A-Za-z0-9_-]+\z)");
    if (endpoint.contains("{account}") && !account.contains(plainName))
        throw Error(Error::Kind::Other, QString("'%1' não é um nome válido de conta de armazenamento.").arg(account));

    const QString place = QString(endpoint).replace("{account}", account);
    if (constexpr QLatin1String folder("file://"); place.startsWith(folder))
        return std::make_shared<FolderStore>(place.mid(folder.size()));

    const QUrl url(place.endsWith('/') ? place.chopped(1) : place);
    if (url.scheme() != "https" && url.scheme() != "http")
        throw Error(Error::Kind::Other, QString("'%1' não é um endereço válido de armazenamento.").arg(place));
    return std::make_shared<AzureStore>(AzureAccount{url, account, QByteArray::fromBase64(key.toLatin1()), network});
}

std::optional<BlobId> blobAtPath(const QString& path)
{
    const qsizetype slash = path.indexOf('/');
    const BlobId blob{path.left(slash), slash < 0 ? QString() : path.mid(slash + 1)};
    return blob.container.isEmpty() || blob.name.isEmpty() ? std::nullopt : std::optional(blob);
}

std::optional<BlobId> blobAt(const QString& address)
{
    const QUrl url(address.trimmed());
    if (url.scheme() != "https" && url.scheme() != "http")
        return std::nullopt;
    static const QRegularExpression ipAddress(R"(\A(\d+\.\d+\.\d+\.\d+|.*:.*)\z)");
    const bool accountInPath = url.host().contains(ipAddress) || url.host() == "localhost";
    QString path = url.path(QUrl::FullyDecoded).mid(1);
    if (accountInPath)
        path = path.section('/', 1);
    return blobAtPath(path);
}

} // namespace quorvan::storage
