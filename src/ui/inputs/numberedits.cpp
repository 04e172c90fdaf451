/*
 * Reads and writes whole numbers, decimals, amounts and percentages with a decimal comma. The hard
 * part is the full stop, which may group thousands or stand for the comma: isGrouped() judges its
 * position, and each box adds its own rule in parse(). What format() and editedText() write goes
 * back through the same parse(), so a change to one has to keep the number that the other reads.
 */
#include "ui/inputs/numberedits.h"

#include "shared/formats.h"
#include "ui/theme.h"

#include <QPainter>
#include <QRegularExpression>

namespace quorvan::ui {

namespace {

/// Whether every full stop stands where a thousands separator would.
bool isGrouped(const QString& text)
{
    // A sign or symbol may lead, as in "R$ 1.234,50". "0.125" is not grouped because the first
    // group cannot start with 0, nor is "1234.567", whose first group is too long.
    static const QRegularExpression grouped(R"(\A[^.,0-9]*[1-9][0-9]{0,2}(\.[0-9]{3})+(,[^.]*)?\z)");
    return text.contains(grouped);
}

/// Any other full stop is the decimal separator: "12.5" must never become 125.
db::Value readNumber(QString text, bool stopsMayGroup)
{
    if (!(stopsMayGroup && isGrouped(text)))
        text.replace(u'.', u',');
    return parseDecimal(text);
}

} // namespace

IntegerEdit::IntegerEdit(const QString& objectName)
    : ValueEdit(objectName, "Número inteiro inválido")
{
    setExtraKeys(".");
}

std::optional<qint64> IntegerEdit::integer() const
{
    const db::Value read = value();
    return read.isNull() ? std::nullopt : std::optional(read.toInt64());
}

db::Value IntegerEdit::parse(const QString& text) const
{
    bool readable = false;
    // "1.234" gives 1234, while "12.5" keeps its stop and fails to convert. A number beyond 64
    // bits fails too, and both give null.
    const qint64 number = (isGrouped(text) ? QString(text).remove(u'.') : text).toLongLong(&readable);
    return readable ? db::Value(number) : db::Value();
}

QString IntegerEdit::format(const db::Value& value) const
{
    return QString::number(value.toInt64());
}

DecimalEdit::DecimalEdit(const QString& objectName)
    : ValueEdit(objectName, "Valor inválido")
{
    setExtraKeys(",.");
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

std::optional<Decimal> DecimalEdit::decimal() const
{
    const db::Value read = value();
    return read.isNull() ? std::nullopt : std::optional(read.toDecimal());
}

void DecimalEdit::setUnit(const QString& unit, Qt::Alignment side)
{
    m_unit = unit;
    m_unitSide = side;
    // The margin keeps the typed text clear of the unit that paintEvent() draws.
    const int room = fontMetrics().horizontalAdvance(unit) + 4;
    setTextMargins(side == Qt::AlignLeft ? room : 0, 0, side == Qt::AlignLeft ? 0 : room, 0);
}

db::Value DecimalEdit::parse(const QString& text) const
{
    // Blanks within the number are not read, as in a pasted " 2 ,5".
    static const QRegularExpression blanks(R"(\s)");
    const QString number = QString(text).remove(m_unit).remove(blanks);
    // A lone stop is taken as the decimal separator, even in "1.234", which reads as 1,234. With a
    // comma or a second stop it may group: "1.234,5" is 1234,5.
    return readNumber(number, number.contains(u',') || number.count(u'.') > 1);
}

QString DecimalEdit::format(const db::Value& value) const
{
    const Decimal number = value.toDecimal().trimmed();
    if (m_amount)
        return formatDecimal(number, std::max(2, number.scale()));
    // Thousands separators must go: "2.500" has a lone stop, and parse() would read it back as
    // 2,5. The amount form above keeps them because its decimals bring a comma.
    return formatDecimal(number).remove(u'.');
}

QString DecimalEdit::editedText(const QString& text) const
{
    const db::Value read = parse(text);
    return read.isNull() ? text : format(read);
}

void DecimalEdit::paintEvent(QPaintEvent* event)
{
    // The base paints first, or it would cover the unit.
    ValueEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(isEnabled() ? color::muted : color::disabled);
    painter.drawText(rect().adjusted(spacing, 0, -spacing, 0), static_cast<int>(m_unitSide | Qt::AlignVCenter), m_unit);
}

MoneyEdit::MoneyEdit(const QString& objectName, const QString& symbol)
    : DecimalEdit(objectName)
{
    setUnit(symbol, Qt::AlignLeft);
    setPlaceholderText("0,00");
    setReplacesUntouched(true);
}

db::Value MoneyEdit::parse(const QString& text) const
{
    // Here a lone stop may group, unlike in DecimalEdit: "1.234" is 1234, while "12.5" is still
    // 12,5.
    return readNumber(text, true);
}

QString MoneyEdit::format(const db::Value& value) const
{
    const Decimal amount = value.toDecimal().trimmed();
    return formatDecimal(amount, std::max(2, amount.scale()));
}

QString MoneyEdit::editedText(const QString& text) const
{
    // Unless the box is bare while edited, the null value leaves the text as it stands.
    const db::Value read = m_bare ? parse(text.trimmed()) : db::Value();
    return read.isNull() ? text : format(read).remove(u'.');
}

PercentEdit::PercentEdit(const QString& objectName)
    : DecimalEdit(objectName)
{
    // DecimalEdit::parse() removes the unit, so a pasted "12,5 %" reads as 12,5.
    setUnit("%", Qt::AlignRight);
}

} // namespace quorvan::ui
