#pragma once

#include <QString>

/// The working folders of both programs: "ArquivosQUORVAN" in platform::PastaTemporaria(). Any thread may call.
namespace quorvan {

enum class TempFolder {
    // Emptied at every logon.
    Download,
    Drop,
    Repositorio,
    ArqConvert,
    Relatorio,
    Peticao,
    Envio,
    Fedtj, ///< The court-fee guides and their pages.
    LogMessage,
    // Kept.
    Logs,
    CacheUrl,
    User,
    ImagensScanner,
};

/// The folder's path; created when missing.
QString tempFolder(TempFolder folder);

/// The folder of one login inside TempFolder::User; created when missing.
QString userTempFolder(const QString& login);

/// A path for a new file that keeps its name and yet meets no other: it lies in a subfolder of its own, which the
/// sweep of a later logon removes. Empty when that cannot be made.
QString freshTempPath(TempFolder folder, const QString& fileName);

/// Notes a file that this run of the program has just written whole.
void noteWrittenInThisRun(const QString& path);

/// True for a file noted by noteWrittenInThisRun(). Only such a copy in the working folders may be used again: one that
/// an earlier run left may have been cut short by a power cut, and waits for the sweep.
bool writtenInThisRun(const QString& path);

/// Makes a name from outside (a login, a blob, a dropped file) one harmless component of a path, never empty.
QString safePathComponent(const QString& name);

/// What a logon does: builds the tree, forgets the remembered answers and starts removerArquivo48hrs().
void prepareTempTree();

/// Deletes, on the global thread pool, what the working folders hold at this moment, whatever its age. Files in use
/// stay, and so do subfolders other than those of freshTempPath().
void removerArquivo48hrs();

/// Removes a folder and all that can be removed of its contents. Links are not followed.
void DeleteDirectory(const QString& Name);

} // namespace quorvan
