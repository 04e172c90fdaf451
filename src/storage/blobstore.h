#pragma once

#include "storage/network.h"
#include "storage/transfer.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace quorvan::storage {

/// The one container whose blobs anyone may read by their address.
inline constexpr char publicContainer[] = "publicfile";

struct BlobId {
    QString container;
    QString name;

    bool operator==(const BlobId&) const = default;
};

struct BlobInfo {
    QString name;
    qint64 size = 0;
    QDateTime modified;
};

/// Containers of named blobs. Every call blocks, may be made from any thread, and throws Error on failure.
/// Files are streamed, and a blob or local file appears only once it is whole. An upload that is stopped just as its
/// last byte leaves may have arrived all the same.
class BlobStore {
public:
    virtual ~BlobStore() = default;

    /// Replaces a blob of the same name, and creates the container when it is missing.
    virtual void upload(const QString& localFile, const BlobId& blob, const TransferControl& control = {}) const = 0;
    virtual void download(const BlobId& blob, const QString& localFile, const TransferControl& control = {},
                          Durability durability = Durability::PowerCut) const = 0;

    /// Returns once the copy is complete, and creates the target's container when it is missing.
    virtual void copy(const BlobId& from, const BlobId& to, const TransferControl& control = {}) const = 0;

    /// A blob that is not there is an error: BlobNotFound or ContainerNotFound.
    virtual void remove(const BlobId& blob) const = 0;

    /// Empty when there is no such blob.
    virtual std::optional<BlobInfo> info(const BlobId& blob) const = 0;

    /// In the order of the names. A container that nothing was stored in yet is ContainerNotFound.
    virtual QList<BlobInfo> list(const QString& container, const QString& prefix = {}) const = 0;
    virtual QStringList containers() const = 0;

    /// The address that is stored in the database and handed out as a link.
    virtual QString address(const BlobId& blob) const = 0;

    /// The blob at an address of this store, as address() gives it; any other address as storage::blobAt() reads it.
    virtual std::optional<BlobId> blobAt(const QString& address) const = 0;
};

/// The store at an endpoint: Azure Blob Storage for an HTTP(S) address, a local folder for a "file://" one.
/// "{account}" in the endpoint stands for the account. Nothing is contacted yet.
std::shared_ptr<const BlobStore> openStore(const QString& endpoint, const QString& account, const QString& key,
                                           const NetworkSettings& network = {});

/// The same, reached with a shared access signature (its query, such as "sv=...&sr=c&sp=rl&sig=...") in place of the
/// account's key: the signature decides what may be done. One that may do more than read and list ("sp=rl") is
/// refused, and so is one of the whole account: it must be signed for one container or one blob ("sr=c", "sr=b"),
/// which is then all that the server lets it reach. A folder needs none.
std::shared_ptr<const BlobStore> openStoreWithGrant(const QString& endpoint, const QString& account,
                                                    const QString& grant, const NetworkSettings& network = {});

/// The container and name of a blob service's address, by the form of its host. At an account's own host the path
/// is the container and the name, which may hold "/" (https://silva.blob.core.windows.net/docdigitais/2024/a.pdf). At
/// an IP address or "localhost", where the emulator serves, the account comes first
/// (http://127.0.0.1:10000/silva/docdigitais/2024/a.pdf). Empty for any other address, such as a folder's.
std::optional<BlobId> blobAt(const QString& address);

/// The same, for the path that follows the service's address: "docdigitais/2024/a.pdf".
std::optional<BlobId> blobAtPath(const QString& path);

} // namespace quorvan::storage
