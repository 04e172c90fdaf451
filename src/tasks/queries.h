#pragma once

#include "db/connection.h"
#include "tasks/tarefa.h"

#include <QColor>

/// The statements of one task, and the lists of the tab. Those of the module are in modulequeries.h.
namespace quorvan::tasks {

/// A row of the tab.
struct Tarefa {
    int codigo = 0;
    QString situacao;
    QColor cor;
    QColor corSigla;
    QString sigla;
    QString tipo;
    QDate dtLimite;
    QString responsavel;
    QString descricao;
    bool temSubtarefas = false;
};

QList<Tarefa> listaTarefas(db::Connection& db, int codPasta);
QList<Tarefa> listaSubtarefas(db::Connection& db, int codTarefa);
db::Statement dadosNaAba(int codTarefa);

/// Another record, by its key and its text. Key 0 is none.
struct Referencia {
    int codigo = 0;
    QString texto;
};

/// What a type asks of its tasks.
struct Exigencias {
    bool hora = false;
    bool local = false;
};

/// What the editor shows and saves.
struct CamposTarefa {
    Referencia tipo;
    Exigencias exige;
    Prazo prazo;
    Referencia responsavel;
    Referencia solicitante;
    Referencia juizo;
    Referencia origem;
    QString descricao;
    std::optional<QString> infoAdicional; ///< Of a stored task.
};

/// Each throws db::Error when the database answers no row.
CamposTarefa leTarefa(db::Connection& db, int codTarefa);
CamposTarefa camposDeNovaTarefa(db::Connection& db, const TarefaRef& nova);

/// The flags, deadline, responsible user and description that a type proposes. Its deadline is `hoje` by default.
CamposTarefa camposDoTipo(db::Connection& db, const TarefaRef& tarefa, int codTipo, QDate hoje);

/// A task of a case that is being registered starts with no more than its court and its requester.
CamposTarefa camposNoCadastro(db::Connection& db, int codPasta);

/// Every save opens the task, also one that was concluded.
QList<db::Assignment> colunasDe(const CamposTarefa& campos);
QList<db::Assignment> colunasDaInclusao(const TarefaRef& nova);

db::Statement concluiSemNadaAFazer(int codTarefa, const QString& justificativa);

/// Subtasks removed earlier neither count nor change. The files stay. Remove inside a transaction.
int contaSubtarefas(db::Connection& db, int codTarefa);
void removeComSubtarefas(db::Connection& db, const TarefaRef& tarefa);

} // namespace quorvan::tasks
