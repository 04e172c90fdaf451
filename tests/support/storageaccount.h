#pragma once

#include "storage/azureclient.h"

#include <QLockFile>

namespace quorvan::test {

/// An empty account of the tests' Azurite, which no other test uses while this object lives.
class StorageAccount {
public:
    StorageAccount();

    /// With "{account}" in it, as in the installation settings.
    static QString endpoint();
    static QString key();
    QString name() const { return m_name; }

    storage::AzureAccount azure() const;

    /// A shared access signature of the account's blobs, as docs/updates.md makes one, with those permissions. It is
    /// signed with the account's key unless another is given.
    QString grant(const QString& permissions, QByteArray signingKey = {}) const;
    /// The same for one container of the account ("sr=c"), which is all that the server lets it reach.
    QString containerGrant(const QString& container, const QString& permissions, QByteArray signingKey = {}) const;
    std::shared_ptr<const storage::BlobStore> open(const storage::NetworkSettings& network = {}) const;

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace quorvan::test
