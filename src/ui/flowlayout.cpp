/*
 * Lays controls out in rows that wrap at the width given. place() both moves and measures, so
 * setGeometry() and heightForWidth() break the rows alike. setGeometry() remembers the width for
 * minimumSize(), and has the layouts above measure again when the height changes with it.
 */
#include "ui/flowlayout.h"

#include <QWidget>

#include <utility>

namespace quorvan::ui {

FlowLayout::FlowLayout(int gap, QWidget* parent)
    : QLayout(parent)
    , m_gap(gap)
{
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items; the widgets in them belong to their parent widget.
    qDeleteAll(m_items);
}

void FlowLayout::insertWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    // A negative index, or one past the end, appends.
    m_items.insert(index < 0 || index > m_items.size() ? m_items.size() : index, new QWidgetItem(widget));
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as its widest control, and as tall as its rows are at the width that it has, for the layouts that
    // measure it without asking heightForWidth(), as a splitter does.
    QSize size;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->sizeHint());
    }
    const QMargins margins = contentsMargins();
    size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    // Before the first setGeometry() there is no width to wrap at, so the height of one row stands
    // in.
    return {size.width(), m_width > 0 ? std::max(size.height(), heightForWidth(m_width)) : size.height()};
}

QSize FlowLayout::sizeHint() const
{
    // All on one row.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? m_gap : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    // Despite its name, `rows` is a height with the margins, the same measure as heightForWidth()
    // gives. The first width invalidates the layout in any case; the same width given again does
    // not, which lets the measuring come to rest.
    const int rows = place(rect, true);
    // Other rows at the new width: the layouts above measure it again.
    if (const int before = std::exchange(m_width, rect.width());
        before != rect.width() && (before <= 0 || heightForWidth(before) != rows))
        invalidate();
}

int FlowLayout::place(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.left();
    int y = area.top();
    int rowHeight = 0;
    // The spots wait here until their row ends, as centring needs the height of its tallest
    // control: one of 20 beside one of 30 moves down 5.
    QList<std::pair<QLayoutItem*, QRect>> row;
    // Each row's controls stand centred on its height.
    const auto endRow = [&] {
        for (auto& [item, spot] : row) {
            if (apply)
                item->setGeometry(spot.translated(0, (rowHeight - spot.height()) / 2));
        }
        row.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        // right() is the last pixel inside, hence the 1. In a width of 170 with a gap of 10, three
        // controls of 80 by 20 end at 80, 170 and 260: the third wraps, and the height is 50
        // without margins. A first control never wraps, so no row is left empty.
        if (!row.isEmpty() && x + size.width() > area.right() + 1) {
            // Reads rowHeight, so it must run before that is reset.
            endRow();
            x = area.left();
            y += rowHeight + m_gap;
            rowHeight = 0;
        }
        row.append({item, QRect(QPoint(x, y), size)});
        x += size.width() + m_gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The loop ends a row only when another follows, so the last is still waiting.
    endRow();
    const QMargins margins = contentsMargins();
    return y + rowHeight - area.top() + margins.top() + margins.bottom();
}

} // namespace quorvan::ui
