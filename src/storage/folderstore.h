/*
 * Serves the BlobStore interface from a folder tree, looking at the disk on each question about a
 * blob instead of keeping an index. Transfers and lookups share the private path helpers, which
 * check names and, where a blob must exist, throw the matching error.
 */
#pragma once

#include "storage/blobstore.h"

namespace quorvan::storage {

/// Blobs as plain files, with a subfolder for each container: for one machine or a shared drive.
class FolderStore : public BlobStore {
public:
    explicit FolderStore(const QString& root);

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
    QString pathOf(const BlobId& blob) const;
    QString existingFolder(const QString& container) const;
    QString existingFile(const BlobId& blob) const;

    // Absolute. pathOf() and blobAt() add the slash that follows it.
    QString m_root;
};

} // namespace quorvan::storage
