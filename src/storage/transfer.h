#pragma once

#include "platform/files.h"

#include <QString>

#include <functional>
#include <stdexcept>
#include <stop_token>

/// What all transfers share, to a blob store or not: how they fail, report progress and are stopped.
namespace quorvan::storage {

using platform::Durability;

/// Its message is for the user.
class Error : public std::runtime_error {
public:
    enum class Kind { Cancelled, ContainerNotFound, BlobNotFound, Denied, Network, LocalFile, Other };

    Error(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
};

/// How a caller follows and interrupts a transfer. Progress is reported on the calling thread.
struct TransferControl {
    std::function<void(qint64 done, qint64 total)> progress;
    std::stop_token stop;

    void report(qint64 done, qint64 total) const
    {
        if (progress)
            progress(done, total);
    }

    void throwIfStopped() const
    {
        if (stop.stop_requested())
            throw Error(Error::Kind::Cancelled, "A transferência foi cancelada.");
    }
};

} // namespace quorvan::storage
