#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace quorvan::background {

/// A small file that workers write in the order its contents were asked for, so that nothing waits for the disk and the
/// newest content is the one that stays. A write that runs late never undoes one asked after it: each write takes the
/// newest content asked by then, and one that finds it written already leaves the file alone. Until it is on the disk,
/// that content is what the file reads as. It lives in a shared pointer, which its writes hold on to.
class OrderedFile : public std::enable_shared_from_this<OrderedFile> {
public:
    /// Replaces the whole file with the content, in the file's own form; false when that failed.
    using Write = std::function<bool(const QString& path, const QByteArray& content)>;
    /// The content that the file holds; empty without the file, or when it cannot be read.
    using Read = std::function<std::optional<QByteArray>(const QString& path)>;

    /// The file's bytes as they stand.
    static std::optional<QByteArray> readBytes(const QString& path);

    /// The one for the path in this program, made with the write and read the first time it is asked for.
    static std::shared_ptr<OrderedFile> of(const QString& path, Write write, Read read = readBytes);

    OrderedFile(QString path, Write write, Read read = readBytes);

    const QString& path() const { return m_path; }

    /// Asks for the file to hold the bytes, or to be gone without them, and has a worker write it.
    void write(std::optional<QByteArray> bytes);

    /// Only asks: the next flush() writes it.
    void ask(std::optional<QByteArray> bytes);

    /// Writes the newest content asked, unless a write has taken it already, and waits for the disk: on a worker. True
    /// when the newest content written, by this call or the one that took it, stood.
    bool flush();

    /// The newest content asked, while it is on its way to the disk; the file's, once it has been written or failed.
    std::optional<QByteArray> read() const;

private:
    const QString m_path;
    const Write m_write;
    const Read m_read;
    std::mutex m_writing;       ///< Held by the one that writes, so that writes never cross.
    mutable std::mutex m_state; ///< Held only for a moment, by the main thread too.
    std::optional<QByteArray> m_newest;
    quint64 m_asked = 0;
    quint64 m_taken = 0; ///< By a write.
    quint64 m_done = 0;  ///< On the disk, or failed.
    bool m_stood = false;
};

} // namespace quorvan::background
