#include "support/documents.h"

#include "support/gui.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace quorvan::test {

QString documentText(const QString& path)
{
    const QTemporaryDir work;
    QProcess suite;
    suite.setProcessChannelMode(QProcess::MergedChannels);
    suite.start("soffice",
                {"--headless", "--norestore", "--nolockcheck",
                 "-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString(), "--convert-to",
                 "txt:Text (encoded):UTF8", "--outdir", work.path(), QFileInfo(path).absoluteFilePath()});
    if (!suite.waitForFinished(180'000) || suite.exitCode() != 0)
        abortTest("The office suite cannot read " + path + ": " + QString::fromUtf8(suite.readAll()));
    QFile text(QDir(work.path()).filePath(QFileInfo(path).completeBaseName() + ".txt"));
    if (!text.open(QIODevice::ReadOnly))
        abortTest("The office suite wrote no text of " + path + ": " + QString::fromUtf8(suite.readAll()));
    QString read = QString::fromUtf8(text.readAll());
    if (read.startsWith(QChar(0xFEFF)))
        read.remove(0, 1);
    return read;
}

} // namespace quorvan::test
