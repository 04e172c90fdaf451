/*
 * Fills a two-level list with the case's production numbers and their requests, and sends the
 * user's commands to the production queue. populaCampos() loads the numbers and loadChildren() the
 * requests of one of them, both through the same state filters. detalhe() answers a highlighted
 * card from m_pedidos and starts a queue lookup that words the send button. aplica() gathers the
 * highlighted requests, hands them to m_aplicacao and, when called back, remembers the last one
 * and reloads.
 */
#include "robot/tab.h"

#include "robot/arquivos.h"
#include "robot/operations.h"

#include <QToolButton>

namespace quorvan::robot {

using records::FiltroRobot;

TFrameMenuTopROBOT::TFrameMenuTopROBOT(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopROBOT",
                   .levels = ui::CardList::Levels::Groups,
                   .multipla = true,
                   .larguraLista = 430, // So that the four filters read whole.
                   .chaveFilho = &SelecaoProcesso::robot,
                   .carregando = "Consultando numero(s) de produção",
                   .vazio = "Nenhum numero de produção encontrado",
                   .carregandoFilhos = "Carregando produção(ões), aguarde...",
                   .semFilhos = "Nenhuma produção encontrada",
                   .semSelecao = "Aguardando....",
                   .detalhe = {.error = "Ocorreu um erro ao pesquisar os detalhes da produção."}},
                  parent)
    , m_aplicacao(commands())
{
    addFiltro("PnlProcessuais", "Não enviados", &records::EstadoAbas::filtroRobot, &FiltroRobot::naoEnviados);
    addFiltro("Panel2", "Pendentes", &records::EstadoAbas::filtroRobot, &FiltroRobot::pendentes);
    addFiltro("PnlInterno", "Processados", &records::EstadoAbas::filtroRobot, &FiltroRobot::processados);
    addFiltro("PnlClientes", "Recusados", &records::EstadoAbas::filtroRobot, &FiltroRobot::recusados);
    m_arquivos = addArquivos<ArquivosProducao>({.topico = topico});
    createCommands();
}

void TFrameMenuTopROBOT::createCommands()
{
    ui::CommandBar* bar = commands();
    // Kept in a member because mostraFila() changes its text.
    m_enviar = bar->addCommand("PnlEnviar", "upload", "Enviar", [this] { aplica(Acao::Enviar); });
    bar->addCommand("PnlCancelar", "close", "Cancelar", [this] { aplica(Acao::Cancelar); });
    bar->addCommand("PnlEnvManualmente", "check", "Enviado Manualmente", [this] { aplica(Acao::EnviadoManualmente); });
}

// Keys run from 1 in the order in which pairs are first asked for, and try_emplace() leaves a
// known pair's key alone, so a card keeps its key over a reload. If (500, 2) comes first it gets
// 1, then (500, 3) gets 2, and (500, 2) still gives 1. No pair ever gets 0, so 0 can mean that
// there is no card.
int TFrameMenuTopROBOT::chaveDoNumero(const NumeroProducao& numero)
{
    const auto [lugar, nova] = m_chaves.try_emplace({numero.numero, numero.rotina}, int(m_chaves.size()) + 1);
    return lugar->second;
}

// Looks for the remembered number and routine together first, and falls back to the number alone
// only when no routine is remembered. Gives 0 when the current list holds neither.
int TFrameMenuTopROBOT::cardLembrado()
{
    const SelecaoProcesso& selecao = estado().selecao;
    const auto doPar = std::ranges::find_if(m_numeros, [&](const NumeroProducao& numero) {
        return numero.numero == selecao.numeroRobot && numero.rotina == selecao.rotinaRobot;
    });
    if (doPar != m_numeros.end())
        return chaveDoNumero(*doPar);
    // A link names the number alone: its first routine.
    const auto doNumero = std::ranges::find_if(m_numeros, [&](const NumeroProducao& numero) {
        // The test against 0 keeps an empty memory from matching a listed number that is itself 0.
        return selecao.rotinaRobot == 0 && selecao.numeroRobot != 0 && numero.numero == selecao.numeroRobot;
    });
    return doNumero == m_numeros.end() ? 0 : chaveDoNumero(*doNumero);
}

