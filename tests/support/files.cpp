/*
 * Wraps files, processes and loaded libraries for tests. Trouble shows in the result, as an empty
 * value or an error line, except in writeFile(), which ends the program.
 */
#include "support/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <dlfcn.h>

namespace quorvan::test {

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFileInfo(path).dir().mkpath(".");
    if (QFile file(path); !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {"exit " + QString::number(process.exitCode()) + ": " + process.readAllStandardError()};
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

bool isLoaded(const char* file)
{
    // RTLD_NOLOAD gives a handle just for a library that is already loaded. The handle adds a
    // reference, which dlclose() gives back so that the check changes nothing.
    void* handle = ::dlopen(file, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

QStringList childProcesses(const QString& program)
{
    QStringList found;
    const QString parent = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        QFile command("/proc/" + pid + "/cmdline");
        // Entries of /proc that are no process lack these files, and a process may end after the
        // listing.
        if (!stat.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
            continue;
        // The parent's id is the second field after the name, which ends with the last parenthesis.
        const QString fields = QString::fromUtf8(stat.readAll()).section(')', -1);
        const QString name = QFileInfo(QString::fromLocal8Bit(command.readAll().split('\0').first())).fileName();
        // For "12 (a) b) S 77 1" the fields are " S 77 1", so value(1) is 77. A process that has
        // ended but was not reaped has an empty command line, so its name does not match.
        if (fields.split(' ', Qt::SkipEmptyParts).value(1) == parent && name == program)
            found << pid;
    }
    return found;
}

} // namespace quorvan::test
