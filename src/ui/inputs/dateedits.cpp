/*
 * Gives ValueEdit its date and time boxes: parse() reads the text into a db::Value and format()
 * writes it back. A key press passes through separate() before the base class types it, so a
 * missing separator stands before the next digit. Reading, writing and measuring a date box all
 * depend on m_withTime, which is why setWithTime() rewrites the text as it changes. A day chosen
 * in the calendar arrives through pick(), which announces it as an edit.
 */
#include "ui/inputs/dateedits.h"

#include "shared/formats.h"
#include "shared/messages.h"
#include "ui/inputs/calendarpopup.h"
#include "ui/theme.h"

#include <QAction>
#include <QKeyEvent>
#include <QRegularExpression>

namespace quorvan::ui {

namespace {

const QString datePattern = "dd/mm/aaaa";
const QString timePattern = "hh:mm:ss";

// Missing seconds are captured as an empty text, which counts as 0: "9:05" gives 09:05:00. "25:00"
// fits the pattern, but QTime makes it invalid, the same answer as for no match.
QTime parseTime(const QString& text)
{
    static const QRegularExpression pattern(R"(\A([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?\z)");
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
                            : QTime();
}

/// When a digit is about to be appended to a part that is full, puts the pattern's next separator before it.
void separate(QLineEdit* box, const QKeyEvent* event, const QString& pattern)
{
    static const QRegularExpression separator("[/: ]");
    const bool digit = event->text().size() == 1 && event->text().front().isDigit();
    if (!digit || box->isReadOnly() || box->hasSelectedText() || box->cursorPosition() < box->text().size())
        return;

    const QStringList typed = box->text().split(separator);
    const QStringList parts = pattern.split(separator);
    // "12/05" has two parts and the last is full, so "dd/mm" gives index 5 of the pattern, a "/".
    // A short part, as in "1/5", gets none, and neither does the pattern's last part.
    if (typed.size() < parts.size() && typed.last().size() == parts[typed.size() - 1].size())
        box->insert(pattern[parts.first(typed.size()).join(u' ').size()]);
}

int widthFor(const QWidget* box, const QString& pattern)
{
    constexpr int frameAndPadding = 20;
    return box->fontMetrics().horizontalAdvance(pattern) + frameAndPadding;
}

} // namespace

DateEdit::DateEdit(const QString& objectName, bool withTime)
    : ValueEdit(objectName, "Data inválida")
{
    setWithTime(withTime);
    QAction* calendar = addAction(icon("calendar", color::blue), TrailingPosition);
    calendar->setToolTip("Calendário");
    connect(calendar, &QAction::triggered, this, &DateEdit::showCalendar);
}

void DateEdit::setWithTime(bool withTime)
{
    // Read before m_withTime changes, since parse() follows it. Unreadable text gives null and
    // stays as typed.
    const db::Value before = value();
    m_withTime = withTime;
    setExtraKeys(withTime ? "/: " : "/");
    setPlaceholderText(pattern());
    if (!before.isNull())
        setValue(before);
    updateGeometry();
}

void DateEdit::showCalendar()
{
    if (!isReadOnly())
        showCalendarPopup(this, date().isValid() ? date() : QDate::currentDate(), [this](QDate day) { pick(day); });
}

void DateEdit::dropText(const QString& text)
{
    if (m_withTime)
        return; // A dropped text gives a date alone.
    // Any character may stand between the parts: "05-03-2024" becomes "05/03/2024".
    const std::optional<QDate> day = parseDate(text.mid(0, 2) + "/" + text.mid(3, 2) + "/" + text.mid(6, 4));
    if (!parse(text).isNull())
        setValue(text);
    else if (day)
        pick(*day);
    else
        messages::warn("aviso", "Data inválida, tente novamente!");
}

QSize DateEdit::sizeHint() const
{
    constexpr int buttonWidth = 30;
    return {widthFor(this, pattern()) + buttonWidth, ValueEdit::sizeHint().height()};
}

db::Value DateEdit::parse(const QString& text) const
{
    const std::optional<QDate> day = parseDate(text.section(u' ', 0, 0));
    // With nothing after the date the time is midnight. An unreadable rest makes the whole text
    // null, even in a box without a time.
    const QString rest = text.section(u' ', 1).trimmed();
    const QTime time = rest.isEmpty() ? QTime(0, 0) : parseTime(rest);
    if (!day || !time.isValid())
        return {};
    return m_withTime ? db::Value(*day, time) : db::Value(*day);
}

QString DateEdit::format(const db::Value& value) const
{
    const QTime time = value.toTime().isValid() ? value.toTime() : QTime(0, 0);
    return formatDate(value.toDate()) + (m_withTime ? " " + quorvan::displayText(time) : QString());
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier)) {
        showCalendar();
        return;
    }
    separate(this, event, pattern());
    ValueEdit::keyPressEvent(event);
}

QString DateEdit::pattern() const
{
    return m_withTime ? datePattern + " " + timePattern : datePattern;
}

void DateEdit::pick(QDate date)
{
    // The time already in the box is kept.
    setValue({date, value().toTime()});
    // QLineEdit::setText() clears the modified flag and emits no textEdited, so both are supplied
    // here, after setValue(). The signal also ends the base's untouched state.
    setModified(true);
    emit textEdited(text());
    emit editingFinished();
    emit picked();
}

TimeEdit::TimeEdit(const QString& objectName)
    : ValueEdit(objectName, "Hora inválida")
{
    setExtraKeys(":");
    setPlaceholderText(timePattern);
}

QSize TimeEdit::sizeHint() const
{
    return {widthFor(this, timePattern), ValueEdit::sizeHint().height()};
}

db::Value TimeEdit::parse(const QString& text) const
{
    return parseTime(text);
}

QString TimeEdit::format(const db::Value& value) const
{
    return quorvan::displayText(value.toTime());
}

void TimeEdit::keyPressEvent(QKeyEvent* event)
{
    // Typing 123045 gives "12:30:45".
    separate(this, event, timePattern);
    ValueEdit::keyPressEvent(event);
}

} // namespace quorvan::ui
