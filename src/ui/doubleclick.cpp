/*
 * Turns a left double click, and for one of the two entry points also a key press, into a call of
 * a function. Each entry point installs an event filter on the widget, which keeps the events that
 * it acts upon and lets the others go on to the widget.
 */
#include "ui/doubleclick.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace quorvan::ui {

namespace {

class DoubleClick final : public QObject {
public:
    // The widget becomes the filter's parent, so the filter and its action go when the widget
    // does.
    DoubleClick(QWidget* widget, std::function<void()> action, bool keys)
        : QObject(widget)
        , m_action(std::move(action))
        , m_keys(keys)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            return m_action(), true;
        if (m_keys && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
                return m_action(), true;
        }
        return false;
    }

private:
    std::function<void()> m_action;
    bool m_keys;
};

} // namespace

void onDoubleClick(QWidget* widget, std::function<void()> action)
{
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(new DoubleClick(widget, std::move(action), false));
}

void onDoubleClickOrKey(QWidget* widget, std::function<void()> action)
{
    widget->setCursor(Qt::PointingHandCursor);
    // Key presses reach only the widget with the focus, which a plain label or picture does not
    // take by default.
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setProperty("activatable", true);
    widget->installEventFilter(new DoubleClick(widget, std::move(action), true));
}

} // namespace quorvan::ui
