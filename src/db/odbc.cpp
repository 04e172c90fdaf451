#include "db/odbc.h"

#include "db/error.h"
#include "platform/memory.h"

#include <QScopeGuard>

#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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

/// Whether the column is of the server's own character types, whose bytes the driver gives as they came. It refuses
/// to give those of other types that it reads as text, such as an extension's.
bool isPlainText(const Handle& statement, SQLUSMALLINT number)
{
    std::array<SQLWCHAR, 64> name{};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(statement, number, SQL_DESC_TYPE_NAME, name.data(),
                                        SQLSMALLINT(sizeof name - sizeof(SQLWCHAR)), &length, nullptr)))
        return false;
    const QString type = fromWide(name);
    return type == u"text" || type == u"varchar";
}

/// Floating-point columns may come with an exponent; what is no number at all ("NaN") stays text.
Value decimalFrom(QLatin1StringView digits)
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
std::size_t slotOf(const void* bytes, std::size_t size, std::size_t count)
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

CellFormat formatOf(Type type)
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
const CellFormat utf8Text{SQL_C_BINARY};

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

/// Fetches many rows at each call into buffers bound to the columns, which spares the driver manager a call for every
/// cell. A cell too long for its buffer is read again whole. When there are several blocks, a second thread turns one
/// block into values while the driver fills the other.
class BlockReader {
public:
    BlockReader(const Handle& statement, const QList<Column>& columns, const std::vector<bool>& utf8Columns,
                SQLULEN rows, int blocks)
        : m_statement(statement)
        , m_blocks(blocks)
    {
        auto unbind = qScopeGuard([this] { restore(); });
        set(SQL_ATTR_ROW_BIND_TYPE, attribute(SQL_BIND_BY_COLUMN));
        set(SQL_ATTR_ROW_ARRAY_SIZE, attribute(rows));
        for (Block& block : m_blocks) {
            block.statuses.resize(rows);
            for (qsizetype number = 0; number < columns.size(); ++number) {
                const Column& column = columns[number];
                const bool utf8 = utf8Columns[number];
                const CellFormat format = utf8 ? utf8Text : formatOf(column.type);
                // Most texts are short, and a cell is a row of the buffer whatever its length. In UTF-8, the two
                // bytes a character of UTF-16 hold as many characters of Latin script.
                const SQLLEN chars = std::clamp(column.size, 16, 256) + 1;
                const SQLLEN width = format.isFixed() ? format.fixedSize
                                   : utf8             ? chars * SQLLEN(sizeof(QChar))
                                                      : chars * std::max(format.terminator, SQLLEN(1));
                Binding& binding = block.bindings.emplace_back(Binding{column.type, format, utf8, width});
                binding.bytes = std::make_unique_for_overwrite<char[]>(binding.width * rows);
                binding.lengths.resize(rows);
            }
        }
        bind(m_blocks.front());
        unbind.dismiss();
    }

    ~BlockReader() { restore(); }
    Q_DISABLE_COPY_MOVE(BlockReader)

    void readAll(std::vector<Value>& cells, const std::stop_token& stop)
    {
        CellReader reader(m_statement);
        if (m_blocks.size() == 1) {
            while (!stop.stop_requested() && fetch(m_blocks.front(), reader))
                convert(m_blocks.front(), reader, cells);
            return;
        }
        pipeline(cells, reader, stop);
    }

private:
    struct Binding {
        Type type;
        CellFormat format;
        bool utf8;
        SQLLEN width;
        std::unique_ptr<char[]> bytes{}; ///< Not cleared first: only what the driver wrote is read.
        std::vector<SQLLEN> lengths{};
    };

    /// One set of buffers, and what the driver wrote into it at a fetch.
    struct Block {
        std::vector<Binding> bindings;
        std::vector<SQLUSMALLINT> statuses;
        SQLULEN fetched = 0;
        std::vector<Value> longCells; ///< Those read again whole, in the order of the block.
        bool free = true;
    };

    /// The driver fills one block while a second thread converts the other.
    void pipeline(std::vector<Value>& cells, CellReader& reader, const std::stop_token& stop)
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<Block*> filled;
        bool ended = false;
        bool abandoned = false;
        std::exception_ptr failure;

        std::jthread converter([&] {
            CellReader converting(m_statement); // Its recent texts are its own.
            try {
                for (;;) {
                    Block* block = nullptr;
                    {
                        std::unique_lock lock(mutex);
                        changed.wait(lock, [&] { return !filled.empty() || ended || abandoned; });
                        if (abandoned || filled.empty())
                            return;
                        block = filled.front();
                    }
                    convert(*block, converting, cells);
                    {
                        const std::scoped_lock lock(mutex);
                        filled.pop_front();
                        block->free = true;
                    }
                    changed.notify_all();
                }
            } catch (...) {
                const std::scoped_lock lock(mutex);
                failure = std::current_exception();
                abandoned = true;
                changed.notify_all();
            }
        });
        const auto finish = [&](bool abandon) {
            {
                const std::scoped_lock lock(mutex);
                (abandon ? abandoned : ended) = true;
            }
            changed.notify_all();
            converter.join();
        };
        auto abandonOnError = qScopeGuard([&] { finish(true); });

