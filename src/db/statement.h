#pragma once

#include "db/value.h"

#include <QList>

namespace quorvan::db {

/// SQL with a "?" for each value. Client statements use the SQL that both servers share (a bit is written '1' or
/// '0'); Dialect renders the rest.
struct Statement {
    QString sql;
    QList<Value> values;
    /// The SQL is written for the server's own dialect, as SQL that the database supplies is, and is no client
    /// statement.
    bool supplied = false;

    bool operator==(const Statement&) const = default;
};

struct Assignment {
    QString column;
    Value value;
};

/// Whether the name is a plain, possibly schema-qualified, table, column or function name.
bool isIdentifier(const QString& name);

/// The name, fit to stand in SQL; throws Error unless isIdentifier(). Every name from the database passes here.
QString identifier(const QString& name);

/// "?, ?, ?"
QString markers(qsizetype count);

/// All rows and columns of a table function, with an optional tail such as "order by SEQ".
Statement selectFrom(const QString& function, QList<Value> arguments, const QString& tail = {});

Statement insertInto(const QString& table, const QList<Assignment>& values);

/// The conditions are equalities, joined by "and"; there must be at least one.
Statement update(const QString& table, const QList<Assignment>& values, const QList<Assignment>& where);
Statement deleteFrom(const QString& table, const QList<Assignment>& where);

} // namespace quorvan::db
