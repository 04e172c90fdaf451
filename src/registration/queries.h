#pragma once

#include "registration/campos.h"
#include "shared/runner.h"

namespace quorvan::registration {

struct Listas {
    QList<Item> carteiras;
    QList<Item> origens;
};

Listas leListas(db::Connection& db);
Configuracao leConfiguracao(db::Connection& db, int codCarteira);

/// Runs the registration procedure in a transaction; the user has been told how it ended.
Outcome cadastraProcesso(int codCarteira, const Configuracao& configuracao, const Valores& valores);

/// The case that the procedure's answer names, when it says that it registered one.
std::optional<ProcessoCadastrado> processoCadastrado(const Outcome& outcome);

/// The case's row, which tells whether a registration whose commit went unanswered stands.
Testemunha linhaDoProcesso(const ProcessoCadastrado& processo);

} // namespace quorvan::registration
