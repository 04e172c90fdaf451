#include "ui/inputs/dropdown.h"

#include "ui/widgets.h"

#include <QComboBox>
#include <QWheelEvent>

namespace quorvan::ui {

namespace {

class DropDown final : public QComboBox {
protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

} // namespace

QComboBox* dropDown(const QString& objectName)
{
    auto* list = named<DropDown>(objectName);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setFocusPolicy(Qt::StrongFocus);
    return list;
}

} // namespace quorvan::ui
