/*
 * Declares the BlobStore behind HTTP(S) endpoints: openAt() builds it from an account whose
 * endpoint is already filled in and hands it out as a pointer to a const BlobStore. Its own state
 * is that account and a page size, and the operations are const, so callers cannot change either
 * through them.
 */
#pragma once

#include "storage/azureclient.h"

namespace quorvan::storage {

/// Azure Blob Storage over its REST interface. An upload holds at most three blocks in memory, however large the file.
class AzureStore : public BlobStore {
public:
    explicit AzureStore(AzureAccount account, int pageSize = 5000);

    void upload(const QString& localFile, const BlobId& blob, const TransferControl& control = {}) const override;
    void download(const BlobId& blob, const QString& localFile, const TransferControl& control = {},
                  Durability durability = Durability::PowerCut) const override;
    void copy(const BlobId& from, const BlobId& to, const TransferControl& control = {}) const override;
    void remove(const BlobId& blob) const override;
    std::optional<BlobInfo> info(const BlobId& blob) const override;
    QList<BlobInfo> list(const QString& container, const QString& prefix = {}) const override;
    QStringList containers() const override;
    QString address(const BlobId& blob) const override;
    std::optional<BlobId> blobAt(const QString& address) const override;

private:
    QList<BlobInfo> listAllPages(AzureRequest request) const;

    AzureAccount m_account;
    // openAt() leaves it at 5000, the most entries that Azure returns on one page.
    int m_pageSize;
};

} // namespace quorvan::storage
