/*
 * Derives the programs' file locations from one path, installationFile(). Its hash, profileId(),
 * goes into the names of the user's own folders, so that installations do not mix, and
 * programFolder() gives the main program and its companion the same default. Folders are looked up
 * and created anew at each call, with no state kept between calls.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace quorvan::platform {

namespace {

/// The system's temporary folder is open to all, so a folder found there may be somebody else's trap.
bool claimPrivateFolder(const QString& path)
{
    // The result of mkdir is not needed: whether the folder is new or was there already, the
    // checks below decide.
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name.constData(), S_IRWXU);
    // lstat does not follow a symbolic link, so a link fails the folder test even when it leads to
    // a folder of ours.
    struct stat status {};
    return ::lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && ::chmod(name.constData(), S_IRWXU) == 0;
}

constexpr QLatin1String companionFolder("/moduloExterno");

/// The main executable's, also when the companion asks.
QString programFolder()
{
    const QString own = QCoreApplication::applicationDirPath();
    // From "/opt/q/moduloExterno" this makes "/opt/q"; any other folder is returned as it is.
    return own.endsWith(companionFolder) ? own.chopped(companionFolder.size()) : own;
}

QString installationFolder()
{
    return QFileInfo(installationFile()).absolutePath();
}

} // namespace

QString installationFile()
{
    const QString chosen = qEnvironmentVariable("QUORVAN_INSTALLATION");
    return chosen.isEmpty() ? programFolder() + "/quorvan.ini" : QFileInfo(chosen).absoluteFilePath();
}

QString scannerProgram()
{
    return programFolder() + companionFolder + "/scanner";
}

QString profileId()
{
    // Eight hexadecimal digits, the first four bytes of the hash. Another path to the same file
    // gives another id.
    return QCryptographicHash::hash(installationFile().toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
}

QString PastaTemporaria()
{
    const QString name = QString("quorvan-%1-%2").arg(::geteuid()).arg(profileId());
    if (const QString path = QDir::temp().filePath(name); claimPrivateFolder(path))
        return path;

    QDir::home().mkpath(".cache");
    const QString fallback = QDir::home().filePath(".cache/" + name);
    claimPrivateFolder(fallback);
    return fallback;
}

QString userDataFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/quorvan";
    QDir().mkpath(path);
    return path;
}

QString programDataFolder()
{
    if (const QString shared = installationFolder(); QFileInfo(shared).isWritable())
        return shared;

    const QString own = userDataFolder() + "/installation-" + profileId();
    QDir().mkpath(own);
    return own;
}

QString programDataFile(const QString& name)
{
    const QString own = programDataFolder() + '/' + name;
    const QString installed = installationFolder() + '/' + name;
    // The user's own copy wins when both exist; when neither does, the answer is the path where it
    // would be written.
    return !QFileInfo::exists(own) && QFileInfo::exists(installed) ? installed : own;
}

QString workstationName()
{
    return QString("%1/%2").arg(QSysInfo::machineHostName().left(48)).arg(QCoreApplication::applicationPid());
}

} // namespace quorvan::platform
