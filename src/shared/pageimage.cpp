#include "shared/pageimage.h"

#include <QFile>
#include <QImageReader>

#include <memory>
#include <mutex>

namespace quorvan {

namespace {

/// Room for a colour A4 page at 600 dpi, or a photo of 64 million pixels.
constexpr int maxDecodedMegabytes = 256;

/// Reads from where the source stands.
std::unique_ptr<QImageReader> readerOf(QIODevice& source)
{
    static std::once_flag limited;
    std::call_once(limited, [] { QImageReader::setAllocationLimit(maxDecodedMegabytes); });

    const QByteArray start = source.peek(2);
    auto reader = std::make_unique<QImageReader>(&source, start == "BM" ? "bmp" : "jpeg");
    reader->setAutoDetectImageFormat(false);
    reader->setAutoTransform(true);
    return reader;
}

} // namespace

QImage readPageImage(QIODevice& source)
{
    return readerOf(source)->read();
}

QSize pageImageSize(QIODevice& source)
{
    return readerOf(source)->size();
}

QImage readPageImage(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? readPageImage(file) : QImage();
}

} // namespace quorvan
