#include "ui/buttonedit.h"

#include "ui/theme.h"

#include <QAction>

namespace quorvan::ui {

ButtonEdit::ButtonEdit(const QString& objectName, const QString& iconName, const QString& toolTip)
    : m_button(addAction(icon(iconName, color::blue), TrailingPosition))
{
    setObjectName(objectName);
    m_button->setToolTip(toolTip);
    connect(m_button, &QAction::triggered, this, &ButtonEdit::buttonClicked);
}

} // namespace quorvan::ui
