#pragma once

#include "db/connection.h"
#include "ui/cards/card.h"

namespace quorvan::people {

inline constexpr int limiteDaBusca = 150;

/// A row of the people search.
struct PessoaListada {
    int codigo = 0;
    int codTpPessoa = 0;
    QString nome;
    QString texto; ///< What a picker hands back.
    QString codDigi;
};

struct BuscaDePessoas {
    QList<PessoaListada> pessoas;
    QList<ui::Card> cards;
};

/// The person of that key or, for key 0, the first of those that the text finds.
BuscaDePessoas pesquisaPessoas(db::Connection& db, int codPessoa, const QString& argumento,
                               const QString& tabelaOrigem);

db::Statement dadosCompletos(int codPessoa);

/// What the person editor changes. Key 0 is "none".
struct Pessoa {
    QString nome;
    QString nomeBusca;
    QString documento; ///< CPF or CNPJ, punctuated.
    int codTpPessoa = 0;
    int codGenero = 0;
    bool cliente = false;
    bool financeiro = false;
    bool usuario = false;
    QString infoAdicional;
};

/// Throws db::Error when there is no such person.
Pessoa lePessoa(db::Connection& db, int codPessoa);

/// All but the extra fields. An empty document is left out, so that the stored one stays.
QList<db::Assignment> colunasDe(const Pessoa& pessoa);

struct Opcao {
    int codigo = 0;
    QString nome;
};

QList<Opcao> listaTiposDePessoa(db::Connection& db);
QList<Opcao> listaGeneros(db::Connection& db);

/// What the database makes of a name.
struct Palpite {
    int codTpPessoa = 0;
    int codGenero = 0;
};

Palpite identificaPeloNome(db::Connection& db, const QString& nome);

/// Whether an active person has that punctuated number.
bool documentoCadastrado(db::Connection& db, const QString& documento);

} // namespace quorvan::people
