/*
 * Runs one postal-code search and hands the chosen row back through the callback in the request.
 * abreBuscaCep turns away an incomplete request before a window exists. Otherwise the constructor
 * settles the search mode once and starts busca, which ends in showRows or in the error pane.
 */
#include "people/cep/searchwindow.h"

#include "people/cep/queries.h"
#include "shared/connectionsettings.h"
#include "shared/messages.h"
#include "shared/session.h"
#include "ui/commandbar.h"
#include "ui/grid/resultgrid.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

namespace quorvan::people {

namespace {

ui::GridOptions gridOptions(ModoBusca modo)
{
    ui::GridOptions options;
    if (modo == ModoBusca::Cep)
        options.hideWords.append("FK_");
    return options;
}

} // namespace

// Each member is built from the one before it, request, mode, grid and pane, so their order in the
// class matters.
TFrmBuscaCEP::TFrmBuscaCEP(AbreBuscaCep pedido)
    : Window("FrmBuscaCEP")
    , m_pedido(std::move(pedido))
    , m_modo(modoBusca(m_pedido.digitado))
    , m_grid(new ui::ResultGrid("GridCEP", gridOptions(m_modo)))
    , m_state(new ui::StatePane("PnlGrid", m_grid))
{
    setTitle("Busca de CEP");
    auto* commands = new ui::CommandBar("PnlModifica");
    commands->addCommand("BtnSelecionar", "check", "Selecionar", [this] { seleciona(); });
    setBody(ui::column({{m_state, 1}, commands}, 0));
    resize(720, 360);

    connect(m_grid, &ui::ResultGrid::activated, this, [this] { messages::guarded("Erro", [this] { seleciona(); }); });
    busca();
}

void TFrmBuscaCEP::busca()
{
    m_state->showLoading("Buscando CEP");
    m_busca.startOn(
        m_pedido.banco == AbreBuscaCep::Banco::Diretorio ? directoryPool() : Session::current().pool(),
        [modo = m_modo, digitado = m_pedido.digitado](db::Connection& db) {
            return modo == ModoBusca::Cep ? BuscaCep(db, digitado) : BuscaEndereco(db, digitado.cep);
        },
        [this](const db::Rows& rows) { showRows(rows); }, [this](const QString& error) { m_state->showError(error); });
}

void TFrmBuscaCEP::showRows(const db::Rows& rows)
{
    if (rows.isEmpty())
        return m_state->showEmpty("Nenhum registro encontrado!");
    m_state->showContent();
    m_grid->setRows(rows);
    m_grid->selectFirst();
    m_grid->setFocus();
}

void TFrmBuscaCEP::seleciona()
{
    const std::optional<db::Row> row = m_grid->focusedRecord();
    // With no focused row the command does nothing and the window stays open.
    if (!row)
        return;
    const EnderecoCep escolhido = enderecoDe(*row);
    // The callback lives in m_pedido and is called after finish(), so finish() must not destroy
    // the window on the spot.
    finish();
    (m_modo == ModoBusca::Cep ? m_pedido.achouCep : m_pedido.achouEndereco)(escolhido);
}

void abreBuscaCep(const AbreBuscaCep& pedido, QObject* opener)
{
    if (const std::optional<FaltaCep> falta = campoFaltante(pedido)) {
        messages::warn("Cad. Pes. Endereço", falta->aviso);
        return pedido.faltou(falta->campo);
    }
    ui::fresh<TFrmBuscaCEP>(pedido)->showCentred(opener);
}

} // namespace quorvan::people
