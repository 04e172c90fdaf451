/*
 * Replaces files, tells whether a file is in use, and names content types, with Linux calls where
 * Qt's own do not reach. New content is written under another name and then renamed over the
 * target, so replaceFile() is the last step of both commitFile() and swapPendingFiles().
 * FileIsOpen() combines two kernel checks, leases and locks, since neither covers every case.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvan::platform {

namespace {

/// The kernel grants a write lease only on a file that nobody else has open.
bool leaseIsRefused(int descriptor)
{
    // Whoever opens the file during the lease has us signalled, and the usual signal would end the program.
    ::fcntl(descriptor, F_SETSIG, SIGURG);
    // Only EAGAIN means that somebody has the file open. Other errors, such as for a file of
    // another owner, say nothing about that and count as "not refused", which leaves the answer to
    // isLocked().
    if (::fcntl(descriptor, F_SETLEASE, F_WRLCK) != 0)
        return errno == EAGAIN;
    ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
    return false;
}

bool isLocked(int descriptor)
{
    // Zeroed fields make the query cover the whole file, and F_OFD_GETLK demands a zero l_pid.
    // Asking for a write lock finds read locks as well, because it conflicts with both kinds.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    if (::fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK)
        return true;
    // A shared request fails only against an exclusive flock() lock. If it is granted, the lock
    // lasts until the caller closes the descriptor.
    return ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

/// What the user's mask leaves of "read and write for all". Asking umask() would change it for the other threads.
mode_t newFileMode()
{
    // Read once per run, so a later change of the mask goes unnoticed.
    static const mode_t mask = [] {
        QFile status("/proc/self/status");
        const QString text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
        bool known = false;
        // The line "Umask: 0022" gives octal 022, and a new file gets 0666 & ~022 = 0644. If the
        // line cannot be read, 0077 leaves 0600, for the owner alone.
        const mode_t value = text.section("Umask:", 1).section('\n', 0, 0).toUInt(&known, 8);
        return known ? value : 0077;
    }();
    return 0666 & ~mask;
}

} // namespace

bool replaceFile(const QString& source, const QString& target)
{
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

// The file must still be open, since its handle is used, and must lie on the target's file system
// for the rename to work.
bool commitFile(QFile& written, const QString& target, Durability durability)
{
    struct stat old {};
    // Only the permission bits are taken over: an old mode of 04755 gives 0755.
    const bool replaces = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    ::fchmod(written.handle(), replaces ? old.st_mode & 0777 : newFileMode());
    // The order matters: Qt's buffer goes to the kernel, the kernel's data to the disk, and only
    // then does the file take the name. Renamed earlier, the target could be left incomplete by a
    // power cut. A failure at any step skips the rest, and the target keeps its old content.
    return written.flush() && (durability == Durability::ThisRun || ::fdatasync(written.handle()) == 0)
        && replaceFile(written.fileName(), target);
}

void startWritingOut(QFile& written)
{
    ::sync_file_range(written.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool writePrivateFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Permissions are narrowed before the first byte is written, so the content is never in a file
    // that others may open. QSaveFile writes to a temporary file, and without commit() that file
    // is discarded.
    return file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        && file.write(bytes) == bytes.size() && file.commit();
}

void swapPendingFiles(const QString& folder)
{
    const QDir directory(folder);
    // Name filters ignore case by default, hence the case-insensitive removal below: "app.NEW"
    // also becomes "app". The list is complete before the first rename, so moving files does not
    // disturb the loop.
    for (const QString& pending : directory.entryList({"*.new"}, QDir::Files | QDir::Hidden)) {
        const QString target = directory.filePath(QString(pending).remove(".new", Qt::CaseInsensitive));
        QFile source(directory.filePath(pending));
        // A downloaded program has no permission to run, which the one it replaces had.
        if (const QFileInfo old(target); old.isFile())
            source.setPermissions(old.permissions());
        replaceFile(source.fileName(), target);
    }
}

bool FileIsOpen(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return true;
    // Leases are only for one's own files, and not on every file system; locks tell of the others.
    return leaseIsRefused(file.handle()) || isLocked(file.handle());
}

QByteArray contentTypeOf(const QString& fileName)
{
    static const QHash<QString, QByteArray> office = {
        {"msg", "application/vnd.ms-outlook"},
        {"eml", "message/rfc822"},
        {"doc", "application/msword"},
        {"dot", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"dotx", "application/vnd.openxmlformats-officedocument.wordprocessingml.template"},
        {"docm", "application/vnd.ms-word.document.macroEnabled.12"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"xltx", "application/vnd.openxmlformats-officedocument.spreadsheetml.template"},
        {"xlsm", "application/vnd.ms-excel.sheet.macroEnabled.12"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pps", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"ppsx", "application/vnd.openxmlformats-officedocument.presentationml.slideshow"},
        {"odt", "application/vnd.oasis.opendocument.text"},
        {"ods", "application/vnd.oasis.opendocument.spreadsheet"},
        {"odp", "application/vnd.oasis.opendocument.presentation"},
        {"rtf", "application/rtf"},
        {"pdf", "application/pdf"},
        {"csv", "text/csv"},
        {"txt", "text/plain"},
        {"xml", "application/xml"},
        {"zip", "application/zip"},
    };
    // Only what follows the last dot counts: "Report.Final.DOCX" gives "docx". A name without a
    // dot gives an empty extension, which the table lacks.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (const auto known = office.constFind(extension); known != office.cend())
        return *known;
    // MatchExtension goes by the name alone, so the file is not opened and need not exist.
    return QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name().toLatin1();
}

} // namespace quorvan::platform
