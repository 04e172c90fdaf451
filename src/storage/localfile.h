#pragma once

#include "storage/transfer.h"

#include <QFile>
#include <QTemporaryFile>

/// The local ends of a transfer. Every failure is thrown as Error::Kind::LocalFile.
namespace quorvan::storage {

/// A file that is read once, piece by piece.
class SourceFile {
public:
    explicit SourceFile(const QString& path);

    /// As it was when the file was opened.
    qint64 size() const { return m_size; }
    qint64 position() const { return m_file.pos(); }
    bool atEnd() const { return position() >= m_size; }

    /// Fills the buffer with the next bytes, fewer than asked only at the end.
    void read(QByteArray& buffer, qint64 most);

    /// The same from any position, leaving the position alone. Several threads may call it at once.
    void readAt(QByteArray& buffer, qint64 offset, qint64 most) const;

    /// Fails when the file's size or time of change is no longer what it was when it was opened.
    void checkUnchanged() const;

private:
    QFile m_file;
    qint64 m_size = 0;
    timespec m_changed{};
};

/// A file that is written aside and takes its place only on commit(). Missing folders are created.
class TargetFile {
public:
    /// It grows in the given folder, which must be of the same file system, or else beside its place.
    explicit TargetFile(const QString& path, const QString& asideFolder = {},
                        Durability durability = Durability::PowerCut);

    qint64 size() const { return m_aside.pos(); }
    void write(QByteArrayView bytes);
    void commit();

private:
    [[noreturn]] void fail(const QString& reason) const;

    QString m_path;
    QTemporaryFile m_aside;
    Durability m_durability;
};

void copyFile(SourceFile source, TargetFile target, const TransferControl& control);

} // namespace quorvan::storage
