#include "support/storageaccount.h"

namespace quorvan::test {

StorageAccount::StorageAccount()
{
    const QString locks = qEnvironmentVariable("QUORVAN_TEST_STORAGE_LOCKS");
    for (const QString& name : qEnvironmentVariable("QUORVAN_TEST_STORAGE_ACCOUNTS").split(' ', Qt::SkipEmptyParts)) {
        m_lock = std::make_unique<QLockFile>(locks + '/' + name);
        m_lock->setStaleLockTime(0);
        if (m_lock->tryLock()) {
            m_name = name;
            break;
        }
    }
    if (m_name.isEmpty())
        qFatal("No storage account is free. Run the tests through scripts/test.");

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

std::shared_ptr<const storage::BlobStore> StorageAccount::open(const storage::NetworkSettings& network) const
{
    return storage::openStore(endpoint(), m_name, key(), network);
}

} // namespace quorvan::test
