#pragma once

#include "records/entityframe.h"
#include "tasks/queries.h"

namespace quorvan::tasks {

/// The tasks tab of the case window: the case's main tasks, each opening on its subtasks.
class TFrameMenuTopTarefa : public records::EntityFrame {
    Q_OBJECT

public:
    TFrameMenuTopTarefa(const records::AbaDoCaso& aba, QWidget* parent);

    void populaCampos() override;

protected:
    void loadChildren(int codTarefa) override;
    Detalhe detalhe(const ui::CardRef& card) override;

private:
    void createCommands();
    void addCommandOnTarefa(const QString& objectName, const QString& icon, const QString& caption,
                            std::function<void(const TarefaRef&)> action);
    std::optional<TarefaRef> selecionada() const;
    void adicionaSubtarefa();
    void enviaEmail();

    QList<Tarefa> m_tarefas;
    QList<Tarefa> m_subtarefas; ///< Of the expanded task.
};

} // namespace quorvan::tasks
