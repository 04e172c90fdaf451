/*
 * Composes SQL with a "?" for each value and collects the values in the order of their markers.
 * Names cannot be bound, so identifier() checks them before they enter the text; selectFrom() adds
 * its tail as it stands.
 */
#include "db/statement.h"

#include "db/error.h"

#include <QRegularExpression>

namespace quorvan::db {

namespace {

// `items` must not be empty, because the keyword is appended regardless. {A, 1} and {B, 2} joined
// by " and " give "A = ? and B = ?".
void appendEqualities(Statement& statement, const QString& keyword, const QList<Assignment>& items,
                      const QString& separator)
{
    QStringList terms;
    for (const auto& [column, value] : items) {
        terms.append(identifier(column) + " = ?");
        statement.values.append(value);
    }
    statement.sql += keyword + terms.join(separator);
}

} // namespace

bool isIdentifier(const QString& name)
{
    // (?1) applies the first group again, so up to three dotted parts pass: a.[b c].d does,
    // a.b.c.d does not. Spaces may stand only inside brackets or quotes and around the whole name.
    static const QRegularExpression pattern(
        R"(\A\s*([\p{L}_][\p{L}\d_]*|\[[\p{L}\d_ ]+\]|"[\p{L}\d_ ]+")(\.(?1)){0,2}\s*\z)");
    return pattern.match(name).hasMatch();
}

QString identifier(const QString& name)
{
    if (!isIdentifier(name))
        throw Error(Error::Kind::Contract, QString("Nome de tabela ou coluna inválido: %1").arg(name));
    return name.trimmed();
}

QString markers(qsizetype count)
{
    return QStringList(count, "?").join(", ");
}

Statement selectFrom(const QString& function, QList<Value> arguments, const QString& tail)
{
    // One arg() call fills all three places, so a "%1" inside the tail is not replaced in turn.
    const QString sql = QString("select * from %1(%2) %3").arg(identifier(function), markers(arguments.size()), tail);
    return {sql.trimmed(), std::move(arguments)};
}

Statement insertInto(const QString& table, const QList<Assignment>& values)
{
    Statement statement{"insert into " + identifier(table)};
    QStringList columns;
    for (const auto& [column, value] : values) {
        columns.append(identifier(column));
        statement.values.append(value);
    }
    statement.sql += columns.isEmpty() ? QString(" default values")
                                       : QString(" (%1) values (%2)").arg(columns.join(", "), markers(columns.size()));
    return statement;
}

Statement update(const QString& table, const QList<Assignment>& values, const QList<Assignment>& where)
{
    Statement statement{"update " + identifier(table)};
    // The new values go in before the conditions, as their markers stand in the text.
    appendEqualities(statement, " set ", values, ", ");
    appendEqualities(statement, " where ", where, " and ");
    return statement;
}

Statement deleteFrom(const QString& table, const QList<Assignment>& where)
{
    Statement statement{"delete from " + identifier(table)};
    appendEqualities(statement, " where ", where, " and ");
    return statement;
}

} // namespace quorvan::db
