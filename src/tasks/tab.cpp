/*
 * Shows a case's tasks as cards and runs the commands on them. The base frame drives the loading:
 * populaCampos fills the main tasks, loadChildren the subtasks of an expanded one, and detalhe
 * says what to show for a card. Commands take their target from the card selected at the time of
 * the click, through selecionada(), and most pass it on to the operations with this frame's
 * rights.
 */
#include "tasks/tab.h"

#include "files/mail/compose.h"
#include "shared/formats.h"
#include "shared/messages.h"
#include "tasks/operations.h"

#include <QToolButton>

namespace quorvan::tasks {

namespace {

// Serves both levels; only a main task can come out expandable, since lista() leaves temSubtarefas
// false for subtasks.
ui::Card cardDaTarefa(const Tarefa& tarefa)
{
    using ui::CardText;
    return {.key = tarefa.codigo,
            .badge = ui::CardBadge{tarefa.sigla, tarefa.cor, tarefa.corSigla},
            .lines = {{.value = CardText::plain(tarefa.situacao, tarefa.cor),
                       .trailing = CardText::plain(formatDate(tarefa.dtLimite))},
                      {.value = CardText::strong(tarefa.tipo)},
                      {.value = CardText::plain(tarefa.responsavel)}},
            .expandable = tarefa.temSubtarefas};
}

} // namespace

// The two keys are the fields of SelecaoProcesso that seleciona() in rules.cpp fills, so both
// sides must keep to the same pair.
TFrameMenuTopTarefa::TFrameMenuTopTarefa(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopTarefa",
                   .titulo = "Lista de Tarefa(s)",
                   .chave = &SelecaoProcesso::tarefa,
                   .chaveFilho = &SelecaoProcesso::subTarefa,
                   .vazio = "Nenhuma tarefa encontrada",
                   .carregandoFilhos = "Carregando Sub-Tarefa(s), aguarde...",
                   .semFilhos = "Nenhuma Sub-Tarefa encontrada",
                   .semSelecao = "Nenhuma tarefa selecionada"},
                  parent)
{
    addArquivosAdiados<attachments::AttachmentPanel>({.topico = topico, .ocultoSemArquivos = true});
    createCommands();
}

void TFrameMenuTopTarefa::createCommands()
{
    // The actions run long after this method has returned, so each lambda keeps its own copy of
    // aba.
    const Chamador aba{Tela::Aba, this, {}, &direitos()};
    commands()->addCommand("BtnAdicionar", "add", "Adicionar",
                           [this, aba] { adicionaTarefa(caso().codPasta, 0, aba); });
    addCommandOnTarefa("BtnEditar", "edit", "Editar", [aba](const TarefaRef& tarefa) { editaTarefa(tarefa, aba); });
    addCommandOnTarefa("BtnConcluir", "check", "Concluir",
                       [aba](const TarefaRef& tarefa) { concluiTarefa(tarefa, aba); });
    // This command and the e-mail one stay enabled without a selection, because their methods
    // handle that case with a message.
    commands()->addCommand("BtnSubtarefa", "checklist", "Adicionar Subtarefa", [this] { adicionaSubtarefa(); });
    addCommandOnTarefa("BtnRemover", "remove", "Remover",
                       [aba](const TarefaRef& tarefa) { removeTarefa(tarefa, aba); });
    commands()->addCommand("BtnEmail", "mail", "E-Mail", [this] { enviaEmail(); });
}

void TFrameMenuTopTarefa::addCommandOnTarefa(const QString& objectName, const QString& icon, const QString& caption,
                                             std::function<void(const TarefaRef&)> action)
{
    // value() throws when nothing is selected. The button's state prevents that: it starts
    // disabled and follows each change of selection.
    QToolButton* button =
        commands()->addCommand(objectName, icon, caption, [this, action] { action(selecionada().value()); });
    button->setEnabled(false);
    connect(cards(), &ui::CardList::selectionChanged, button,
            [this, button] { button->setEnabled(cards()->current().has_value()); });
}

void TFrameMenuTopTarefa::populaCampos()
{
    // The query's lambda carries just the case's key and does not touch the frame while loading.
    loadCards(
        m_tarefas, [codPasta = caso().codPasta](db::Connection& db) { return listaTarefas(db, codPasta); },
        cardDaTarefa);
}

void TFrameMenuTopTarefa::loadChildren(int codTarefa)
{
    // m_subtarefas serves one expanded task at a time, so a subtask's row can be looked up there
    // only while its main task is the expanded one.
    loadChildCards(
        m_subtarefas, [codTarefa](db::Connection& db) { return listaSubtarefas(db, codTarefa); }, cardDaTarefa);
}

records::EntityFrame::Detalhe TFrameMenuTopTarefa::detalhe(const ui::CardRef& card)
{
    // Main tasks and subtasks share one table and one key, so the card's level makes no difference
    // here.
    return {.html = dadosNaAba(card.key), .arquivos = {.tabela = tabela, .codigo = card.key, .modulo = modulo}};
}

std::optional<TarefaRef> TFrameMenuTopTarefa::selecionada() const
{
    const std::optional<ui::CardRef> card = cards()->current();
    // A card without a parent gets codPai 0, which is how TarefaRef marks a main task.
    return card ? std::optional(TarefaRef{card->key, card->parentKey.value_or(0), caso().codPasta}) : std::nullopt;
}

void TFrameMenuTopTarefa::adicionaSubtarefa()
{
    if (const std::optional<TarefaRef> tarefa = selecionada())
        adicionaTarefa(tarefa->codPasta, tarefa->principal(), {Tela::Aba, this, {}, &direitos()});
    else
        direitos().pede({regraUsuario(Regra::AdicionarSubtarefa, caso().codPasta)}, [] {
            messages::warn("Aviso", "Para adicionar uma Sub-Tarefa, cadastre primeiro uma tarefa(Principal)");
        });
}

void TFrameMenuTopTarefa::enviaEmail()
{
    // A change of selection drops the command while its right travels, so the selection is still the clicked one.
    direitos().pede({regraUsuario(Regra::EnviarEmail)}, [this] {
        const std::optional<TarefaRef> alvo = selecionada();
        if (!alvo)
            return messages::warn(topico, "Nenhuma tarefa encontrada.");
        // Each level has its own list, so the target's level must choose where to look. The row is
        // copied, so the mail's fields do not depend on the list afterwards.
        const Tarefa tarefa = *atual(alvo->isSubtarefa() ? m_subtarefas : m_tarefas);
        files::abreEmail({.assunto = tarefa.tipo,
                          .mensagem = tarefa.descricao,
                          .tabelaOrigem = tabela,
                          .codOrigem = tarefa.codigo,
                          .codPasta = alvo->codPasta},
                         this);
    });
}

} // namespace quorvan::tasks
