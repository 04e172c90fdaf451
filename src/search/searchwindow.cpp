/*
 * Wraps a search pane and its record commands in a window that hands the chosen rows to whoever
 * asked. A choice passes through seleciona, which has the rows validated, asks aceita and then
 * aceitaDepois, and ends in escolhe. That closes the window and either answers the caller or opens
 * the complement form. While aceitaDepois is pending, m_aceitando blocks a second choice.
 */
#include "search/searchwindow.h"

#include "search/recordcommands.h"
#include "search/searchpane.h"
#include "shared/navigation.h"
#include "ui/commandbar.h"
#include "ui/grid/resultgrid.h"
#include "ui/widgets.h"

#include <QShortcut>

namespace quorvan::search {

void abre(Pesquisa pesquisa, QObject* opener)
{
    (new TFrmModuloPesquisa(std::move(pesquisa)))->showCentred(opener);
}

TFrmModuloPesquisa::TFrmModuloPesquisa(Pesquisa pesquisa)
    : Window("FrmModuloPesquisa", ui::WindowButtons::All)
    , m_pesquisa(std::move(pesquisa))
    // Made where it stays: a styled tree that is given another parent is styled all over again.
    , m_pane(new SearchPane({.multipla = m_pesquisa.multipla}, bodyParent()))
{
    setTitle(m_pesquisa.titulo.isEmpty() ? "Módulo de pesquisa - " + m_pesquisa.tpBusca : m_pesquisa.titulo);
    resize(1160, 620);

    auto* bar = new ui::CommandBar("PnlMenu", this);
    auto* commands = new RecordCommands(m_pane, bar, {m_pesquisa.novo, m_pesquisa.edita, m_pesquisa.remove});
    commands->setTpBusca(m_pesquisa.tpBusca);
    bar->addSeparator();
    QToolButton* selecionar = bar->addCommand("BtnSelecionar", "check", m_pesquisa.selecionar, [this] { seleciona(); });
    setBody(ui::column({{m_pane, 1}, bar}, 0));
    m_bar = bar;

    // Connected before setBusca below, whose changed signal gives the button its first state,
    // disabled until a row is selected.
    connect(m_pane, &SearchPane::changed, this, [this, selecionar] {
        selecionar->setEnabled(m_pane->selectedCount() > 0
                               && (!m_pesquisa.complemento || Navigation::canOpen<AbreComplemento>()));
    });
    // Goes through the button because a disabled QToolButton ignores click(), so activating a row
    // obeys the same conditions.
    connect(m_pane, &SearchPane::activated, selecionar, &QToolButton::click);
    connect(m_pane, &SearchPane::refused, this, [this](const Coluna& coluna) {
        finish();
        m_pesquisa.faltou(coluna);
    });
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);

    m_pane->setBusca(BuscaRapida(m_pesquisa.chave), m_pesquisa.contexto, m_pesquisa.argumento);
    m_pane->pesquisaBusca();
    m_pane->setFocus();
}

void TFrmModuloPesquisa::seleciona()
{
    if (m_aceitando)
        return;
    const QList<Escolha> escolhas = m_pane->validadas();
    if (escolhas.isEmpty())
        return;

    // Whoever asked may be gone by now, and `aceita` with them.
    const bool esperada = m_pesquisa.complemento ? bool(m_pesquisa.complemento->completed) : bool(m_pesquisa.escolheu);
    if (esperada && m_pesquisa.aceita && !m_pesquisa.aceita(escolhas))
        return;
    // With nobody waiting, both checks are skipped, and the false passed on keeps the complement
    // form from opening.
    if (!esperada || !m_pesquisa.aceitaDepois)
        return escolhe(escolhas, esperada);

    // Set before the call, since the answer may come from within it; the other way round the
    // window would stay busy after being answered.
    aceitando(true);
    // The rows are captured by value, so what is handed over is exactly what was checked.
    m_pesquisa.aceitaDepois(escolhas, [janela = QPointer(this), escolhas](bool aceitou) {
        if (!janela)
            return;
        janela->aceitando(false);
        if (aceitou)
            janela->escolhe(escolhas, true);
    });
}

void TFrmModuloPesquisa::aceitando(bool sim)
{
    m_aceitando = sim;
    ui::setBusy(this, {m_pane, m_bar}, sim);
}

void TFrmModuloPesquisa::escolhe(const QList<Escolha>& escolhas, bool esperada)
{
    // Closes first, so that a window opened by the answer doesn't compete with this one.
    // m_pesquisa is still read afterwards, so finish() must not destroy the window on the spot.
    finish();
    if (esperada && m_pesquisa.complemento)
        completa(escolhas);
    else
        m_pesquisa.escolheu(escolhas);
}

void TFrmModuloPesquisa::completa(const QList<Escolha>& escolhas)
{
    // A copy, so that the rows are added to this request and m_pesquisa keeps its own as it came.
    AbreComplemento complemento = *m_pesquisa.complemento;
    for (const Escolha& escolha : escolhas)
        complemento.escolhidos.append({escolha.codigo, escolha.texto, escolha.linha});
    Navigation::open(complemento, this);
}

} // namespace quorvan::search