        for (size_t next = 0; !stop.stop_requested(); next = (next + 1) % m_blocks.size()) {
            Block& block = m_blocks[next];
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return block.free || abandoned; });
                if (abandoned)
                    break;
            }
            bind(block);
            if (!fetch(block, reader))
                break;
            {
                const std::scoped_lock lock(mutex);
                block.free = false;
                filled.push_back(&block);
            }
            changed.notify_all();
        }
        abandonOnError.dismiss();
        finish(false);
        if (failure)
            std::rethrow_exception(failure);
    }

    void bind(Block& block) const
    {
        set(SQL_ATTR_ROWS_FETCHED_PTR, &block.fetched);
        set(SQL_ATTR_ROW_STATUS_PTR, block.statuses.data());
        for (size_t column = 0; column < block.bindings.size(); ++column) {
            Binding& binding = block.bindings[column];
            m_statement.check(SQLBindCol(m_statement, SQLUSMALLINT(column + 1), binding.format.cType,
                                         binding.bytes.get(), binding.width, binding.lengths.data()));
        }
    }

    /// Fetches the next rows into the block, and reads again whole the cells too long for it; false at the end.
    bool fetch(Block& block, CellReader& reader) const
    {
        if (m_statement.check(SQLFetch(m_statement)) == SQL_NO_DATA)
            return false;
        block.longCells.clear();
        for (SQLULEN row = 0; row < block.fetched; ++row) {
            // The call succeeds with a warning when only some rows fail.
            if (block.statuses[row] == SQL_ROW_ERROR)
                throw rowError();
            for (size_t column = 0; column < block.bindings.size(); ++column) {
                if (!fits(block.bindings[column], row)) {
                    m_statement.check(SQLSetPos(m_statement, row + 1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
                    block.longCells.push_back(reader.read(SQLUSMALLINT(column + 1), block.bindings[column].type));
                }
            }
        }
        return true;
    }

    static bool fits(const Binding& binding, SQLULEN row)
    {
        const SQLLEN length = binding.lengths[row];
        return length == SQL_NULL_DATA || binding.format.isFixed()
            || (length != SQL_NO_TOTAL && length <= binding.width - binding.format.terminator);
    }

    static void convert(Block& block, CellReader& reader, std::vector<Value>& cells)
    {
        auto longCell = block.longCells.begin();
        for (SQLULEN row = 0; row < block.fetched; ++row) {
            for (const Binding& binding : block.bindings) {
                const SQLLEN length = binding.lengths[row];
                if (!fits(binding, row))
                    cells.push_back(std::move(*longCell++));
                else if (length == SQL_NULL_DATA)
                    cells.emplace_back();
                else if (binding.utf8)
                    cells.push_back(reader.convertUtf8(&binding.bytes[row * binding.width], length));
                else
                    cells.push_back(reader.convert(binding.type, &binding.bytes[row * binding.width],
                                                   binding.format.isFixed() ? binding.width : length));
            }
        }
    }

    Diagnostics rowError() const
    {
        Diagnostics error = m_statement.diagnostics();
        error.state = "HY000";
        error.text = "O banco de dados não conseguiu enviar uma das linhas do resultado. " + error.text;
        return error;
    }

    void set(SQLINTEGER attribute, SQLPOINTER value) const
    {
        m_statement.check(SQLSetStmtAttrW(m_statement, attribute, value, 0));
    }

    /// So that a later result of the same statement is read cell by cell again.
    void restore() const
    {
        SQLFreeStmt(m_statement, SQL_UNBIND);
        SQLSetStmtAttrW(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, attribute(1), 0);
        SQLSetStmtAttrW(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        SQLSetStmtAttrW(m_statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    }

    const Handle& m_statement;
    std::vector<Block> m_blocks;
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
            const QString text = withoutLoneSurrogates(values[i].toString());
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

std::optional<Rows> fetchAll(const Handle& statement, const std::stop_token& stop, Fetch fetch)
{
    const QList<Column> columns = describe(statement);
    if (columns.isEmpty())
        return std::nullopt;

    std::vector<Value> cells;
    SQLLEN rows = 0;
    if (SQL_SUCCEEDED(SQLRowCount(statement, &rows)) && rows > 0) {
        cells.reserve(rows * columns.size());
        platform::expectFilled(cells.data(), cells.capacity() * sizeof(Value));
    }

    constexpr SQLLEN blockRows = 512;
    const bool inBlocks = fetch != Fetch::CellByCell && rows > 1
                       && std::ranges::none_of(columns, [](const Column& c) { return c.type == Type::Binary; });
    if (inBlocks) {
        std::vector<bool> utf8Columns(columns.size());
        for (qsizetype number = 0; fetch == Fetch::InBlocksAsUtf8 && number < columns.size(); ++number)
            utf8Columns[number] =
                columns[number].type == Type::Text && isPlainText(statement, SQLUSMALLINT(number + 1));
        BlockReader(statement, columns, utf8Columns, std::min(rows, blockRows), rows > blockRows ? 2 : 1)
            .readAll(cells, stop);
        return Rows(columns, std::move(cells));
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
