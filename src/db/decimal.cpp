/*
 * Does exact decimal arithmetic on 128-bit intermediates: the product of two 18-digit coefficients
 * stays below 10^36, which fits. Results then pass through narrow(), which gives up decimals until
 * 18 digits remain.
 */
#include "db/decimal.h"

#include <stdexcept>

namespace quorvan::db {

namespace {

using Wide = __int128;

constexpr int maxDigits = 18;

constexpr Wide powerOfTen(int exponent)
{
    // A negative exponent gives 1, which the comparison below relies on.
    Wide result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

Wide dropDigits(Wide value, int digits)
{
    const Wide divisor = powerOfTen(digits);
    // Adding half the divisor with the value's sign rounds half away from zero: dropping one digit
    // turns 125 into 13 and -125 into -13.
    return (value + (value < 0 ? -divisor : divisor) / 2) / divisor;
}

std::optional<Decimal> narrow(Wide coefficient, int scale)
{
    constexpr Wide limit = powerOfTen(maxDigits);
    // Each try rounds the original coefficient again, since rounding twice could turn 1.49 into
    // 1.5 and then 2. When even the integer part is too long, the result is nullopt.
    for (int dropped = std::max(0, scale - maxDigits); dropped <= scale; ++dropped) {
        const Wide kept = dropDigits(coefficient, dropped);
        if (-limit < kept && kept < limit)
            return Decimal(static_cast<qint64>(kept), scale - dropped);
    }
    return std::nullopt;
}

Decimal narrowOrThrow(Wide coefficient, int scale)
{
    if (const auto result = narrow(coefficient, scale))
        return *result;
    throw std::overflow_error("O valor é grande demais.");
}

} // namespace

std::optional<Decimal> Decimal::fromString(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);

    constexpr Wide full = powerOfTen(2 * maxDigits);
    Wide coefficient = 0;
    int scale = 0;
    bool afterPoint = false;
    bool anyDigit = false;
    for (const QChar c : text) {
        // Only the first point is skipped; a second one fails the digit test.
        if (c == u'.' && !std::exchange(afterPoint, true))
            continue;
        if (c < u'0' || c > u'9')
            return std::nullopt;
        anyDigit = true;
        // Later digits are still checked but no longer stored, so the coefficient cannot outgrow
        // Wide.
        if (coefficient < full && scale < 2 * maxDigits) {
            coefficient = coefficient * 10 + (c.unicode() - u'0');
            scale += afterPoint ? 1 : 0;
        }
    }
    return anyDigit ? narrow(negative ? -coefficient : coefficient, scale) : std::nullopt;
}

QString Decimal::toString() const
{
    // Padding leaves a digit before the point: 5 with scale 2 becomes "005", then "0.05".
    QString digits = QString::number(qAbs(m_coefficient)).rightJustified(m_scale + 1, u'0');
    if (m_scale > 0)
        digits.insert(digits.size() - m_scale, u'.');
    return isNegative() ? u'-' + digits : digits;
}

qint64 Decimal::integerPart() const
{
    // Cuts towards zero, so -1.99 gives -1.
    return static_cast<qint64>(m_coefficient / powerOfTen(m_scale));
}

double Decimal::toDouble() const
{
    return static_cast<double>(m_coefficient) / static_cast<double>(powerOfTen(m_scale));
}

Decimal Decimal::rounded(int decimals) const
{
    return narrowOrThrow(decimals < m_scale ? dropDigits(m_coefficient, m_scale - decimals)
                                            : m_coefficient * powerOfTen(decimals - m_scale),
                         decimals);
}

Decimal Decimal::trimmed() const
{
    Decimal result = *this;
    for (; result.m_scale > 0 && result.m_coefficient % 10 == 0; --result.m_scale)
        result.m_coefficient /= 10;
    return result;
}

Decimal operator+(Decimal a, Decimal b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    return narrowOrThrow(
        a.m_coefficient * powerOfTen(scale - a.m_scale) + b.m_coefficient * powerOfTen(scale - b.m_scale), scale);
}

Decimal operator*(Decimal a, Decimal b)
{
    return narrowOrThrow(Wide(a.m_coefficient) * b.m_coefficient, a.m_scale + b.m_scale);
}

std::weak_ordering operator<=>(Decimal a, Decimal b)
{
    // At most one side is scaled up. 1.5 and 1.50 both become 150 and compare equal, though their
    // scales differ.
    return a.m_coefficient * powerOfTen(b.m_scale - a.m_scale) <=> b.m_coefficient * powerOfTen(a.m_scale - b.m_scale);
}

} // namespace quorvan::db
