/*
 * Lists the assessments of a case as cards and runs the commands on them, from the command bar and
 * from a context menu. The list that is loaded stays in step with the cards, and a card's index
 * leads back to its record. The bar creates and edits through a form that the database describes,
 * while the menu opens the fixed editors for assessments and claims. Commands check rights, or
 * whether the record may be changed, before they do anything, and they carry the key taken at the
 * start. Approvals and removals reload the tab even when their outcome is unknown.
 */
#include "objects/assessmenttab.h"

#include "objects/assessmenteditor.h"
#include "objects/claimeditor.h"
#include "objects/filepanels.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/documents.h"
#include "shared/requests/fieldform.h"
#include "shared/text.h"
#include "ui/cards/cardmodel.h"
#include "ui/cards/cardview.h"
#include "ui/widgets.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace quorvan::objects {

namespace {

constexpr auto topico = "Pedido";

// The card's key is the assessment's own key, which detalhe later uses to ask for the details. The
// status keeps the colour that its record brings.
ui::Card cardDaAvaliacao(const Avaliacao& avaliacao)
{
    using ui::CardText;
    return {.key = avaliacao.codigo,
            .lines = {
                {.value = CardText::strong(limpaTexto(avaliacao.titulo)), .trailing = CardText::plain(avaliacao.data)},
                {.value = CardText::plain(formatMoney(avaliacao.valor))},
                {.value = CardText::plain(limpaTexto(avaliacao.situacao), avaliacao.corSituacao)}}};
}

} // namespace

TFrameMenuTopAvaliacao::TFrameMenuTopAvaliacao(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopAvaliacao",
                   .titulo = "Lista de Avaliação(ões)",
                   .chave = &SelecaoProcesso::avaliacao,
                   .carregando = "Buscando avaliação(ões)",
                   .vazio = "Nenhuma avaliação encontrada",
                   .semSelecao = "Nenhuma avaliação selecionada",
                   // Its files go to the file panel of the assessment shown.
                   .soltarSemLista = "Nenhuma avaliação encontrada para esta pasta!"},
                  parent)
{
    addArquivosAdiados(painelDaAvaliacao());
    createCommands();
    connect(cards(), &ui::CardList::contextMenuRequested, this, &TFrameMenuTopAvaliacao::menuDoCartao);
    // In a Qt scroll area, the mouse and menu events of the content go to the viewport, so the
    // filter has to sit there and not on the view.
    cards()->view()->viewport()->installEventFilter(this);
}

// Handles only the cases that the cards leave open. With three cards, a right click on one of them
// passes through, and so does the menu key, while a right click beside them opens the menu here.
// In an empty list, both the click and the key open it here.
bool TFrameMenuTopAvaliacao::eventFilter(QObject* watched, QEvent* event)
{
    // The cards open the menu themselves; the list beside them, and an empty list, open it here.
    if (event->type() == QEvent::ContextMenu && watched == cards()->view()->viewport()) {
        const auto* pedido = static_cast<QContextMenuEvent*>(event);
        // The cast is unchecked, so the view's model has to be a ui::CardModel.
        const auto* model = static_cast<const ui::CardModel*>(cards()->view()->model());
        // The event's position is relative to the viewport, and it is compared with the rectangle
        // of each card that the model still finds by key.
        const bool sobreCartao = std::ranges::any_of(cards()->cards(), [&](const ui::Card& card) {
            const std::optional<ui::CardRef> ref = model->find(card.key);
            return ref && cards()->view()->rectOf(*ref).contains(pedido->pos());
        });
        // Whatever does not come from the mouse counts as the key, including requests that Qt
        // reports as Other.
        const bool pelaTecla = pedido->reason() != QContextMenuEvent::Mouse;
        if (cards()->cards().isEmpty() || (!pelaTecla && !sobreCartao)) {
            // A request by key has no useful pointer position, so the menu opens at the top left
            // corner of the viewport.
            menuDoCartao(pelaTecla ? cards()->view()->viewport()->mapToGlobal(QPoint()) : pedido->globalPos());
            // Ends the event here, so that the view does not handle the same request again.
            return true;
        }
    }
    return EntityFrame::eventFilter(watched, event);
}

