#include "ui/commandbar.h"

#include "shared/messages.h"
#include "ui/scrollarrows.h"
#include "ui/widgets.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>

namespace quorvan::ui {

namespace {

/// Answers Enter as well as the space bar.
class CommandButton final : public QToolButton {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            QToolButton::keyPressEvent(event);
        else if (!event->isAutoRepeat())
            click();
    }
};

/// The controls, at the right while they have the room; where they have not, they scroll sideways, each as wide as it
/// needs, and the last ones, which in a bar of commands are the ones most used, show. A control shows whole or not at
/// all: one that the row's ends or its arrows would cut is left out until a step of the arrows, or the focus, brings it
/// in whole.
class CommandRow final : public SizingScrollArea {
public:
    /// Made inside its arrows; the controls come once the row is where it stays.
    explicit CommandRow(QWidget* parent)
        : SizingScrollArea("ScrollComandos", nullptr, parent)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int last) {
            horizontalScrollBar()->setValue(last);
            leaveOutCut();
        });
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { leaveOutCut(); });
    }

    QSize sizeHint() const override { return widget()->sizeHint(); }
    QSize minimumSizeHint() const override { return {0, widget()->minimumSizeHint().height()}; }

    /// The next control beyond that end comes in whole; a separator comes with the control beyond it.
    void step(int direction)
    {
        const auto [left, right] = clearSpan();
        QList<QWidget*> controls = shownControls();
        controls.removeIf([](const QWidget* control) { return control->property("role") == "commandSeparator"; });
        if (direction < 0) {
            for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
                if ((*it)->x() < left)
                    return bringInWhole(*it);
            }
        } else {
            for (QWidget* control : controls) {
                if (control->geometry().right() >= right)
                    return bringInWhole(control);
            }
        }
    }

protected:
    void place() override
    {
        const QSize view = viewport()->size();
        widget()->resize(std::max(view.width(), widget()->sizeHint().width()), view.height());
        leaveOutCut();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget()) {
            if (event->type() == QEvent::ChildAdded)
                static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
            else if (event->type() == QEvent::Resize)
                leaveOutCut();
        } else if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            bringInWhole(static_cast<QWidget*>(watched));
        }
        return SizingScrollArea::eventFilter(watched, event);
    }

private:
    /// Where the content shows, clear of the arrows: from the first pixel up to, not including, the second.
    std::pair<int, int> clearSpan() const
    {
        const QScrollBar* bar = horizontalScrollBar();
        const int at = bar->value();
        return {at + (at > bar->minimum() ? ScrollArrows::dockedWidth : 0),
                at + viewport()->width() - (at < bar->maximum() ? ScrollArrows::dockedWidth : 0)};
    }

    QList<QWidget*> shownControls() const
    {
        QList<QWidget*> controls = widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        controls.removeIf([](const QWidget* control) { return control->isHidden(); });
        std::ranges::sort(controls, {}, &QWidget::x);
        return controls;
    }

    void bringInWhole(const QWidget* control)
    {
        QScrollBar* bar = horizontalScrollBar();
        const auto [left, right] = clearSpan();
        if (control->x() < left)
            bar->setValue(control->x() - ScrollArrows::dockedWidth);
        else if (control->geometry().right() >= right)
            bar->setValue(control->geometry().right() + 1 + ScrollArrows::dockedWidth - viewport()->width());
    }

    void leaveOutCut()
    {
        const auto [left, right] = clearSpan();
        QRegion shown(widget()->rect());
        bool cut = false;
        for (const QWidget* control : shownControls()) {
            if (control->x() < left || control->geometry().right() >= right) {
                shown -= control->geometry();
                cut = true;
            }
        }
        if (!cut)
            widget()->clearMask();
        else if (shown != widget()->mask())
            widget()->setMask(shown);
    }
};

} // namespace

QWidget* sidewaysRow(QLayout* row, const char* arrowRole, QColor arrowTint, QWidget* parent)
{
    // Its arrows come only where the controls lack the room.
    auto* arrows = new ScrollArrows(Qt::Horizontal, parent);
    arrows->dock(arrowRole, arrowTint);
    auto* area = new CommandRow(arrows);
    area->widget()->setLayout(row);
    arrows->hold(area);
    arrows->stepBy([area](int direction) { area->step(direction); });
    return arrows;
}

CommandBar::CommandBar(const QString& objectName, QWidget* parent)
    : QWidget(parent)
    , m_leading(row({}))
    , m_commands(row({stretch}, 0))
{
    setObjectName(objectName);
    setRole(this, "commandBar");
    setFixedHeight(54);
    setLayout(row({m_leading, {sidewaysRow(m_commands, "stripArrow", Qt::white, this), 1}}));
    layout()->setContentsMargins(margin, 0, spacing, 0);
}

QToolButton* CommandBar::addCommand(const QString& objectName, const QString& iconName, const QString& caption,
                                    std::function<void()> action)
{
    QToolButton* button = named<CommandButton>(objectName);
    setRole(button, "command");
    button->setText(caption);
    button->setIcon(icon(iconName, Qt::white));
    button->setIconSize({22, 22});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setCursor(Qt::PointingHandCursor);
    m_commands->addWidget(button);

    connect(button, &QToolButton::clicked, this, [this, action = std::move(action)] {
        // A click that was queued behind a save arrives after that save has closed the window.
        if (!isVisible() || std::exchange(m_running, true))
            return;
        const QPointer alive(this);
        messages::guarded("Erro", action);
        if (alive)
            m_running = false;
    });
    return button;
}

void CommandBar::addSeparator()
{
    auto* line = new QWidget;
    setRole(line, "commandSeparator");
    line->setFixedWidth(1);
    m_commands->addSpacing(4);
    m_commands->addWidget(line);
    m_commands->addSpacing(4);
}

void CommandBar::addLeading(QWidget* widget)
{
    m_leading->addWidget(widget);
}

} // namespace quorvan::ui
