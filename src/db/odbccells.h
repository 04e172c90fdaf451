#pragma once

#include "db/odbc.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

// How the cells that the driver writes become values, read one at a time or out of the buffers of a block.

namespace quorvan::db::odbc {

/// Floating-point columns may come with an exponent; what is no number at all ("NaN") stays text.
inline Value decimalFrom(QLatin1StringView digits)
{
    // The server's numbers are short: read them without a string of their own.
    std::array<char16_t, 64> wide;
    if (digits.size() <= std::ssize(wide)) {
        std::ranges::transform(digits, wide.begin(), [](char c) { return char16_t(static_cast<unsigned char>(c)); });
        if (const auto exact = Decimal::fromString(QStringView(wide.data(), digits.size())))
            return *exact;
    }
    const QString text = digits.toString();
    if (const auto exact = Decimal::fromString(text))
        return *exact;
    bool readable = false;
    const double number = text.toDouble(&readable);
    const auto plain = Decimal::fromString(QString::number(number, 'f', QLocale::FloatingPointShortest));
    return readable && plain ? Value(*plain) : Value(text);
}

/// Spreads texts over the slots of RecentTexts: a cheap hash, since these slots need no defence against chosen
/// collisions, which is what qHash's keyed one pays for at every cell.
inline std::size_t slotOf(const void* bytes, std::size_t size, std::size_t count)
{
    const auto* next = static_cast<const unsigned char*>(bytes);
    std::uint64_t hash = 0x9e3779b97f4a7c15u ^ size;
    for (; size >= 8; size -= 8, next += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, next, 8);
        hash = (hash ^ word) * 0xff51afd7ed558ccdu;
        hash ^= hash >> 32;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, next, size);
    hash = (hash ^ tail) * 0xc4ceb9fe1a85ec53u;
    return (hash ^ (hash >> 29)) % count;
}

/// A column's texts often repeat, and cells that share one need no memory of their own.
class RecentTexts {
public:
    QString shared(QStringView text)
    {
        QString& recent = m_texts[slotOf(text.data(), text.size() * sizeof(QChar), m_texts.size())];
        if (recent.isNull() || recent != text)
            recent = text.toString();
        return recent;
    }

    /// The same for UTF-8, which a repeated text then never decodes. The slot keeps the bytes too, since comparing
    /// UTF-8 with UTF-16 decodes as it goes.
    QString shared(QUtf8StringView text)
    {
        Utf8Text& recent = m_utf8Texts[slotOf(text.data(), text.size(), m_utf8Texts.size())];
        if (recent.text.isNull() || recent.bytes.size() != size_t(text.size())
            || std::memcmp(recent.bytes.data(), text.data(), text.size()) != 0) {
            recent.text = text.toString();
            recent.bytes.assign(reinterpret_cast<const char*>(text.data()), text.size());
        }
        return recent.text;
    }

private:
    struct Utf8Text {
        QString text;
        std::string bytes;
    };

    std::vector<QString> m_texts = std::vector<QString>(1024);
    std::vector<Utf8Text> m_utf8Texts = std::vector<Utf8Text>(1024);
};

/// How the cells of a type travel: as what C type, in how many bytes when that is fixed, and with how many bytes of
/// terminator when it is not.
struct CellFormat {
    SQLSMALLINT cType;
    SQLLEN fixedSize = 0;
    SQLLEN terminator = 0;

    bool isFixed() const { return fixedSize > 0; }
};

inline CellFormat formatOf(Type type)
{
    switch (type) {
    case Type::Boolean:
        return {SQL_C_BIT, sizeof(SQLCHAR)};
    case Type::Integer:
        return {SQL_C_SBIGINT, sizeof(qint64)};
    case Type::Date:
        return {SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT)};
    case Type::Time:
        return {SQL_C_TYPE_TIME, sizeof(SQL_TIME_STRUCT)};
    case Type::DateTime:
        return {SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT)};
    case Type::Binary:
        return {SQL_C_BINARY};
    case Type::Decimal:
        return {SQL_C_CHAR, 0, 1};
    default:
        return {SQL_C_WCHAR, 0, sizeof(QChar)};
    }
}

/// Texts as raw bytes have no terminator.
inline constexpr CellFormat utf8Text{SQL_C_BINARY};

template <typename Raw>
Raw rawOf(const char* bytes)
{
    Raw raw;
    std::memcpy(&raw, bytes, sizeof raw);
    return raw;
}

/// Makes the values of cells out of what the driver wrote.
class CellReader {
public:
    explicit CellReader(const Handle& statement)
        : m_statement(statement)
    {
    }

    /// Reads the cell of the current row.
    Value read(SQLUSMALLINT column, Type type)
    {
        const CellFormat format = formatOf(type);
        SQLLEN length = 0;
        if (format.isFixed()) {
            alignas(std::max_align_t) std::array<char, sizeof(SQL_TIMESTAMP_STRUCT)> raw{};
            m_statement.check(SQLGetData(m_statement, column, format.cType, raw.data(), raw.size(), &length));
            return length == SQL_NULL_DATA ? Value() : convert(type, raw.data(), format.fixedSize);
        }
        return variable(column, format) ? convert(type, m_buffer.data(), m_used) : Value();
    }

    /// A cell that is not null, from its bytes.
    Value convert(Type type, const char* bytes, SQLLEN length)
    {
        switch (type) {
        case Type::Boolean:
            return rawOf<SQLCHAR>(bytes) != 0;
        case Type::Integer:
            return rawOf<qint64>(bytes);
        case Type::Date: {
            const auto d = rawOf<SQL_DATE_STRUCT>(bytes);
            return QDate(d.year, d.month, d.day);
        }
        case Type::Time: {
            const auto t = rawOf<SQL_TIME_STRUCT>(bytes);
            return QTime(t.hour, t.minute, t.second);
        }
        case Type::DateTime: {
            const auto t = rawOf<SQL_TIMESTAMP_STRUCT>(bytes);
            return Value(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, t.fraction / 1'000'000));
        }
        case Type::Binary:
            return QByteArray(bytes, length);
        case Type::Decimal:
            return decimalFrom(QLatin1StringView(bytes, length));
        default:
            return m_texts.shared(QStringView(reinterpret_cast<const QChar*>(bytes), length / SQLLEN(sizeof(QChar))));
        }
    }

    /// A text cell that is not null, from its UTF-8 bytes.
    Value convertUtf8(const char* bytes, SQLLEN length) { return m_texts.shared(QUtf8StringView(bytes, length)); }

private:
    /// Fills the buffer, which grows as needed; false for null.
    bool variable(SQLUSMALLINT column, const CellFormat& format)
    {
        for (m_used = 0;; m_buffer.resize(m_buffer.size() * 4)) {
            const SQLLEN room = std::ssize(m_buffer) - m_used;
            SQLLEN length = 0;
            if (m_statement.check(SQLGetData(m_statement, column, format.cType, &m_buffer[m_used], room, &length))
                == SQL_NO_DATA)
                return true;
            if (length == SQL_NULL_DATA)
                return false;
            const bool complete = length != SQL_NO_TOTAL && length <= room - format.terminator;
            m_used += complete ? length : room - format.terminator;
            if (complete)
                return true;
        }
    }

    const Handle& m_statement;
    std::vector<char> m_buffer = std::vector<char>(4096);
    SQLLEN m_used = 0;
    RecentTexts m_texts;
};

} // namespace quorvan::db::odbc
