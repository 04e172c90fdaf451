#pragma once

#include <QUrl>

#include <functional>

namespace quorvan::platform {

/// Opens an address with the user's default program. No shell reads it. Tests catch it with test::OpenedUrls.
bool shellOpen(const QUrl& url);

/// Opens a local file or folder with the user's default program.
bool shellOpenFile(const QString& path);

/// The same, and calls failed() on the main thread, perhaps after a while, when the desktop found no program for the
/// file or its program could not take it.
void shellOpenFile(const QString& path, std::function<void()> failed);

/// Takes the place of the desktop for local files: answers whether the file was opened. For tests; empty restores it.
using FileOpener = std::function<bool(const QString& path)>;
void setFileOpener(FileOpener opener);

} // namespace quorvan::platform
