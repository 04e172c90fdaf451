/*
 * Tracks what the user has changed by comparing the control with two remembered states. The start
 * state, taken in start(), decides whether value() returns the definition's value or the
 * control's. The last answer, renewed by setValue() and takeChange(), decides whether leaving the
 * field or picking a value emits answered().
 */
#include "fieldform/engine/field.h"

#include "shared/messages.h"

#include <QFocusEvent>

namespace quorvan::fieldform {

// The start state is filled from the definition here because a bare Field never calls start(); its
// read() and text() return the same definition, so it counts as unchanged.
Field::Field(FieldDefinition definition, QWidget* control)
    : QObject(control)
    , m_definition(std::move(definition))
    , m_control(control)
    , m_startValue(m_definition.value)
    , m_startText(m_definition.text)
    , m_lastAnswer(m_definition.value)
{
}

// Calls the virtual show(), read() and text(), which during construction reach only the overrides
// of the class being constructed. It therefore belongs in the constructor of the final class:
// called from ListField, it would miss the show() of ColorField.
void Field::start()
{
    m_control->setToolTip(m_definition.hint.isEmpty() ? m_control->toolTip()
                                                      : "<p>" + m_definition.hint.toHtmlEscaped() + "</p>");
    m_control->setAccessibleName(m_definition.caption);
    m_control->setEnabled(m_definition.enabled);
    m_control->installEventFilter(this);
    setValue(m_definition.value, m_definition.text);
    // Read back after showing, not copied from the definition: a key without an item shows as
    // null, and comparing that with the key would report a change that nobody made.
    m_startValue = read();
    m_startText = text();
}

db::Value Field::value() const
{
    return isChanged() ? read() : m_definition.value;
}

FieldValue Field::harvest() const
{
    return {.type = type(),
            .column = m_definition.column,
            .caption = m_definition.caption,
            .value = value(),
            .text = text(),
            .omitWhenNull = m_definition.omitWhenNull};
}

// Renews the last answer, so the next takeChange() does not report this value as the user's. The
// start state stays, so isChanged() still tells it from the definition.
void Field::setValue(const db::Value& value, const QString& text)
{
    show(value, text);
    m_lastAnswer = read();
}

bool Field::isChanged() const
{
    // The text is compared too, because two different texts may read as the same value, such as
    // null.
    return read() != m_startValue || text() != m_startText;
}

bool Field::takeChange()
{
    const db::Value now = read();
    // exchange() stores the new value and returns the old one, so a second call without a further
    // change gives false.
    return std::exchange(m_lastAnswer, now) != now;
}

bool Field::emptiesFollowing() const
{
    using enum FieldType;
    return type() != String && type() != Integer && type() != Memo && type() != ComboBox;
}

void Field::refuse(const QString& topic, const QString& message, messages::Icon icon)
{
    // A field without a control has nothing to focus, but its message is still shown.
    if (m_control)
        m_control->setFocus();
    messages::show({.icon = icon, .caption = messages::caption(topic), .text = message});
}

void Field::answerIfChanged()
{
    if (answers() && takeChange())
        emit answered(true);
}

std::function<void()> refusalOfFirst(const QList<QPointer<Field>>& fields,
                                     const QList<std::optional<QString>>& refusals, const QString& topic)
{
    // Stops at the shorter of the two lists, and at the first refusal, so the user sees one
    // message at a time.
    for (qsizetype i = 0; i < fields.size() && i < refusals.size(); ++i) {
        if (const std::optional<QString>& refusal = refusals[i]) {
            // The step runs later, so it holds copies of the texts and a QPointer: a field deleted
            // in the meantime is skipped.
            return [field = fields[i], topic, refusal = *refusal] {
                if (field)
                    field->refuse(topic, refusal);
            };
        }
    }
    return {};
}

bool Field::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // A look at another window or a list does not end an answer. Queued, because a control also loses the focus
        // while it is being destroyed.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, &Field::answerIfChanged, Qt::QueuedConnection);
    }
    // The event is only observed; the control must still handle its own loss of focus.
    return false;
}

} // namespace quorvan::fieldform
