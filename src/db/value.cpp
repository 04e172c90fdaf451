/*
 * Converts a stored value to the type that a caller asks for. toBool() builds on toInt64(), and
 * that on toDecimal() for all but integers; dates and times come from their own types, from a
 * date-time or from text. The switches rely on Type listing its names in the order of the
 * alternatives of Data, because type() is the variant's index.
 */
#include "db/value.h"

namespace quorvan::db {

bool Value::toBool() const
{
    // Other text is judged as a number: "1" is true, while "false" does not parse, becomes 0 and
    // so is false.
    if (const auto* text = as<QString>(); text && text->trimmed().compare("true", Qt::CaseInsensitive) == 0)
        return true;
    return toInt64() != 0;
}

qint64 Value::toInt64() const
{
    const auto* number = as<qint64>();
    return number ? *number : toDecimal().integerPart();
}

Decimal Value::toDecimal() const
{
    switch (type()) {
    case Type::Boolean:
        return Decimal(*as<bool>() ? 1 : 0);
    case Type::Integer:
        return Decimal(*as<qint64>());
    case Type::Decimal:
        return *as<Decimal>();
    case Type::Text:
        return Decimal::fromString(as<QString>()->trimmed()).value_or(Decimal());
    default:
        return {};
    }
}

QDate Value::toDate() const
{
    if (const auto* moment = as<WallClock>())
        return moment->date;
    if (const auto* text = as<QString>()) {
        // Ten characters cut off a time: "2024-03-05T10:30" leaves "2024-03-05". A slash marks
        // day-first text, so "05/03/2024" is 5 March.
        const QString day = text->trimmed().left(10);
        return day.contains(u'/') ? QDate::fromString(day, u"d/M/yyyy") : QDate::fromString(day, Qt::ISODate);
    }
    return as<QDate>() ? *as<QDate>() : QDate();
}

QTime Value::toTime() const
{
    if (const auto* moment = as<WallClock>())
        return moment->time;
    // After a valid date the time starts at character 11, past the separator; otherwise the whole
    // text is read as a time.
    if (const auto* text = as<QString>())
        return QTime::fromString(text->trimmed().mid(toDate().isValid() ? 11 : 0), Qt::ISODate);
    return as<QTime>() ? *as<QTime>() : QTime();
}

QDateTime Value::toDateTime() const
{
    const QDate date = toDate();
    const QTime time = toTime();
    // Without a valid time the result is the start of the day; an invalid date gives an invalid
    // result.
    return time.isValid() && date.isValid() ? QDateTime(date, time) : date.startOfDay();
}

QByteArray Value::toBytes() const
{
    return as<QByteArray>() ? *as<QByteArray>() : toString().toUtf8();
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Boolean:
    case Type::Integer:
        return QString::number(toInt64());
    case Type::Decimal:
        return as<Decimal>()->toString();
    case Type::Text:
        return *as<QString>();
    case Type::Date:
        // The one form that SQL Server reads alike in every language.
        return toDate().toString(u"yyyyMMdd");
    case Type::Time:
        return toTime().toString(Qt::ISODateWithMs);
    case Type::DateTime:
        // A missing time is written as midnight.
        return toDate().toString(Qt::ISODate) + u'T'
             + (toTime().isValid() ? toTime() : QTime(0, 0)).toString(Qt::ISODateWithMs);
    case Type::Binary:
        return QString::fromUtf8(*as<QByteArray>());
    }
    Q_UNREACHABLE();
}

QString withoutLoneSurrogates(QString text)
{
    // A proper pair is skipped whole, or its low half would be taken for a lone one on the next
    // pass.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace quorvan::db
