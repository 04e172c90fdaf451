#pragma once

#include "db/connection.h"
#include "tasks/tarefa.h"

#include <QColor>

/// The statements of the task module, and the columns that it reads of its grid.
namespace quorvan::tasks {

struct StatusTarefa {
    int codigo = 0;
    QString nome;
};

QList<StatusTarefa> listaStatus(db::Connection& db);

struct Criterios {
    enum class Papel { Responsavel = 0, Solicitante = 1 };

    QDate inicio; ///< Either may be invalid, for no bound.
    QDate fim;
    Papel papel = Papel::Responsavel;
    QString texto;
    QList<int> status; ///< None keeps every task.
};

db::Statement pesquisaTarefas(const Criterios& criterios);

inline constexpr auto colunaTarefa = "PK_cod_Tarefa_HIDE";
TarefaRef tarefaDaLinha(const db::Row& row);
QString codigoPastaDaLinha(const db::Row& row);

db::Statement dadosNoModulo(int codTarefa);

enum class Cor { Fonte, Fundo };

/// An invalid colour gives the row back the grid's own.
db::Statement alteraCor(int codTarefa, Cor qual, const QColor& cor);

} // namespace quorvan::tasks
