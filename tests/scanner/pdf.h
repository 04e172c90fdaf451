#pragma once

#include "support/gui.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

/// The pages of a PDF as an independent reader draws them, at one pixel for each of the scan's.
inline QList<QImage> pagesOf(const QByteArray& pdf)
{
    const QTemporaryDir folder;
    QProcess reader;
    reader.start("pdftoppm", {"-r", "72", "-png", "-", folder.filePath("page")});
    reader.write(pdf);
    reader.closeWriteChannel();
    if (!reader.waitForFinished() || reader.exitCode() != 0 || !reader.readAllStandardError().isEmpty())
        quorvan::test::abortTest("The PDF is not well formed");

    QList<QImage> pages;
    for (const QFileInfo& page : QDir(folder.path()).entryInfoList(QDir::Files, QDir::Name))
        pages << QImage(page.filePath());
    return pages;
}

/// Such as "60x80 20x20".
inline QString pageSizesOf(const QByteArray& pdf)
{
    QStringList sizes;
    for (const QImage& page : pagesOf(pdf))
        sizes << QString("%1x%2").arg(page.width()).arg(page.height());
    return sizes.join(' ');
}
