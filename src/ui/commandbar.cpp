#include "ui/commandbar.h"

#include "shared/messages.h"
#include "ui/scrollarrows.h"
#include "ui/wholecontrols.h"
#include "ui/widgets.h"

#include <QButtonGroup>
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
/// needs, and the last ones, which in a bar of commands are the ones most used, show. Each shows whole or not at all.
class CommandRow final : public SizingScrollArea {
public:
    /// Made inside its arrows; the controls come once the row is where it stays.
    explicit CommandRow(QWidget* parent)
        : SizingScrollArea("ScrollComandos", nullptr, parent)
        , m_whole(new WholeControls(this))
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int last) {
            horizontalScrollBar()->setValue(last);
            keepInSight();
        });
    }

    /// Where the last controls would leave it out, the row scrolls back until that one shows whole.
    void keepInSight(std::function<QWidget*()> control) { m_kept = std::move(control); }

    void keepInSight()
    {
        if (QWidget* control = m_kept ? m_kept() : nullptr)
            m_whole->reveal(control);
    }

    QSize sizeHint() const override { return widget()->sizeHint(); }
    QSize minimumSizeHint() const override { return {0, widget()->minimumSizeHint().height()}; }

    WholeControls* whole() const { return m_whole; }

protected:
    void place() override
    {
        const QSize view = viewport()->size();
        widget()->resize(std::max(view.width(), widget()->sizeHint().width()), view.height());
        m_whole->leaveOutCut();
    }

private:
    WholeControls* m_whole;
    std::function<QWidget*()> m_kept;
};

CommandRow* makeRow(QLayout* row, const char* arrowRole, QColor arrowTint, QWidget* parent)
{
    // Its arrows come only where the controls lack the room.
    auto* arrows = new ScrollArrows(Qt::Horizontal, parent);
    arrows->dock(arrowRole, arrowTint);
    auto* area = new CommandRow(arrows);
    area->widget()->setLayout(row);
    arrows->hold(area);
    arrows->stepBy([whole = area->whole()](int direction) { whole->step(direction); });
    return area;
}

} // namespace

QWidget* sidewaysRow(QLayout* row, const char* arrowRole, QColor arrowTint, QWidget* parent)
{
    return makeRow(row, arrowRole, arrowTint, parent)->parentWidget();
}

CommandBar::CommandBar(const QString& objectName, QWidget* parent, Keeps keeps)
    : QWidget(parent)
    , m_leading(row({}))
    , m_commands(row({stretch}, 0))
{
    setObjectName(objectName);
    setRole(this, "commandBar");
    setFixedHeight(54);
    CommandRow* commands = makeRow(m_commands, "stripArrow", Qt::white, this);
    if (keeps == Keeps::Chosen) {
        commands->keepInSight([this] { return chosen(); });
        m_keepChosen = [commands] { commands->keepInSight(); };
    }
    setLayout(row({m_leading, {commands->parentWidget(), 1}}));
    layout()->setContentsMargins(margin, 0, spacing, 0);
}

QToolButton* CommandBar::chosen() const
{
    for (int i = 0; i < m_commands->count(); ++i) {
        auto* command = qobject_cast<QToolButton*>(m_commands->itemAt(i)->widget());
        if (command && !command->isHidden() && command->isChecked() && command->group()
            && command->group()->exclusive())
            return command;
    }
    return nullptr;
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
    // A mode chosen otherwise than by its click, which shows it already.
    connect(button, &QToolButton::toggled, this, [this](bool checked) {
        if (checked && m_keepChosen)
            m_keepChosen();
    });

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
