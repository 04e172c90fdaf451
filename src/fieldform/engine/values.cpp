/*
 * Reads cells and texts as values of a field's type, and scales percents between the stored
 * fraction and the number shown. typedValue() picks a reader by type; a reader answers null for
 * what it cannot read, and typedValue() then falls back to the text, so unreadable input is kept
 * rather than dropped.
 */
#include "fieldform/engine/values.h"

#include "shared/formats.h"

#include <QRegularExpression>

namespace quorvan::fieldform {

namespace {

db::Value readNumber(QString text, FullStop fullStop)
{
    // Matches whole numbers in proper groups of three: "1.250" and "-12.000.000", but not
    // "1250.50" or "0.125".
    static const QRegularExpression grouped(R"(\A-?[1-9][0-9]{0,2}(\.[0-9]{3})+\z)");
    const bool brazilian = fullStop == FullStop::Thousands || text.contains(u',')
                        || text.contains("R$", Qt::CaseInsensitive)
                        || (fullStop == FullStop::ThousandsIfGrouped && text.contains(grouped));
    // "1.250" is 1250 under Thousands and ThousandsIfGrouped, but 1.25 under Decimal. A comma or
    // "R$" settles it as Brazilian whatever the mode. Otherwise the full stop becomes the comma
    // that parseDecimal() takes as the decimal sign.
    return parseDecimal(brazilian ? text : text.replace(u'.', u','));
}

db::Value readInteger(const QString& text)
{
    bool readable = false;
    const qint64 number = text.toLongLong(&readable);
    return readable ? db::Value(number) : db::Value();
}

db::Value readMoment(const db::Value& text, bool withTime)
{
    // A date column that is sent with a time of day must not lose it.
    const QTime time = text.toTime();
    // An invalid time counts as 0 milliseconds, so a date alone stays a date, while a DateTime
    // without a time gets midnight.
    if (withTime || time.msecsSinceStartOfDay() > 0)
        return {text.toDate(), time.isValid() ? time : QTime(0, 0)};
    return text.toDate();
}

db::Value scaled(const db::Value& value, Decimal factor)
{
    // Text that could not be read as a number passes through unscaled. Trailing zeros are dropped
    // after the product, so 0.125 times 100 gives 12.5.
    const bool number = value.type() == db::Type::Decimal || value.type() == db::Type::Integer;
    return number ? (value.toDecimal() * factor).trimmed() : value;
}

} // namespace

db::Value checkBoxValue(const db::Value& cell, Truth truth)
{
    const QString text = cell.toString();
    bool ticked = false;
    if (cell.type() == db::Type::Boolean) {
        ticked = cell.toBool();
    } else {
        switch (truth) {
        case Truth::SimInAnyCase:
            ticked = text.compare("SIM", Qt::CaseInsensitive) == 0;
            break;
        case Truth::Sim:
            ticked = text == "Sim";
            break;
        case Truth::Word:
            ticked = cell.toBool();
            break;
        case Truth::One:
            ticked = text == "1";
            break;
        }
    }
    if (ticked)
        return true;
    // A blank cell stays null, apart from false: under Truth::One, "0" is false and "  " is null.
    return cell.isNull() || text.trimmed().isEmpty() ? db::Value() : db::Value(false);
}

db::Value typedValue(FieldType type, const db::Value& cell, FullStop fullStop)
{
    if (cell.isNull())
        return {};
    const QString text = cell.toString().trimmed();
    const auto orText = [&](const db::Value& read) {
        // A cell that already has a type of its own is not converted; only text is read.
        if (cell.type() != db::Type::Text)
            return cell;
        return read.isNull() ? db::textOrNull(text) : read;
    };

    using enum FieldType;
    switch (type) {
    case Integer:
    case ComboSql:
    case FormBusca:
    case FormPessoa:
    case FormSeleciona:
    case CodigoExterno:
        return orText(readInteger(text));
    case Float:
    case Money:
    case Percent:
        return orText(readNumber(text, fullStop));
    case Date:
    case DateTime:
        return orText(readMoment(text, type == DateTime));
    case Time:
        return orText(cell.toTime());
    case CheckBox:
        return checkBoxValue(cell, Truth::Word);
    default:
        // The untrimmed text, since blanks at its ends may belong to the value.
        return cell.toString();
    }
}

db::Value percentToFraction(const db::Value& percent)
{
    return scaled(percent, Decimal(1, 2));
}

db::Value fractionToPercent(const db::Value& fraction)
{
    return scaled(fraction, Decimal(100));
}

} // namespace quorvan::fieldform
