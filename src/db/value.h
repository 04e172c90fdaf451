#pragma once

#include "db/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <variant>

namespace quorvan::db {

enum class Type { Null, Boolean, Integer, Decimal, Text, Date, Time, DateTime, Binary };

/// One typed value, bound to a statement or read from a row. Null differs from empty text and from zero.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::same_as<bool> auto flag)
        : m_data(flag)
    {
    }
    Value(int number)
        : m_data(qint64(number))
    {
    }
    Value(qint64 number)
        : m_data(number)
    {
    }
    Value(double) = delete; // Amounts are exact: use Decimal.
    Value(Decimal number)
        : m_data(number)
    {
    }
    Value(const char* text)
        : m_data(QString(text))
    {
    }
    Value(QString text)
        : m_data(std::move(text))
    {
    }
    Value(QByteArray bytes)
        : m_data(std::move(bytes))
    {
    }

    /// An invalid date or time is null.
    Value(QDate date)
        : m_data(date.isValid() ? Data(date) : Data())
    {
    }
    Value(QTime time)
        : m_data(time.isValid() ? Data(time) : Data())
    {
    }
    Value(QDate date, QTime time)
        : m_data(date.isValid() ? Data(WallClock{date, time}) : Data())
    {
    }
    Value(const QDateTime& moment)
        : Value(moment.date(), moment.time())
    {
    }

    template <typename T>
    Value(const std::optional<T>& value)
        : Value(value ? Value(*value) : Value())
    {
    }

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }

    /// Conversions never throw: null, and what does not convert, gives false, 0, empty or invalid.
    bool toBool() const;
    int toInt() const { return static_cast<int>(toInt64()); }
    qint64 toInt64() const;
    Decimal toDecimal() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    /// Text as it is; other types in the neutral form that both servers read. Users see displayText().
    QString toString() const;

    bool operator==(const Value&) const = default;

private:
    /// Servers keep no time zone, and QDateTime would consult one for every cell.
    struct WallClock {
        QDate date;
        QTime time;
        bool operator==(const WallClock&) const = default;
    };
    using Data = std::variant<std::monostate, bool, qint64, Decimal, QString, QDate, QTime, WallClock, QByteArray>;

    template <typename T>
    const T* as() const
    {
        return std::get_if<T>(&m_data);
    }

    Data m_data;
};

/// Keys start at 1: 0 and below are "none", null in the database.
inline Value keyOrNull(int key)
{
    return key > 0 ? Value(key) : Value();
}

/// Only 0 is "none"; a negative code such as -1 is sent as it is.
inline Value zeroAsNull(int key)
{
    return key != 0 ? Value(key) : Value();
}

/// Only a negative key is "none"; 0, a record not yet saved, is sent as 0.
inline Value negativeAsNull(int key)
{
    return key >= 0 ? Value(key) : Value();
}

inline Value textOrNull(const QString& text)
{
    return text.trimmed().isEmpty() ? Value() : Value(text);
}

/// The text with each half of a UTF-16 pair that stands alone, and so is no character, replaced by U+FFFD, which shows
/// that something unreadable stood there. A driver would join such a half with the character after it.
QString withoutLoneSurrogates(QString text);

} // namespace quorvan::db
