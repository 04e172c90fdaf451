#include "ui/inputs/dropdown.h"

#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

namespace quorvan::ui {

namespace {

void widenListToItems(QComboBox* box)
{
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + box->iconSize().width());
}

class EarlyStyleChanges final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Other events come too, some as the box is destroyed unstyled, when it is a box no longer.
        if (event->type() != QEvent::Polish && event->type() != QEvent::StyleChange)
            return false;
        auto* box = static_cast<QComboBox*>(watched);
        if (event->type() == QEvent::Polish)
            box->removeEventFilter(this);
        return isEarlyStyleChange(box, event);
    }
};

/// Its size follows its minimum contents, as it is told as it first drops down: telling it has it make its list, which
/// can wait until then. Until it is told, it gives the sizes that it then gives.
class DropDown final : public QComboBox {
public:
    explicit DropDown(Wheel wheel)
        : m_wheel(wheel)
    {
    }

    QSize sizeHint() const override { return waits() ? minimumContentsSize() : (adjust(), QComboBox::sizeHint()); }

    QSize minimumSizeHint() const override
    {
        return waits() ? minimumContentsSize() : (adjust(), QComboBox::minimumSizeHint());
    }

    void showPopup() override
    {
        adjust();
        if (m_itemsWhole)
            widenListToItems(this);
        QComboBox::showPopup();
    }

    void showItemsWhole() { m_itemsWhole = true; }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        if (m_wheel == Wheel::Chooses)
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }

    void changeEvent(QEvent* event) override
    {
        if (isEarlyStyleChange(this, event))
            QWidget::changeEvent(event);
        else
            QComboBox::changeEvent(event);
    }

private:
    /// Whether the policy may wait: its sizes are then those below.
    bool waits() const
    {
        return sizeAdjustPolicy() == AdjustToContentsOnFirstShow && minimumContentsLength() == 0
            && placeholderText().isEmpty();
    }

    void adjust() const
    {
        if (sizeAdjustPolicy() == AdjustToContentsOnFirstShow)
            const_cast<DropDown*>(this)->setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    }

    /// As QComboBox works it out under that policy with no minimum length and no placeholder.
    QSize minimumContentsSize() const
    {
        // No text widens it: its width stays that of an empty size.
        QSize contents(-1, std::max(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2);
        contents.setHeight(std::max(contents.height(), iconSize().height() + 2));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    }

    const Wheel m_wheel;
    bool m_itemsWhole = false;
};

} // namespace

bool isEarlyStyleChange(const QComboBox* box, const QEvent* event)
{
    if (event->type() != QEvent::StyleChange || box->testAttribute(Qt::WA_WState_Polished))
        return false;
    // The list's frame is the box's only window.
    return std::ranges::none_of(box->children(), [](const QObject* child) {
        return child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow();
    });
}

void passEarlyStyleChanges(QComboBox* box)
{
    static QPointer<EarlyStyleChanges> filter;
    if (box->testAttribute(Qt::WA_WState_Polished))
        return;
    if (!filter)
        filter = new EarlyStyleChanges(qApp);
    box->installEventFilter(filter);
}

void showItemsWhole(QComboBox* box)
{
    if (auto* dropDown = dynamic_cast<DropDown*>(box))
        dropDown->showItemsWhole();
    else
        widenListToItems(box);
}

void takeTypedText(QComboBox* box)
{
    // A line edit of its own makes it editable with the same completion; QComboBox::setEditable makes the list too.
    box->setLineEdit(new QLineEdit(box));
}

QComboBox* dropDown(const QString& objectName, Wheel wheel)
{
    auto* list = new DropDown(wheel);
    list->setObjectName(objectName);
    if (wheel == Wheel::Scrolls)
        list->setFocusPolicy(Qt::StrongFocus);
    return list;
}

} // namespace quorvan::ui
