#include "db/odbc.h"

#include "db/error.h"
#include "platform/memory.h"

#include <array>

namespace quorvan::db::odbc {

namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(QChar));

template <size_t Size>
QString fromWide(const std::array<SQLWCHAR, Size>& buffer)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data()));
}

Type typeOf(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_BIT:
        return Type::Boolean;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return Type::Integer;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return Type::Decimal;
    case SQL_TYPE_DATE:
        return Type::Date;
    case SQL_TYPE_TIME:
        return Type::Time;
    case SQL_TYPE_TIMESTAMP:
        return Type::DateTime;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return Type::Binary;
    default:
        return Type::Text;
    }
}

QList<Column> describe(const Handle& statement)
{
    SQLSMALLINT count = 0;
    statement.check(SQLNumResultCols(statement, &count));

    QList<Column> columns;
    for (SQLSMALLINT number = 1; number <= count; ++number) {
        std::array<SQLWCHAR, 256> name{};
        SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        statement.check(
            SQLDescribeColW(statement, number, name.data(), name.size(), &nameLength, &type, &size, &scale, &nullable));
        columns.append({fromWide(name), typeOf(type), static_cast<int>(std::min<SQLULEN>(size, INT_MAX)), scale});
    }
    return columns;
}

/// Floating-point columns may come with an exponent; what is no number at all ("NaN") stays text.
Value decimalFrom(const QString& text)
{
    if (const auto exact = Decimal::fromString(text))
        return *exact;
    bool readable = false;
    const double number = text.toDouble(&readable);
    const auto plain = Decimal::fromString(QString::number(number, 'f', QLocale::FloatingPointShortest));
    return readable && plain ? Value(*plain) : Value(text);
}

/// A column's texts often repeat, and cells that share one need no memory of their own.
class RecentTexts {
public:
    QString shared(QStringView text)
    {
        QString& recent = m_texts[qHash(text) % m_texts.size()];
        if (recent.isNull() || recent != text)
            recent = text.toString();
        return recent;
    }

private:
    std::vector<QString> m_texts = std::vector<QString>(1024);
};

/// Reads the cells of the current row.
class CellReader {
public:
    explicit CellReader(const Handle& statement)
        : m_statement(statement)
    {
    }

    Value read(SQLUSMALLINT column, Type type)
    {
        switch (type) {
        case Type::Boolean:
            return fixed<SQLCHAR>(column, SQL_C_BIT, [](SQLCHAR bit) { return bit != 0; });
        case Type::Integer:
            return fixed<qint64>(column, SQL_C_SBIGINT, std::identity());
        case Type::Date:
            return fixed<SQL_DATE_STRUCT>(column, SQL_C_TYPE_DATE,
                                          [](auto d) { return QDate(d.year, d.month, d.day); });
        case Type::Time:
            return fixed<SQL_TIME_STRUCT>(column, SQL_C_TYPE_TIME,
                                          [](auto t) { return QTime(t.hour, t.minute, t.second); });
        case Type::DateTime:
            return fixed<SQL_TIMESTAMP_STRUCT>(column, SQL_C_TYPE_TIMESTAMP, [](auto t) {
                return Value(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, t.fraction / 1'000'000));
            });
        case Type::Binary:
            return variable(column, SQL_C_BINARY, 0) ? Value(QByteArray(m_buffer.data(), m_used)) : Value();
        case Type::Decimal:
            return variable(column, SQL_C_CHAR, 1) ? decimalFrom(QString::fromLatin1(m_buffer.data(), m_used))
                                                   : Value();
        default:
            if (!variable(column, SQL_C_WCHAR, sizeof(QChar)))
                return {};
            return m_texts.shared({reinterpret_cast<const QChar*>(m_buffer.data()), m_used / SQLLEN(sizeof(QChar))});
        }
    }

