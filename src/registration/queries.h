#pragma once

#include "registration/campos.h"

namespace quorvan::db {
class Connection;
}

namespace quorvan::registration {

struct Listas {
    QList<Item> carteiras;
    QList<Item> origens;
};

Listas leListas(db::Connection& db);
Configuracao leConfiguracao(db::Connection& db, int codCarteira);

/// Runs the registration procedure. Empty unless the case was registered; the user has been told either way.
std::optional<ProcessoCadastrado> cadastraProcesso(int codCarteira, const Configuracao& configuracao,
                                                   const Valores& valores);

} // namespace quorvan::registration
