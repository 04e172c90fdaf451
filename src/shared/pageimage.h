#pragma once

#include <QImage>

/// Reads the picture of a page, as both programs must: a BMP or a JPEG whatever its name says, turned as the camera
/// noted. The image is null for anything else. Any thread may call.
namespace quorvan {

QImage readPageImage(QIODevice& source);
QImage readPageImage(const QString& path);

/// The pixels that the picture says it has, as stored, from its header alone; invalid when it is no picture.
QSize pageImageSize(QIODevice& source);

} // namespace quorvan
