/*
 * Decides on deadlines, removal texts and selection from its arguments alone, so the same input
 * gives the same answer.
 */
#include "tasks/rules.h"

namespace quorvan::tasks {

bool exigePrazoFuturo(Tela tela, const TarefaRef& tarefa)
{
    return tela == Tela::Aba && (tarefa.codigo != 0 || !tarefa.isSubtarefa());
}

bool prazoRetroativo(const Prazo& prazo, const std::optional<Prazo>& gravado, const QDateTime& agora)
{
    // A whole day is past from the next day on, so today is still accepted. A stored day may stay
    // even if its time changed.
    if (!prazo.hora.isValid())
        return prazo.dia < agora.date() && (!gravado || gravado->dia != prazo.dia);
    // With a time, today counts too: 14:00 is past at 14:01, but not at 14:00:00 itself.
    const bool passou = prazo.dia < agora.date() || (prazo.dia == agora.date() && prazo.hora.secsTo(agora.time()) > 0);
    return passou && gravado != prazo;
}

QString perguntaRemocao(const TarefaRef& tarefa, int subtarefas)
{
    if (subtarefas > 0) {
        return QString("Esta Tarefa tem %1 Sub. Tarefa(s)\nDeseja remover esta  Tarefa?\n"
                       "Lembre-se, Todas as Subtarefas seram Excluida(s) junto com a Tarefa\n"
                       "E o servidor irá mante-la(s) por 20 dias\n"
                       "Caso continue excluida(s), será(m) removida(s) permanentemente(s)!")
            .arg(subtarefas);
    }
    return QString(tarefa.isSubtarefa() ? "Deseja remover esta Sub. Tarefa?" : "Deseja remover esta  Tarefa?")
         + "\nLembre-se, O servidor irá mante-la por 20 dias\nCaso continue excluida, será removida permanentemente!";
}

void seleciona(SelecaoProcesso& selecao, const TarefaRef& tarefa)
{
    selecao.tarefa = tarefa.principal();
    // Subtask 7 of task 3 gives 3 and 7; task 3 alone gives 3 and 0, which clears an earlier
    // subtask.
    selecao.subTarefa = tarefa.isSubtarefa() ? tarefa.codigo : 0;
}

} // namespace quorvan::tasks
