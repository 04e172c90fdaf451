#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace quorvan::db {

/// An exact decimal number of up to 18 significant digits: coefficient / 10^scale.
/// Arithmetic rounds half away from zero where decimals do not fit, and throws std::overflow_error where the
/// integer part does not.
class Decimal {
public:
    constexpr Decimal() = default;
    constexpr explicit Decimal(qint64 coefficient, int scale = 0)
        : m_coefficient(coefficient)
        , m_scale(scale)
    {
    }

    /// Reads the server's form: an optional sign, digits, and an optional "." with decimals.
    static std::optional<Decimal> fromString(QStringView text);
    QString toString() const;

    int scale() const { return m_scale; }
    bool isZero() const { return m_coefficient == 0; }
    bool isNegative() const { return m_coefficient < 0; }
    qint64 integerPart() const;

    /// For drawing only.
    double toDouble() const;

    /// With exactly that many decimals, as far as they fit.
    Decimal rounded(int decimals) const;

    /// Without trailing zeros among the decimals.
    Decimal trimmed() const;

    Decimal operator-() const { return Decimal(-m_coefficient, m_scale); }
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b) { return a + -b; }
    friend Decimal operator*(Decimal a, Decimal b);
    friend std::weak_ordering operator<=>(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b) { return std::is_eq(a <=> b); }

private:
    qint64 m_coefficient = 0;
    int m_scale = 0;
};

} // namespace quorvan::db
