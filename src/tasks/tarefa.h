#pragma once

#include <QDateTime>

/// A task is a dated piece of work on a case. A subtask is a task with a main task, one level deep.
namespace quorvan::tasks {

inline constexpr auto topico = "Tarefa";
inline constexpr auto tabela = "Db_Tarefa";

/// The codes of Tb_StatusTarefa that this area names. Those of a conclusion by an entry are records::concluiTarefa's.
enum class Status { Aberta = 1, NadaAFazer = 8, EmAtraso = 9 };

/// The window from which a task is worked on.
enum class Tela { Aba, Modulo, Cadastro };

struct TarefaRef {
    int codigo = 0; ///< 0 for one that is not stored yet.
    int codPai = 0; ///< 0 for a main task.
    int codPasta = 0;

    bool isSubtarefa() const { return codPai != 0; }
    int principal() const { return isSubtarefa() ? codPai : codigo; }
};

/// A deadline as the user gives it.
struct Prazo {
    QDate dia;
    QTime hora; ///< Invalid for a whole day.

    bool operator==(const Prazo&) const = default;
};

} // namespace quorvan::tasks
