#include "shared/pageimage.h"

#include <QFile>
#include <QImageReader>

#include <mutex>

namespace quorvan {

namespace {

/// Room for a colour A4 page at 600 dpi, or a photo of 64 million pixels.
constexpr int maxDecodedMegabytes = 256;

} // namespace

QImage readPageImage(QIODevice& source)
{
    static std::once_flag limited;
    std::call_once(limited, [] { QImageReader::setAllocationLimit(maxDecodedMegabytes); });

    const QByteArray start = source.peek(2);
    QImageReader reader(&source, start == "BM" ? "bmp" : "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    return reader.read();
}

QImage readPageImage(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? readPageImage(file) : QImage();
}

} // namespace quorvan