void TFrameMenuTopAvaliacao::createCommands()
{
    ui::CommandBar* bar = commands();
    bar->addCommand("Label15", "check", "Aprovar", [this] { aprovaSelecionada(); });
    bar->addSeparator();
    bar->addCommand("Label1", "add", "Novo", [this] { adicionaPeloFormulario(); });
    bar->addCommand("Label5", "edit", "Editar", [this] { editaPeloFormulario(); });
    bar->addCommand("Label9", "remove", "Remover", [this] { desabilitaAvaliacao(); });
}

void TFrameMenuTopAvaliacao::populaCampos()
{
    // The case is captured by value, so the query keeps to the case that was current when the load
    // began. m_avaliacoes receives the records behind the cards.
    loadCards(
        m_avaliacoes, [codPasta = caso().codPasta](db::Connection& db) { return listaAvaliacoes(db, codPasta); },
        cardDaAvaliacao);
}

// Relies on m_avaliacoes having the order of the cards, since the index is used without a range
// check. The files are tied to the assessment by table name and key, with its type and title
// alongside.
records::EntityFrame::Detalhe TFrameMenuTopAvaliacao::detalhe(const ui::CardRef& card)
{
    const Avaliacao& avaliacao = m_avaliacoes[card.index];
    return {
        .html = dadosAvaliacao(card.key),
        .arquivos = {tabelaAvaliacao.nome, avaliacao.codigo, avaliacao.codTipo, limpaTexto(avaliacao.titulo), modulo}};
}

// Warns the user itself when nothing is selected, so callers only have to stop on an empty result.
// The context menu also calls it just for that warning.
std::optional<Avaliacao> TFrameMenuTopAvaliacao::selecionada()
{
    const std::optional<Avaliacao> avaliacao = atual(m_avaliacoes);
    if (!avaliacao)
        messages::warn(topico, "Nenhuma Avaliação Cadastrada!");
    return avaliacao;
}

void TFrameMenuTopAvaliacao::adicionaPeloFormulario()
{
    // The right is asked for the case, since there is no assessment yet that it could be asked
    // for.
    comDireitos({regraUsuario(Regra::AdicionarAvaliacao, caso().codPasta)}, [this] { camposAvaliacao(std::nullopt); });
}

void TFrameMenuTopAvaliacao::editaPeloFormulario()
{
    const std::optional<Avaliacao> avaliacao = selecionada();
    if (avaliacao) {
        // The key is captured here, so the form opens on this assessment even if another card is
        // selected before the answer comes.
        seAlterar(tabelaAvaliacao.nome, Regra::EditarAvaliacao, {avaliacao->codigo},
                  [this, codigo = avaliacao->codigo] { camposAvaliacao(codigo); });
    }
}

// Reads the case's settings afresh for each command and runs the command only if that succeeds. On
// an error the user gets the message and the command is dropped.
void TFrameMenuTopAvaliacao::comVariaveis(std::function<void(const VariaveisAvaliacao&)> comando)
{
    direitos().leitura().start([codPasta = caso().codPasta](db::Connection& db) { return leVariaveis(db, codPasta); },
                               std::move(comando), [](const QString& error) { messages::error("Avaliação", error); });
}

// No key means a new assessment, and a key opens the stored one. The table, the column and the
// field function come from the case's settings, so the form cannot be opened before they are read.
// The reply is tied to the case context and its handler uses nothing of this frame.
void TFrameMenuTopAvaliacao::camposAvaliacao(std::optional<int> codAvaliacao)
{
    comVariaveis([this, codAvaliacao](const VariaveisAvaliacao& variaveis) {
        // The database's wizard without its header: the form starts on what the first view holds, and confirming
        // it saves unless a changed answer has dropped the steps after it.
        Navigation::open(AbreCampos{.fnCampos = variaveis.fnCampos,
                                    .modoStep = true,
                                    .tabelaCommit = variaveis.tabela,
                                    .colunaWhere = variaveis.coluna,
                                    .nomePK = variaveis.coluna,
                                    .codPK = codAvaliacao,
                                    .novoEmZero = true,
                                    .codPasta = caso().codPasta,
                                    .codModulo = 1,
                                    .tpBusca = "Avaliação",
                                    .saved = {&records::CaseContext::current(), [](int) { recarrega(); }}},
                         this);
    });
}

