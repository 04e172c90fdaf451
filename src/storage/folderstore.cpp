/*
 * Keeps blobs as files at root/container/name and turns the store's operations into file system
 * calls. Names are checked in pathOf() or existingFolder() before a path is built from them, and
 * transfers run through copyFile(), which writes aside and commits at the end. The methods share
 * only m_root.
 */
#include "storage/folderstore.h"

#include "storage/localfile.h"
#include "storage/names.h"

#include <QDirIterator>
#include <QUrl>

namespace quorvan::storage {

namespace {

BlobInfo describe(const QString& name, const QFileInfo& file)
{
    return {name, file.size(), file.lastModified().toUTC()};
}

} // namespace

// Made absolute once, so a later change of working directory does not move the store. Nothing is
// created on disk here.
FolderStore::FolderStore(const QString& root)
    : m_root(QDir(root).absolutePath())
{
}

// The container need not exist: the commit creates missing folders.
void FolderStore::upload(const QString& localFile, const BlobId& blob, const TransferControl& control) const
{
    // It grows outside every container, where no list shows it.
    copyFile(SourceFile(localFile), TargetFile(pathOf(blob), m_root), control);
}

void FolderStore::download(const BlobId& blob, const QString& localFile, const TransferControl& control,
                           Durability durability) const
{
    // Looked up first, so a missing blob throws BlobNotFound before any target file is opened.
    const QString stored = existingFile(blob);
    copyFile(SourceFile(stored), TargetFile(localFile, {}, durability), control);
}

void FolderStore::copy(const BlobId& from, const BlobId& to, const TransferControl& control) const
{
    // A missing container is reported as a missing blob here, since info() looks only for the
    // file.
    if (!info(from))
        throw blobNotFound(from);
    upload(pathOf(from), to, control);
}

void FolderStore::remove(const BlobId& blob) const
{
    if (QFile file(existingFile(blob)); !file.remove()) {
        throw Error(Error::Kind::Denied,
                    QString("Não foi possível remover o arquivo %1: %2").arg(blob.name, file.errorString()));
    }
}

// A folder of that name gives nothing, while an invalid name throws.
std::optional<BlobInfo> FolderStore::info(const BlobId& blob) const
{
    const QFileInfo file(pathOf(blob));
    return file.isFile() ? std::optional(describe(blob.name, file)) : std::nullopt;
}

QList<BlobInfo> FolderStore::list(const QString& container, const QString& prefix) const
{
    const QDir folder(existingFolder(container));
    if (!folder.isReadable())
        throw Error(Error::Kind::Denied, "Não foi possível ler a pasta " + folder.path());

    QList<BlobInfo> blobs;
    // Hidden files are included, as a name such as .notes is valid.
    for (QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();) {
        // The prefix is plain text, not a folder: a/b takes in both a/b/c.txt and a/bc.txt.
        if (const QString name = folder.relativeFilePath(files.next()); name.startsWith(prefix))
            blobs << describe(name, files.fileInfo());
    }
    std::ranges::sort(blobs, std::less(), &BlobInfo::name);
    return blobs;
}

QStringList FolderStore::containers() const
{
    const QDir root(m_root);
    // A root that does not exist yet is created, and gives an empty list.
    if (!root.mkpath(".") || !root.isReadable())
        throw Error(Error::Kind::Denied, "Não foi possível ler a pasta " + m_root);
    return root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString FolderStore::address(const BlobId& blob) const
{
    return QUrl::fromLocalFile(pathOf(blob)).toString(QUrl::FullyEncoded);
}

std::optional<BlobId> FolderStore::blobAt(const QString& address) const
{
    const QUrl url(address.trimmed());
    if (const QString file = url.toLocalFile(); url.isLocalFile() && file.startsWith(m_root + '/'))
        return blobAtPath(file.mid(m_root.size() + 1));
    // Unqualified, the name would call this method again.
    return storage::blobAt(address);
}

QString FolderStore::pathOf(const BlobId& blob) const
{
    checkBlob(blob);
    return m_root + '/' + blob.container + '/' + blob.name;
}

QString FolderStore::existingFolder(const QString& container) const
{
    checkContainer(container);
    const QString path = m_root + '/' + container;
    if (!QFileInfo(path).isDir())
        throw containerNotFound(container);
    return path;
}

QString FolderStore::existingFile(const BlobId& blob) const
{
    // Checked first, so that a missing container is not reported as a missing blob.
    existingFolder(blob.container);
    if (!info(blob))
        throw blobNotFound(blob);
    return pathOf(blob);
}

} // namespace quorvan::storage
