#include "ui/commandbar.h"

#include "shared/messages.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QPointer>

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

} // namespace

CommandBar::CommandBar(const QString& objectName)
    : m_leading(row({}))
    , m_commands(row({}, 0))
{
    setObjectName(objectName);
    setRole(this, "commandBar");
    setFixedHeight(54);
    setLayout(row({m_leading, stretch, m_commands}));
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
