#pragma once

#include "search/requests.h"
#include "shared/rights.h"

class QToolButton;

namespace quorvan::ui {
class CommandBar;
}

namespace quorvan::search {

class SearchPane;

/// "Novo", "Editar" and "Remover" for the rows of a defined search, behind the rights of its definition. They run the
/// caller's commands or open the dynamic field form, and afterwards the search runs again.
class RecordCommands : public QObject {
    Q_OBJECT

public:
    struct Proprios {
        Reply<Atualiza> novo;
        Reply<Escolha, Atualiza> edita;
        Reply<Escolha, Atualiza> remove;
    };

    /// Belongs to the pane.
    RecordCommands(SearchPane* pane, ui::CommandBar* bar, Proprios proprios = {});

    void setTpBusca(const QString& tpBusca) { m_tpBusca = tpBusca; }

    void edita();

private:
    void novo();
    void remove();
    bool permitido(bool direito, const QString& verbo) const;
    void abreCampos(std::optional<int> codigo);
    Atualiza atualiza();
    void updateButtons();

    SearchPane* m_pane;
    Proprios m_proprios;
    QString m_tpBusca;
    QToolButton* m_novo;
    QToolButton* m_edita;
    QToolButton* m_remove;
    Direitos m_direitos; ///< Of "Editar", whose form opens once the database allows it.
};

} // namespace quorvan::search
