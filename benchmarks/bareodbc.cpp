/*
 * Overhears the statements the program sends through ODBC and replays them over plain connections,
 * to time driver and server alone. The wrapped bind call gathers parameters for its thread, and
 * the wrapped execute call moves them with the SQL into a shared list while a Recording exists.
 * The replay calls the real functions, so it is neither recorded nor counted as a connection.
 */
#include "bareodbc.h"

#include "db/dialect.h"
#include "measure.h"
#include "support/gui.h"

#include <sql.h>
#include <sqlext.h>

#include <source_location>
#include <thread>

using quorvan::bench::SentStatement;

namespace {

std::atomic<int> connections = 0;
std::mutex recordingMutex;
// Holds a list just while a Recording lives; the execute wrapper takes its emptiness as "off".
std::optional<QList<SentStatement>> recorded;
// Parameters meet their statement through the thread alone, so a bind and its execution must share
// one.
thread_local QList<SentStatement::Parameter> bound;

} // namespace

// The linker sends the program's calls to the "wrap" functions, and the "real" ones to the driver manager.
extern "C" {

decltype(SQLDriverConnectW) __real_SQLDriverConnectW;
decltype(SQLBindParameter) __real_SQLBindParameter;
decltype(SQLExecDirectW) __real_SQLExecDirectW;

SQLRETURN __wrap_SQLDriverConnectW(SQLHDBC connection, SQLHWND window, SQLWCHAR* text, SQLSMALLINT length,
                                   SQLWCHAR* completed, SQLSMALLINT room, SQLSMALLINT* used, SQLUSMALLINT completion)
{
    ++connections;
    return __real_SQLDriverConnectW(connection, window, text, length, completed, room, used, completion);
}

SQLRETURN __wrap_SQLBindParameter(SQLHSTMT statement, SQLUSMALLINT number, SQLSMALLINT direction, SQLSMALLINT cType,
                                  SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT scale, SQLPOINTER bytes, SQLLEN room,
                                  SQLLEN* length)
{
    // Numbers start at 1. Binding number 2 while three are held keeps the first and drops the
    // others, so a bind of number 1 begins a new list.
    bound.resize(number - 1);
    // The buffer is the caller's, hence the copy. The length is read here already, so it must be
    // set before the bind.
    bound.append({cType, sqlType, size, QByteArray(static_cast<const char*>(bytes), room), *length});
    return __real_SQLBindParameter(statement, number, direction, cType, sqlType, size, scale, bytes, room, length);
}

SQLRETURN __wrap_SQLExecDirectW(SQLHSTMT statement, SQLWCHAR* sql, SQLINTEGER length)
{
    // Taken even when nothing records, or a later recorded statement would inherit old parameters.
    const QList<SentStatement::Parameter> parameters = std::exchange(bound, {});
    // The lock ends with this if, before the driver is called, so that statements of several
    // threads still overlap.
    if (const std::scoped_lock lock(recordingMutex); recorded)
        recorded->append({QString::fromUtf16(reinterpret_cast<const char16_t*>(sql)), parameters});
    return __real_SQLExecDirectW(statement, sql, length);
}
}

namespace quorvan::bench {

namespace {

// Lets SQL_NO_DATA through, since it ends the loop of fetchAll(). The default argument is
// evaluated at the call, so the message names the caller's line.
SQLRETURN check(SQLRETURN result, std::source_location call = std::source_location::current())
{
    if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA)
        test::abortTest(QString("The bare ODBC call of line %1 failed").arg(call.line()));
    return result;
}

// Points into the string's own buffer, so the string must outlive the ODBC call.
SQLWCHAR* wide(const QString& text)
{
    return const_cast<SQLWCHAR*>(text.utf16());
}

SQLSMALLINT cTypeOf(SQLHSTMT statement, SQLUSMALLINT column)
{
    SQLLEN type = 0;
    check(SQLColAttributeW(statement, column, SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &type));
    switch (type) {
    case SQL_BIT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_NUMERIC:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
        return SQL_C_DEFAULT;
    default:
        return SQL_C_WCHAR;
    }
}

void fetchAll(SQLHSTMT statement)
{
    static std::array<char, 1 << 20> cell;
    SQLLEN length = 0;
    SQLSMALLINT columns = 0;
    check(SQLNumResultCols(statement, &columns));
    for (SQLUSMALLINT column = 1; column <= columns; ++column)
        check(SQLBindCol(statement, column, cTypeOf(statement, column), cell.data(), cell.size(), &length));
    // A statement without a result set has no columns, and fetching from it would be an error.
    while (columns > 0 && check(SQLFetch(statement)) != SQL_NO_DATA) {}
}

} // namespace

Recording::Recording()
{
    const std::scoped_lock lock(recordingMutex);
    recorded.emplace();
}

Recording::~Recording()
{
    const std::scoped_lock lock(recordingMutex);
    recorded.reset();
}

QList<SentStatement> Recording::statements(const QString& holding) const
{
    const std::scoped_lock lock(recordingMutex);
    // Filters a copy, so one recording can be asked several times for different texts.
    QList<SentStatement> found = *recorded;
    found.removeIf([&](const SentStatement& sent) { return !sent.sql.contains(holding, Qt::CaseInsensitive); });
    if (found.isEmpty())
        test::abortTest("No statement was overheard: only the release build can measure");
    return found;
}

int connectionsOpened()
{
    return connections;
}

BareOdbc::BareOdbc(const db::Parameters& parameters)
{
    const db::Dialect& dialect = db::Dialect::of(parameters.server);
    check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment));
    // ODBC wants the version set before a connection handle is allocated.
    check(SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    check(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection));
    check(__real_SQLDriverConnectW(m_connection, nullptr, wide(dialect.connectionString(parameters)), SQL_NTS, nullptr,
                                   0, nullptr, SQL_DRIVER_NOPROMPT));
    run({dialect.languagePrefix()});
}

BareOdbc::~BareOdbc()
{
    SQLDisconnect(m_connection);
    SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
    SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
}

double BareOdbc::time(const QList<SentStatement>& statements)
{
    return timed([&] {
        for (const SentStatement& statement : statements)
            run(statement);
    });
}

double BareOdbc::sideBySide(const std::vector<std::unique_ptr<BareOdbc>>& connections,
                            const QList<SentStatement>& statements)
{
    if (std::cmp_greater(statements.size(), connections.size()))
        test::abortTest(QString("%1 statements for %2 connections").arg(statements.size()).arg(connections.size()));
    return timed([&] {
        // Statement i goes to connection i. The threads are joined when this vector is destroyed,
        // still inside the timed action, so the slowest one sets the time.
        std::vector<std::jthread> workers;
        for (qsizetype i = 0; i < statements.size(); ++i)
            workers.emplace_back([&, i] { connections[i]->run(statements[i]); });
    });
}

void BareOdbc::run(SentStatement statement)
{
    SQLHSTMT handle = nullptr;
    check(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &handle));
    SQLUSMALLINT number = 0;
    for (SentStatement::Parameter& value : statement.parameters) {
        // ODBC keeps these addresses and reads them at execution. They point into this function's
        // own copy of the statement, hence the loop by reference.
        check(__real_SQLBindParameter(handle, ++number, SQL_PARAM_INPUT, value.cType, value.sqlType, value.size, 0,
                                      value.bytes.data(), value.bytes.size(), &value.length));
    }
    check(__real_SQLExecDirectW(handle, wide(statement.sql), SQL_NTS));
    fetchAll(handle);
    SQLFreeHandle(SQL_HANDLE_STMT, handle);
}

} // namespace quorvan::bench
