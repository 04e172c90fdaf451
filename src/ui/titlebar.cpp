/*
 * Builds the heading of a borderless window: caption and title at the left, then the window's own
 * controls, then the window buttons. The bar also starts moves of the window through an event
 * filter and toggles maximizing on a double click. Buttons and drag look up their window when
 * used, so they can be built before they are placed in one.
 */
#include "ui/titlebar.h"

#include "ui/widgets.h"

#include <QMouseEvent>
#include <QWindow>

namespace quorvan::ui {

namespace {

void toggleMaximized(QWidget* window)
{
    window->isMaximized() ? window->showNormal() : window->showMaximized();
}

/// Its cross turns white on the red that the style sheet gives it under the pointer.
class CloseButton final : public QToolButton {
protected:
    bool event(QEvent* event) override
    {
        // Polish gives the button its icon before the pointer has ever come; Leave and Polish both
        // end in the plain text colour.
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave || event->type() == QEvent::Polish)
            setIcon(ui::icon("close", event->type() == QEvent::Enter ? Qt::white : color::text));
        return QToolButton::event(event);
    }
};

// Starts at most one system move for a left press: std::exchange clears the mark at the first
// motion, so later ones do not ask again. The second press of a double click arrives as an event
// of its own kind and sets no mark.
class WindowDrag final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The move starts with the first motion, not with the press, which would swallow double clicks.
        if (event->type() == QEvent::MouseButtonPress)
            m_pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_pressed = false;
        else if (event->type() == QEvent::MouseMove && std::exchange(m_pressed, false))
            return static_cast<QWidget*>(watched)->window()->windowHandle()->startSystemMove();
        return false;
    }

private:
    bool m_pressed = false;
};

} // namespace

QWidget* windowButtons(WindowButtons buttons, QWidget* parent)
{
    QWidget* holder = panelIn(parent);
    QHBoxLayout* layout = row({}, 0);
    holder->setLayout(layout);
    const auto add = [layout](QToolButton* button, const char* role, void (*action)(QWidget*)) {
        setRole(button, role);
        button->setFixedSize(40, 32);
        // A click leaves the focus in the control where the user was working.
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QToolButton::clicked, button, [button, action] { action(button->window()); });
        layout->addWidget(button, 0, Qt::AlignTop);
    };

    if (buttons != WindowButtons::Close)
        add(iconButton("PnlMinimiza", "minimize", "Minimizar"), "window", [](QWidget* w) { w->showMinimized(); });
    if (buttons == WindowButtons::All)
        add(iconButton("PnlResize", "maximize", "Maximizar"), "window", toggleMaximized);
    // This button sets its own icon, hence no iconButton() here.
    auto* close = named<CloseButton>("PnlFechar");
    close->setToolTip("Fechar");
    close->setIconSize({18, 18});
    add(close, "close", [](QWidget* w) { w->close(); });
    return holder;
}

void dragWindowBy(QWidget* handle)
{
    handle->installEventFilter(new WindowDrag(handle));
}

TitleBar::TitleBar(WindowButtons buttons, QWidget* parent)
    : QWidget(parent)
    , m_buttons(buttons)
    , m_title(label("LblTituloPrincipal", {}, "title"))
    , m_extras(row({}))
{
    setRole(this, "titleBar");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // An explicit minimum replaces the label's own hint, so a long title does not keep the window
    // from being narrowed.
    m_title->setMinimumWidth(60);

    QVBoxLayout* heading = column({label("LblQuorvan", "Quorvan", "caption"), m_title}, 0);
    heading->setContentsMargins(margin, 6, 0, 7);
    setLayout(row({heading, stretch, m_extras, windowButtons(buttons, this)}, margin));
    dragWindowBy(this);
}

void TitleBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

void TitleBar::addWidget(QWidget* widget, int stretch)
{
    m_extras->addWidget(widget, stretch, Qt::AlignVCenter);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent*)
{
    // Without a maximize button, a double click changes nothing.
    if (m_buttons == WindowButtons::All)
        toggleMaximized(window());
}

} // namespace quorvan::ui
