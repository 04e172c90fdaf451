#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

/// File operations whose guarantees come from the operating system.
namespace quorvan::platform {

/// Moves a file over another of the same file system. A reader finds the old file or the new one, never neither.
bool replaceFile(const QString& source, const QString& target);

enum class Durability {
    PowerCut, ///< The bytes reach the disk before the file takes its name.
    ThisRun,  ///< The file takes its name at once: it is a copy that the next start of the program sweeps away.
};

/// Like replaceFile() for a file just written. It gets the permissions of the file that it replaces or those of any
/// new file.
bool commitFile(QFile& written, const QString& target, Durability durability = Durability::PowerCut);

/// Has the disk begin on what was written so far, without waiting for it, so that commitFile() finds little left.
void startWritingOut(QFile& written);

/// Writes a whole file, readable by its owner alone. A failure leaves the old file as it was.
bool writePrivateFile(const QString& path, const QByteArray& bytes);

/// Puts every "*.new" file that an update left in the folder in the place of the file without that ending.
/// One that cannot be moved stays for the next start.
void swapPendingFiles(const QString& folder);

/// True when the file is held open or locked, by this program too, or is missing or cannot be read.
bool FileIsOpen(const QString& path);

/// The registered content type of a file by its name's extension: the common office types from a table of their own,
/// since a system's list may lack them (".msg", say), the others from the system's list, and
/// "application/octet-stream" for what neither knows.
QByteArray contentTypeOf(const QString& fileName);

} // namespace quorvan::platform
