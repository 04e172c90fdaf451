#pragma once

#include "files/publicacao.h"
#include "publications/queries.h"
#include "shared/loader.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace quorvan::search {
class LookupField;
struct Contexto;
} // namespace quorvan::search

namespace quorvan::publications {

/// The task that filing a publication may create: its type, who carries it, its deadline and its description, which
/// the chosen progress type proposes.
class AreaTarefa : public QWidget {
    Q_OBJECT

public:
    struct Ganchos {
        std::function<search::Contexto()> contexto; ///< The case and portfolio that the lookups and the carrier take.
        std::function<bool()> temCasos;             ///< No task is filed while no case was found.
    };

    AreaTarefa(Ganchos ganchos, QWidget* parent);

    /// The task that every publication proposes, its deadline looked up on a worker; switched off.
    void padrao();
    /// The task that the progress type proposes, and who carries it.
    void doTipo(const TipoProposto& tipo);
    void liga(bool ligada);
    bool ligada() const;
    /// Who carries a task of the type in the chosen case, looked up on a worker.
    void buscaResponsavel();
    void cancela();

    /// What the deadline box holds: see leData().
    std::optional<std::optional<QDate>> limite() const;
    /// The task as on screen, with the deadline read.
    files::TarefaDaPublicacao tarefa(QDate limite) const;

    QWidget* campoLimite() const;
    QWidget* campoResponsavel() const;

private:
    Ganchos m_ganchos;
    QCheckBox* m_cadTarefa;
    search::LookupField* m_tpTarefa;
    search::LookupField* m_responsavel;
    QLineEdit* m_dtTarefa;
    QPlainTextEdit* m_descricao;
    int m_codTpTarefa = 0;
    int m_codResponsavel = 0;
    Loader m_buscaResponsavel;
    Loader m_buscaPrazo;
};

} // namespace quorvan::publications
