/*
 * Carries a typed value from key press to tidied text, with parse() and format() supplied by the
 * derived box. Focusing may swap the text for its editing form, keys are filtered before QLineEdit
 * sees them, and leaving writes the value in its own form or marks it. A change of text clears the
 * mark, so code that sets text has to mark it afterwards. The m_untouched flag links setValue(), a
 * refused check and the next key typed.
 */
#include "ui/inputs/valueedit.h"

#include "shared/messages.h"
#include "ui/theme.h"

#include <QClipboard>
#include <QGuiApplication>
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
    // QLineEdit emits textEdited for the user's edits but not for setText(), so a value shown by
    // code stays untouched.
    connect(this, &QLineEdit::textEdited, this, [this] { m_untouched = false; });
}

db::Value ValueEdit::value() const
{
    return isEmpty() ? db::Value() : parse(text().trimmed());
}

void ValueEdit::setValue(const db::Value& value)
{
    const bool typed = value.type() == db::Type::Text;
    const db::Value read = typed ? parse(value.toString().trimmed()) : value;
    // Text that parse() cannot read is shown as it came, for the user to correct.
    setText(read.isNull() ? value.toString() : format(read));
    m_untouched = true;
}

bool ValueEdit::checkReadable(const QString& topic, const QString& caption)
{
    if (!isUnreadable())
        return true;
    setInvalid(this, true);
    setFocus();
    selectAll();
    // In a box that replaces untouched values, the next character typed replaces the refused text,
    // even if the selection is gone by then.
    m_untouched = true;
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

void ValueEdit::filterKeys(const QString& characters, bool oneComma, const QString& alsoPasted)
{
    // An empty filter still filters, leaving the digits alone; only an unset one lets every key
    // through.
    m_filter = characters;
    m_oneComma = oneComma;
    m_alsoPasted = alsoPasted;
}

bool ValueEdit::isDiscarded(QChar typed) const
{
    if (!m_filter || typed.isDigit())
        return false;
    if (!m_filter->contains(typed))
        return true;
    // Selected text is about to be replaced, so its comma does not count: with ",5" selected in
    // "12,5" a comma is accepted.
    return typed == u',' && m_oneComma
        && QString(text()).remove(selectionStart(), selectedText().size()).contains(u',');
}

bool ValueEdit::isRefusedPaste() const
{
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    // One refused character refuses the whole paste, so no number is read with a part left out.
    return m_filter && std::ranges::any_of(pasted, [this](QChar c) {
               return !c.isDigit() && !m_filter->contains(c) && !m_alsoPasted.contains(c);
           });
}

void ValueEdit::keyPressEvent(QKeyEvent* event)
{
    // Only characters foreign to the box count here, so an unfinished "12/" in a date is not
    // marked while it is typed.
    const auto foreign = [this](QChar c) {
        return c.isPrint() && !c.isDigit() && !c.isSpace() && !m_extraKeys.contains(c);
    };
    const QString typed = event->text();
    const bool typing = !typed.isEmpty() && typed.front().isPrint()
                     && !event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    if (event->matches(QKeySequence::Paste) && isRefusedPaste())
        return event->accept();
    // Selecting comes before the filter is asked: over an untouched "0,00" a comma then passes the
    // check for a second one.
    if (typing && m_replacesUntouched && m_untouched && !hasSelectedText() && !isReadOnly())
        selectAll();
    if (typing && std::ranges::any_of(typed, [this](QChar c) { return isDiscarded(c); }))
        return event->accept();
    if (m_discardsBackspace && event->key() == Qt::Key_Backspace)
        return event->accept();
    // A key that moves the cursor, or edits, ends the untouched value: what is typed next goes where it stands.
    if (!QList{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr}.contains(event->key()))
        m_untouched = false;
    // A change made here clears the mark through textChanged, so the check below has to follow it.
    QLineEdit::keyPressEvent(event);
    // Typing goes on after a character that the box does not read, so the mark stays while the text holds one.
    if (std::ranges::any_of(text(), foreign))
        setInvalid(this, isUnreadable());
}

void ValueEdit::focusInEvent(QFocusEvent* event)
{
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason && !isReadOnly()) {
        // Equal text is not set again, since setText() would move the cursor and clear the undo
        // history.
        if (const QString edited = editedText(text()); edited != text()) {
            const bool untouched = m_untouched;
            setText(edited);
            m_untouched = untouched;
        }
    }
    // Comes after setText(), which would undo the selection that QLineEdit makes when Tab brings
    // the focus.
    QLineEdit::focusInEvent(event);
}

void ValueEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The press that brings the focus also places the cursor, which would undo an earlier
    // selection, so selecting waits for the release. The flag is used up there, and later clicks
    // only place the cursor.
    QLineEdit::mouseReleaseEvent(event);
    // A drag that chose part of the text keeps it.
    if (std::exchange(m_selectOnRelease, false) && !hasSelectedText())
        selectAll();
}

void ValueEdit::focusOutEvent(QFocusEvent* event)
{
    // A look at another window, or at a menu, interrupts the typing without ending it.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        // An empty box has a null value and so reaches the second branch.
        if (const db::Value read = value(); m_tidiesWhenLeft && !read.isNull() && format(read) != text())
            setText(format(read));
        else if (isEmpty() && !m_emptyText.isEmpty() && !isReadOnly())
            setText(m_emptyText);
        setInvalid(this, isUnreadable());
    }
    // QLineEdit emits editingFinished from here, so its receivers find the text already tidied.
    QLineEdit::focusOutEvent(event);
}

bool checkReadable(const QWidget* container, const QString& topic)
{
    // Stops at the first box that fails, so the user gets one message at a time. Disabled and
    // hidden boxes pass unread.
    return std::ranges::all_of(container->findChildren<ValueEdit*>(), [&](ValueEdit* box) {
        return !box->isEnabled() || !box->isVisibleTo(container) || box->checkReadable(topic);
    });
}

} // namespace quorvan::ui
