/*
 * Turns an AzureRequest into an authenticated HTTP request and a refused answer into a typed
 * Error. Both public calls go through exchange(), which builds the address, adds the service
 * headers and either appends the grant or signs, and then through accepted(), which returns a good
 * response or throws. Callers can rely on the kind of Error it picks, for instance to tell a
 * missing blob from a denied one.
 */
#include "storage/azureclient.h"

#include "storage/names.h"

#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

namespace quorvan::storage {

namespace {

constexpr char serviceVersion[] = "2021-08-06";

QByteArray httpDate()
{
    return QLocale::c().toString(QDateTime::currentDateTimeUtc(), "ddd, dd MMM yyyy HH:mm:ss 'GMT'").toLatin1();
}

QString errorCode(const HttpResponse& response)
{
    static const QRegularExpression inBody("<Code>(\\w+)</Code>");
    return response.headers.value("x-ms-error-code", inBody.match(QString(response.body)).captured(1).toLatin1());
}

HttpResponse accepted(HttpResponse response, const AzureRequest& request)
{
    if (response.ok())
        return response;

    const QString code = errorCode(response);
    if (code == "ContainerNotFound")
        throw containerNotFound(request.target.container);
    // The answer to a HEAD has no body, and not every server puts the code in a header.
    if (code == "BlobNotFound" || (response.status == 404 && request.method == "HEAD"))
        throw blobNotFound(request.target);

    const QString detail = QString("HTTP %1 %2").arg(response.status).arg(code).trimmed();
    if (response.status == 401 || response.status == 403)
        throw Error(Error::Kind::Denied, QString("O armazenamento negou o acesso (%1).").arg(detail));
    if (response.status == 407)
        throw Error(Error::Kind::Network, QString("O proxy recusou o usuário ou a senha (%1).").arg(detail));
    throw Error(Error::Kind::Other, QString("O armazenamento recusou a operação (%1).").arg(detail));
}

} // namespace

QByteArray AzureAccount::addressOf(const BlobId& target) const
{
    QByteArray address = endpoint.toEncoded() + '/' + QUrl::toPercentEncoding(target.container);
    // The slash is left unencoded, so "a b/c.pdf" becomes "a%20b/c.pdf".
    if (!target.name.isEmpty())
        address += '/' + QUrl::toPercentEncoding(target.name, "/");
    return address;
}

// Keeps a reference to the account, which must outlive the client.
AzureClient::AzureClient(const AzureAccount& account)
    : m_account(account)
    , m_http(account.network)
{
}

HttpResponse AzureClient::send(const AzureRequest& request, const TransferControl& control)
{
    return accepted(exchange(request, control), request);
}

HttpResponse AzureClient::sendCreatingContainer(const AzureRequest& request, const TransferControl& control)
{
    if (const HttpResponse response = exchange(request, control); errorCode(response) != "ContainerNotFound")
        return accepted(response, request);

    AzureRequest creation{.method = "PUT", .target = {request.target.container}, .query = {{"restype", "container"}}};
    if (request.target.container == publicContainer)
        creation.headers.insert("x-ms-blob-public-access", "blob");
    // Another sender may have created the container in the meantime, which is as good. Only the
    // stop token is passed on, so that this request reports no progress.
    if (const HttpResponse response = exchange(creation, {.stop = control.stop});
        errorCode(response) != "ContainerAlreadyExists")
        accepted(response, creation);
    return send(request, control);
}

HttpResponse AzureClient::exchange(const AzureRequest& request, const TransferControl& control)
{
    QByteArray url = m_account.addressOf(request.target);
    // The first parameter takes the '?' and later ones the '&'; whichever is left over joins the
    // grant correctly, even when there are no parameters.
    char separator = '?';
    for (const auto& [name, value] : request.query.asKeyValueRange())
        url += std::exchange(separator, '&') + name + '=' + value.toPercentEncoding();

    if (!m_account.grant.isEmpty())
        url += separator + m_account.grant;

    HttpRequest http{request.method, QUrl::fromEncoded(url), request.headers, request.body, request.sink};
    // Date and version must be in place before authorization() runs, because it signs every header
    // present.
    http.headers.insert("x-ms-date", httpDate());
    http.headers.insert("x-ms-version", serviceVersion);
    if (m_account.grant.isEmpty())
        http.headers.insert("authorization", authorization(http, request));
    return m_http.send(http, control);
}

QByteArray AzureClient::authorization(const HttpRequest& http, const AzureRequest& request) const
{
    // Of the eleven standard headers that are signed we send only the third, Content-Length.
    QByteArray text = http.method + "\n\n\n";
    // A missing body is signed as an empty field, not as "0".
    text += http.body.isEmpty() ? QByteArray() : QByteArray::number(http.body.size());
    // One line feed ends the length and eight stand for the empty headers after it.
    text += QByteArray(9, '\n');
    for (const auto& [name, value] : http.headers.asKeyValueRange())
        text += name + ':' + value + '\n';
    text += '/' + m_account.name.toUtf8() + http.url.path(QUrl::FullyEncoded).toLatin1();
    // The signature takes the values as they are, although the address carries them
    // percent-encoded. QMap yields them in the name order that the signature requires.
    for (const auto& [name, value] : request.query.asKeyValueRange())
        text += '\n' + name + ':' + value;

    const QByteArray signature = QMessageAuthenticationCode::hash(text, m_account.key, QCryptographicHash::Sha256);
    return "SharedKey " + m_account.name.toUtf8() + ':' + signature.toBase64();
}

} // namespace quorvan::storage
