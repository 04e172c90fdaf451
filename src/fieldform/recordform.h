#pragma once

#include "fieldform/engine/pending.h"
#include "fieldform/fieldform.h"
#include "shared/requests/fieldform.h"

namespace quorvan::fieldform {

/// The dynamic field form on one record, which it inserts or updates together with the rows of its groups.
class RecordForm final : public TFrmCampos {
    Q_OBJECT

public:
    explicit RecordForm(AbreCampos request);

    using Executa = std::function<void(const QList<FieldValue>& valores, std::function<void(bool fecha)> fim)>;

    /// What a host whose rows come in a layout of its own adds to the request.
    struct Leitura {
        Adapter adapter;
        std::optional<db::Rows> linhas; ///< The definition rows, when the opener has read them already.
        QList<db::Assignment> valores;  ///< More placeholders of the definitions' statement.
        QString cabecalho;              ///< A heading above the fields.
        /// Runs in place of writing the record, with the fields' values, once they are valid: a command over records
        /// that the opener has chosen, which sends its statements to a worker and hands `fim` its answer. True closes
        /// the form; on false it has told the user why, and the form stays. The form is busy until then, and an
        /// answer that comes after it has gone is dropped.
        Executa executa;
        /// Esc in a lookup's list empties the field and its key, as in the forms of the finance records; the field
        /// forms of the other areas give the typed text back.
        bool escapeLimpa = true;
        /// An amount that the user leaves empty reads 0,00, as in the field forms of the other areas.
        bool valorVazioZero = false;
        /// A lookup's key below 1, a stored one too, is none, as in the field forms of the other areas; the forms of
        /// the finance records send a stored key as it is.
        bool semChaveAbaixoDeUm = false;
    };
    RecordForm(AbreCampos request, Leitura leitura);
    ~RecordForm() override;

protected:
    /// An update first reads again, locked, the columns that it writes. Where another workstation has changed one
    /// since the form loaded it, nothing is written, and the user, told which fields, reloads the form or writes
    /// anyway. If the commit of a save that inserted rows goes unanswered, the fields are locked until the next save,
    /// or the close, has asked the database whether it went through. The next save asks before the fields are checked,
    /// since a record that was stored would fail the checks of a new one, such as that of a unique value.
    ///
    /// The statements run on a worker. The form stays until they are answered; one that closes meanwhile drops
    /// their answer and goes once they have ended, since they read and write its record.
    void antesDeValidar(std::function<void(bool)> segue) override;
    void rotinaCommit(std::function<void(bool)> fim) override;
    bool mayClose() override;
    void afterItsWork(std::function<void()> step) override;

private:
    bool concluiu();
    void alteradoEmOutraEstacao(const PendingStatement& registro, const ChangedElsewhere& alterado,
                                std::function<void(bool)> fim);

    AbreCampos m_request;
    Executa m_executa;
    GravacaoIncerta m_incerta;
    Committed m_gravado; ///< By the last transaction, which stands or is in doubt.
    bool m_avisaAoFechar = false;
    Loader m_gravacao; ///< The save, and the questions after one whose commit went unanswered.
};

} // namespace quorvan::fieldform
