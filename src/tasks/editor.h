#pragma once

#include "records/recordeditor.h"
#include "shared/requests/tasks.h"
#include "tasks/queries.h"

class QPlainTextEdit;

namespace quorvan::records {
class OriginField;
}

namespace quorvan::search {
class LookupField;
}

namespace quorvan::tasks {

class PrazoEdit;

/// Creates or changes a task or a subtask. Its type proposes the deadline and the responsible user, and decides whether
/// it needs a time of day and a place.
class TFrmInfTarefa : public records::RecordEditor {
    Q_OBJECT

public:
    struct Pedido {
        Tela tela = Tela::Aba;
        TarefaRef tarefa;
        DocumentoEmMaos documento;
        Reply<TarefaRef> salvou;
    };

    explicit TFrmInfTarefa(Pedido pedido);

protected:
    bool verificaCampos() override;
    void colhe() override;
    int grava(db::Connection& db) override;
    void salvou() override;

private:
    search::LookupField* createLookup(const QString& objectName, const QString& coluna, const QString& tpBusca,
                                      const QString& titulo = {});
    search::LookupField* createTipo();
    records::OriginField* createOrigem();
    QLayout* createFields();
    void mostraCampos(const CamposTarefa& campos);
    void pesquisaTpTarefa(int codTipo);
    void aplica(Exigencias exige);
    CamposTarefa campos() const;
    CamposTarefa m_campos; ///< What the running save writes.

    const Pedido m_pedido;
    Exigencias m_exige;
    std::optional<Prazo> m_dataEdita; ///< The stored task's deadline.

    search::LookupField* m_tipo;
    PrazoEdit* m_prazo;
    search::LookupField* m_responsavel;
    search::LookupField* m_solicitante;
    search::LookupField* m_juizo;
    QWidget* m_local;
    fieldform::InfoAdicionalPanel* m_extras;
    QPlainTextEdit* m_descricao;
    records::OriginField* m_origem;
    Loader m_tipoLido; ///< What the chosen type asks for.
};

} // namespace quorvan::tasks
