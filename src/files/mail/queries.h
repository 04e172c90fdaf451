#pragma once

#include "db/connection.h"
#include "files/mail/account.h"
#include "files/repository.h"

/// The SQL of the composer and of the user's account.
namespace quorvan::files {

struct Contato {
    QString tipo;
    QString nome;
    QString email;
};

QList<Contato> listaContatos(db::Connection& db, int codPasta);
QList<ArquivoGuardado> listaArquivosEmail(db::Connection& db, const QString& tabela, int codigo);

/// Of a user who has none yet: their name and address, and no server.
ContaEmail contaEmail(db::Connection& db);

/// Several statements, for a transaction. The password is that of selaSenha(), or empty.
void gravaContaEmail(db::Connection& db, const ContaEmail& conta, const QString& senhaSelada);

} // namespace quorvan::files
