/*
 * Runs statements over ODBC and turns driver failures into Error. The public calls render their
 * SQL through the dialect and pass it to run(), which checks for a stop, tells the observer and
 * the log, and opens a transaction where the dialect needs one; send() then executes it and
 * gathers every result. The constructor and ping() call send() directly, so their statements are
 * neither observed nor logged. Once m_lost is set it stays set, and later server failures are
 * reported as a lost connection.
 */
#include "db/connection.h"

#include "db/dataerror.h"
#include "db/odbc.h"
#include "db/querylog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QThread>

#include <cstdlib>

namespace quorvan::db {

namespace {

/// Unless this names an encoding, the PostgreSQL driver looks for one at every connect with setlocale(LC_CTYPE, ""),
/// which frees the locale's name while a connect on another thread may still read it. Its Unicode interface, the one
/// used here, speaks UTF-8 whatever the locale. The variable is set as the program loads, before any thread starts.
[[maybe_unused]] const bool clientEncodingNamed = setenv("PGCLIENTENCODING", "UTF8", 1) == 0;

// A static inside a function is built at its first use, so it is ready whatever order the globals
// of other source files are initialised in.
std::function<void(const Connection::Rendering&, Connection::Caller)>& observer()
{
    static std::function<void(const Connection::Rendering&, Connection::Caller)> observer;
    return observer;
}

std::function<void(const QString&, Connection::Caller)>& mainThreadWatcher()
{
    static std::function<void(const QString&, Connection::Caller)> watcher;
    return watcher;
}

/// The file that SentFor names on this thread, if any.
thread_local Connection::Caller sentFor = nullptr;

#ifndef NDEBUG
/// Names each statement that the main thread sends, while the window waits for it. Off unless the rule
/// "quorvan.db.mainthread.debug=true" turns it on; not built where assertions are off.
Q_LOGGING_CATEGORY(mainThread, "quorvan.db.mainthread", QtInfoMsg)

void nameIfOnMainThread(const Statement& statement, Connection::Caller caller)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    // A helper's own file would say little, so the name that SentFor holds replaces it for both
    // the watcher and the log.
    if (sentFor)
        caller = sentFor;
    if (mainThreadWatcher())
        mainThreadWatcher()(statement.sql, caller);
    if (mainThread().isDebugEnabled())
        qCDebug(mainThread).noquote() << QDir::fromNativeSeparators(caller) << statement.sql.simplified().left(200);
}
#endif

} // namespace

