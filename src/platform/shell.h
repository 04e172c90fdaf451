#pragma once

#include <QUrl>

namespace quorvan::platform {

/// Opens an address with the user's default program. No shell reads it. Tests catch it with test::OpenedUrls.
bool shellOpen(const QUrl& url);

/// Opens a local file or folder with the user's default program.
bool shellOpenFile(const QString& path);

} // namespace quorvan::platform
