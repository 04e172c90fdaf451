#pragma once

#include <QObject>

namespace quorvan::db {

/// Announces the text of every statement, never its values, just before it runs.
class QueryLog : public QObject {
    Q_OBJECT

public:
    static QueryLog& instance();

signals:
    /// Emitted on the thread that runs the statement.
    void insereLog(const QString& sql);
};

} // namespace quorvan::db
