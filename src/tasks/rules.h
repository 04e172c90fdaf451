#pragma once

#include "shared/requests/case.h"
#include "tasks/tarefa.h"

#include <optional>

/// The rules of tasks. None reads the clock: the caller says what time it is.
namespace quorvan::tasks {

/// Whether the editor refuses a deadline in the past. The tab does, except for a new subtask.
bool exigePrazoFuturo(Tela tela, const TarefaRef& tarefa);

/// Whether the deadline is past, and is not the one that the task was loaded with.
bool prazoRetroativo(const Prazo& prazo, const std::optional<Prazo>& gravado, const QDateTime& agora);

QString perguntaRemocao(const TarefaRef& tarefa, int subtarefas);

/// Has the tasks tab select that task.
void seleciona(SelecaoProcesso& selecao, const TarefaRef& tarefa);

} // namespace quorvan::tasks
