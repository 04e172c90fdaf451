#include "storage/localfile.h"

#include "platform/files.h"

#include <QDir>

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
    m_size = m_file.size();
}

void SourceFile::read(QByteArray& buffer, qint64 most)
{
    buffer.resize(std::min(most, m_size - position()));
    const qint64 count = m_file.read(buffer.data(), buffer.size());
    if (count < 0)
        failToRead(m_file, m_file.errorString());
    if (count != buffer.size() || m_file.size() != m_size)
        failToRead(m_file, "ele foi alterado durante a transferência.");
}

TargetFile::TargetFile(const QString& path, const QString& asideFolder)
    : m_path(path)
{
    const QDir folder(asideFolder.isEmpty() ? QFileInfo(path).absolutePath() : asideFolder);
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
    if (size() % stretch < bytes.size())
        platform::startWritingOut(m_aside);
}

void TargetFile::commit()
{
    QFileInfo(m_path).absoluteDir().mkpath(".");
    if (!platform::commitFile(m_aside, m_path))
        fail(qt_error_string());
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
    do {
        source.read(piece, pieceSize);
        target.write(piece);
        control.report(source.position(), source.size());
        control.throwIfStopped();
    } while (!source.atEnd());
    target.commit();
}

} // namespace quorvan::storage
