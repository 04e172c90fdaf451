#include "shared/temptree.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>

namespace quorvan {

namespace {

using enum TempFolder;

/// In the order of TempFolder.
constexpr const char* folderNames[] = {"DOWNLOAD", "DROP",  "REPOSITORIO",   "ARQCONVERT", "RELATORIO",
                                       "PETICAO",  "ENVIO", "FEDTJ",         "LOGMESSAGE", "LOGs",
                                       "CacheURL", "User",  "ImagensScanner"};
static_assert(std::size(folderNames) == size_t(ImagensScanner) + 1);

/// The copies that this run wrote whole. A file's time of change cannot tell them: the clock may have been set back.
struct WrittenCopies {
    QMutex mutex;
    QSet<QString> paths;
};

WrittenCopies& writtenCopies()
{
    static WrittenCopies copies;
    return copies;
}

constexpr TempFolder workingFolders[] = {Download, Drop, Repositorio, ArqConvert, Relatorio, Peticao, Envio, Fedtj};
constexpr QLatin1String freshPrefix("quorvan-");
constexpr QDir::Filters allEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

/// File systems take 255 bytes; the rest is room for the endings of files in the making.
constexpr qsizetype maxNameBytes = 230;
constexpr qsizetype maxExtensionLength = 16;

QString created(const QString& path)
{
    QDir().mkpath(path);
    return path;
}

bool isFolder(const QFileInfo& entry)
{
    return entry.isDir() && !entry.isSymLink();
}

void sweep(const QFileInfo& entry)
{
    if (isFolder(entry)) {
        for (const QFileInfo& inner : QDir(entry.filePath()).entryInfoList(allEntries))
            sweep(inner);
        QDir().rmdir(entry.filePath());
    } else if (entry.isSymLink() || !platform::FileIsOpen(entry.filePath())) {
        QFile::remove(entry.filePath());
    }
}

QString shortened(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    const QString extension = dot > 0 && name.size() - dot <= maxExtensionLength ? name.mid(dot) : QString();
    QString stem = name.chopped(extension.size()).left(maxNameBytes);
    while ((stem + extension).toUtf8().size() > maxNameBytes || !stem.isValidUtf16())
        stem.chop(1);
    return stem + extension;
}

} // namespace

QString tempFolder(TempFolder folder)
{
    return created(platform::PastaTemporaria() + "/ArquivosQUORVAN/" + folderNames[size_t(folder)]);
}

QString userTempFolder(const QString& login)
{
    return created(tempFolder(User) + '/' + safePathComponent(login));
}

QString freshTempPath(TempFolder folder, const QString& fileName)
{
    QTemporaryDir own(tempFolder(folder) + '/' + freshPrefix + "XXXXXX");
    own.setAutoRemove(false);
    return own.isValid() ? own.filePath(safePathComponent(fileName)) : QString();
}

void noteWrittenInThisRun(const QString& path)
{
    WrittenCopies& copies = writtenCopies();
    const QMutexLocker lock(&copies.mutex);
    copies.paths.insert(QFileInfo(path).absoluteFilePath());
}

bool writtenInThisRun(const QString& path)
{
    const QFileInfo file(path);
    WrittenCopies& copies = writtenCopies();
    const QMutexLocker lock(&copies.mutex);
    return file.isFile() && copies.paths.contains(file.absoluteFilePath());
}

QString safePathComponent(const QString& name)
{
    // Also what other systems refuse, since these files end up in mail and on shared drives.
    static const QRegularExpression unsafe(R"([/\\:*?"<>|\p{Cc}])");
    const QString wellFormed = QString::fromUtf8(name.trimmed().toUtf8());
    const QString safe = shortened(QString(wellFormed).replace(unsafe, "_"));
    return safe.count('.') == safe.size() ? "_" : safe;
}

void prepareTempTree()
{
    DeleteDirectory(tempFolder(LogMessage));
    for (const TempFolder folder : {LogMessage, Logs, CacheUrl, User})
        tempFolder(folder);
    removerArquivo48hrs();
}

void removerArquivo48hrs()
{
    // Listed now, so that nothing the user fetches from here on can fall to the sweep.
    QFileInfoList leftovers;
    for (const TempFolder folder : workingFolders)
        leftovers += QDir(tempFolder(folder)).entryInfoList(allEntries, QDir::Unsorted);

    QThreadPool::globalInstance()->start([leftovers] {
        for (const QFileInfo& entry : leftovers) {
            if (!isFolder(entry) || entry.fileName().startsWith(freshPrefix))
                sweep(entry);
        }
    });
}

void DeleteDirectory(const QString& Name)
{
    // To QDir an empty name is the current folder.
    if (!Name.isEmpty() && isFolder(QFileInfo(Name)))
        QDir(Name).removeRecursively();
}

} // namespace quorvan