Connection::Connection(const Parameters& parameters)
    : m_parameters(parameters)
{
    try {
        m_handle = std::make_unique<odbc::Handle>(SQL_HANDLE_DBC, odbc::environment());
        // The login timeout has to be set before connecting, as it has no effect on a connection
        // already open.
        SQLSetConnectAttrW(*m_handle, SQL_ATTR_LOGIN_TIMEOUT, odbc::attribute(parameters.loginTimeout.count()), 0);
        const QString text = dialect().connectionString(parameters);
        // SQL_DRIVER_NOPROMPT makes the driver fail when the connection string is not enough,
        // instead of opening a dialog.
        m_handle->check(
            SQLDriverConnectW(*m_handle, nullptr, odbc::wide(text), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
        // Stays 0 if the driver does not answer, which selects cell by cell. Reading in blocks
        // needs both bits: SQLGetData must work on a block of several rows and on columns that are
        // bound.
        SQLUINTEGER extensions = 0;
        SQLGetInfoW(*m_handle, SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr);
        // The PostgreSQL driver holds the texts as the server sent them, in UTF-8 (see PGCLIENTENCODING above).
        m_fetch = !(extensions & SQL_GD_BLOCK) || !(extensions & SQL_GD_BOUND) ? odbc::Fetch::CellByCell
                : parameters.server == Server::PostgreSql                      ? odbc::Fetch::InBlocksAsUtf8
                                                                               : odbc::Fetch::InBlocks;
    } catch (const odbc::Diagnostics& diagnostics) {
        // fail() cannot serve here: it reads *m_handle, which is still null if allocating the
        // handle was what failed.
        throw Error(Error::Kind::Connection,
                    "Não foi possível se conectar ao banco de dados.\n" + dialect().serverText(diagnostics.text));
    }
    // Sets up the session's language or dates before any caller's statement. What the server
    // remarks on that is dropped, so takeNotices() starts empty.
    send({dialect().languagePrefix()});
    m_notices.clear();
}

// Defined here because the header only declares odbc::Handle, and unique_ptr needs the complete
// type to delete it.
Connection::~Connection() = default;

void Connection::setObserver(std::function<void(const Rendering&, Caller)> observer)
{
    // Qualified because the parameter hides the function of the same name.
    db::observer() = std::move(observer);
}

void Connection::watchMainThread(std::function<void(const QString&, Caller)> watcher)
{
    mainThreadWatcher() = std::move(watcher);
}

Connection::SentFor::SentFor(Caller caller)
    : m_previous(sentFor)
{
    // An inner scope leaves the outer name in place. With A around B, statements within B are
    // still named for A; B's end restores A, and A's end restores null.
    if (!sentFor)
        sentFor = caller;
}

Connection::SentFor::~SentFor()
{
    sentFor = m_previous;
}

bool Connection::SentFor::active()
{
    return sentFor != nullptr;
}

Rows Connection::query(const Statement& statement, Caller caller)
{
    return run(statement, caller).rows;
}

Rows Connection::query(const Rendering& rendering, Caller caller)
{
    // The rendering goes along with the finished statement, so that the observer can render it for
    // another dialect.
    return run(rendering(dialect()), caller, rendering).rows;
}

Rows Connection::queryFirst(const Statement& select, int rows, Caller caller)
{
    return query([&](const Dialect& dialect) { return dialect.limit(select, rows); }, caller);
}

Rows Connection::queryForUpdate(const QString& table, const QStringList& columns, const QList<Assignment>& where,
                                Caller caller)
{
    // The lock is worth having only inside transaction(). Under autocommit the transaction, and
    // the lock with it, ends with the statement.
    return query([&](const Dialect& dialect) { return dialect.selectForUpdate(table, columns, where); }, caller);
}

int Connection::execute(const Statement& statement, Caller caller)
{
    return run(statement, caller).changed;
}

int Connection::insert(const Statement& statement, const QString& keyColumn, Caller caller)
{
    const Value key =
        query([&](const Dialect& dialect) { return dialect.returningKey(statement, keyColumn); }, caller).scalar();
    // The key is null when the insert produced none, for example scope_identity() after an insert
    // into a table without an identity column.
    if (key.isNull())
        throw Error(Error::Kind::Contract, "O banco de dados não devolveu o código do novo registro.");
    return key.toInt();
}

Rows Connection::call(const QString& procedure, QList<Value> arguments, Caller caller)
{
    return query([&](const Dialect& dialect) { return dialect.procedure(procedure, arguments); }, caller);
}

Value Connection::callScalar(const QString& function, QList<Value> arguments, Caller caller)
{
    return query([&](const Dialect& dialect) { return dialect.scalarFunction(function, arguments); }, caller).scalar();
}

void Connection::transaction(const std::function<void()>& work)
{
    // A nested call neither commits nor rolls back. What it throws travels on to the outermost
    // call, whose guard undoes everything.
    if (m_inTransaction)
        return work();

    setAutoCommit(false);
    // Guards run in reverse order, so the rollback comes before autocommit returns. Swapping them
    // would commit failed work, since ODBC commits an open transaction when autocommit is switched
    // on.
    const auto leave = qScopeGuard([this] { setAutoCommit(true); });
    auto rollBack =
        qScopeGuard([this] { m_lost |= !SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, *m_handle, SQL_ROLLBACK)); });
    work();
    // fail() throws, so a failed commit never reaches dismiss() and is rolled back. A rollback
    // that fails marks the connection as lost.
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, *m_handle, SQL_COMMIT)))
        fail(m_handle->diagnostics());
    rollBack.dismiss();
}

bool Connection::ping()
{
    try {
        send({"select 1"});
    } catch (const Error&) {
        m_lost = true;
    }
    return !m_lost;
}

Connection::Answer Connection::run(const Statement& statement, Caller caller, const Rendering& rendering)
{
    throwIfStopped();
#ifndef NDEBUG
    nameIfOnMainThread(statement, caller);
#endif
    // Either rendering refers to the caller's arguments, so the observer may use it during this
    // call but must not keep it.
    if (observer() && !statement.supplied)
        observer()(
            rendering ? rendering : [&](const Dialect&) { return statement; }, caller);
    emit QueryLog::instance().insereLog(statement.sql);
    if (!dialect().needsTransaction(statement.sql))
        return send(statement);

    Answer answer;
    // The rows are fetched inside send(), before the commit that would close a cursor they come
    // from.
    transaction([&] { answer = send(statement); });
    return answer;
}

