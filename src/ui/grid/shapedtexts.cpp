#include "ui/grid/shapedtexts.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>

namespace quorvan::ui {

namespace {

constexpr char16_t ellipsis = u'\x2026';

/// Whether the text reads left to right in every part, so that the offset of each of its letters grows along it.
/// Right-to-left scripts, and the marks that steer direction and joining, start at U+0590.
bool runsLeftToRight(const QString& text)
{
    return std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x0590; });
}

} // namespace

struct ShapedTexts::Shape {
    QTextLayout layout;
    qreal advance = 0;  ///< Of its line, trailing spaces too.
    qreal inked = 0;    ///< Its advance, or more where the last letter reaches beyond it.
    qreal measured = 0; ///< Of the text as Qt measures it, where a line break or a tab is not a space.
    qreal height = 0;   ///< Of its line, with the font's leading above it.
    bool plain = false; ///< Left to right, and laid out as it was given.
};

ShapedTexts::ShapedTexts(int capacity)
    : m_shapes(capacity)
{
}

ShapedTexts::~ShapedTexts() = default;

const ShapedTexts::Shape& ShapedTexts::shape(const QString& text, const QFont& font, const QPaintDevice* device,
                                             Qt::LayoutDirection direction, int width)
{
    Key key{text, font, device ? device->logicalDpiY() : 0, direction, width};
    if (const Shape* found = m_shapes.object(key))
        return *found;
    // The whole line first: the cut is found on it.
    const Shape* whole = width < 0 ? nullptr : &shape(text, font, device, direction, -1);
    QString line = whole ? cut(*whole, text, font, device, width) : text;

    // Qt measures and cuts the text as it is, and then draws it on one line.
    bool spaced = false;
    for (QChar& character : line) {
        if (character == u'\n' || character == u'\r' || character == u'\t') {
            character = u' ';
            spaced = true;
        }
    }
    const QFontMetricsF metrics(font, device);
    auto* made = new Shape{QTextLayout(line, font, device)};
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(direction);
    made->layout.setTextOption(option);
    made->layout.setCacheEnabled(true);
    made->layout.beginLayout();
    QTextLine laid = made->layout.createLine();
    const qreal top = std::ceil(metrics.leading());
    laid.setPosition({0, top});
    made->layout.endLayout();
    made->advance = laid.horizontalAdvance();
    made->inked = laid.naturalTextWidth();
    made->height = top + laid.height();
    made->measured = spaced && !whole ? metrics.horizontalAdvance(text) : made->advance;
    made->plain = !spaced && runsLeftToRight(line);

    const Shape& shaped = *made;
    m_shapes.insert(std::move(key), made);
    return shaped;
}

QString ShapedTexts::cut(const Shape& whole, const QString& text, const QFont& font, const QPaintDevice* device,
                         int width)
{
    // As QFontMetrics::elidedText() cuts it, which lays the whole text out again: before the first letter that
    // reaches the width less that of the ellipsis, at the start of a letter's cluster of marks.
    if (text.size() <= 1)
        return text;
    const qreal ellipsisWidth = whole.plain ? this->ellipsisWidth(font, device) : -1;
    if (ellipsisWidth < 0)
        return QFontMetrics(font, device).elidedText(text, Qt::ElideRight, width);
    const qreal available = width - ellipsisWidth;
    if (available < 0)
        return {};
    const QTextLine line = whole.layout.lineAt(0);
    qsizetype low = 0; // Reaches less than the available width.
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (line.cursorToX(int(middle)) < available)
            low = middle;
        else
            high = middle - 1;
    }
    while (low > 0 && !whole.layout.isValidCursorPosition(int(low)))
        --low;
    return text.left(low) + ellipsis;
}

qreal ShapedTexts::ellipsisWidth(const QFont& font, const QPaintDevice* device)
{
    // Qt takes it from the font itself, and falls back on three dots where the font has none.
    const std::pair key{font, device ? device->logicalDpiY() : 0};
    if (const auto found = m_ellipses.constFind(key); found != m_ellipses.cend())
        return *found;
    const QRawFont raw = QRawFont::fromFont(QFont(font, device), QFontDatabase::Any);
    qreal width = -1;
    if (raw.supportsCharacter(ellipsis)) {
        const QList<quint32> glyph = raw.glyphIndexesForString(QString(ellipsis));
        width = raw.advancesForGlyphIndexes(glyph, QRawFont::SeparateAdvances).value(0).x();
    }
    m_ellipses.insert(key, width);
    return width;
}

int ShapedTexts::drawElided(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment)
{
    const QFont& font = painter.font();
    const Shape* shown = &shape(text, font, painter.device(), painter.layoutDirection(), -1);
    if (shown->measured > rect.width())
        shown = &shape(text, font, painter.device(), painter.layoutDirection(), rect.width());

    // The line is placed by its advance, and takes its ink's width, as Qt does.
    const Qt::Alignment horizontal = QStyle::visualAlignment(painter.layoutDirection(), alignment);
    const auto leftFor = [&](qreal width) {
        if (horizontal & Qt::AlignRight)
            return rect.x() + rect.width() - width;
        if (horizontal & Qt::AlignHCenter)
            return rect.x() + (rect.width() - width) / 2;
        return qreal(rect.x());
    };
    const qreal top = rect.y() + (rect.height() - shown->height) / 2;
    const QRectF taken(leftFor(shown->inked), top, shown->inked, shown->height);
    // Only a text that even cut short does not fit is clipped, as Qt does.
    const bool clipped = !QRectF(rect).contains(taken);
    if (clipped) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    shown->layout.draw(&painter, {leftFor(shown->advance), top});
    if (clipped)
        painter.restore();
    return taken.toAlignedRect().width();
}

int ShapedTexts::width(const QString& text, const QFont& font, const QPaintDevice* device)
{
    return qRound(shape(text, font, device, Qt::LeftToRight, -1).measured);
}

} // namespace quorvan::ui
