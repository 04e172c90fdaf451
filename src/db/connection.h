#pragma once

#include "db/dialect.h"
#include "db/error.h"
#include "db/rows.h"

#include <functional>
#include <stop_token>

namespace quorvan::db {

namespace odbc {
class Handle;
struct Diagnostics;
enum class Fetch;
} // namespace odbc

/// An open connection, used by one thread at a time. Every operation throws Error on failure.
class Connection {
public:
    /// A client statement as a dialect renders it.
    using Rendering = std::function<Statement(const Dialect&)>;

    /// The source file of the code that sent a statement. (std::source_location is not there for every compiler
    /// that builds this; the builtin that it stands on is.)
    using Caller = const char*;

    /// Is handed each client statement, not SQL that the database supplies, and its caller, just before it runs, on
    /// the thread that runs it, so that it can be rendered for another server too. Set it before any connection opens.
    static void setObserver(std::function<void(const Rendering&, Caller)> observer);

    /// In a build with assertions, is handed each statement that the main thread sends, SQL that the database supplies
    /// included, and its caller, on the main thread just before it runs; the tests hold windows to sending none. Set it
    /// and clear it on the main thread.
    static void watchMainThread(std::function<void(const QString& sql, Caller)> watcher);

    /// While it lives, the watcher is told that the thread's statements are sent for that caller: a shared helper
    /// that waits for the database on its caller's behalf, such as a check of rights, names its caller. The outermost
    /// one names them.
    class SentFor {
    public:
        explicit SentFor(Caller caller);
        ~SentFor();
        Q_DISABLE_COPY_MOVE(SentFor)

        /// Whether one lives on this thread: the statements sent now wait for the database on a caller's behalf.
        static bool active();

    private:
        Caller m_previous;
    };

    explicit Connection(const Parameters& parameters);
    ~Connection();
    Q_DISABLE_COPY_MOVE(Connection)

    const Parameters& parameters() const { return m_parameters; }
    const Dialect& dialect() const { return Dialect::of(m_parameters.server); }

    /// The rows of the statement's last result set; none when it has no result set.
    Rows query(const Statement& statement, Caller caller = __builtin_FILE());

    /// The first rows of a statement that begins with "select ".
    Rows queryFirst(const Statement& select, int rows, Caller caller = __builtin_FILE());

    /// The columns of the rows that meet the equalities, locked against other writers until the transaction ends.
    Rows queryForUpdate(const QString& table, const QStringList& columns, const QList<Assignment>& where,
                        Caller caller = __builtin_FILE());

    /// Returns the number of rows that the statement changed.
    int execute(const Statement& statement, Caller caller = __builtin_FILE());

    /// Returns the new row's key.
    int insert(const Statement& statement, const QString& keyColumn, Caller caller = __builtin_FILE());

    Rows call(const QString& procedure, QList<Value> arguments, Caller caller = __builtin_FILE());
    Value callScalar(const QString& function, QList<Value> arguments, Caller caller = __builtin_FILE());

    /// Commits the work, or rolls it back when it throws. Inside a transaction it joins that one.
    void transaction(const std::function<void()>& work);

    /// What the server said beside its answers since the last call, in order.
    QString takeNotices() { return std::exchange(m_notices, {}); }

    /// A stop request ends the running statement, and all later ones, with Error::Kind::Cancelled.
    void setStopToken(std::stop_token stop) { m_stop = std::move(stop); }

    bool isLost() const { return m_lost; }

    /// Asks the server whether the connection still stands.
    bool ping();

private:
    struct Answer {
        Rows rows;
        int changed = 0;
    };

    Answer run(const Statement& statement, Caller caller, const Rendering& rendering = {});
    Rows query(const Rendering& rendering, Caller caller);
    Answer send(const Statement& statement);
    void setAutoCommit(bool on);
    void throwIfStopped() const;
    [[noreturn]] void fail(const odbc::Diagnostics& diagnostics);

    Parameters m_parameters;
    std::unique_ptr<odbc::Handle> m_handle;
    std::stop_token m_stop;
    QString m_notices;
    bool m_inTransaction = false;
    odbc::Fetch m_fetch{}; ///< Cell by cell until the driver is known.
    bool m_lost = false;
};

} // namespace quorvan::db