// The handler covers the whole body. By the time it runs the statement handle is gone, and fail()
// works from the caught diagnostics and the connection.
Connection::Answer Connection::send(const Statement& statement)
try {
    // Declared first, so that it outlives the bound values and the cancel callback that use it.
    const odbc::Handle handle(SQL_HANDLE_STMT, *m_handle);
    SQLSetStmtAttrW(handle, SQL_ATTR_QUERY_TIMEOUT, odbc::attribute(m_parameters.statementTimeout.count()), 0);
    const odbc::BoundValues values(handle, statement.values);

    SQLRETURN result = [&] {
        // The callback's destructor waits for a cancellation under way, which thus never hits a later statement.
        const std::stop_callback cancel(m_stop, [&handle] { SQLCancel(handle); });
        // If the stop came earlier, the callback ran at once, with nothing yet to cancel. Without
        // this check the statement would still start.
        throwIfStopped();
        return SQLExecDirectW(handle, odbc::wide(statement.sql), SQL_NTS);
    }();

    // SQL Server reports an error or notice only when its place in the batch is reached, so all results are read.
    Answer answer;
    do {
        if (handle.check(result) != SQL_SUCCESS)
            m_notices += handle.diagnostics().text;
        // A negative count means that the driver knows none, so the earlier one stands: results of
        // 3 and then -1 leave 3.
        if (SQLLEN changed = 0; SQL_SUCCEEDED(SQLRowCount(handle, &changed)) && changed >= 0)
            answer.changed = static_cast<int>(changed);
        // SQL_NO_DATA, as from an update that met no row, has no result set to fetch. Each later
        // set replaces the one before.
        if (std::optional<Rows> rows = result == SQL_NO_DATA ? std::nullopt : odbc::fetchAll(handle, m_stop, m_fetch))
            answer.rows = std::move(*rows);
        throwIfStopped();
    } while ((result = SQLMoreResults(handle)) != SQL_NO_DATA);
    return answer;
} catch (const odbc::Diagnostics& diagnostics) {
    fail(diagnostics);
}

void Connection::setAutoCommit(bool on)
{
    // A failure is recorded and not thrown, because a scope guard calls this, perhaps while
    // another exception is under way.
    m_inTransaction = !on;
    const SQLPOINTER mode = odbc::attribute(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
    m_lost |= !SQL_SUCCEEDED(SQLSetConnectAttrW(*m_handle, SQL_ATTR_AUTOCOMMIT, mode, 0));
}

void Connection::throwIfStopped() const
{
    if (m_stop.stop_requested())
        throw Error(Error::Kind::Cancelled, "A consulta foi cancelada.");
}

void Connection::fail(const odbc::Diagnostics& diagnostics)
{
    SQLUINTEGER dead = SQL_CD_FALSE;
    SQLGetConnectAttrW(*m_handle, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    // Class 08 is SQL's connection errors; 57P is PostgreSQL's shutdown family. This comes before
    // the stop check, so a loss is remembered even when the caller is told of a cancellation.
    m_lost |= dead == SQL_CD_TRUE || diagnostics.state.startsWith("08") || diagnostics.state.startsWith("57P");

    // Must come before the timeout test: PostgreSQL reports a cancelled statement as 57014 too.
    throwIfStopped();
    const QString text = dialect().serverText(diagnostics.text);
    if (m_lost)
        throw Error(Error::Kind::Connection, "A conexão com o banco de dados foi perdida.", text);
    if (diagnostics.state == "HYT00" || diagnostics.state == "57014")
        throw Error(Error::Kind::Timeout, "O banco de dados demorou demais para responder.\n" + text);
    // Class 22 is bad data and 23 a broken constraint, such as PostgreSQL's 23505 for a duplicate
    // key.
    if (diagnostics.state.startsWith("22") || diagnostics.state.startsWith("23"))
        throw DataError(text);
    // A deadlock, or a serialisation failure. SQL Server reports its deadlocks as the first too.
    if (diagnostics.state == "40001" || diagnostics.state == "40P01")
        throw ConflictError();
    throw Error(Error::Kind::Statement, text);
}

} // namespace quorvan::db
