#pragma once

#include "db/parameters.h"
#include "db/statement.h"

namespace quorvan::db {

/// The few things that T-SQL and PostgreSQL say differently. SQL that the database supplies never passes here.
class Dialect {
public:
    static const Dialect& of(Server server);

    virtual ~Dialect() = default;

    virtual QString connectionString(const Parameters& parameters) const = 0;

    /// Run once on every new connection, so that dates in text are read day first.
    virtual QString languagePrefix() const = 0;

    /// The first rows of a statement that begins with "select ".
    virtual Statement limit(Statement select, int rows) const = 0;

    /// The columns of the rows that meet the equalities, locked against other writers until the transaction ends.
    virtual Statement selectForUpdate(const QString& table, const QStringList& columns,
                                      const QList<Assignment>& where) const = 0;

    /// An insert that answers with its new key, in the same batch.
    virtual Statement returningKey(Statement insert, const QString& keyColumn) const = 0;

    /// A procedure call, which may answer with rows.
    virtual Statement procedure(const QString& name, QList<Value> arguments) const = 0;

    /// One row with the value of a scalar function.
    virtual Statement scalarFunction(const QString& name, QList<Value> arguments) const = 0;

    /// Any text as a column name or caption.
    virtual QString quote(const QString& name) const = 0;

    /// Whether the statement's rows can be fetched only inside a transaction.
    virtual bool needsTransaction(const QString& sql) const = 0;

    /// The server's own words, without what the driver puts around them.
    virtual QString serverText(const QString& diagnostic) const = 0;
};

} // namespace quorvan::db
