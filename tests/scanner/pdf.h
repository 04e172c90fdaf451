#pragma once

#include "support/gui.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

/// The pages of a PDF as an independent reader draws them, at one pixel for each of a picture that gives no resolution
/// of its own, and so has the 96 dpi of a screen.
inline QList<QImage> pagesOf(const QByteArray& pdf)
{
    const QTemporaryDir folder;
    QProcess reader;
    reader.start("pdftoppm", {"-r", "96", "-png", "-", folder.filePath("page")});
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

/// What independent readers say of each page of a PDF, which they must read without a complaint: its paper and its
/// picture, such as "595.2 x 841.92 pts (A4): 2480x3508 at 300x300 ppi".
inline QStringList papersOf(const QByteArray& pdf)
{
    const QTemporaryDir folder;
    const QString file = quorvan::test::writeFile(folder.filePath("a.pdf"), pdf);
    const auto run = [&](const QString& program, QStringList arguments) {
        QProcess reader;
        reader.start(program, arguments << file);
        const bool finished = reader.waitForFinished();
        if (const QString errors = reader.readAllStandardError();
            !finished || reader.exitCode() != 0 || !errors.isEmpty())
            quorvan::test::abortTest(program + " finds the PDF unsound: " + errors);
        return QString(reader.readAllStandardOutput());
    };
    run("qpdf", {"--check"});
    static const QRegularExpression page(R"(^Page +\d+ size: +(.+)$)", QRegularExpression::MultilineOption);
    QStringList papers;
    for (const QRegularExpressionMatch& match : page.globalMatch(run("pdfinfo", {"-l", "1000"})))
        papers << match.captured(1).trimmed();
    const QStringList images = run("pdfimages", {"-list"}).split('\n', Qt::SkipEmptyParts).mid(2);
    for (qsizetype i = 0; i < papers.size(); ++i) {
        const QStringList column = images.value(i).split(' ', Qt::SkipEmptyParts);
        papers[i] +=
            QString(": %1x%2 at %3x%4 ppi").arg(column.value(3), column.value(4), column.value(12), column.value(13));
    }
    return papers;
}
