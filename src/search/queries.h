#pragma once

#include "db/pool.h"
#include "search/source.h"

namespace quorvan::search {

/// A search as the database defines it for this user.
struct Definicao {
    QString fnPesquisa;
    QString fnDetalhe; ///< Gives the HTML of the row "@CODIGO_HIDE"; may be empty.
    QString fnCampos;  ///< Empty when the dynamic field form cannot edit these rows.
    QString fnStep;
    bool insere = false;
    bool edita = false;
    bool remove = false;
    QString tabelaCommit;
    QString colunaWhere;
};

/// Throws db::Error when the database has no such search.
Definicao leDefinicao(db::Connection& db, const QString& chave, const Contexto& contexto);

struct Resultado {
    Definicao definicao; ///< Of a defined search.
    db::Rows linhas;
    bool porPosicao = false;
    std::optional<Coluna> falta; ///< Nothing was searched, for want of this column.

    /// These throw db::Error when the rows lack a key or a text.
    Escolha escolha(const db::Row& linha) const;
    QList<Escolha> escolhas() const;

    /// The key of a row, for a result that may lack the text; 0 when it lacks the key too.
    int codigo(int row) const;

    /// The position of the row of that key, or -1.
    int indexOf(int procurado) const;
};

/// `definida` is told when a defined search has read its definition, before it runs it.
Resultado busca(db::Connection& db, Fonte fonte, const Contexto& contexto, const QString& argumento,
                const std::function<void()>& definida = {});

/// A connection whose failure to open says that it was the connection that failed.
db::Pool::Lease conecta(db::Pool& pool, std::stop_token stop);

/// Why the database does not let the row be chosen.
std::optional<QString> recusaDaLinha(const db::Row& linha);

db::Statement detalhe(const Definicao& definicao, const Contexto& contexto, int codigo);

struct Tabela {
    QString nome;
    QString chave; ///< Of its search definition.
};

struct GrupoTabelas {
    QString nome;
    QList<Tabela> tabelas;
};

/// The lookup tables that the user may browse, in the order shown.
QList<GrupoTabelas> listaTabelas(db::Connection& db);

/// Move records to another case and give the log: all in one call, or by a call for each.
QString mudaPastaEmLote(db::Connection& db, const QString& tabela, const QList<int>& codigos, int destino);
QString mudaPastaUmAUm(db::Connection& db, const QString& tabela, const QList<int>& codigos, int destino);

} // namespace quorvan::search
