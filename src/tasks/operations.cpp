/*
 * Runs the operations on a task in stages: the rights are asked through the caller's Direitos,
 * then a window opens or a removal is confirmed and written. A successful change ends in
 * avisaAlteracao, which refreshes the pending counts and the case window. The steps run later as
 * callbacks, so they capture the task and the caller by value. The caller must set direitos, which
 * is used without a check.
 */
#include "tasks/operations.h"

#include "shared/navigation.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "tasks/editor.h"
#include "tasks/picker.h"
#include "tasks/rules.h"

namespace quorvan::tasks {

namespace {

// Changing an existing task takes two questions: one about editing this record and one about the
// user's right to the given operation.
QList<Pergunta> alteracao(const TarefaRef& tarefa, Regra regra)
{
    return {regraEdicao(tabela, tarefa.codigo), regraUsuario(regra, tarefa.codigo)};
}

void avisaAlteracao(const TarefaRef& tarefa, bool selecionaNaAba)
{
    Navigation::open(AtualizaPendencias());
    auto& context = records::CaseContext::current();
    // The pending counts are refreshed for a change in any case, but the case window only if it
    // shows the task's own case.
    if (!context.caso() || context.caso()->codPasta != tarefa.codPasta)
        return;
    if (selecionaNaAba)
        seleciona(context.abas().selecao, tarefa);
    context.verificaFrameInformacao();
}

/// The editor and the picker outlive the tab that opened them, so their answer is tied to the session.
Reply<TarefaRef> aoAlterar(const Chamador& chamador)
{
    return {&Session::current(), [tela = chamador.tela, alterou = chamador.alterou](const TarefaRef& tarefa) {
                avisaAlteracao(tarefa, tela == Tela::Aba);
                alterou();
            }};
}

void abreEditor(const TarefaRef& tarefa, const Chamador& chamador)
{
    ui::fresh<TFrmInfTarefa>(
        TFrmInfTarefa::Pedido{.tela = chamador.tela, .tarefa = tarefa, .salvou = aoAlterar(chamador)})
        ->showCentred(chamador.janela);
}

} // namespace

// No task exists yet, so the right is asked for the case. With codPai 0 the rule is
// AdicionarTarefa; with codPai 40 it is AdicionarSubtarefa.
void adicionaTarefa(int codPasta, int codPai, const Chamador& chamador)
{
    chamador.direitos->pede({regraUsuario(codPai == 0 ? Regra::AdicionarTarefa : Regra::AdicionarSubtarefa, codPasta)},
                            [=] { abreEditor({.codPai = codPai, .codPasta = codPasta}, chamador); });
}

void editaTarefa(const TarefaRef& tarefa, const Chamador& chamador)
{
    chamador.direitos->pede(alteracao(tarefa, Regra::EditarTarefa), [=] { abreEditor(tarefa, chamador); });
}

void concluiTarefa(const TarefaRef& tarefa, const Chamador& chamador)
{
    chamador.direitos->pede(alteracao(tarefa, Regra::ConcluirTarefa), [=] {
        // The list may be hours old, and the deadline decides the status.
        chamador.direitos->leitura().start(
            [codigo = tarefa.codigo](db::Connection& db) { return leTarefa(db, codigo); },
            [=](const CamposTarefa& campos) {
                ui::fresh<TFrmSelAndaConcTar>(TFrmSelAndaConcTar::Baixa{.tela = chamador.tela,
                                                                        .tarefa = tarefa,
                                                                        .dtLimite = campos.prazo.dia,
                                                                        .descricao = campos.descricao,
                                                                        .concluiu = aoAlterar(chamador)})
                    ->showCentred(chamador.janela);
            },
            [](const QString& error) { messages::error(topico, error); });
    });
}

// Goes through rights, a count of subtasks, a confirmation and the transaction; a refusal or an
// error at any stage leaves removida uncalled. The caller's alterou is not used here.
void removeTarefa(const TarefaRef& tarefa, const Chamador& chamador, std::function<void()> removida)
{
    if (chamador.direitos->leitura().isRunning()) // Such as a removal that is being written.
        return;
    chamador.direitos->pede(alteracao(tarefa, Regra::RemoverTarefa), [=] {
        // A subtask counts as 0 without a query; for a main task the count goes into the question
        // put to the user.
        chamador.direitos->leitura().start(
            [tarefa](db::Connection& db) { return tarefa.isSubtarefa() ? 0 : contaSubtarefas(db, tarefa.codigo); },
            [tarefa, removida, leitura = &chamador.direitos->leitura()](int subtarefas) {
                if (!messages::confirm(topico, perguntaRemocao(tarefa, subtarefas), messages::Icon::Question))
                    return;
                // On the same worker, which a change of selection drops with the checks.
                TExecRaisErrorQuery(topico).transaction(
                    *leitura, [tarefa](db::Connection& db) { removeComSubtarefas(db, tarefa); },
                    [tarefa, removida](const TExecRaisErrorQuery::Answer& resposta) {
                        if (!resposta.outcome)
                            return;
                        // False, as the removed task can no longer be selected in the tab.
                        avisaAlteracao(tarefa, false);
                        // The default argument is an empty function, and calling one would throw.
                        if (removida)
                            removida();
                    });
            },
            [](const QString& error) { messages::error(topico, error); });
    });
}

} // namespace quorvan::tasks
