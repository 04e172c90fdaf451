#pragma once

#include <QString>

#include <chrono>

namespace quorvan::db {

enum class Server { PostgreSql, SqlServer };

/// All that is needed to open a connection.
struct Parameters {
    Server server = Server::PostgreSql;
    QString driver; ///< ODBC driver name; empty for the dialect's usual one.
    QString host;
    QString port; ///< Empty for the server's usual one.
    QString database;
    QString user;
    QString password;
    QString workstation; ///< What the server reports as host_name(), the same on every connection.
    QString session;     ///< Names the logged-on user's session to the office database; a secret, like the password.

    bool encrypt = true;          ///< Require TLS with a checked certificate, unless the host is this machine.
    QString certificateAuthority; ///< PEM file; empty for the system's authorities.

    std::chrono::seconds loginTimeout{15};
    std::chrono::seconds statementTimeout{120};

    bool operator==(const Parameters&) const = default;
};

} // namespace quorvan::db
