#pragma once

#include "db/pool.h"
#include "ui/html/htmldetail.h"

class QPagedPaintDevice;

namespace quorvan::ui {

/// Runs the detail's header query. Empty when there is none or it fails: the pages then go without a header.
QString printHeader(const HtmlDetail& detail, db::Pool& pool);

/// Prints every page between the header and a footer of today's date and the page number. It waits for the pictures,
/// so it belongs on a worker thread. False when the device refuses.
[[nodiscard]] bool printHtml(QPagedPaintDevice& device, const QString& html, const QString& headerHtml);

} // namespace quorvan::ui
