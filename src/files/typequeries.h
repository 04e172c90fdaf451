#pragma once

#include "db/connection.h"
#include "files/repository.h"

/// The SQL of the document types that a record is offered.
namespace quorvan::files {

struct TipoArquivo {
    int codigo = 0;
    QString nome;
    bool padrao = false;
    bool unico = false; ///< A new file of this type may replace the record's earlier ones.
};

QList<TipoArquivo> listaTiposArquivo(db::Connection& db, const Origem& origem, const QString& arquivo);

inline constexpr char tabelaFiltro[] = "FLT_TpArquivo_TpOrigem";

/// How the database wants a new row of the filter to be made.
struct CamposFiltro {
    db::Rows linhas;               ///< The field definitions, for the dynamic field form.
    bool algumVisivel = false;     ///< The user has something to fill in.
    QString colunaTipo;            ///< Takes the chosen type's key.
    QList<db::Assignment> valores; ///< Of the hidden fields.
};

CamposFiltro camposDoFiltro(db::Connection& db, const Origem& origem);

/// What the user entered holds over what the database filled in.
db::Statement insereNoFiltro(const CamposFiltro& campos, int codTpArquivo, const QList<db::Assignment>& digitados);

/// The keys of the rows that offer these types to records of this origin's type.
QList<int> filtrosDosTipos(db::Connection& db, const Origem& origem, const QList<TipoArquivo>& tipos);
db::Statement removeFiltros(const QList<int>& filtros);

} // namespace quorvan::files
