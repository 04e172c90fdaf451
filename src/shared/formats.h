#pragma once

#include "db/value.h"

/// Amounts and dates as Brazilians write them, whatever the system's locale.
/// The parsers give nothing for an unreadable text and for an empty one; the caller tells the two apart.
namespace quorvan {

using db::Decimal;

/// "R$ 1.234,50" and "-R$ 1.234,50"
QString formatMoney(Decimal amount);

/// "1.234,50": with that many decimals, or by default with the number's own.
QString formatDecimal(Decimal number, std::optional<int> decimals = std::nullopt);

/// Drops "R$", "." and blanks, and reads "," as the decimal separator. A number too long to be exact is unreadable.
std::optional<Decimal> parseDecimal(const QString& text);

/// "31/12/2026"; empty for an invalid date.
QString formatDate(QDate date);

/// "31/12/2026 18:30:00"
QString formatDateTime(const QDateTime& moment);

/// Two-digit day, two-digit month and a four-digit year: "1/8/2023" is not a date, "01/08/2023" is.
std::optional<QDate> parseDate(const QString& text);

/// Any database value as the user should read it. A time of midnight is left out.
QString displayText(const db::Value& value);

} // namespace quorvan
