/*
 * A line edit with an icon button at its end, whose click is passed on as buttonClicked.
 */
#include "ui/buttonedit.h"

#include "ui/theme.h"

#include <QAction>
#include <QKeyEvent>

namespace quorvan::ui {

ButtonEdit::ButtonEdit(const QString& objectName, const QString& iconName, const QString& toolTip)
    : m_button(addAction(icon(iconName, color::blue), TrailingPosition))
{
    setObjectName(objectName);
    m_button->setToolTip(toolTip);
    connect(m_button, &QAction::triggered, this, &ButtonEdit::buttonClicked);
}

void ButtonEdit::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Down moves into a showing list; with Shift or Ctrl it stays an editing key of
    // the line.
    if (showsList() && event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier)
        m_list->setFocus(Qt::TabFocusReason);
    else
        QLineEdit::keyPressEvent(event);
}

} // namespace quorvan::ui
