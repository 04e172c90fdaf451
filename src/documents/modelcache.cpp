#include "documents/modelcache.h"

#include "platform/files.h"
#include "shared/background.h"
#include "shared/session.h"
#include "shared/temptree.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryFile>

namespace quorvan::documents {

ModelCache::ModelCache()
    : ModelCache(QDir(userTempFolder(Session::current().usuario().login)).filePath("Modelos"))
{
}

ModelCache::ModelCache(QString folder, qint64 limit)
    : m_folder(std::move(folder))
    , m_limit(limit)
{
}

QString ModelCache::key(const QString& address, const QString& version)
{
    if (address.isEmpty() || version.isEmpty())
        return {};
    const QByteArray both = address.toUtf8() + '\n' + version.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(both, QCryptographicHash::Sha256).toHex());
}

bool ModelCache::take(const QString& key, const QString& arquivo) const
{
    if (key.isEmpty())
        return false;
    QFile kept(QDir(m_folder).filePath(key));
    if (!kept.open(QIODevice::ReadOnly))
        return false;
    // The time of its last use, by which trim() keeps the copies that serve.
    std::ignore = kept.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    // Written directly: QFile::copy() goes through a temporary file of its own, which a working copy does not need.
    const QByteArray bytes = kept.readAll();
    QFile copia(arquivo);
    if (bytes.size() != kept.size() || !copia.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (copia.write(bytes) != bytes.size() || !copia.flush()) {
        copia.remove();
        return false;
    }
    return true;
}

void ModelCache::keep(const QString& key, const QString& arquivo) const
{
    if (key.isEmpty())
        return;
    // The job may overwrite its file with the filled document at once, so the copy is taken first.
    QFile downloaded(arquivo);
    if (!downloaded.open(QIODevice::ReadOnly) || downloaded.size() > m_limit / 4)
        return;
    auto bytes = std::make_shared<QByteArray>(downloaded.readAll());
    if (bytes->size() != downloaded.size())
        return;
    background::run([cache = *this, key, bytes] {
        QDir().mkpath(cache.m_folder);
        QTemporaryFile part(QDir(cache.m_folder).filePath(".XXXXXX.part"));
        if (!part.open() || part.write(*bytes) != bytes->size()
            || !platform::commitFile(part, QDir(cache.m_folder).filePath(key), platform::Durability::PowerCut))
            return;
        part.setAutoRemove(false);
        cache.trim();
    });
}

void ModelCache::trim() const
{
    qint64 total = 0;
    // Newest first: what lies beyond the limit was used the longest ago.
    for (const QFileInfo& file :
         QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time)) {
        total += file.size();
        if (total > m_limit)
            QFile::remove(file.filePath());
    }
}

} // namespace quorvan::documents
