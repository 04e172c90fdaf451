#pragma once

#include "attachments/anexo.h"
#include "attachments/config.h"
#include "db/connection.h"

/// The SQL of the attachment panel. The writes are meant for the statement runner's transaction.
namespace quorvan::attachments {

/// A kind of file that may be stored.
struct Extensao {
    QString extensao; ///< Without the dot.
    QString nome;
    qint64 limite = 0; ///< Bytes.
};

QList<Extensao> listaExtensoes(db::Connection& db);

/// Removed ones too.
QList<Anexo> listaAnexos(db::Connection& db, const files::Origem& origem);

QList<files::TipoEscolhido> listaTipos(db::Connection& db, const files::Origem& origem);

/// The record's pointers to the file go to the successor, or become null when that is 0.
void removeArquivo(db::Connection& db, const files::Origem& origem, const std::optional<Principal>& principal,
                   const Anexo& anexo, int codSucessor);

/// Changes nothing when somebody has removed the file meanwhile.
void apontaPrincipal(db::Connection& db, const files::Origem& origem, const Principal& principal, const Anexo& anexo);

db::Statement restauraArquivo(int codArquivo);

/// An editor's retype also notes who made it, and when.
db::Statement alteraTipoNoEditor(int codArquivo, int codTpArquivo);

} // namespace quorvan::attachments
