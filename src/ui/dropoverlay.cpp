/*
 * Covers a widget with a drop target while a drag passes over the area, and hands what is dropped
 * on it to a function. As an event filter on the area, it shows itself at DragEnter, accepts moves
 * only over itself, and hides at DragLeave or Drop. Its visibility is also its state: while it is
 * hidden, moves and drops go on to the area.
 */
#include "ui/dropoverlay.h"

#include "ui/widgets.h"

#include <QDropEvent>
#include <QPainter>

namespace quorvan::ui {

DropOverlay::DropOverlay(QWidget* parent, QWidget* area, std::function<void(const QMimeData&)> dropped)
    : QWidget(parent)
    , m_area(area)
    , m_dropped(std::move(dropped))
{
    setObjectName("PnlTarget");
    QLabel* text = label("Label1", "Solte o arquivo aqui para inclui-lo.", "title");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    setLayout(column({text}, 0, margin));
    hide();

    m_area->setAcceptDrops(true);
    m_area->installEventFilter(this);
}

bool DropOverlay::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto& enter = static_cast<QDropEvent&>(*event);
        if (!parentWidget()->isVisible() || !isForeign(enter))
            return false;
        // No layout sizes the overlay, so it takes the parent's present size at each drag.
        setGeometry(parentWidget()->rect());
        raise();
        show();
        enter.setDropAction(Qt::CopyAction);
        enter.accept(); // Or no move would follow.
        return true;
    }
    case QEvent::DragMove:
        acceptIfOver(static_cast<QDropEvent&>(*event));
        return isVisible();
    case QEvent::DragLeave:
        hide();
        return false;
    case QEvent::Drop:
        if (!isVisible())
            return false;
        drop(static_cast<QDropEvent&>(*event));
        return true;
    default:
        return false;
    }
}

bool DropOverlay::isForeign(const QDropEvent& event) const
{
    // Qt names a source only for a drag that began in this application.
    return !event.source();
}

bool DropOverlay::acceptIfOver(QDropEvent& event) const
{
    // The position is in the area's coordinates. With the overlay 200 to the right and 50 down in
    // the area, (250, 80) becomes (50, 30).
    const bool over = isVisible() && rect().contains(mapFrom(area(), event.position().toPoint()));
    event.setDropAction(over ? Qt::CopyAction : Qt::IgnoreAction);
    event.setAccepted(over);
    return over;
}

void DropOverlay::drop(QDropEvent& event)
{
    // Must come before hide(), since a hidden overlay accepts nothing. The overlay is gone before
    // the function runs, however long that takes.
    const bool over = acceptIfOver(event);
    hide();
    if (over)
        m_dropped(*event.mimeData());
}

void DropOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color::blue, 1.5, Qt::DashLine));
    painter.setBrush(color::hover);
    painter.drawRoundedRect(rect().adjusted(spacing, 4, -spacing, -4), 6, 6);
}

} // namespace quorvan::ui
