#pragma once

#include "app/logon.h"

/// What the login window keeps between runs: the last login, and the answer to the first-access question.
namespace quorvan::app {

struct InicioLogin {
    Credenciais lembradas;
    bool bitChamaCadastro = false; ///< The user has said that they are a new client.
};

/// Asks the first-access question when there is neither a remembered login nor an earlier answer.
InicioLogin LeituraConfig();

/// Remembers the login, with the password protected for this user.
void SalvaConfig(const Credenciais& credenciais, int codUsuario);

} // namespace quorvan::app
