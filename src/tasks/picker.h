#pragma once

#include "records/andamentos.h"
#include "shared/loader.h"
#include "shared/requests/tasks.h"
#include "tasks/tarefa.h"
#include "ui/window.h"

class QPlainTextEdit;
class QStackedWidget;
class QToolButton;

namespace quorvan::ui {
class CardList;
class CommandBar;
} // namespace quorvan::ui

namespace quorvan::tasks {

/// Lists a case's progress entries under its numbers, for the user to take one or to create one: as the origin of a
/// record, or to conclude a task. A task can also be concluded as having nothing to do.
class TFrmSelAndaConcTar : public ui::Window {
    Q_OBJECT

public:
    struct Baixa {
        Tela tela = Tela::Aba;
        TarefaRef tarefa;
        QDate dtLimite;
        QString descricao; ///< What the justification starts with.
        Reply<TarefaRef> concluiu;
    };

    explicit TFrmSelAndaConcTar(EscolheAndamentoOrigem origem);
    explicit TFrmSelAndaConcTar(Baixa baixa);

private:
    TFrmSelAndaConcTar(int codPasta, const QString& acao);

    void addNadaAFazer();
    void addCommands(const QString& confirmacao);
    void populaCampos();
    void expandeAndamento(int codNumero);
    std::optional<records::Andamento> selecionado() const;
    bool mostraAndamentos() const;
    void updateCommands();
    void rotinaModo();
    /// Writes the task's completion on a worker; the choice and its command take nothing meanwhile.
    void conclui(db::Statement statement);
    void criaAndamento();

    const int m_codPasta;
    std::variant<EscolheAndamentoOrigem, Baixa> m_pedido;
    QList<records::Andamento> m_andamentos; ///< Of the expanded number.

    ui::CardList* m_cards;
    QStackedWidget* m_paineis;
    ui::CommandBar* m_commands;
    QPlainTextEdit* m_justificativa = nullptr;
    QToolButton* m_confirmar = nullptr;
    Loader m_numerosLoader;
    Loader m_andamentosLoader;
    Loader m_conclusao;
};

} // namespace quorvan::tasks
