#pragma once

#include "shared/reply.h"
#include "shared/rights.h"
#include "tasks/tarefa.h"

/// What the tab and the module do to a task. Each operation checks its rights. Once it has changed the task, the
/// pending counts follow, and so does the case window if it shows that case.
namespace quorvan::tasks {

struct Chamador {
    Tela tela = Tela::Aba;
    QObject* janela = nullptr;
    Reply<> alterou;              ///< After a save or a conclusion. The tab needs none: it is built anew.
    Direitos* direitos = nullptr; ///< The window's, which asks the rights of adding, editing and concluding.
};

/// `codPai` is 0 for a main task.
void adicionaTarefa(int codPasta, int codPai, const Chamador& chamador);
void editaTarefa(const TarefaRef& tarefa, const Chamador& chamador);
void concluiTarefa(const TarefaRef& tarefa, const Chamador& chamador);

/// Asks first; `removida` runs once the task is gone.
void removeTarefa(const TarefaRef& tarefa, const Chamador& chamador, std::function<void()> removida = {});

} // namespace quorvan::tasks
