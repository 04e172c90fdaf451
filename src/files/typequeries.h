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

} // namespace quorvan::files
