#pragma once

#include "db/connection.h"

/// What opens an account in the directory, and what changes one in its office.
namespace quorvan::app {

/// A blank text, and municipality 0, are sent as null.
struct NovaConta {
    QString nome;
    QString cpf;
    QString telefone;
    QString email;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    int codMunicipio = 0;
    QString cep;
    QString apelido;
    QString senha;
};

struct RespostaCadastro {
    bool criada = false;
    QString motivo;
};

RespostaCadastro criaConta(db::Connection& directory, const NovaConta& conta);

/// The database checks the current password again, counting it as a guess, and keeps only a hash of the new one.
void gravaSenha(db::Connection& office, int codUser, const QString& atual, const QString& nova);

db::Statement marcaFoto(int codUser, const QString& caminho, const QDateTime& quando);

} // namespace quorvan::app
