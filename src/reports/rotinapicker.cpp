/*
 * Searches for routines in the background, shows them as cards and turns the chosen one into a
 * routine window. A search fills m_rotinas and the cards in the same order, and escolhida() goes
 * back from a card's index to its routine. selecionaRotina() checks the grid's selection, the card
 * and any routine window already open before it loads the parameters; the new window is built only
 * once they arrive with at least one field.
 */
#include "reports/rotinapicker.h"

#include "shared/messages.h"
#include "ui/buttonedit.h"
#include "ui/cards/cardlist.h"
#include "ui/commandbar.h"
#include "ui/grid/resultgrid.h"
#include "ui/widgets.h"

#include <QToolButton>

namespace quorvan::reports {

TFrmZuntRotinas::TFrmZuntRotinas(Chamador chamador)
    : Window("FrmZuntRotinas")
    , m_chamador(std::move(chamador))
    , m_busca(new ui::ButtonEdit("BtnEdtBuscaRotina"))
    , m_cards(new ui::CardList("ScrollGridRotina"))
{
    const QString palavra = m_chamador.modo == ModoRotina::Zunt ? "ZUNT" : "Kolm";
    setTitle(palavra + " Rotinas", palavra + " - Rotinas");
    m_busca->setPlaceholderText("Pesquisa");
    m_cards->setEmptyText("Nenhuma Rotina encontrada");

    auto* commands = new ui::CommandBar("PnlSalvar");
    m_selecionar = commands->addCommand("Panel3", "check", "Selecionar", [this] { selecionaRotina(); });
    setBody(ui::column({ui::column({ui::label("LblTituloAcao", "Pesquisa", "caption"),
                                    m_busca,
                                    ui::label({}, "Rotina(s)", "caption"),
                                    {m_cards, 1}},
                                   ui::spacing, ui::margin),
                        commands},
                       0));
    resize(340, 523);
    setFocusProxy(m_busca);

    connect(m_busca, &ui::ButtonEdit::buttonClicked, this, &TFrmZuntRotinas::buscaRotinas);
    connect(m_busca, &QLineEdit::returnPressed, this, &TFrmZuntRotinas::buscaRotinas);
    connect(m_cards, &ui::CardList::activated, this, [this] { selecionaRotina(); });
    // Hiding the picker through mayClose() leaves the routine window open, but when the picker
    // itself closes, that window is finished with it.
    connect(this, &Window::closed, this, [this] {
        if (m_rotina)
            m_rotina->finish();
    });
}

void TFrmZuntRotinas::buscaRotinas()
{
    m_campos.cancel();
    // With the list empty, escolhida() returns null whatever index the cards report, so a
    // selection made during a search ends in a warning and does not use a routine of the previous
    // one.
    m_rotinas.clear();
    m_cards->showLoading("Pesquisando Aguarde...");
    m_buscaRotina.start(
        [modo = m_chamador.modo, busca = m_busca->text(), codigo = m_chamador.codigo](db::Connection& db) {
            return listaRotinas(db, modo, busca, codigo);
        },
        [this](QList<Rotina> rotinas) {
            m_rotinas = std::move(rotinas);
            QList<ui::Card> cards;
            // The cards must stay in the order of m_rotinas: escolhida() looks the routine up by
            // the card's index, not by its key.
            for (const Rotina& rotina : std::as_const(m_rotinas)) {
                cards.append({.key = rotina.codigo,
                              .lines = {{.value = ui::CardText::strong(rotina.nome)},
                                        {.value = ui::CardText::plain(rotina.descricao)}},
                              .marker = rotina.cor});
            }
            m_cards->setCards(cards);
        },
        [this](const QString& error) { m_cards->showError("Não foi possível pesquisar as rotinas.\n" + error); });
}

bool TFrmZuntRotinas::mayClose()
{
    hide();
    return false;
}

const Rotina* TFrmZuntRotinas::escolhida() const
{
    const std::optional<ui::CardRef> card = m_cards->current();
    return card && card->index < m_rotinas.size() ? &m_rotinas[card->index] : nullptr;
}

void TFrmZuntRotinas::selecionaRotina()
{
    if (!m_chamador.grid || m_chamador.grid->selectedCount() == 0)
        return messages::warn(topicoDoModo(m_chamador.modo), "Nenhuma informação Selecionada");
    const Rotina* rotina = escolhida();
    if (!rotina)
        return messages::warn("Rotinas", "Nenhuma rotina selecionada");
    // Checked before anything is loaded, because the success callback below finishes the routine
    // window that is open, and a run still under way would lose its window.
    if (m_rotina && m_rotina->isRunning())
        return messages::warn(topicoDoModo(m_chamador.modo), "Aguarde o fim da rotina em execução.");

    // Only the Kolm mode reads its fields with the focused record; in the Zunt mode this stays
    // empty. It is taken now, so a later change of focus does not affect the load.
    std::optional<db::Row> focada;
    if (m_chamador.modo == ModoRotina::Kolm)
        focada = m_chamador.grid->focusedRecord();
    m_selecionar->setEnabled(false);
    // The routine is captured by value: the pointer leads into m_rotinas, which a new search
    // clears.
    m_campos.start([modo = m_chamador.modo, rotina = *rotina, focada](
                       db::Connection& db) { return leParametros(db, db.query(camposDaRotina(modo, rotina, focada))); },
                   [this, rotina = *rotina](Parametros parametros) {
                       m_selecionar->setEnabled(true);
                       if (parametros.campos.isEmpty()) {
                           return messages::warn("Modo rotina", "Não foi possivel popular os campos para esta rotina.\n"
                                                                "Nenhum campo encontrado para esta rotina.");
                       }
                       // The window of another routine goes whole, with its files: nothing of it is kept for this one.
                       if (m_rotina)
                           m_rotina->finish();
                       m_rotina = new TFrmZuntCamposRotina(m_chamador, rotina, std::move(parametros));
                       m_rotina->showCentred(this);
                       hide();
                   },
                   [this](const QString& error) {
                       m_selecionar->setEnabled(true);
                       messages::warn("Modo rotina", "Não foi possivel popular os campos para esta rotina.\n" + error);
                   });
}

} // namespace quorvan::reports