// Goes through selection, permission, confirmation, settings and removal in that order, and
// stopping at one step leaves the later ones undone. The key taken at the first step is the one
// removed at the last.
void TFrameMenuTopAvaliacao::desabilitaAvaliacao()
{
    const std::optional<Avaliacao> avaliacao = selecionada();
    if (!avaliacao)
        return;
    seAlterar(tabelaAvaliacao.nome, Regra::RemoverAvaliacao, {avaliacao->codigo}, [this, codigo = avaliacao->codigo] {
        // The removal command is read only once the user has confirmed.
        if (!messages::confirm("AAviso",
                               "Deseja remover esta Avaliação?\nLembre-se, O servidor irá mante-la por 20 dias\n"
                               "Caso continue excluida, será removida permanentemente!",
                               messages::Icon::Question))
            return;
        comVariaveis([this, codigo](const VariaveisAvaliacao& variaveis) {
            // The removal command is copied out of the settings, because the reference to them is
            // only good during this callback.
            grava(
                "Desabilitar avaliação",
                [comando = variaveis.fnRemove, codigo](db::Connection& db) { removeAvaliacao(db, comando, codigo); },
                [](const Outcome& removida) {
                    // It may stand: the tab shows what the database holds.
                    if (removida || removida.kind == Outcome::Kind::Unknown)
                        recarrega();
                });
        });
    });
}

// Follows the removal's path but needs no settings from the case, so the write starts directly
// after the confirmation.
void TFrameMenuTopAvaliacao::aprovaSelecionada()
{
    const std::optional<Avaliacao> avaliacao = selecionada();
    if (!avaliacao)
        return;
    seAlterar(tabelaAvaliacao.nome, Regra::AprovarAvaliacao, {avaliacao->codigo}, [this, codigo = avaliacao->codigo] {
        if (!messages::confirm("Aviso",
                               "Confirma a Aprovação desta Avaliação?\n"
                               "Lembre-se, Após esta Aprovação, não sera Aceita nenhuma alteração!",
                               messages::Icon::Question))
            return;
        // The handler captures nothing. A plain failure does not reload, because nothing has
        // changed in the database.
        grava(
            "Cad. processo", [codigo](db::Connection& db) { aprovaAvaliacao(db, codigo); },
            [](const Outcome& aprovada) {
                // It may stand: the tab shows what the database holds.
                if (aprovada || aprovada.kind == Outcome::Kind::Unknown)
                    recarrega();
            });
    });
}

