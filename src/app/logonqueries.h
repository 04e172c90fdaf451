#pragma once

#include "shared/session.h"

/// What the logon asks of the directory and of the office database.
namespace quorvan::app {

/// Either database may have a word for the user, and may stop the logon with it.
struct Recado {
    QString texto;
    bool interrompe = false;
};

/// An office, as the directory knows it: its database is reached with a login that can only check a password.
struct Escritorio {
    InfServidor servidor;
    QString modoApp; ///< The main window's title.
    Recado recado;
};

struct Foto {
    bool existe = false;
    QDateTime alterada;
};

/// What the office hands a user whose password it has verified: its own login, the key of its files, and the session
/// by which its connections tell the office who they are.
struct Chaves {
    QString login;
    QString senha;
    QString contaStorage;
    QString chaveStorage;
    QString sessao;
};

/// A user, as the office knows them.
struct Conta {
    InfUsuario usuario;
    bool senhaConfere = false;
    std::optional<Chaves> chaves; ///< Only with a password that matches.
    QString nomeEscritorio;
    Foto foto;
    Recado recado;
};

/// All that a successful logon has learnt. The office's server is as its users reach it: with its own login and the
/// key of its files.
struct Acesso {
    Escritorio escritorio;
    Conta conta;
};

/// The office of the login's domain; empty when the directory knows none.
std::optional<Escritorio> BuscaInfServidorAzure(db::Connection& directory, const QString& login);

/// Empty for an unknown login. The database checks the password and gives only its verdict, and the keys with a
/// verdict of true.
std::optional<Conta> buscaConta(db::Connection& office, const QString& login, const QString& senha);

/// The office's server as its users reach it.
InfServidor comChaves(InfServidor servidor, const Chaves& chaves);

db::Statement marcaUltimoAcesso(int codUser, QDate dia);

} // namespace quorvan::app
