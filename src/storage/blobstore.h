#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <stop_token>

namespace quorvan::storage {

class Error : public std::runtime_error {
public:
    enum class Kind { Cancelled, ContainerNotFound, BlobNotFound, Denied, Network, LocalFile, Other };

    Error(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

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

/// How a caller follows and interrupts a transfer. Progress is reported on the calling thread.
struct TransferControl {
    std::function<void(qint64 done, qint64 total)> progress;
    std::stop_token stop;
};

/// Containers of named blobs. Every call blocks, may be made from any thread, and throws Error on failure.
/// Files are streamed, and a blob or local file appears only once it is whole.
class BlobStore {
public:
    virtual ~BlobStore() = default;

    /// Replaces a blob of the same name, and creates the container when it is missing.
    virtual void upload(const QString& localFile, const BlobId& blob, const TransferControl& control = {}) const = 0;
    virtual void download(const BlobId& blob, const QString& localFile, const TransferControl& control = {}) const = 0;

    /// Returns once the copy is complete.
    virtual void copy(const BlobId& from, const BlobId& to, const TransferControl& control = {}) const = 0;
    virtual void remove(const BlobId& blob) const = 0;

    /// Empty when there is no such blob.
    virtual std::optional<BlobInfo> info(const BlobId& blob) const = 0;
    virtual QList<BlobInfo> list(const QString& container, const QString& prefix = {}) const = 0;
    virtual QStringList containers() const = 0;

    /// The address that is stored in the database and handed out as a link.
    virtual QString address(const BlobId& blob) const = 0;
};

/// The container and name at the end of a stored address.
std::optional<BlobId> blobAt(const QString& address);

} // namespace quorvan::storage