void TFrameMenuTopAvaliacao::menuDoCartao(QPoint posicao)
{
    // Uses atual and not selecionada, because opening the menu without an assessment must not
    // bring up the warning.
    const std::optional<Avaliacao> avaliacao = atual(m_avaliacoes);
    auto* menu = ui::named<QMenu>("MnuAvaliacao", this);
    // A menu is built for each opening and deletes itself on closing, so neither old entries nor
    // old menus pile up.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction("Nova Avaliação", this, &TFrameMenuTopAvaliacao::novaAvaliacao);
    menu->addAction("Editar Avaliação", this, &TFrameMenuTopAvaliacao::editarAvaliacao);
    menu->addSeparator();
    menu->addAction("Novo Pedido", this, &TFrameMenuTopAvaliacao::novoPedido);
    if (!avaliacao) {
        // Without an assessment, the commands on one say that there is none.
        menu->addAction("Editar Pedido", this, [this] { selecionada(); });
        // The rest of the menu is built here as well, so that it has the same entries with or
        // without an assessment.
        menu->addSeparator();
        menu->addAction("Relatório", this, [this] { selecionada(); });
        menu->popup(posicao);
        return;
    }
    // The menu opens at once, and its claims come in as they are read.
    QMenu* editar = menu->addMenu("Editar Pedido");
    // A disabled line holds the place until the claims arrive; both answers below clear it.
    editar->addAction("Carregando pedido(s), aguarde...")->setEnabled(false);
    // The menu may be closed, and its submenu deleted with it, before the claims arrive. The
    // guarded pointer is then null and the answer is dropped.
    const QPointer<QMenu> aberto(editar);
    m_pedidos.start([codigo = avaliacao->codigo](db::Connection& db) { return listaPedidos(db, codigo); },
                    [this, aberto](const QList<Item>& pedidos) {
                        if (!aberto)
                            return;
                        aberto->clear();
                        // Without claims the submenu is disabled, which greys out its entry in the
                        // menu.
                        aberto->setEnabled(!pedidos.isEmpty());
                        // An entry captures only the claim's key. The assessment is taken from the
                        // selection when the entry is clicked, in seAlteravel.
                        for (const Item& pedido : pedidos)
                            aberto->addAction(pedido.texto, this,
                                              [this, codigo = pedido.codigo] { editarPedido(codigo); });
                    },
                    [aberto](const QString&) {
                        if (!aberto)
                            return;
                        // The waiting line is replaced by a disabled message, so the failure shows
                        // in the menu without a dialog over it.
                        aberto->clear();
                        aberto->addAction("Ocorreu um erro ao consultar os pedidos.")->setEnabled(false);
                    });
    menu->addSeparator();
    // The report keeps the key that the menu was opened for, and asks for the right to it only
    // when it is clicked.
    QAction* relatorio = menu->addAction("Relatório", this, [this, codigo = avaliacao->codigo] {
        comDireitos({regraUsuario(Regra::GerarRelatorioAvaliacao, codigo)},
                    [this, codigo] { Navigation::open(ImprimeAvaliacao{codigo}, this); });
    });
    // Greyed out when navigation has nothing that can open the report.
    relatorio->setEnabled(Navigation::canOpen<ImprimeAvaliacao>());
    // popup returns at once, unlike exec, so the handlers above run after this method has ended.
    // That is why they capture their values by copy.
    menu->popup(posicao);
}

void TFrameMenuTopAvaliacao::novaAvaliacao()
{
    // Leaves codAvaliacao at its default of 0, which the editor takes as a new assessment.
    comDireitos({regraUsuario(Regra::AdicionarAvaliacao, caso().codPasta)},
                [this] { abreEditorAvaliacao({.codPasta = caso().codPasta}, this); });
}

void TFrameMenuTopAvaliacao::editarAvaliacao()
{
    seAlteravel([this](int codAvaliacao) {
        abreEditorAvaliacao({.codPasta = caso().codPasta, .codAvaliacao = codAvaliacao}, this);
    });
}

void TFrameMenuTopAvaliacao::novoPedido()
{
    // A new claim counts as a change to its assessment, so it goes through the same check as
    // editing one.
    seAlteravel([this](int codAvaliacao) {
        abreEditorPedido({.codPasta = caso().codPasta, .codAvaliacao = codAvaliacao}, this);
    });
}

// With assessment 42 selected, claim 7 leads to a check on 42, and the editor then opens with
// codAvaliacao 42 and codPedido 7.
void TFrameMenuTopAvaliacao::editarPedido(int codPedido)
{
    seAlteravel([this, codPedido](int codAvaliacao) {
        abreEditorPedido({.codPasta = caso().codPasta, .codAvaliacao = codAvaliacao, .codPedido = codPedido}, this);
    });
}

// Runs the command with the selected assessment's key once the check allows an edit; without a
// selection, selecionada warns and nothing runs.
void TFrameMenuTopAvaliacao::seAlteravel(const std::function<void(int codAvaliacao)>& comando)
{
    if (const std::optional<Avaliacao> avaliacao = selecionada()) {
        // The command is captured by copy, because the parameter is a reference to a temporary of
        // the caller that may be gone when the answer comes.
        seAlterar(tabelaAvaliacao.nome, Regra::EditarAvaliacao, {avaliacao->codigo},
                  [comando, codigo = avaliacao->codigo] { comando(codigo); });
    }
}

} // namespace quorvan::objects
