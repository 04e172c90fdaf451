#include "ui/inputs/valueedit.h"

#include "shared/messages.h"
#include "ui/theme.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace quorvan::ui {

ValueEdit::ValueEdit(const QString& objectName, QString complaint)
    : m_complaint(std::move(complaint))
{
    setObjectName(objectName);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (property("invalid").toBool())
            setInvalid(this, false);
    });
}

db::Value ValueEdit::value() const
{
    return isEmpty() ? db::Value() : parse(text().trimmed());
}

void ValueEdit::setValue(const db::Value& value)
{
    const bool typed = value.type() == db::Type::Text;
    const db::Value read = typed ? parse(value.toString().trimmed()) : value;
    setText(read.isNull() ? value.toString() : format(read));
}

bool ValueEdit::checkReadable(const QString& topic, const QString& caption)
{
    if (!isUnreadable())
        return true;
    setInvalid(this, true);
    setFocus();
    selectAll();
    const QString field = caption.isEmpty() ? accessibleName() : caption;
    const QString where = field.isEmpty() ? QString() : " no campo \"" + field + "\"";
    messages::warn(topic, m_complaint + where + ": " + text().trimmed());
    return false;
}

void ValueEdit::dropText(const QString& text)
{
    setValue(text);
    setInvalid(this, isUnreadable());
}

void ValueEdit::keyPressEvent(QKeyEvent* event)
{
    const auto foreign = [this](QChar c) {
        return c.isPrint() && !c.isDigit() && !c.isSpace() && !m_extraKeys.contains(c);
    };
    QLineEdit::keyPressEvent(event);
    // Typing goes on after a character that the box does not read, so the mark stays while the text holds one.
    if (std::ranges::any_of(text(), foreign))
        setInvalid(this, isUnreadable());
}

void ValueEdit::focusInEvent(QFocusEvent* event)
{
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
}

void ValueEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A drag that chose part of the text keeps it.
    if (std::exchange(m_selectOnRelease, false) && !hasSelectedText())
        selectAll();
}

void ValueEdit::focusOutEvent(QFocusEvent* event)
{
    // A look at another window, or at a menu, interrupts the typing without ending it.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        if (const db::Value read = value(); !read.isNull() && format(read) != text())
            setText(format(read));
        setInvalid(this, isUnreadable());
    }
    QLineEdit::focusOutEvent(event);
}

bool checkReadable(const QWidget* container, const QString& topic)
{
    return std::ranges::all_of(container->findChildren<ValueEdit*>(), [&](ValueEdit* box) {
        return !box->isEnabled() || !box->isVisibleTo(container) || box->checkReadable(topic);
    });
}

} // namespace quorvan::ui
