#include "ui/doubleclick.h"

#include <QMouseEvent>
#include <QWidget>

namespace quorvan::ui {

namespace {

class DoubleClick final : public QObject {
public:
    DoubleClick(QWidget* widget, std::function<void()> action)
        : QObject(widget)
        , m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick
            || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void onDoubleClick(QWidget* widget, std::function<void()> action)
{
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(new DoubleClick(widget, std::move(action)));
}

} // namespace quorvan::ui
