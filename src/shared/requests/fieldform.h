#pragma once

#include "db/rows.h"
#include "db/statement.h"
#include "shared/reply.h"

namespace quorvan {

/// Opens the dynamic field form on one record, which the form saves itself.
struct AbreCampos {
    QString fnCampos;      ///< The statement that gives the field definitions, with its placeholders.
    QString fnStep;        ///< The statement that gives the steps of a wizard; empty for a single page.
    bool modoStep = false; ///< A wizard although it has no such statement, and so no header.
    QString tabelaCommit;
    QString colunaWhere; ///< The key column of that table.
    QString nomePK;      ///< The key column by which record groups refer to the record.

    std::optional<int> codPK; ///< None for a new record.
    bool novoEmZero = false;  ///< A new record's validations get the key 0, not none.
    int codFiltroEdita = 0;   ///< "@COD_FORMSELECIONA"; 0 for none.
    int codPasta = 0;
    int codModulo = 0;

    QString tpBusca;  ///< The kind of record, for the title and the topic of messages.
    QString legenda;  ///< The kind of record as the title writes it, where it differs from tpBusca.
    Reply<int> saved; ///< Gets the record's key.

    QString titulo() const { return (codPK ? "Edição de " : "Cadastro de ") + (legenda.isEmpty() ? tpBusca : legenda); }
};

/// Opens the dynamic field form to complete records that were just chosen in a search, one by one or all at once.
/// The form writes nothing: storing the values is up to whoever asked.
struct AbreComplemento {
    /// Which columns of a field definition row hold what.
    enum class Layout { SubForm, FieldForm };

    struct Escolhido {
        int codigo = 0; ///< The value of the "FORMSELECIONA" field.
        QString texto;
        std::optional<db::Row> linha;  ///< The whole row of the search.
        QList<db::Assignment> valores; ///< What was entered for it, by column.
    };

    db::Rows campos; ///< The field definitions.
    Layout layout = Layout::SubForm;
    QString tabelaCommit;
    QString tpBusca;
    int codPasta = 0;
    int codModulo = 0;

    QList<Escolhido> escolhidos;

    /// May store the values while the form is still open, and hands `fim` whether they stand; on false, having told
    /// the user why, the form stays open. The form is busy until then. It runs only while somebody waits for
    /// `completed`.
    std::function<void(const QList<Escolhido>&, std::function<void(bool gravou)> fim)> grava;
    Reply<QList<Escolhido>> completed;
};

} // namespace quorvan
