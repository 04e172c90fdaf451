#pragma once

#include "shared/session.h"

/// What the logon asks of the directory and of the office database.
namespace quorvan::app {

/// Either database may have a word for the user, and may stop the logon with it.
struct Recado {
    QString texto;
    bool interrompe = false;
};

/// An office, as the directory knows it.
struct Escritorio {
    InfServidor servidor;
    QString modoApp; ///< The main window's title.
    Recado recado;
};

struct Foto {
    bool existe = false;
    QDateTime alterada;
};

/// A user, as the office knows them.
struct Conta {
    InfUsuario usuario;
    bool senhaConfere = false;
    QString nomeEscritorio;
    Foto foto;
    Recado recado;
};

/// All that a successful logon has learnt.
struct Acesso {
    Escritorio escritorio;
    Conta conta;
};

/// The office of the login's domain; empty when the directory knows none.
std::optional<Escritorio> BuscaInfServidorAzure(db::Connection& directory, const QString& login);

/// Empty for an unknown login. The database checks the password and gives only its verdict.
std::optional<Conta> buscaConta(db::Connection& office, const QString& login, const QString& senha);

db::Statement marcaUltimoAcesso(int codUser, QDate dia);

} // namespace quorvan::app
