/*
 * Puts a pair of arrows on a scroll area and keeps them in step with its scroll bar. hold() takes
 * the area and connects the bar's value and range, and the resizing of the viewport and of the
 * bar's container, to arrange(), which decides where the arrows go and which of them show. The
 * arrows are created late, so dock() and stepBy() store their settings for createArrow() and also
 * update arrows that already exist.
 */
#include "ui/scrollarrows.h"

#include "ui/widgets.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>

namespace quorvan::ui {

namespace {

constexpr QSize floatingSize(18, 40);
constexpr int barArrowHeight = 24;
constexpr int inset = 3;
constexpr int stepPixels = 10;
constexpr int stepMs = 16;
constexpr int wholeStepDelayMs = 400;
constexpr int wholeStepMs = 250;

} // namespace

ScrollArrows::ScrollArrows(QAbstractScrollArea* area, Qt::Orientation orientation, QWidget* parent)
    : ScrollArrows(orientation, parent)
{
    hold(area);
    makeArrows();
}

ScrollArrows::ScrollArrows(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
{
    setLayout(column({}));
}

void ScrollArrows::hold(QAbstractScrollArea* area)
{
    // One area for the whole life of the wrapper: a second call would leave the first area's
    // connections and filters in place.
    Q_ASSERT(!m_area);
    m_area = area;
    m_bar = m_orientation == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    layout()->addWidget(area);
    setFocusProxy(area);
    connect(m_bar, &QScrollBar::valueChanged, this, &ScrollArrows::arrange);
    connect(m_bar, &QScrollBar::rangeChanged, this, &ScrollArrows::arrange);
    area->viewport()->installEventFilter(this);
    m_bar->parentWidget()->installEventFilter(this); // What holds the bar and its arrows.
    arrange();
}

void ScrollArrows::makeArrows()
{
    // Does nothing without an area or when the arrows exist. Both are assigned before arrange()
    // runs, so the two methods do not call each other endlessly.
    if (m_back || !m_area)
        return;
    const bool vertical = m_orientation == Qt::Vertical;
    m_back = vertical ? createArrow("PnlUp", "chevron-up", -1) : createArrow("PnlLeft", "chevron-left", -1);
    m_forward = vertical ? createArrow("PnlDown", "chevron-down", 1) : createArrow("PnlRight", "chevron-right", 1);
    if (vertical) {
        setRole(m_bar, "withArrows");
        joinScrollBar(m_back, Qt::AlignTop);
        joinScrollBar(m_forward, Qt::AlignBottom);
    }
    arrange();
}

// The role is kept as a pointer, not copied, so it must outlive this widget; a string literal
// does.
void ScrollArrows::dock(const char* role, QColor tint)
{
    m_dockedRole = role;
    m_dockedTint = tint;
    if (m_back) {
        for (const auto& [arrow, iconName] :
             {std::pair(m_back, "chevron-left"), std::pair(m_forward, "chevron-right")}) {
            setRole(arrow, role);
            arrow->setIcon(icon(iconName, tint));
        }
    }
    arrange();
}

void ScrollArrows::stepBy(std::function<void(int direction)> step)
{
    m_step = std::move(step);
    for (QToolButton* arrow : {m_back, m_forward}) {
        if (arrow) {
            arrow->setAutoRepeatDelay(wholeStepDelayMs);
            arrow->setAutoRepeatInterval(wholeStepMs);
        }
    }
}

bool ScrollArrows::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        arrange();
    // The event is only watched, so it still reaches the widget it was meant for.
    return false;
}

QToolButton* ScrollArrows::createArrow(const QString& objectName, const QString& iconName, int direction)
{
    auto* arrow = named<QToolButton>(objectName, this);
    setRole(arrow, m_dockedRole ? m_dockedRole : "scrollArrow");
    arrow->setIcon(icon(iconName, m_dockedRole ? m_dockedTint : color::blue));
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
    arrow->setAutoRepeatDelay(m_step ? wholeStepDelayMs : stepMs);
    arrow->setAutoRepeatInterval(m_step ? wholeStepMs : stepMs);
    // Auto-repeat emits pressed again while the arrow is held, so one handler serves the click and
    // the scrolling. Without a step function that is 10 pixels about every 16 ms, and the bar
    // clamps the value at its ends.
    connect(arrow, &QToolButton::pressed, this, [this, direction] {
        if (m_step)
            m_step(direction);
        else
            m_bar->setValue(m_bar->value() + direction * stepPixels);
    });
    return arrow;
}

void ScrollArrows::joinScrollBar(QToolButton* arrow, Qt::Alignment end)
{
    // Replaces the role that createArrow() set.
    setRole(arrow, "barArrow");
    arrow->setIconSize({14, 14});
    arrow->setFixedHeight(barArrowHeight);
    m_area->addScrollBarWidget(arrow, end);
}

void ScrollArrows::arrange()
{
    if (!m_area)
        return;
    if (!m_back) {
        // Made once there is more than the area shows.
        if (m_bar->minimum() < m_bar->maximum())
            makeArrows();
        return;
    }
    const bool docked = m_dockedRole != nullptr;
    const QRect inside = m_area->viewport()->geometry() - QMargins(1, 1, 1, 1) * (docked ? 0 : inset);
    const bool vertical = m_bar->orientation() == Qt::Vertical;
    // The arrows that end the bar give way where the bar would have no room left between them.
    bool room = true;
    if (QLayout* ends = m_bar->parentWidget()->layout(); vertical && ends) {
        const QLayoutItem* bar = ends->itemAt(ends->indexOf(m_bar));
        // If the bar needs at least 30 pixels, the container must be 2 * 24 + 30 = 78 high for the
        // arrows to stay. A horizontal bar skips this test.
        room = !bar || m_bar->parentWidget()->height() >= 2 * barArrowHeight + bar->minimumSize().height();
    }
    const auto place = [&](QToolButton* arrow, Qt::Alignment side, bool needed) {
        if (vertical) {
            QSizePolicy policy = arrow->sizePolicy();
            policy.setRetainSizeWhenHidden(room); // Or the handle would jump while it is dragged.
            arrow->setSizePolicy(policy);
            needed = needed && room;
        } else {
            arrow->setFixedSize(docked ? QSize(dockedWidth, inside.height()) : floatingSize);
            arrow->setGeometry(QStyle::alignedRect(Qt::LeftToRight, side | Qt::AlignVCenter, arrow->size(), inside));
        }
        arrow->setVisible(needed);
        arrow->setEnabled(needed); // Ends the repetition of an arrow that vanishes while it is held.
    };
    // At the start of the range only the forward arrow shows, at its end only the back one, and
    // neither when the range is empty.
    place(m_back, Qt::AlignLeft, m_bar->value() > m_bar->minimum());
    place(m_forward, Qt::AlignRight, m_bar->value() < m_bar->maximum());
}

} // namespace quorvan::ui
