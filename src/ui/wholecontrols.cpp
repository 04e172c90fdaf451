/*
 * Keeps a horizontally scrolled row from showing controls cut in half: whatever crosses an edge of
 * the clear span is masked out of the content until there is room for it. step() and a control's
 * gain of focus go through reveal(), which moves the scroll bar; the bar's signals then run
 * leaveOutCut() to renew the mask. Layout changes and resizes reach it through the event filter.
 */
#include "ui/wholecontrols.h"

#include "ui/scrollarrows.h"

#include <QChildEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace quorvan::ui {

// The area must already have its widget, since the content is taken from it here.
WholeControls::WholeControls(QScrollArea* area, Keeps keeps)
    : QObject(area)
    , m_content(area->widget())
    , m_viewport(area->viewport())
    , m_bar(area->horizontalScrollBar())
    , m_keeps(keeps)
{
    area->setProperty("wholeControls", true);
    area->setProperty("keepsRevealed", keeps == Keeps::Revealed);
    m_content->installEventFilter(this);
    for (QWidget* control : m_content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(this);
    m_viewport->installEventFilter(this);
    connect(m_bar, &QScrollBar::rangeChanged, this, [this] {
        // Revealing comes first because it may move the bar. The mask is renewed even if the value
        // stays, as a new maximum can add or remove an arrow.
        if (m_keeps == Keeps::Revealed && m_revealed)
            reveal(m_revealed);
        leaveOutCut();
    });
    connect(m_bar, &QScrollBar::valueChanged, this, &WholeControls::leaveOutCut);
}

void WholeControls::step(int direction)
{
    const auto [left, right] = clearSpan();
    QList<QWidget*> controls = shownControls();
    controls.removeIf([](const QWidget* control) { return control->property("role") == "commandSeparator"; });
    if (direction < 0) {
        // Going left, the search starts at the right end, so it finds the nearest control that
        // begins before the span.
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            if ((*it)->x() < left)
                return reveal(*it);
        }
    } else {
        for (const QWidget* control : std::as_const(controls)) {
            if (control->geometry().right() >= right)
                return reveal(control);
        }
    }
}

void WholeControls::reveal(const QWidget* control)
{
    m_revealed = control;
    // The new value puts the control right beside the arrow. With a viewport of 300 and a control
    // from 300 to 399, it is 100 plus the arrow's width, and the span then ends at 400. The bar
    // may stop sooner at its limit, where no arrow takes room.
    const auto [left, right] = clearSpan();
    if (control->x() < left)
        m_bar->setValue(control->x() - ScrollArrows::dockedWidth);
    else if (control->geometry().right() >= right)
        m_bar->setValue(control->geometry().right() + 1 + ScrollArrows::dockedWidth - m_viewport->width());
}

void WholeControls::leaveOutCut()
{
    if (!m_bar || !m_content || !m_viewport)
        return;
    const auto [left, right] = clearSpan();
    QRegion shown(m_content->rect());
    bool cut = false;
    for (const QWidget* control : shownControls()) {
        if (control->x() < left || control->geometry().right() >= right) {
            shown -= control->geometry();
            cut = true;
        }
    }
    if (!cut)
        m_content->clearMask();
    else if (shown != m_content->mask())
        m_content->setMask(shown);
}

bool WholeControls::eventFilter(QObject* watched, QEvent* event)
{
    // Also while the area is taken down: only what was kept of it is asked.
    if (watched == m_content) {
        // The child may be a layout or still under construction, so it is used as a plain QObject;
        // isWidgetType() is asked below for that reason.
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        else if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            leaveOutCut();
    } else if (watched == m_viewport) {
        if (event->type() == QEvent::Resize && m_keeps == Keeps::Revealed && m_revealed)
            reveal(m_revealed);
        if (event->type() == QEvent::Resize)
            leaveOutCut();
    } else if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        reveal(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::Move && watched->isWidgetType()) {
        leaveOutCut(); // A control that the layout moves, as a tab added before it.
    }
    return false;
}

/// Where the content shows, clear of the arrows: from the first pixel up to, not including, the second.
std::pair<int, int> WholeControls::clearSpan() const
{
    // An arrow takes room only where there is more to scroll to: at the bar's minimum the span
    // starts at the viewport's own edge, and at its maximum it ends there.
    const int at = m_bar->value();
    return {at + (at > m_bar->minimum() ? ScrollArrows::dockedWidth : 0),
            at + m_viewport->width() - (at < m_bar->maximum() ? ScrollArrows::dockedWidth : 0)};
}

QList<QWidget*> WholeControls::shownControls() const
{
    QList<QWidget*> controls = m_content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    controls.removeIf([](const QWidget* control) { return control->isHidden(); });
    // The children's own order need not be that on screen, while step() relies on left to right.
    std::ranges::sort(controls, {}, &QWidget::x);
    return controls;
}

} // namespace quorvan::ui
