/*
 * Reserves one of the test storage accounts named in the environment, empties it, and makes
 * clients and shared access signatures for it. A lock file held for the object's lifetime keeps
 * other test processes off the account. The signatures are computed here from the account key,
 * independently of the storage code.
 */
#include "support/storageaccount.h"

#include <QMessageAuthenticationCode>
#include <QUrlQuery>

namespace quorvan::test {

StorageAccount::StorageAccount()
{
    const QString locks = qEnvironmentVariable("QUORVAN_TEST_STORAGE_LOCKS");
    for (const QString& name : qEnvironmentVariable("QUORVAN_TEST_STORAGE_ACCOUNTS").split(' ', Qt::SkipEmptyParts)) {
        m_lock = std::make_unique<QLockFile>(locks + '/' + name);
        // With 0 a lock never grows stale by age, so a long test keeps its account. tryLock() does
        // not wait, and a taken account just leads to the next name.
        m_lock->setStaleLockTime(0);
        if (m_lock->tryLock()) {
            m_name = name;
            break;
        }
    }
    if (m_name.isEmpty())
        qFatal("No storage account is free. Run the tests through scripts/test.");

    // Needs m_name, so the clearing can only follow the reservation.
    const storage::AzureAccount account = azure();
    storage::AzureClient client(account);
    for (const QString& container : open()->containers())
        client.send({.method = "DELETE", .target = {container}, .query = {{"restype", "container"}}});
}

QString StorageAccount::endpoint()
{
    return qEnvironmentVariable("QUORVAN_TEST_STORAGE_ENDPOINT");
}

QString StorageAccount::key()
{
    return qEnvironmentVariable("QUORVAN_TEST_STORAGE_KEY");
}

storage::AzureAccount StorageAccount::azure() const
{
    return {endpoint().replace("{account}", m_name), m_name, QByteArray::fromBase64(key().toLatin1())};
}

QString StorageAccount::grant(const QString& permissions, QByteArray signingKey) const
{
    if (signingKey.isEmpty())
        signingKey = QByteArray::fromBase64(key().toLatin1());
    // The number and order of the signed fields belong to this version, so they must change
    // together.
    const QString version = "2021-08-06";
    const QString expiry = QDateTime::currentDateTimeUtc().addDays(1).toString("yyyy-MM-dd'T'HH:mm:ss'Z'");
    // The server rebuilds this text from the query, so each value must match its parameter below.
    // Unused fields remain as empty lines, and the last empty one gives the closing line break
    // that an account signature needs.
    const QStringList signedFields{m_name, permissions, "b", "co", {}, expiry, {}, {}, version, {}, {}};
    const QByteArray signature =
        QMessageAuthenticationCode::hash(signedFields.join('\n').toUtf8(), signingKey, QCryptographicHash::Sha256);
    QUrlQuery query;
    for (const auto& [name, value] : std::initializer_list<std::pair<QString, QString>>{
             {"sv", version}, {"ss", "b"}, {"srt", "co"}, {"sp", permissions}, {"se", expiry}})
        query.addQueryItem(name, value);
    // Base64 may contain "+", "/" and "=", and a bare "+" could be read as a blank, so the
    // signature is encoded separately.
    return query.toString(QUrl::FullyEncoded) + "&sig=" + QUrl::toPercentEncoding(signature.toBase64());
}

// Unlike in grant(), the account and container are signed as one resource path, and no line break
// follows the last field's place: 16 fields give 15 breaks.
QString StorageAccount::containerGrant(const QString& container, const QString& permissions,
                                       QByteArray signingKey) const
{
    if (signingKey.isEmpty())
        signingKey = QByteArray::fromBase64(key().toLatin1());
    const QString version = "2021-08-06";
    const QString expiry = QDateTime::currentDateTimeUtc().addDays(1).toString("yyyy-MM-dd'T'HH:mm:ss'Z'");
    // Permissions, start, expiry, resource, identifier, address, protocol, version, kind of resource, snapshot,
    // encryption scope and the five response headers.
    const QStringList signedFields{
        permissions, {}, expiry, "/blob/" + m_name + '/' + container, {}, {}, {}, version, "c", {}, {}, {}, {},
        {},          {}, {}};
    const QByteArray signature =
        QMessageAuthenticationCode::hash(signedFields.join('\n').toUtf8(), signingKey, QCryptographicHash::Sha256);
    QUrlQuery query;
    for (const auto& [name, value] : std::initializer_list<std::pair<QString, QString>>{
             {"sv", version}, {"sr", "c"}, {"sp", permissions}, {"se", expiry}})
        query.addQueryItem(name, value);
    return query.toString(QUrl::FullyEncoded) + "&sig=" + QUrl::toPercentEncoding(signature.toBase64());
}

// Passes the endpoint with "{account}" still in it and the key as Base64 text, whereas azure()
// fills in and decodes them itself.
std::shared_ptr<const storage::BlobStore> StorageAccount::open(const storage::NetworkSettings& network) const
{
    return storage::openStore(endpoint(), m_name, key(), network);
}

} // namespace quorvan::test
