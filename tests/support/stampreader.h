#pragma once

// Reads back the codes of a stamped PDF as an independent reader draws it. A test that includes this links the
// barcode library itself.

#include "support/gui.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace quorvan::test {

/// The pages of the PDF file drawn by poppler at the resolution, in order.
inline QList<QImage> drawnPages(const QString& pdf, int dpi = 300)
{
    const QTemporaryDir folder;
    QProcess reader;
    reader.start("pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", pdf, folder.filePath("page")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        abortTest("pdftoppm cannot draw " + pdf + ": " + reader.readAllStandardError());
    QList<QImage> pages;
    for (const QFileInfo& page : QDir(folder.path()).entryInfoList(QDir::Files, QDir::Name))
        pages << QImage(page.filePath()).convertToFormat(QImage::Format_Grayscale8);
    return pages;
}

/// The first code of that kind found in the part of the image.
inline ZXing::Result readResult(const QImage& image, ZXing::BarcodeFormat format, const QRect& part = {})
{
    const QImage grey = (part.isNull() ? image : image.copy(part)).convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    return ZXing::ReadBarcode(
        view, ZXing::DecodeHints().setFormats(format).setTryHarder(true).setTryCode39ExtendedMode(true));
}

/// The text of the first code of that kind found in the part of the image, or an empty text.
inline QString readCode(const QImage& image, ZXing::BarcodeFormat format, const QRect& part = {})
{
    const ZXing::Result result = readResult(image, format, part);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

/// What qpdf --check says of the file, empty when it finds nothing wrong.
inline QString pdfProblems(const QString& pdf)
{
    QProcess checker;
    checker.start("qpdf", {"--check", pdf});
    if (!checker.waitForFinished(60000))
        return "qpdf did not end";
    const QString errors = checker.readAllStandardError();
    return checker.exitCode() == 0 && errors.isEmpty() ? QString() : checker.readAllStandardOutput() + errors;
}

/// The text of the PDF's pages as poppler reads it.
inline QString pdfText(const QString& pdf)
{
    QProcess reader;
    reader.start("pdftotext", {"-layout", pdf, "-"});
    reader.waitForFinished(60000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace quorvan::test
