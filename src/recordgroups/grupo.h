#pragma once

#include "fieldform/engine/definition.h"

/// A record group is a list of sub-records that the database defines, shown inside the editor of their owner:
///
///     GruposPanel --one for each definition--> TPanelGrupo, which keeps its rows in GroupRows
///     add and edit --editors.h--> a form --Edicao--> GroupRows::pending() --the owner's commitPending()--> database
namespace quorvan::recordgroups {

/// One group as the database defines it, and the record that owns its rows.
struct Grupo {
    fieldform::FieldType modoForm = fieldform::FieldType::SubForm; ///< Or FormSeleciona, or FormStep.
    QString caption;
    QString hint;
    QString fnGrid; ///< Gives the rows of the owner "@COD_ATUAL".
    QString tabelaCommit;
    QString colunaWhere;
    QString fnCampos;
    QString fnStep;
    bool adiciona = false;
    bool edita = false;
    bool remove = false;

    fieldform::FieldHost dono;
    QString colunaVariavel; ///< Of the field that produced the group, if one did.
    int codCampo = 0;       ///< That field's definition.

    bool seleciona() const { return modoForm == fieldform::FieldType::FormSeleciona; }

    /// The key of the search definition from which records are picked.
    QString chavePesquisa() const { return colunaVariavel.trimmed().isEmpty() ? tabelaCommit : colunaVariavel; }
};

} // namespace quorvan::recordgroups
