/*
 * Turns the raw passes of a scan into one 8-bit image, grey or RGB. assemble() checks each frame
 * against the first and finds the common height, then paint() writes the frames into the same
 * image, with sample() reducing each depth to a byte.
 */
#include "acquisition/frames.h"

#include "acquisition/acquisition.h"

namespace quorvan::acquisition {

namespace {

int samplesPerPixel(const SANE_Parameters& format)
{
    return format.format == SANE_FRAME_RGB ? 3 : 1;
}

bool isReadable(const SANE_Parameters& format, const SANE_Parameters& first)
{
    const bool grey = format.format == SANE_FRAME_GRAY;
    // The frame types run grey, RGB, red, green, blue. Grey cannot be mixed with colour, and the
    // samples must fit in the line: 1700 RGB pixels of 8 bits need 5100 bytes. A positive line
    // length also keeps the division in assemble() valid.
    return format.format <= SANE_FRAME_BLUE && grey == (first.format == SANE_FRAME_GRAY)
        && (format.depth == 8 || format.depth == 16 || (format.depth == 1 && grey))
        && format.pixels_per_line == first.pixels_per_line && format.bytes_per_line > 0
        && qint64(format.pixels_per_line) * samplesPerPixel(format) * format.depth <= qint64(format.bytes_per_line) * 8;
}

uchar sample(const uchar* line, int index, int depth)
{
    // The leftmost pixel is the highest bit: index 10 is read from byte 1 with mask 0x20.
    if (depth == 1) // A set bit is black.
        return line[index / 8] & (0x80 >> (index % 8)) ? 0 : 255;
    // Wide samples come in the machine's own byte order.
    return depth == 8 ? line[index] : line[2 * index + (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 1 : 0)];
}

void paint(const Frame& frame, QImage& image)
{
    const SANE_Parameters& format = frame.format;
    const bool oneColour = format.format >= SANE_FRAME_RED;
    // A single-colour pass fills every third byte from its own offset, so green of pixel 2 goes to
    // byte 1 + 2 * 3 = 7.
    const int offset = oneColour ? format.format - SANE_FRAME_RED : 0;
    const int step = oneColour ? 3 : 1;
    const int samples = format.pixels_per_line * samplesPerPixel(format);
    for (qsizetype y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const uchar*>(frame.bytes.constData()) + y * format.bytes_per_line;
        uchar* target = image.scanLine(int(y)) + offset;
        for (int index = 0; index < samples; ++index)
            target[index * step] = sample(line, index, format.depth);
    }
}

} // namespace

QImage assemble(const QList<Frame>& frames)
{
    // The list must not be empty.
    const SANE_Parameters& first = frames.first().format;
    qsizetype height = std::numeric_limits<int>::max();
    for (const Frame& frame : frames) {
        if (!isReadable(frame.format, first))
            throw Error(Error::Kind::ColourMode, "Unsupported pixel format");
        // Only whole lines count, and the shortest pass decides, so paint() never reads past the
        // end of a frame: 10300 bytes in lines of 5100 give 2.
        height = std::min(height, frame.bytes.size() / frame.format.bytes_per_line);
    }
    if (height == 0 || first.pixels_per_line <= 0)
        return {};

    QImage image(first.pixels_per_line, int(height),
                 first.format == SANE_FRAME_GRAY ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image.isNull())
        throw Error(Error::Kind::Other, "Out of memory");
    image.fill(Qt::white);
    for (const Frame& frame : frames)
        paint(frame, image);
    return image;
}

} // namespace quorvan::acquisition
