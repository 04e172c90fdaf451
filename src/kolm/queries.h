#pragma once

#include "db/connection.h"
#include "search/source.h"

#include <QDate>

/// The SQL of the Kolm module: its tabs and their periods, the search of a tab and an entry's details; and of the
/// script module: the search, details and removal of the scripts, and the rows of a script's form.
namespace quorvan::kolm {

inline constexpr char topico[] = "Kolm";
inline constexpr char modulo[] = "Kolm";
inline constexpr char tabela[] = "Db_Kolm";

struct Periodo {
    int codigo = 0;
    QString nome;
    QDate inicio;
    QDate fim;
};

struct Aba {
    int codigo = 0;
    QString nome;
    QString busca;     ///< The whole statement of the tab's rows.
    QString definicao; ///< The statement of the entry editor's fields.
    Periodo padrao;    ///< Its default period.
};
QList<Aba> listaAbas(db::Connection& db);
QList<Periodo> listaPeriodos(db::Connection& db, int codMenu);

/// "@DATA_INI", "@DATA_FIM" and "@Cod_User" of a tab's statement, bound. The text is the database's own SQL.
db::Statement buscaDaAba(const QString& busca, QDate inicio, QDate fim);

db::Statement detalheDoLancamento(int codKolm, const db::Value& codContaFin);

/// A colour as "#RRGGBB", or null for the grid's own.
db::Statement alteraCor(int codKolm, bool fonte, const db::Value& cor);

/// The scripts that the entry editor's lookup lists, narrowed by the module's account when that is 1 or more.
search::Fonte roteiros(int codContaFin);

/// A script that a search found.
struct Roteiro {
    int codigo = 0;
    QString nome; ///< What the entry editor shows of it.
};

/// The scripts that a search found, and the rows that their cards show, captioned by the columns' names.
struct Roteiros {
    QList<Roteiro> roteiros;
    db::Rows linhas;
};

/// The first 150 scripts whose name holds the words; the account narrows them when it is 1 or more.
Roteiros pesquisaRoteiros(db::Connection& db, const QString& busca, int codContaFin);

db::Statement dadosDoRoteiro(int codRoteiro);

/// Scripts are deleted outright, with their fields.
db::Statement removeRoteiro(int codRoteiro);

/// The statement of the form's rows, for the script given as "@COD_ROTEIRO" (null for a new one).
inline constexpr char camposDoRoteiro[] = "select * from FN_KOLM_CampoRoteiro(@COD_USER, @COD_ROTEIRO)";

} // namespace quorvan::kolm
