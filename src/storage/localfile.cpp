/*
 * Reads a local file in pieces and writes another under a temporary name until it is complete.
 * copyFile() joins the two, reporting and checking for a stop after each piece. The source
 * remembers its size and time of change from opening and compares them after each read, so a file
 * edited midway fails the copy instead of yielding a mixture.
 */
#include "storage/localfile.h"

#include "platform/files.h"

#include <QDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvan::storage {

namespace {

[[noreturn]] void failToRead(const QFile& file, const QString& reason)
{
    throw Error(Error::Kind::LocalFile, QString("Não foi possível ler o arquivo %1: %2").arg(file.fileName(), reason));
}

} // namespace

SourceFile::SourceFile(const QString& path)
    : m_file(path)
{
    if (!QFileInfo(path).isFile())
        failToRead(m_file, "ele não existe.");
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        failToRead(m_file, m_file.errorString());
    struct stat status {};
    // Asks the open handle, not the path, which may by now lead to another file.
    if (::fstat(m_file.handle(), &status) != 0)
        failToRead(m_file, qt_error_string());
    m_size = status.st_size;
    m_changed = status.st_mtim;
}

void SourceFile::read(QByteArray& buffer, qint64 most)
{
    // Never reads past the recorded size; growth is caught by checkUnchanged().
    buffer.resize(std::min(most, m_size - position()));
    const qint64 count = m_file.read(buffer.data(), buffer.size());
    if (count < 0)
        failToRead(m_file, m_file.errorString());
    if (count != buffer.size())
        failToRead(m_file, "ele foi alterado durante a transferência.");
    checkUnchanged();
}

void SourceFile::readAt(QByteArray& buffer, qint64 offset, qint64 most) const
{
    // With a size of 10 and at most 4, offset 8 gives 2 bytes and offset 12 gives none.
    buffer.resize(std::clamp<qint64>(m_size - offset, 0, most));
    for (qint64 count = 0; count < buffer.size();) {
        const ssize_t read = ::pread(m_file.handle(), buffer.data() + count, buffer.size() - count, offset + count);
        if (read < 0 && errno != EINTR)
            failToRead(m_file, qt_error_string());
        if (read == 0)
            failToRead(m_file, "ele foi alterado durante a transferência.");
        // An interrupted call returns -1, adds nothing and is tried again.
        count += std::max<ssize_t>(read, 0);
    }
    checkUnchanged();
}

void SourceFile::checkUnchanged() const
{
    struct stat status {};
    if (::fstat(m_file.handle(), &status) != 0 || status.st_size != m_size || status.st_mtim.tv_sec != m_changed.tv_sec
        || status.st_mtim.tv_nsec != m_changed.tv_nsec)
        failToRead(m_file, "ele foi alterado durante a transferência.");
}

TargetFile::TargetFile(const QString& path, const QString& asideFolder, Durability durability)
    : m_path(path)
    , m_durability(durability)
{
    const QDir folder(asideFolder.isEmpty() ? QFileInfo(path).absolutePath() : asideFolder);
    // A failure here shows when the file is opened below.
    folder.mkpath(".");
    m_aside.setFileTemplate(folder.filePath(".XXXXXX.part"));
    if (!m_aside.open())
        fail(m_aside.errorString());
}

void TargetFile::write(QByteArrayView bytes)
{
    constexpr qint64 stretch = 4 << 20;
    if (m_aside.write(bytes.data(), bytes.size()) != bytes.size())
        fail(m_aside.errorString());
    // True when this write reaches or crosses a multiple of 4 MiB. In pieces of 1 MiB, 3 MiB
    // leaves a remainder of 1 MiB and does nothing; 4 MiB leaves 0 and starts writing out.
    if (m_durability == Durability::PowerCut && size() % stretch < bytes.size())
        platform::startWritingOut(m_aside);
}

void TargetFile::commit()
{
    QFileInfo(m_path).absoluteDir().mkpath(".");
    if (!platform::commitFile(m_aside, m_path, m_durability))
        fail(qt_error_string());
    // Until here a failure leaves automatic removal on, so the partial file goes away with this
    // object.
    m_aside.setAutoRemove(false);
}

void TargetFile::fail(const QString& reason) const
{
    throw Error(Error::Kind::LocalFile, QString("Não foi possível gravar o arquivo %1: %2").arg(m_path, reason));
}

void copyFile(SourceFile source, TargetFile target, const TransferControl& control)
{
    constexpr qint64 pieceSize = 1 << 20;
    QByteArray piece;
    // An empty file passes through once, so it too is reported, can be stopped and is committed.
    do {
        source.read(piece, pieceSize);
        target.write(piece);
        control.report(source.position(), source.size());
        control.throwIfStopped();
    } while (!source.atEnd());
    target.commit();
}

} // namespace quorvan::storage
