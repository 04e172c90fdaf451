#pragma once

#include <QString>

#include <stdexcept>

namespace quorvan::db {

/// Anything that goes wrong between a statement and its answer. what() is the text for the user.
class Error : public std::runtime_error {
public:
    enum class Kind {
        Connection, ///< The server could not be reached, or the connection was lost.
        Statement,  ///< The server refused the statement.
        Timeout,
        Cancelled,
        Contract, ///< The database sent, or was about to be sent, something that the client cannot use.
    };

    Error(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace quorvan::db
