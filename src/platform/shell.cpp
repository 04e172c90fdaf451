#include "platform/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quorvan::platform {

namespace {

FileOpener& fileOpener()
{
    static FileOpener opener;
    return opener;
}

} // namespace

bool shellOpen(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool shellOpenFile(const QString& path)
{
    if (fileOpener())
        return fileOpener()(path);
    return QFileInfo::exists(path) && shellOpen(QUrl::fromLocalFile(path));
}

void shellOpenFile(const QString& path, std::function<void()> failed)
{
    const QString program = QStandardPaths::findExecutable("xdg-open");
    if (fileOpener() || program.isEmpty() || !QFileInfo::exists(path)) {
        if (!shellOpenFile(path))
            failed();
        return;
    }
    // The desktop's opener ends with an error when no program takes the file; with a program that it runs itself,
    // it ends only with that program, which outlives us: at the end it is let go of, neither ended nor waited for.
    auto* opener = new QProcess;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, opener,
                     [opener] { opener->disconnect(); });
    opener->setProgram(program);
    opener->setArguments({path});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            failed();
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failed();
            opener->deleteLater();
        }
    });
    opener->start();
}

void setFileOpener(FileOpener opener)
{
    fileOpener() = std::move(opener);
}

} // namespace quorvan::platform
