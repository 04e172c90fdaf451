#pragma once

#include "objects/queries.h"
#include "records/entityframe.h"

namespace quorvan::objects {

/// The loss assessments of a case, which the dynamic form creates and edits from the database's wizard.
class TFrameMenuTopAvaliacao : public records::EntityFrame {
    Q_OBJECT

public:
    TFrameMenuTopAvaliacao(const records::AbaDoCaso& aba, QWidget* parent);

    void populaCampos() override;

protected:
    Detalhe detalhe(const ui::CardRef& card) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createCommands();
    /// The selected assessment; without one the user has been told so.
    std::optional<Avaliacao> selecionada();

    void adicionaPeloFormulario();
    void editaPeloFormulario();
    void camposAvaliacao(std::optional<int> codAvaliacao);
    void desabilitaAvaliacao();
    void aprovaSelecionada();

    /// The fixed editors and the report, from the menu of the list: of the card clicked, or of the selected one when
    /// the click is beside the cards. A new assessment needs none.
    void menuDoCartao(QPoint posicao);
    void novaAvaliacao();
    void editarAvaliacao();
    void novoPedido();
    void editarPedido(int codPedido);
    /// Runs the command on the selected assessment once the user may change it, as a change of its claims must be
    /// allowed to; see seAlterar().
    void seAlteravel(const std::function<void(int codAvaliacao)>& comando);

    /// Reads the case's assessment variables on a worker, then runs the command with them, unless the selection has
    /// changed meanwhile. For a command whose rights have come.
    void comVariaveis(std::function<void(const VariaveisAvaliacao&)> comando);

    QList<Avaliacao> m_avaliacoes;
    Loader m_pedidos; ///< The claims of the card whose menu is open.
};

} // namespace quorvan::objects
