#pragma once

#include "records/andamentos.h"
#include "records/queries.h"
#include "shared/requests/protocol.h"

/// The lists of numbers and entries, which other areas show too, are in records/andamentos.h.
namespace quorvan::progress {

inline const records::Tabela tabelaAndamento{"Db_Andamento", "Cod_Andamento"};

db::Statement dadosAndamento(int codAndamento);

/// What the editor changes.
struct CamposAndamento {
    QDate data;
    int codTipo = 0;
    int codNumero = 0; ///< 0 for the case's own number.
    QString descricao;
};

QList<db::Assignment> colunasDe(const CamposAndamento& campos);

struct Edicao {
    QList<records::NumeroDoCaso> numeros;
    std::optional<records::Andamento> andamento; ///< None for a new entry, like the rest.
    int codNumero = 0;
    QString infoAdicional;
};

/// Reads the entry as it is now, not as a list showed it. Throws db::Error when it is no longer in that case.
Edicao leEdicao(db::Connection& db, int codPasta, int codAndamento);

/// A new entry from the case registration offers the case's own number (key 0) and its active other numbers, each
/// followed by what it is.
QList<records::NumeroDoCaso> numerosDoCadastro(db::Connection& db, int codPasta);

/// `contexto` is a portfolio or, from the case registration, a case.
QString helpTpAndamento(db::Connection& db, int contexto, int codTipo);

/// With its files.
void removeAndamento(db::Connection& db, int codAndamento);

/// Returns the log.
QString mesclaAndamentos(db::Connection& db, int destino, const QList<int>& outros);

/// An entry's row of Db_Protocolo; all empty when it has none.
struct Protocolo {
    std::optional<QString> status;
    int codLocal = 0;
    QString codigoDigi;
};

Protocolo leProtocolo(db::Connection& db, int codAndamento);
AbreProtocolo::Documento::Papel papelNoProtocolo(db::Connection& db, int codArquivo);
QList<AbreProtocolo::Local> locaisDeProtocolo(db::Connection& db);
records::NumeroDoCaso numeroDoProtocolo(db::Connection& db, int codPasta, int codAndamento);

} // namespace quorvan::progress