private:
    template <typename Raw>
    Value fixed(SQLUSMALLINT column, SQLSMALLINT cType, auto convert)
    {
        Raw raw{};
        SQLLEN length = 0;
        m_statement.check(SQLGetData(m_statement, column, cType, &raw, sizeof raw, &length));
        return length == SQL_NULL_DATA ? Value() : Value(convert(raw));
    }

    /// Fills the buffer, which grows as needed; false for null.
    bool variable(SQLUSMALLINT column, SQLSMALLINT cType, SQLLEN terminator)
    {
        for (m_used = 0;; m_buffer.resize(m_buffer.size() * 4)) {
            const SQLLEN room = std::ssize(m_buffer) - m_used;
            SQLLEN length = 0;
            if (m_statement.check(SQLGetData(m_statement, column, cType, &m_buffer[m_used], room, &length))
                == SQL_NO_DATA)
                return true;
            if (length == SQL_NULL_DATA)
                return false;
            const bool complete = length != SQL_NO_TOTAL && length <= room - terminator;
            m_used += complete ? length : room - terminator;
            if (complete)
                return true;
        }
    }

    const Handle& m_statement;
    std::vector<char> m_buffer = std::vector<char>(4096);
    SQLLEN m_used = 0;
    RecentTexts m_texts;
};

} // namespace

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent)
    : m_type(type)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &m_handle)))
        throw Diagnostics{"08003", "Não foi possível iniciar o acesso ODBC."};
}

Handle::~Handle()
{
    if (m_type == SQL_HANDLE_DBC)
        SQLDisconnect(m_handle);
    SQLFreeHandle(m_type, m_handle);
}

Diagnostics Handle::diagnostics() const
{
    Diagnostics result;
    for (SQLSMALLINT record = 1;; ++record) {
        std::array<SQLWCHAR, 6> state{};
        std::array<SQLWCHAR, 8192> text{};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(
                SQLGetDiagRecW(m_type, m_handle, record, state.data(), &native, text.data(), text.size(), &length)))
            return result;
        if (result.state.isEmpty() || result.state.startsWith("01"))
            result.state = fromWide(state);
        // No separator: a long message is cut into several records at any character.
        result.text += fromWide(text);
    }
}

SQLRETURN Handle::check(SQLRETURN result) const
{
    if (result == SQL_ERROR || result == SQL_INVALID_HANDLE)
        throw diagnostics();
    return result;
}

const Handle& environment()
{
    static const Handle handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    [[maybe_unused]] static const SQLRETURN versionSet =
        SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, attribute(SQL_OV_ODBC3), 0);
    return handle;
}

SQLWCHAR* wide(const QString& text)
{
    return const_cast<SQLWCHAR*>(text.utf16());
}

BoundValues::BoundValues(const Handle& statement, const QList<Value>& values)
    : m_buffers(values.size())
{
    constexpr SQLULEN longestVarchar = 4000;
    for (qsizetype i = 0; i < values.size(); ++i) {
        Buffer& buffer = m_buffers[i];
        const bool binary = values[i].type() == Type::Binary;
        SQLULEN size = 0;
        if (binary) {
            buffer.bytes = values[i].toBytes();
            size = buffer.bytes.size();
        } else {
            const QString text = values[i].toString();
            if (text.contains(QChar::Null)) // The driver would silently cut the text there.
                throw Error(Error::Kind::Contract, "O texto contém um caractere nulo e não pode ser enviado.");
            buffer.bytes = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * sizeof(QChar));
            size = std::max<SQLULEN>(text.size(), longestVarchar);
        }
        buffer.length = values[i].isNull() ? SQL_NULL_DATA : buffer.bytes.size();
        const SQLSMALLINT sqlType = binary                ? SQL_LONGVARBINARY
                                  : size > longestVarchar ? SQL_WLONGVARCHAR
                                                          : SQL_WVARCHAR;
        statement.check(SQLBindParameter(statement, i + 1, SQL_PARAM_INPUT, binary ? SQL_C_BINARY : SQL_C_WCHAR,
                                         sqlType, size, 0, buffer.bytes.data(), buffer.bytes.size(), &buffer.length));
    }
}

std::optional<Rows> fetchAll(const Handle& statement, const std::stop_token& stop)
{
    const QList<Column> columns = describe(statement);
    if (columns.isEmpty())
        return std::nullopt;

    std::vector<Value> cells;
    if (SQLLEN rows = 0; SQL_SUCCEEDED(SQLRowCount(statement, &rows)) && rows > 0) {
        cells.reserve(rows * columns.size());
        platform::expectFilled(cells.data(), cells.capacity() * sizeof(Value));
    }

    CellReader reader(statement);
    while (!stop.stop_requested() && statement.check(SQLFetch(statement)) != SQL_NO_DATA) {
        SQLUSMALLINT number = 0;
        for (const Column& column : columns)
            cells.push_back(reader.read(++number, column.type));
    }
    return Rows(columns, std::move(cells));
}

} // namespace quorvan::db::odbc
