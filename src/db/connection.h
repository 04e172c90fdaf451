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
} // namespace odbc

/// An open connection, used by one thread at a time. Every operation throws Error on failure.
class Connection {
public:
    explicit Connection(const Parameters& parameters);
    ~Connection();
    Q_DISABLE_COPY_MOVE(Connection)

    const Parameters& parameters() const { return m_parameters; }
    const Dialect& dialect() const { return Dialect::of(m_parameters.server); }

    /// The rows of the statement's last result set; none when it has no result set.
    Rows query(const Statement& statement);

    /// Returns the number of rows that the statement changed.
    int execute(const Statement& statement);

    /// Returns the new row's key.
    int insert(const Statement& statement, const QString& keyColumn);

    Rows call(const QString& procedure, QList<Value> arguments);
    Value callScalar(const QString& function, QList<Value> arguments);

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

    Answer run(const Statement& statement);
    Answer send(const Statement& statement);
    void setAutoCommit(bool on);
    void throwIfStopped() const;
    [[noreturn]] void fail(const odbc::Diagnostics& diagnostics);

    Parameters m_parameters;
    std::unique_ptr<odbc::Handle> m_handle;
    std::stop_token m_stop;
    QString m_notices;
    bool m_inTransaction = false;
    bool m_fetchesInBlocks = false;
    bool m_lost = false;
};

} // namespace quorvan::db
