#pragma once

#include "db/pool.h"
#include "ui/html/htmldetail.h"

#include <QPageLayout>

#include <functional>

class QPagedPaintDevice;

namespace quorvan::ui {

/// Runs the detail's header query. Empty when there is none or it fails: the pages then go without a header.
QString printHeader(const HtmlDetail& detail, db::Pool& pool);

/// Prints every page between the header and a footer of today's date and the page number. It waits for the pictures,
/// so it belongs on a worker thread. False when the device refuses.
[[nodiscard]] bool printHtml(QPagedPaintDevice& device, const QString& html, const QString& headerHtml);

/// A document that begins on a page of its own, in its own orientation.
struct HtmlSection {
    QString html;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

/// Prints the sections one after the other, with no header, and numbers every page at its foot with the total: "2/5".
/// Like printHtml(), it waits for the pictures. Before it lays out a section it tells its index to laying.
[[nodiscard]] bool printHtmlSections(QPagedPaintDevice& device, const QList<HtmlSection>& sections,
                                     const std::function<void(int)>& laying = {});

} // namespace quorvan::ui
