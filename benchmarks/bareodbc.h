#pragma once

#include "db/parameters.h"

#include <QList>

/// The floor of the database figures: what the program sent, sent again with nothing but the ODBC C interface.
namespace quorvan::bench {

/// A statement as it reached the driver manager.
struct SentStatement {
    struct Parameter {
        short cType = 0;
        short sqlType = 0;
        unsigned long size = 0;
        QByteArray bytes;
        long length = 0;
    };

    QString sql;
    QList<Parameter> parameters;
};

/// Collects the statements of all threads while it exists. There is one at a time.
class Recording {
public:
    Recording();
    ~Recording();
    Q_DISABLE_COPY_MOVE(Recording)

    /// Those that hold the text. Fails the run when there is none.
    QList<SentStatement> statements(const QString& holding = {}) const;
};

/// How many connections the program has opened so far.
int connectionsOpened();

class BareOdbc {
public:
    explicit BareOdbc(const db::Parameters& parameters);
    ~BareOdbc();
    Q_DISABLE_COPY_MOVE(BareOdbc)

    /// Runs them one after another and fetches every cell, in its own C type, into a bound buffer. Nothing is kept.
    double time(const QList<SentStatement>& statements);

    /// Runs each statement on a connection of its own, all at the same time, until the last one is fetched.
    static double sideBySide(const std::vector<std::unique_ptr<BareOdbc>>& connections,
                             const QList<SentStatement>& statements);

private:
    void run(SentStatement statement);

    void* m_environment = nullptr;
    void* m_connection = nullptr;
};

} // namespace quorvan::bench
