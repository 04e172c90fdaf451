/*
 * Lays HTML out in pixels of 1/96 inch and paints it page by page on a scaled device. printHtml()
 * lays out the header first, as the body gets the height that is left, and then repeats the header
 * on each page. printHtmlSections() lays out all its sections before it paints any, because the
 * page total stands at every foot. In both, a document is one tall strip, from which drawPart()
 * cuts the piece for a page.
 */
#include "ui/html/printing.h"

#include "shared/formats.h"
#include "ui/html/htmldocument.h"
#include "ui/html/pictures.h"
#include "ui/theme.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace quorvan::ui {

namespace {

// Pages are laid out in the pixels that the HTML speaks of, and scaled to the device.
constexpr qreal pixelsPerInch = 96;
// About 37.8 pixels, which makes the page margin about 75.6 and the greatest header height about
// 302.
constexpr qreal centimetre = pixelsPerInch / 2.54;
constexpr qreal pageMargin = 2 * centimetre;
constexpr qreal maxHeaderHeight = 8 * centimetre;
constexpr qreal gap = 0.4 * centimetre;

void fill(QTextDocument& document, const QString& html)
{
    // Text widths then follow the font's design rather than a screen's pixels, so lines keep their
    // breaks when scaled up.
    document.setUseDesignMetrics(true);
    // Each character is printed with its own glyph, so that a reader takes the text back as it was written: a
    // ligature or an alternate glyph has no character of its own ("fi" would come back as U+FB01).
    QFont font = document.defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    document.setHtml(html);
    // The margin is already taken off in Page.
    document.setDocumentMargin(0);
}

/// Draws that part of the document with its corner at the position.
void drawPart(QPainter& painter, const QTextDocument& document, const QRectF& part, QPointF position)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = part;
    // Text without a colour of its own prints black, whatever the application's palette is.
    context.palette.setColor(QPalette::Text, Qt::black);
    painter.save();
    // If the second page's part begins at 900 and belongs at 75, everything moves by -825. The
    // clip below is set after the move, so it is in the document's coordinates.
    painter.translate(position - part.topLeft());
    painter.setClipRect(part);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

void drawFooter(QPainter& painter, const QRectF& content, int page)
{
    // It lies below the content, inside the bottom margin: 0.4 cm of gap and 0.6 cm of footer fit
    // into the 2 cm.
    const QRectF footer(content.left(), content.bottom() + gap, content.width(), 0.6 * centimetre);
    QFont font;
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(color::line);
    painter.drawLine(footer.topLeft(), footer.topRight());
    painter.setPen(color::muted);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, formatDate(QDate::currentDate()));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, "Pagina " + QString::number(page));
}

void drawPageNumber(QPainter& painter, const QRectF& content, int page, int pages)
{
    const QRectF footer(content.left(), content.bottom() + gap, content.width(), 0.6 * centimetre);
    painter.setFont(QFont(QFont().family(), 9));
    painter.setPen(Qt::black);
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignBottom, QString("%1/%2").arg(page).arg(pages));
}

/// How the HTML's pixels are scaled to the device, and where the page's content lies in them.
struct Page {
    QSizeF scale;
    QRectF content;

    explicit Page(const QPagedPaintDevice& device)
    {
        // The device's own margins count towards ours.
        const QMarginsF own = device.pageLayout().margins(QPageLayout::Inch) * pixelsPerInch;
        // With a device margin of 0.25 inch, or 24 pixels, another 51.6 are taken off the
        // printable area.
        const QMarginsF margins = QMarginsF() + pageMargin - own;
        // At 1200 dpi the scale is 12.5, so a width of 7500 dots holds 600 pixels.
        scale = QSizeF(device.logicalDpiX(), device.logicalDpiY()) / pixelsPerInch;
        content = QRectF(0, 0, device.width() / scale.width(), device.height() / scale.height()) - margins;
    }
};

HtmlDocument::PictureSource cachedPictures()
{
    // Copies of the function share this table, so the documents of one job fetch an address once
    // between them. A null result is kept as well and not tried again.
    const auto fetched = std::make_shared<QHash<QUrl, QImage>>();
    return [fetched](const QUrl& address) {
        if (!fetched->contains(address))
            fetched->insert(address, fetchPicture(address));
        return fetched->value(address);
    };
}

} // namespace

