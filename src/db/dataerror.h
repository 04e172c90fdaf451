#pragma once

#include "db/error.h"

namespace quorvan::db {

/// A statement refused over a value or a constraint. These are the server's own words and no routine's, and they may
/// quote whatever somebody typed.
class DataError : public Error {
public:
    explicit DataError(const QString& message)
        : Error(Kind::Statement, message)
    {
    }
};

} // namespace quorvan::db
