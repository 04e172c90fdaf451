/*
 * Runs a case search on a loader and shows its answer as cards. A search empties m_casos at once;
 * mostraBusca() fills it again before it hands the cards over, because the selection handler looks
 * the chosen card up in m_casos by its index. A single case can also be read again through a
 * loader of its own, and its answer goes back to the same index. cancel() drops both kinds of
 * read, so that none of them answers into a later list.
 */
#include "case/resultpane.h"

#include "shared/navigation.h"
#include "shared/requests/shortcuts.h"
#include "ui/cards/cardlist.h"
#include "ui/commandbar.h"
#include "ui/strip.h"
#include "ui/window.h"

namespace quorvan::cases {

ResultPane::ResultPane(QWidget* parent)
    : QWidget(parent)
    , m_status(ui::label("LblInfTotalReg", {}, "stripText"))
    , m_count(ui::label("LblQntResultPesquisa", {}, "stripText"))
    , m_cards(new ui::CardList("ScrollResultPesquisa", ui::CardList::Levels::Records, this))
{
    setObjectName("PnlBusca");
    QToolButton* details = ui::stripButton("PnlVoltaInfProcesso", "chevron-right", "Detalhes do processo");
    setLayout(ui::column({ui::strip("PnlTotalBusca", {m_status, m_count, ui::stretch, details}), {m_cards, 1}}, 0));
    // Only a card's lines answer the mouse; the room below them and its stripe take no click.
    m_cards->setReach(ui::CardReach::Lines);
    showStatus("Nenhuma Busca Realizada");
    m_cards->showEmpty("Pesquise pela pasta, pelo número ou pelo nome de uma parte.");

    connect(details, &QToolButton::clicked, this, &ResultPane::detailsWanted);
    connect(m_cards, &ui::CardList::activated, this, &ResultPane::detailsWanted);
    connect(m_cards, &ui::CardList::selectionChanged, this, [this] {
        if (const std::optional<ui::CardRef> card = m_cards->current())
            emit selected(m_casos[card->index]);
    });
}

// Builds the bar on the first call and returns that same one afterwards. It starts hidden, and
// mostraBusca() shows or hides it with each answer. The tab order is laid again because the bar
// joins the layout late.
QWidget* ResultPane::newCase()
{
    if (m_newCase)
        return m_newCase;
    auto* commands = new ui::CommandBar("scrollAddPnlBusca", this);
    commands->addCommand("BtnNovoProcessoBusca", "add", "Novo", [this] { emit newCaseWanted(); })
        ->setEnabled(Navigation::canOpen<AbreCadastroProcesso>());
    commands->hide();
    layout()->addWidget(commands);
    ui::followLayoutTabOrder(window());
    return m_newCase = commands;
}

void ResultPane::search(const QString& argumento, AbreProcesso::Modo modo)
{
    // The rereads hold indexes into m_casos, so they must go before the list is emptied below.
    cancel();
    m_busca.start([argumento, modo](db::Connection& db) { return pesquisaProcessos(db, argumento, modo); },
                  [this](const Busca& busca) { mostraBusca(busca); },
                  [this](const QString& error) {
                      showStatus("A pesquisa não foi concluída");
                      m_cards->showError(error);
                      emit nothingSelected();
                  });
    m_cards->showLoading("Pesquisando, Aguarde...");
    m_casos.clear();
    if (m_newCase)
        m_newCase->hide();
    showStatus("Pesquisando...");
}

void ResultPane::cancel()
{
    m_busca.cancel();
    m_redraws.clear();
}

void ResultPane::updateProcessoEdicao(int codPasta)
{
    // A case that is not listed leaves find() at the end: with three cases the index is then 3,
    // the size, and nothing is read.
    const qsizetype index = std::ranges::find(m_casos, codPasta, &records::Caso::codPasta) - m_casos.begin();
    if (index == m_casos.size())
        return;

    const auto showNote = [this, codPasta](const ui::CardText& note) {
        m_cards->updateCard({.key = codPasta, .lines = {{.value = note}}});
    };
    showNote(ui::CardText::note("Atualizando dados, aguarde"));
    // The index stays right until the answer comes: the list changes its length only through a
    // search, and that drops these loaders first.
    m_redraws[codPasta].start(
        [codPasta](db::Connection& db) { return releProcesso(db, codPasta); },
        [this, index](const Busca& busca) { showReread(index, busca); },
        [showNote](const QString& error) { showNote(ui::CardText::plain(error, ui::color::danger)); });
}

void ResultPane::mostraBusca(const Busca& busca)
{
    emit answered();
    m_casos = busca.casos;
    // A result that reaches limiteDaBusca is announced as the first records only, since the list
    // alone cannot tell whether more cases match.
    if (m_casos.isEmpty())
        showStatus("Verifique o Argumento de Busca");
    else if (m_casos.size() < limiteDaBusca)
        showStatus("Total de registros encontrados:", QString::number(m_casos.size()));
    else
        showStatus(QString("Mostrando os %1 primeiros registros").arg(limiteDaBusca));

    if (m_casos.isEmpty())
        newCase()->show();
    else if (m_newCase)
        m_newCase->hide();
    m_cards->setCards(busca.cards);
    if (m_casos.isEmpty())
        emit nothingSelected();
    else
        m_cards->repaint(); // Or the first case's tab, whose menu is on its way, may be built before the cards show.
}

void ResultPane::showStatus(const QString& text, const QString& count)
{
    m_status->setText(text);
    m_count->setText(count);
    m_count->setVisible(!count.isEmpty());
}

void ResultPane::showReread(qsizetype index, const Busca& busca)
{
    // When the case does not come back, its card is updated with the key alone, m_casos keeps the
    // old data and reread() is not emitted.
    if (busca.casos.isEmpty())
        return m_cards->updateCard({.key = m_casos[index].codPasta});
    m_casos[index] = busca.casos.first();
    m_cards->updateCard(busca.cards.first());
    emit reread(m_casos[index]);
}

} // namespace quorvan::cases
