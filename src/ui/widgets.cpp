/*
 * Builds the small pieces that windows are laid out from: labels, buttons, captioned inputs, rows,
 * columns, panels and scroll areas. Widgets are mostly made without a parent and get one when the
 * layout holding them is set on a widget, so much of the code is about when that happens and how
 * often Qt styles a widget as a result. A captioned input puts off joining its panel for that
 * reason. The sizing scroll area builds on the ordinary scrolled content, then takes over the
 * content's size and hands it to place().
 */
#include "ui/widgets.h"

#include "ui/inputs/dropdown.h"
#include "ui/measuredlabel.h"

#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace quorvan::ui {

namespace {

// Takes the first of widget, layout and empty space that an item has. The default item has a
// stretch of 1 and so ends as addStretch(1), while an item made from a null widget pointer becomes
// a stretch of 0 instead of failing.
template <typename Layout>
Layout* box(std::initializer_list<Item> items, int gap, int around)
{
    auto* layout = new Layout;
    layout->setSpacing(gap);
    layout->setContentsMargins(around, around, around, around);
    for (const Item& item : items) {
        if (auto* list = qobject_cast<QComboBox*>(item.widget))
            passEarlyStyleChanges(list); // Before the layout gives it its parent.
        if (item.widget)
            layout->addWidget(item.widget, item.stretch);
        else if (item.layout)
            layout->addLayout(item.layout, item.stretch);
        else
            layout->addStretch(item.stretch);
    }
    return layout;
}

template <typename Widget>
Widget* withRole(Widget* widget, const char* role)
{
    if (role)
        setRole(widget, role);
    return widget;
}

/// An input under its caption. Both join the panel once it has a parent, or once it is first measured or shown: each
/// move of a widget has Qt style it again, so an input moved into a panel of its own, which then moved into the window,
/// was styled once for nothing.
class Captioned final : public QWidget {
public:
    Captioned(const QString& caption, QWidget* input, QWidget* beside = nullptr)
        : m_caption(caption)
        , m_input(input)
        , m_beside(beside)
    {
    }

    // An input that has a parent is deleted by that parent, so only one still without a parent is
    // deleted here. The guarded pointers turn null if the input was destroyed elsewhere first.
    ~Captioned() override
    {
        // Never joined.
        if (m_input && !m_input->parent())
            delete m_input;
        if (m_beside && !m_beside->parent())
            delete m_beside;
    }

    // Assembles first, since without its layout the panel would report no size to the layout that
    // asks.
    QSize sizeHint() const override
    {
        assemble();
        return QWidget::sizeHint();
    }

    QSize minimumSizeHint() const override
    {
        assemble();
        return QWidget::minimumSizeHint();
    }

protected:
    bool event(QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // A change of parent also arrives when the parent is taken away; that alone does not
        // assemble the panel.
        if ((type == QEvent::ParentChange && parentWidget()) || type == QEvent::Polish || type == QEvent::Show)
            assemble();
        return QWidget::event(event);
    }

private:
    void assemble() const
    {
        if (m_assembled)
            return;
        // Set before anything is built: the children and the layout made below can bring events or
        // size queries back here, which would otherwise build a second heading.
        m_assembled = true;
        auto* self = const_cast<Captioned*>(this);
        auto* heading = new MeasuredLabel(self);
        heading->setTextFormat(Qt::PlainText);
        heading->setText(m_caption);
        setRole(heading, "caption");
        heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        QWidget* input = m_input;
        // The input takes the spare width through its stretch of 1. The stretch under the widget
        // beside it keeps that widget at the top when the input is taller.
        if (m_beside) {
            input = panelIn(self);
            input->setAccessibleName(m_caption);
            input->setLayout(row({{m_input.data(), 1}, column({m_beside.data(), stretch})}, 4));
        }
        self->setLayout(column({heading, input}, 3));
    }

    QString m_caption;
    QPointer<QWidget> m_input;
    QPointer<QWidget> m_beside;
    mutable bool m_assembled = false;
};

} // namespace

QLabel* label(const QString& objectName, const QString& text, const char* role)
{
    auto* label = named<QLabel>(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return withRole(label, role);
}

QPushButton* button(const QString& objectName, const QString& text, const char* role)
{
    auto* button = named<QPushButton>(objectName, text);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(true); // Enter presses the focused button.
    return withRole(button, role);
}

QToolButton* iconButton(const QString& objectName, const QString& iconName, const QString& toolTip)
{
    auto* button = named<QToolButton>(objectName);
    button->setIcon(icon(iconName));
    button->setIconSize({18, 18});
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    return button;
}

QWidget* captioned(const QString& caption, QWidget* input)
{
    // Named at once, so the input has its accessible name even before the panel is assembled.
    input->setAccessibleName(caption);
    return new Captioned(caption, input);
}

QWidget* captioned(const QString& caption, QWidget* input, QWidget* beside)
{
    input->setAccessibleName(caption);
    return new Captioned(caption, input, beside);
}

QHBoxLayout* row(std::initializer_list<Item> items, int gap, int around)
{
    return box<QHBoxLayout>(items, gap, around);
}

QVBoxLayout* column(std::initializer_list<Item> items, int gap, int around)
{
    return box<QVBoxLayout>(items, gap, around);
}

QWidget* panel(QLayout* layout, const char* role)
{
    auto* widget = new QWidget;
    widget->setLayout(layout);
    return withRole(widget, role);
}

QWidget* panelIn(QWidget* parent, const char* role)
{
    return withRole(new QWidget(parent), role);
}

// The end of the wait enables each listed part, whatever its state was before, so a part that must
// stay disabled has to be disabled again afterwards.
void setBusy(QWidget* window, const QList<QWidget*>& parts, bool busy)
{
    for (QWidget* part : parts)
        part->setEnabled(!busy);
    if (busy)
        window->setCursor(Qt::BusyCursor);
    else
        window->unsetCursor();
}

void setScrolledContent(QScrollArea* area, QLayout* content)
{
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    // Built where it stays: each move of a styled tree styles all of it again.
    auto* inner = new QWidget(area->viewport());
    if (content)
        inner->setLayout(content);
    area->setWidget(inner);
    // Comes after setWidget(), which turns the content's background filling on.
    area->widget()->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    area->setCornerWidget(new QWidget); // Where both bars show, the corner is of the background too.
}

QScrollArea* scrolling(const QString& objectName, QLayout* content)
{
    auto* area = named<QScrollArea>(objectName);
    setScrolledContent(area, content);
    return area;
}

SizingScrollArea::SizingScrollArea(const QString& objectName, QLayout* content, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(objectName);
    setScrolledContent(this, content);
    // Undoes what setScrolledContent() has just switched on; otherwise the area would size the
    // content too, against place().
    setWidgetResizable(false);
    widget()->installEventFilter(this);
}

bool SizingScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        // The content's own layout is done first, then it takes its new room.
        if (QLayout* content = widget()->layout())
            content->activate();
        // The size hints may have changed with the content, so the layout around the area is told
        // to ask again.
        updateGeometry();
        place();
    }
    // The event goes on to the base class, which also watches the content to keep the scroll bars
    // in step with its size.
    return QScrollArea::eventFilter(watched, event);
}

void SizingScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    place();
}

} // namespace quorvan::ui
