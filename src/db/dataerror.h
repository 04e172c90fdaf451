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

/// A transaction that the server ended for a conflict with another one (a deadlock, or a failure to serialise): it
/// wrote nothing, and may simply be run again.
class ConflictError : public Error {
public:
    explicit ConflictError()
        : Error(Kind::Statement,
                "Outra estação de trabalho estava alterando os mesmos registros ao mesmo tempo, e nada "
                "foi gravado. Tente novamente.")
    {
    }
};

} // namespace quorvan::db
