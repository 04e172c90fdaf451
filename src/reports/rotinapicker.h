#pragma once

#include "reports/rotinawindow.h"
#include "shared/loader.h"

namespace quorvan::ui {
class ButtonEdit;
class CardList;
} // namespace quorvan::ui

namespace quorvan::reports {

/// Lists the routines that apply to the caller's grid, as cards with the colour, the name and the description of
/// each; choosing one reads its parameters and opens them in the routine window.
class TFrmZuntRotinas : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmZuntRotinas(Chamador chamador);

    /// Lists the routines that match the text of the search box.
    void buscaRotinas();

    /// Builds the routine window for the highlighted card. It stays closed, and this window open, on any failure.
    void selecionaRotina();

    /// The routine window that this one opened, while it is open.
    TFrmZuntCamposRotina* rotina() const { return m_rotina; }

protected:
    /// The user's close hides the picker, with its search and its cards; the routine window that it opened stays.
    bool mayClose() override;

private:
    const Rotina* escolhida() const;

    Chamador m_chamador;
    ui::ButtonEdit* m_busca;
    ui::CardList* m_cards;
    QToolButton* m_selecionar;
    QList<Rotina> m_rotinas;
    QPointer<TFrmZuntCamposRotina> m_rotina;
    Loader m_buscaRotina;
    Loader m_campos;
};

} // namespace quorvan::reports
