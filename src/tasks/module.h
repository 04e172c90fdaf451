#pragma once

#include "shared/loader.h"
#include "tasks/modulequeries.h"
#include "tasks/operations.h"
#include "ui/gridmodulewindow.h"

namespace quorvan::attachments {
class AttachmentPanel;
}

namespace quorvan::ui {
class DetailPane;
}

namespace quorvan::tasks {

class CriteriaPanel;

/// The task module: the tasks and subtasks of every case in one grid, beside the details of the focused one.
class TFrmModuloTarefa : public ui::GridModuleWindow {
    Q_OBJECT

public:
    TFrmModuloTarefa();

    /// Puts the user's name into the search box, and focuses no task.
    void reinicia();

    /// What the search button does.
    void pesquisa();

private:
    void createCommands();
    void addCommandOnTarefa(const QString& objectName, const QString& icon, const QString& caption,
                            std::function<void(const TarefaRef&)> action);
    void busca(const Criterios& criterios);
    void mostraTarefas(ui::Arrangement tarefas, const QByteArray& layout);
    std::optional<TarefaRef> focada() const;
    void populaCamposInformacao();
    void createArquivos();
    void ofereceAtualizacao();
    void enviaEmail();
    void abreProcesso(const db::Row& linha);

    CriteriaPanel* m_criterios;
    ui::DetailPane* m_detail;
    attachments::AttachmentPanel* m_arquivos = nullptr;
    int m_codRastreio = 0; ///< The task shown last, which the next search focuses again.
    Loader m_busca;
    Direitos m_direitos;
};

} // namespace quorvan::tasks
