#pragma once

#include "fieldform/engine/layouts.h"
#include "recordgroups/grouprows.h"
#include "search/queries.h"

namespace quorvan::recordgroups {

/// The groups of the records of a table. Key 0 is a record not yet saved.
QList<Grupo> gruposDaTabela(db::Connection& db, const QString& tabela, int codigo);

/// The groups that a field's query defines.
QList<Grupo> gruposDoCampo(db::Connection& db, const fieldform::FieldDefinition& campo,
                           const fieldform::FieldHost& dono);

db::Statement linhasDoGrupo(const Grupo& grupo);

/// Throws db::Error when the group has no search.
search::Definicao definicaoDaPesquisa(db::Connection& db, const Grupo& grupo);

/// What the field query of each kind of group is told. The row is null for one that is being added.
QList<db::Assignment> valoresDoSubForm(const Grupo& grupo, const Linha* linha);
QList<db::Assignment> valoresDaLinha(const Grupo& grupo, const Linha* linha);
QList<db::Assignment> valoresDaSelecao(const Grupo& grupo);

/// The fields that complete the records about to be picked.
struct CamposDaSelecao {
    db::Rows linhas;
    QList<fieldform::FieldDefinition> campos;
    QString fnStep; ///< Inside a wizard, the steps of the search's definition.
};

CamposDaSelecao camposDaSelecao(db::Connection& db, const Grupo& grupo);

/// The fields of any form of a group: of a row, or the complement of chosen records. The rows are in the sub-form
/// layout, or with `modoStep` in either.
QList<fieldform::FieldDefinition> camposDoGrupo(db::Connection& db, const db::Rows& rows, bool modoStep,
                                                fieldform::Reader reader);
fieldform::Adapter adapterDoGrupo(bool modoStep, fieldform::Reader reader);

} // namespace quorvan::recordgroups
