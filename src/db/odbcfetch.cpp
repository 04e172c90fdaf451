/*
 * Reads the rows of an executed statement into Rows, appending the cells row after row to one
 * vector. fetchAll() describes the columns, then reads either cell by cell or through BlockReader,
 * whose buffers the driver fills directly. With two blocks, the calling thread makes the fetches
 * while a second one converts, and a queue under a mutex passes the blocks between them in order.
 * Only one thread appends cells in either mode. A stop request is looked at between fetches and
 * leaves the rows converted so far as the result.
 */
#include "db/odbc.h"

#include "db/odbccells.h"
#include "platform/memory.h"

#include <QScopeGuard>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace quorvan::db::odbc {

namespace {

// Types without a case of their own, the character types among them, are read as text.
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
        // The name's capacity is counted in characters here, but in bytes by SQLColAttributeW.
        statement.check(
            SQLDescribeColW(statement, number, name.data(), name.size(), &nameLength, &type, &size, &scale, &nullable));
        // SQLULEN can be wider than int, so the size is capped before the cast rather than
        // wrapping to a negative one.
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
        // A constructor that throws runs no destructor, so until the end this guard detaches the
        // driver from buffers about to be freed.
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
                // A UTF-8 column of 40 characters gets (40 + 1) * 2 = 82 bytes a cell; one of
                // unknown size 0 counts as 16 and gets 34. A format without a terminator still
                // gets one byte a character.
                const SQLLEN width = format.isFixed() ? format.fixedSize
                                   : utf8             ? chars * SQLLEN(sizeof(QChar))
                                                      : chars * std::max(format.terminator, SQLLEN(1));
                Binding& binding = block.bindings.emplace_back(Binding{column.type, format, utf8, width});
                binding.bytes = std::make_unique_for_overwrite<char[]>(binding.width * rows);
                binding.lengths.resize(rows);
            }
        }
        // Enough for a single block, which stays bound throughout; pipeline() binds again before
        // each fetch.
        bind(m_blocks.front());
        unbind.dismiss();
    }

    // The blocks still exist while this body runs, so the driver lets go of the buffers before
    // they are freed.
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
    // One column's buffer within a block: the cell of a row starts at row * width, and its length,
    // or SQL_NULL_DATA, is in lengths[row].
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
        // Written by the driver through the pointer set in bind().
        SQLULEN fetched = 0;
        std::vector<Value> longCells; ///< Those read again whole, in the order of the block.
        // True while the driver may write into the block; changed only under the mutex of
        // pipeline().
        bool free = true;
    };

    /// The driver fills one block while a second thread converts the other.
    void pipeline(std::vector<Value>& cells, CellReader& reader, const std::stop_token& stop)
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<Block*> filled;
        // No more blocks will come, but those queued are still converted; abandoned instead makes
        // the converter leave them.
        bool ended = false;
        bool abandoned = false;
        // Written by the converter and read only after the join.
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
                    // Runs without the lock, so that the driver can fill the other block
                    // meanwhile. The block is marked free only afterwards, which keeps its buffers
                    // from being overwritten during the conversion.
                    convert(*block, converting, cells);
                    {
                        const std::scoped_lock lock(mutex);
                        filled.pop_front();
                        block->free = true;
                    }
                    changed.notify_all();
                }
            } catch (...) {
                // An exception that left the thread's function would end the program, so it is
                // kept for the calling thread, which is also woken if it waits for a free block.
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
        // If binding or fetching throws, the converter must be told before it is joined: the
        // destructor of jthread alone would wait forever, as the converter's wait ignores the stop
        // token.
        auto abandonOnError = qScopeGuard([&] { finish(true); });

        // Taking the blocks in turn, with a first-in, first-out queue, keeps the rows in the
        // server's order.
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
        // Dismissed first, since finish() joins the thread and a second join would throw.
        abandonOnError.dismiss();
        finish(false);
        if (failure)
            std::rethrow_exception(failure);
    }

    // Points the driver at this block's buffers, row count and statuses, where the next SQLFetch
    // writes.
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
        // The last block may be partly filled: 600 rows come as 512, then 88, and the next call
        // reports the end.
        for (SQLULEN row = 0; row < block.fetched; ++row) {
            // The call succeeds with a warning when only some rows fail.
            if (block.statuses[row] == SQL_ROW_ERROR)
                throw rowError();
            for (size_t column = 0; column < block.bindings.size(); ++column) {
                if (!fits(block.bindings[column], row)) {
                    // Rows count from 1 within the block. The long cell must be read now, because
                    // the next SQLFetch moves on to other rows.
                    m_statement.check(SQLSetPos(m_statement, row + 1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
                    block.longCells.push_back(reader.read(SQLUSMALLINT(column + 1), block.bindings[column].type));
                }
            }
        }
        return true;
    }

    // The driver cuts a text to leave room for its terminator: with a width of 82 and a terminator
    // of 1, a length of 81 fits and 82 does not. SQL_NO_TOTAL, an unknown length, counts as too
    // long.
    static bool fits(const Binding& binding, SQLULEN row)
    {
        const SQLLEN length = binding.lengths[row];
        return length == SQL_NULL_DATA || binding.format.isFixed()
            || (length != SQL_NO_TOTAL && length <= binding.width - binding.format.terminator);
    }

    // Must visit rows and columns in the same order as fetch() and ask the same fits(), since the
    // long cells carry no position and are simply taken one after the other.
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

    // Keeps the driver's text after the general message, but replaces its state by the general
    // error HY000.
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
        // Results go unchecked because this runs in a destructor and a scope guard, where an
        // exception would end the program.
        SQLFreeStmt(m_statement, SQL_UNBIND);
        SQLSetStmtAttrW(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, attribute(1), 0);
        SQLSetStmtAttrW(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        SQLSetStmtAttrW(m_statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    }

    const Handle& m_statement;
    // Never resized after construction, as the driver and the queue hold addresses inside it.
    std::vector<Block> m_blocks;
};

} // namespace

// Gives nullopt when the statement has no result set, and Rows without rows when the set is empty.
std::optional<Rows> fetchAll(const Handle& statement, const std::stop_token& stop, Fetch fetch)
{
    const QList<Column> columns = describe(statement);
    if (columns.isEmpty())
        return std::nullopt;

    std::vector<Value> cells;
    SQLLEN rows = 0;
    // Drivers may answer -1 for an unknown count; then nothing is reserved and the rows are read
    // cell by cell.
    if (SQL_SUCCEEDED(SQLRowCount(statement, &rows)) && rows > 0) {
        cells.reserve(rows * columns.size());
        platform::expectFilled(cells.data(), cells.capacity() * sizeof(Value));
    }

    constexpr SQLLEN blockRows = 512;
    // A binary column anywhere sends the whole result down the cell by cell path, as does a count
    // of one row.
    const bool inBlocks = fetch != Fetch::CellByCell && rows > 1
                       && std::ranges::none_of(columns, [](const Column& c) { return c.type == Type::Binary; });
    if (inBlocks) {
        std::vector<bool> utf8Columns(columns.size());
        for (qsizetype number = 0; fetch == Fetch::InBlocksAsUtf8 && number < columns.size(); ++number)
            utf8Columns[number] =
                columns[number].type == Type::Text && isPlainText(statement, SQLUSMALLINT(number + 1));
        // 300 rows take one block of 300, and 5000 take two of 512. The temporary reader is
        // destroyed at the end of this statement, which restores the handle before the return.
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
