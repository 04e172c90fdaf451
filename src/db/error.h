#pragma once

#include <QString>

#include <stdexcept>

namespace quorvan::db {

/// Anything that goes wrong between a statement and its answer. what() is the text for the user; details(), where there
/// are any, what the driver or the server said in its own words.
class Error : public std::runtime_error {
public:
    enum class Kind {
        Connection, ///< The server could not be reached, or the connection was lost.
        Statement,  ///< The server refused the statement.
        Timeout,
        Cancelled,
        Contract, ///< The database sent, or was about to be sent, something that the client cannot use.
    };

    Error(Kind kind, const QString& message, QString details = {})
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
        , m_details(std::move(details))
    {
    }

    Kind kind() const { return m_kind; }
    const QString& details() const { return m_details; }

private:
    Kind m_kind;
    QString m_details;
};

} // namespace quorvan::db