QString printHeader(const HtmlDetail& detail, db::Pool& pool)
{
    const QString query = detail.queryHeadPrint.trimmed();
    if (query.isEmpty() || query.compare("NULL", Qt::CaseInsensitive) == 0)
        return {};
    try {
        return pool.acquire()->query({.sql = detail.queryHeadPrint, .supplied = true}).scalar().toString();
    } catch (const db::Error&) {
        return {};
    }
}

bool printHtml(QPagedPaintDevice& device, const QString& html, const QString& headerHtml)
{
    const HtmlDocument::PictureSource pictures = cachedPictures();
    const Page layout(device);
    const QSizeF scale = layout.scale;
    const QRectF content = layout.content;

    HtmlDocument header(pictures);
    fill(header, headerHtml);
    // The width comes first, since the height depends on where the lines wrap.
    header.setTextWidth(content.width());
    // A header taller than the limit is cut off there, not carried on to the next page.
    const qreal headerHeight = header.isEmpty() ? 0 : std::min(header.size().height(), maxHeaderHeight);
    const QRectF bodyArea = content.adjusted(0, header.isEmpty() ? 0 : headerHeight + gap, 0, 0);

    HtmlDocument body(pictures);
    fill(body, html);
    // Breaks the body into pages of exactly this height, so page n begins at n times the height,
    // as the loop below assumes.
    body.setPageSize(bodyArea.size());

    QPainter painter;
    if (bodyArea.isEmpty() || !painter.begin(&device))
        return false;
    painter.scale(scale.width(), scale.height());
    for (int page = 0; page < body.pageCount(); ++page) {
        // begin() has already opened the first page.
        if (page > 0 && !device.newPage())
            return false;
        if (!header.isEmpty())
            drawPart(painter, header, {0, 0, content.width(), headerHeight}, content.topLeft());
        drawPart(painter, body, {QPointF(0, page * bodyArea.height()), bodyArea.size()}, bodyArea.topLeft());
        drawFooter(painter, content, page + 1);
    }
    return painter.end();
}

bool printHtmlSections(QPagedPaintDevice& device, const QList<HtmlSection>& sections,
                       const std::function<void(int)>& laying)
{
    const HtmlDocument::PictureSource pictures = cachedPictures();
    struct Laid {
        std::unique_ptr<HtmlDocument> body;
        QPageLayout::Orientation orientation;
        Page page;
    };
    std::vector<Laid> laid;
    int pages = 0;
    for (const HtmlSection& section : sections) {
        if (laying)
            laying(int(laid.size()));
        // Set before Page reads the device, whose width and height change with the orientation.
        if (!device.setPageOrientation(section.orientation))
            return false;
        Laid part{std::make_unique<HtmlDocument>(pictures), section.orientation, Page(device)};
        if (part.page.content.isEmpty())
            return false;
        fill(*part.body, section.html);
        part.body->setPageSize(part.page.content.size());
        pages += part.body->pageCount();
        laid.push_back(std::move(part));
    }
    if (laid.empty())
        return false;

    // The orientation that a page is begun with is the one that it keeps.
    QPainter painter;
    int page = 0;
    for (const Laid& part : laid) {
        if (!device.setPageOrientation(part.orientation) || (page > 0 && !device.newPage()))
            return false;
        // Begun only now, after the first section's orientation is set.
        if (page == 0 && !painter.begin(&device))
            return false;
        // Without the reset the scales would multiply from section to section: 12.5 would become
        // 156.25.
        painter.resetTransform();
        painter.scale(part.page.scale.width(), part.page.scale.height());
        const QRectF& content = part.page.content;
        for (int own = 0; own < part.body->pageCount(); ++own) {
            if (own > 0 && !device.newPage())
                return false;
            drawPart(painter, *part.body, {QPointF(0, own * content.height()), content.size()}, content.topLeft());
            // The number runs on across sections: after one of two pages, a section of three
            // begins with "3/5".
            drawPageNumber(painter, content, ++page, pages);
        }
    }
    return painter.end();
}

} // namespace quorvan::ui
