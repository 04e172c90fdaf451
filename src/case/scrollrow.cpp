/*
 * Lays controls out in one row inside a scroll area without visible bars. The row ends in a
 * stretch that is its last item at all times: add() inserts before it and clear() stops at it.
 */
#include "case/scrollrow.h"

#include "ui/wholecontrols.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace quorvan::cases {

ScrollRow::ScrollRow(const QString& objectName, const char* role, int gap)
    : m_row(ui::row({ui::stretch}, gap))
{
    setObjectName(objectName);
    setWidget(ui::panel(m_row, role));
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_whole = new ui::WholeControls(this, ui::WholeControls::Keeps::Revealed);
}

void ScrollRow::add(QWidget* control)
{
    control->setSizePolicy(QSizePolicy::Fixed, control->sizePolicy().verticalPolicy());
    // With two controls in the row the count is 3, so the third goes to index 2, just before the
    // stretch.
    m_row->insertWidget(m_row->count() - 1, control);
    control->show();
}

void ScrollRow::clear()
{
    while (m_row->count() > 1) {
        QWidget* control = m_row->itemAt(0)->widget();
        m_row->removeWidget(control);
        ui::discard(control);
    }
}

void ScrollRow::reveal(QWidget* control)
{
    // Controls that were just added have no place yet.
    m_row->activate();
    QEvent layoutRequest(QEvent::LayoutRequest);
    // Sent rather than posted, so that the scroll range fits the new row before the control is
    // looked for.
    QCoreApplication::sendEvent(this, &layoutRequest);
    m_whole->reveal(control);
}

void ScrollRow::step(int direction)
{
    m_whole->step(direction);
}

void ScrollRow::wheelEvent(QWheelEvent* event)
{
    const QPoint turn = event->angleDelta();
    // Both axes move the row sideways. One notch of an ordinary wheel is 120, which makes 60
    // pixels.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (turn.x() + turn.y()) / 2);
}

} // namespace quorvan::cases
