#include "storage/blobstore.h"

#include "storage/azurestore.h"
#include "storage/folderstore.h"

#include <QRegularExpression>
#include <QUrl>

namespace quorvan::storage {

namespace {

constexpr QLatin1String folderScheme("file://");

/// Takes everything but the endpoint from `account`.
std::shared_ptr<const BlobStore> openAt(const QString& endpoint, AzureAccount account)
{
    // The account comes from the database and becomes part of a host name or a path.
    static const QRegularExpression plainName(R"(\A[A-Za-z0-9_-]+\z)");
    if (endpoint.contains("{account}") && !account.name.contains(plainName))
        throw Error(Error::Kind::Other,
                    QString("'%1' não é um nome válido de conta de armazenamento.").arg(account.name));

    const QString place = QString(endpoint).replace("{account}", account.name);
    if (place.startsWith(folderScheme))
        return std::make_shared<FolderStore>(place.mid(folderScheme.size()));

    const QUrl url(place.endsWith('/') ? place.chopped(1) : place);
    if (url.scheme() != "https" && url.scheme() != "http")
        throw Error(Error::Kind::Other, QString("'%1' não é um endereço válido de armazenamento.").arg(place));
    account.endpoint = url;
    return std::make_shared<AzureStore>(std::move(account));
}

} // namespace

std::shared_ptr<const BlobStore> openStore(const QString& endpoint, const QString& account, const QString& key,
                                           const NetworkSettings& network)
{
    return openAt(endpoint, {.name = account, .key = QByteArray::fromBase64(key.toLatin1()), .network = network});
}

std::shared_ptr<const BlobStore> openStoreWithGrant(const QString& endpoint, const QString& account,
                                                    const QString& grant, const NetworkSettings& network)
{
    // It becomes the query of every address, so it must be one already, and signed. A folder is opened without one.
    if (endpoint.startsWith(folderScheme))
        return openAt(endpoint, {.name = account});
    static const QRegularExpression query(R"(\A[A-Za-z0-9%=&._~:+/-]+\z)");
    static const QRegularExpression signature("(^|&)sig=[^&]");
    const QString trimmed = grant.trimmed();
    const QString parameters = trimmed.startsWith('?') ? trimmed.mid(1) : trimmed;
    if (!parameters.contains(query) || !parameters.contains(signature))
        throw Error(Error::Kind::Other, "A permissão de acesso ao armazenamento não é uma assinatura de acesso.");
    // Whoever reads it may do all that it allows, so it must allow reading and listing alone.
    static const QRegularExpression permissions("(?:^|&)sp=([^&]*)");
    bool readOnly = false;
    for (auto match = permissions.globalMatch(parameters); match.hasNext();) {
        const QString granted = match.next().captured(1);
        readOnly = !granted.isEmpty() && granted.count('r') + granted.count('l') == granted.size();
        if (!readOnly)
            break;
    }
    if (!readOnly)
        throw Error(Error::Kind::Other,
                    "A permissão de acesso ao armazenamento permite mais do que ler e listar os arquivos.");
    // And it must reach no more than the one container or blob that it was signed for, which the server holds it to:
    // a signature of the account ("ss", "srt") would read every container of it.
    static const QRegularExpression ofTheAccount("(?:^|&)(?:ss|srt)=");
    static const QRegularExpression resource("(?:^|&)sr=([^&]*)");
    bool scoped = false;
    for (auto match = resource.globalMatch(parameters); match.hasNext();) {
        const QString signedResource = match.next().captured(1);
        scoped = signedResource == "c" || signedResource == "b";
        if (!scoped)
            break;
    }
    if (!scoped || parameters.contains(ofTheAccount))
        throw Error(Error::Kind::Other, "A permissão de acesso ao armazenamento vale para toda a conta, e não só para "
                                        "um contêiner ou um arquivo.");
    return openAt(endpoint, {.name = account, .grant = parameters.toLatin1(), .network = network});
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
