#pragma once

#include <QImage>

/// Reads the picture of a page, as both programs must: a BMP or a JPEG whatever its name says, turned as the camera
/// noted. The image is null for anything else. Any thread may call.
namespace quorvan {

QImage readPageImage(QIODevice& source);
QImage readPageImage(const QString& path);

} // namespace quorvan