// The way back from chaveDoNumero(): finds the pair behind a key among the listed numbers. A key
// that is not in the list clears both halves, so that no stale routine is left beside a cleared
// number.
void TFrameMenuTopROBOT::lembraCard(int key)
{
    const auto numero = std::ranges::find_if(
        m_numeros, [&](const NumeroProducao& candidato) { return chaveDoNumero(candidato) == key; });
    SelecaoProcesso& selecao = estado().selecao;
    selecao.numeroRobot = numero == m_numeros.end() ? 0 : numero->numero;
    selecao.rotinaRobot = numero == m_numeros.end() ? 0 : numero->rotina;
}

void TFrameMenuTopROBOT::populaCampos()
{
    // The query holds its own copies of folder and filter, so a tick changed while it runs does
    // not alter it.
    loadCards(
        m_numeros,
        [codPasta = caso().codPasta, filtro = estado().filtroRobot](db::Connection& db) {
            return listaNumeros(db, codPasta, filtro);
        },
        [this](const NumeroProducao& numero) { return cardDoNumero(numero, chaveDoNumero(numero)); });
}

void TFrameMenuTopROBOT::loadChildren(int chave)
{
    const auto numero = std::ranges::find_if(
        m_numeros, [this, chave](const NumeroProducao& candidato) { return chaveDoNumero(candidato) == chave; });
    // The key may belong to a number that the current filters no longer list.
    if (numero == m_numeros.end())
        return;
    loadChildCards(
        m_pedidos,
        [numero = *numero, filtro = estado().filtroRobot](db::Connection& db) {
            return listaPedidos(db, numero, filtro);
        },
        cardDoPedido);
}

records::EntityFrame::Detalhe TFrameMenuTopROBOT::detalhe(const ui::CardRef& card)
{
    // A lookup still running for the card shown before must not word the button for this one.
    m_fila.cancel();
    if (!card.isChild())
        return {};
    if (cards()->selection().size() > 1)
        return {.semDetalhe = "Mais de uma rotina selecionada."};

    const PedidoProducao& pedido = m_pedidos[card.index];
    mostraFila(pedido.pedido);
    m_arquivos->setFonte(pedido.fonteArquivos);
    // Without a file source the code passed on is 0, whatever the request's origem.
    const int codigo = pedido.fonteArquivos.isEmpty() ? 0 : pedido.pedido.origem;
    return {.html = dadosProducao(pedido.pedido.rotina, pedido.pedido.origem),
            .arquivos = {"Db_Producao", codigo, 0, {}, modulo}};
}

// Asks the queue whether the request already has a row: if so, the button offers to send it again.
void TFrameMenuTopROBOT::mostraFila(const Pedido& pedido)
{
    m_fila.start([pedido](db::Connection& db) { return filaDoPedido(db, pedido).has_value(); },
                 [this](bool naFila) { m_enviar->setText(naFila ? "Reenviar" : "Enviar"); });
}

void TFrameMenuTopROBOT::aplica(Acao acao)
{
    // In the order of the list, whatever the order of the clicks. With no request highlighted the right is still
    // asked and the list read again, though nothing is written.
    QList<int> linhas;
    for (const ui::CardRef& escolhido : cards()->selection()) {
        if (escolhido.isChild())
            linhas.append(escolhido.index);
    }
    // Clicks on rows 4 and then 1 are sent as 1, 4, and row 4 is the one remembered.
    std::ranges::sort(linhas);
    QList<Pedido> pedidos;
    for (const int linha : std::as_const(linhas))
        pedidos.append(m_pedidos[linha].pedido);
    // Read before the list is moved into the call below.
    const int ultimo = pedidos.isEmpty() ? 0 : pedidos.last().origem;
    m_aplicacao.aplica(direitos(), acao, std::move(pedidos), caso().codPasta, [this, ultimo] {
        // Set before the reload, which can then find the request again through chaveFilho. With
        // nothing highlighted, the earlier selection stays.
        if (ultimo != 0)
            estado().selecao.robot = ultimo;
        recarrega();
    });
}

} // namespace quorvan::robot
