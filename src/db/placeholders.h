#pragma once

#include "db/statement.h"

#include <QHash>

#include <functional>

namespace quorvan::db {

/// Turns SQL that the database supplies, with "@NAME" placeholders, into a statement with bound values.
///
/// A placeholder is a whole token in any case, outside literals, quoted names and comments. The text is otherwise
/// left as it is, and so is an unknown "@name", which may be a T-SQL variable. A "@COLUMN_" placeholder that nobody
/// fills becomes null.
class Placeholders {
public:
    /// Given what follows "@COLUMN_", as the SQL spells it.
    using ColumnSource = std::function<Value(const QString& column)>;

    /// The name comes without its "@".
    Placeholders& set(const QString& name, Value value);

    /// Answers the "@COLUMN_" placeholders that set() did not fill. It is called by bind(), on that thread.
    Placeholders& setColumns(ColumnSource source);

    Statement bind(const QString& sql) const;

    /// The placeholders of the text without their "@", in order, each once.
    static QStringList namesIn(const QString& sql);

    /// What follows "@COLUMN_" in those that begin so.
    static QStringList columnsIn(const QString& sql);

private:
    std::optional<Value> valueOf(const QString& name) const;

    QHash<QString, Value> m_values;
    ColumnSource m_columns;
};

} // namespace quorvan::db
