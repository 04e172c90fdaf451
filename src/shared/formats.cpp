#include "shared/formats.h"

#include <QRegularExpression>

namespace quorvan {

QString formatMoney(Decimal amount)
{
    const Decimal cents = amount.rounded(2);
    return cents.isNegative() ? "-R$ " + formatDecimal(-cents) : "R$ " + formatDecimal(cents);
}

QString formatDecimal(Decimal number, std::optional<int> decimals)
{
    QString text = (decimals ? number.rounded(*decimals) : number).toString().replace(u'.', u',');
    const qsizetype firstDigit = text.startsWith(u'-') ? 1 : 0;
    const qsizetype comma = text.indexOf(u',');
    for (qsizetype at = (comma < 0 ? text.size() : comma) - 3; at > firstDigit; at -= 3)
        text.insert(at, u'.');
    return text;
}

std::optional<Decimal> parseDecimal(const QString& text)
{
    static const QRegularExpression ignored(R"(R\$|[.\s\x{a0}])", QRegularExpression::CaseInsensitiveOption);
    const QString plain = QString(text).remove(ignored).replace(u',', u'.');
    const std::optional<Decimal> number = Decimal::fromString(plain);
    const bool exact = number && number->scale() == plain.section(u'.', 1).size();
    return exact ? number : std::nullopt;
}

QString formatDate(QDate date)
{
    return date.toString(u"dd/MM/yyyy");
}

QString formatDateTime(const QDateTime& moment)
{
    return moment.toString(u"dd/MM/yyyy HH:mm:ss");
}

std::optional<QDate> parseDate(const QString& text)
{
    static const QRegularExpression pattern(R"(\A\s*([0-9]{2})/([0-9]{2})/([1-9][0-9]{3})\s*\z)");
    const QRegularExpressionMatch match = pattern.match(text);
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QString displayText(const db::Value& value)
{
    switch (value.type()) {
    case db::Type::Boolean:
        return value.toBool() ? "Sim" : "Não";
    case db::Type::Decimal:
        return formatDecimal(value.toDecimal());
    case db::Type::Date:
        return formatDate(value.toDate());
    case db::Type::Time:
        return value.toTime().toString(u"HH:mm:ss");
    case db::Type::DateTime:
        if (value.toTime().msecsSinceStartOfDay() == 0)
            return formatDate(value.toDate());
        return formatDate(value.toDate())
             + value.toTime().toString(value.toTime().second() == 0 ? u" HH:mm" : u" HH:mm:ss");
    case db::Type::Binary:
        return {};
    default:
        return value.toString();
    }
}

} // namespace quorvan
