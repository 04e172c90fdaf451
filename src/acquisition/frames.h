#pragma once

#include <QImage>

#include <sane/sane.h>

namespace quorvan::acquisition {

/// One pass of the scanner over a page: all of it, or one of its three colours.
struct Frame {
    SANE_Parameters format{};
    QByteArray bytes;
};

/// The page of those passes, as high as the lines that came; null when none did. Throws Error for a kind of pixel that
/// it cannot read.
QImage assemble(const QList<Frame>& frames);

} // namespace quorvan::acquisition
