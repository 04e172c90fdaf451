#include "robot/tab.h"

#include "robot/arquivos.h"
#include "robot/operations.h"

#include <QToolButton>

#include <map>

namespace quorvan::robot {

using records::FiltroRobot;

TFrameMenuTopROBOT::TFrameMenuTopROBOT(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopROBOT",
                   .levels = ui::CardList::Levels::Groups,
                   .multipla = true,
                   .larguraLista = 430, // So that the four filters read whole.
                   .chave = &SelecaoProcesso::numeroRobot,
                   .chaveFilho = &SelecaoProcesso::robot,
                   .carregando = "Consultando numero(s) de produção",
                   .vazio = "Nenhum numero de produção encontrado",
                   .carregandoFilhos = "Carregando produção(ões), aguarde...",
                   .semFilhos = "Nenhuma produção encontrada",
                   .semSelecao = "Aguardando....",
                   .detalhe = {.error = "Ocorreu um erro ao pesquisar os detalhes da produção."}},
                  parent)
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
    m_enviar = bar->addCommand("PnlEnviar", "upload", "Enviar", [this] { aplica(Acao::Enviar); });
    bar->addCommand("PnlCancelar", "close", "Cancelar", [this] { aplica(Acao::Cancelar); });
    bar->addCommand("PnlEnvManualmente", "check", "Enviado Manualmente", [this] { aplica(Acao::EnviadoManualmente); });
}

int TFrameMenuTopROBOT::chaveDoNumero(const NumeroProducao& numero)
{
    // Kept for the session, so that a key names the same pair in every frame.
    static std::map<std::pair<int, int>, int> chaves;
    const auto [lugar, nova] = chaves.try_emplace({numero.numero, numero.rotina}, int(chaves.size()) + 1);
    return lugar->second;
}

void TFrameMenuTopROBOT::PopulaCampos()
{
    loadCards(
        m_numeros,
        [codPasta = caso().codPasta, filtro = estado().filtroRobot](db::Connection& db) {
            return listaNumeros(db, codPasta, filtro);
        },
        [](const NumeroProducao& numero) { return cardDoNumero(numero, chaveDoNumero(numero)); });
}

void TFrameMenuTopROBOT::loadChildren(int chave)
{
    const auto numero = std::ranges::find_if(
        m_numeros, [chave](const NumeroProducao& candidato) { return chaveDoNumero(candidato) == chave; });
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
    m_fila.cancel();
    if (!card.isChild())
        return {};
    if (cards()->selection().size() > 1)
        return {.semDetalhe = "Mais de uma rotina selecionada."};

    const PedidoProducao& pedido = m_pedidos[card.index];
    mostraFila(pedido.pedido);
    m_arquivos->setFonte(pedido.fonteArquivos);
    const int codigo = pedido.fonteArquivos.isEmpty() ? 0 : pedido.pedido.origem;
    return {.html = [rotina = pedido.pedido.rotina,
                     origem = pedido.pedido.origem](db::Connection& db) { return dadosProducao(db, rotina, origem); },
            .arquivos = {"Db_Producao", codigo, 0, {}, modulo}};
}

void TFrameMenuTopROBOT::mostraFila(const Pedido& pedido)
{
    m_fila.start([pedido](db::Connection& db) { return filaDoPedido(db, pedido).has_value(); },
                 [this](bool naFila) { m_enviar->setText(naFila ? "Reenviar" : "Enviar"); });
}

void TFrameMenuTopROBOT::aplica(Acao acao)
{
    const QList<PedidoProducao> escolhidos = selecionados(m_pedidos);
    const std::optional<ui::CardRef> card = cards()->current();
    if (escolhidos.isEmpty() || !card || !card->isChild())
        return;
    QList<Pedido> pedidos;
    for (const PedidoProducao& pedido : escolhidos)
        pedidos.append(pedido.pedido);
    if (!robot::aplica(acao, pedidos, caso().codPasta))
        return;
    estado().selecao.robot = pedidos.last().origem;
    recarrega();
}

} // namespace quorvan::robot
