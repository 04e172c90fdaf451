#pragma once

#include "db/connection.h"
#include "shared/regra.h"

/// The client holds no table of permissions: it asks the office database before each guarded action.
namespace quorvan {

struct Permissao {
    bool permitido = false;
    QString motivo; ///< Why not, in the database's words.

    explicit operator bool() const { return permitido; }
};

/// Whether the user holds the right, for the record or module of that key (0 for none). On false the refusal, or
/// the failure to ask, has been shown and the caller stops.
[[nodiscard]] bool RegrasUsuario(Regra regra, int codValidacao = 0);

/// Whether the record may still be changed. On false the user has been told why.
[[nodiscard]] bool RegrasEdicao(const QString& tabela, int codValidacao);

/// RegrasUsuario without the message box, for a load that shows the refusal in its own place.
Permissao consultaRegra(db::Connection& db, Regra regra, int codValidacao = 0);

} // namespace quorvan
