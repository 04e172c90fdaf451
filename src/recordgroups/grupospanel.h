#pragma once

#include "fieldform/engine/group.h"
#include "recordgroups/grupo.h"
#include "shared/loader.h"

namespace quorvan::recordgroups {

/// The record groups of one record, one below the other. A group field of a form or of the extra fields gets one by
/// itself; an editor adds one for the groups of its table:
///
///     m_grupos->verificaFormGroup("Db_Pessoa", pessoa.codigo);
///
///     const QList<PendingStatement> linhas = m_grupos->pending();
///     const Outcome saved = TExecRaisErrorQuery("Edição de pessoa").transaction([&](db::Connection& db) {
///         grupos = commitPending(db, linhas, gravaPessoa(db, dados));
///     });
///     if (saved)
///         storeFiles(grupos.files, "Edição de pessoa");
///
/// Committing does not clear the rows: an editor that stays open calls verificaFormGroup() again. The groups are read
/// on a worker, the panel saying so meanwhile; a later call drops the reading of an earlier one.
class GruposPanel final : public fieldform::GroupField {
    Q_OBJECT

public:
    GruposPanel();

    /// Replaces the groups. Key 0 is a record not yet saved.
    void verificaFormGroup(const QString& tabela, int codigo);

    void load(const fieldform::FieldDefinition& field, const fieldform::FieldHost& owner) override;
    QList<fieldform::PendingStatement> pending() const override;

private:
    void montaFormGroup(std::function<QList<Grupo>(db::Connection&)> le);
    void limpa();

    Loader m_grupos;
};

} // namespace quorvan::recordgroups
