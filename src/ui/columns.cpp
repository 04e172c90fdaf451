/*
 * A splitter that turns itself between horizontal and vertical as its width changes. Each resize
 * compares the new width with what the columns need next to each other, while the minimum size
 * hint asks only for the widest one, so that the splitter can become narrow enough to turn.
 */
#include "ui/columns.h"

#include "ui/widgets.h"

#include <QChildEvent>
#include <QResizeEvent>

namespace quorvan::ui {

Columns::Columns(int firstWidth, Divider divider, int width, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
    , m_firstWidth(firstWidth)
    , m_divider(divider)
{
    setChildrenCollapsible(false);
    setHandleWidth(width);
    if (divider == Divider::Gap)
        setRole(this, "columns");
}

QSize Columns::minimumSizeHint() const
{
    const QSize stacked = QSplitter::minimumSizeHint();
    // With columns of 300 and 400 and a handle of 10, this asks for 400 and not 710.
    return {orientation() == Qt::Horizontal ? widest() : stacked.width(), stacked.height()};
}

void Columns::childEvent(QChildEvent* event)
{
    QSplitter::childEvent(event);
    // A gap is not dragged.
    if (auto* handle = qobject_cast<QSplitterHandle*>(event->child());
        handle && event->added() && m_divider == Divider::Gap)
        handle->setEnabled(false);
}

void Columns::resizeEvent(QResizeEvent* event)
{
    const Qt::Orientation fits = event->size().width() >= sideBySide() ? Qt::Horizontal : Qt::Vertical;
    // Sizes are set only when the direction changes, so other resizes keep the proportions the
    // splitter has.
    if (fits != orientation() && count() == 2) {
        setOrientation(fits);
        if (fits == Qt::Horizontal)
            setSizes({m_firstWidth, event->size().width() - m_firstWidth});
        else
            setSizes({event->size().height() / 2, event->size().height() / 2});
    }
    QSplitter::resizeEvent(event);
}

int Columns::widest() const
{
    int width = 0;
    // The larger of hint and set minimum counts, as either may be the one that binds.
    for (int i = 0; i < count(); ++i)
        width = std::max(width, widget(i)->minimumSizeHint().expandedTo(widget(i)->minimumSize()).width());
    return width;
}

int Columns::sideBySide() const
{
    int width = handleWidth() * (count() - 1);
    for (int i = 0; i < count(); ++i)
        width += widget(i)->minimumSizeHint().expandedTo(widget(i)->minimumSize()).width();
    return width;
}

} // namespace quorvan::ui
