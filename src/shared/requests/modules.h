#pragma once

#include <QObject>

namespace quorvan {

/// The modules, by the numbers under which the database knows them.
enum class Modulo {
    Consulta = 1,
    Publicacao = 2,
    Tabela = 3,
    Pessoa = 4,
    Financeiro = 5,
    Zunt = 6,
    Tarefa = 8,
    Cadastro = 9,
    Indicador = 10,
    Kolm = 11,
    Robot = 13,
};

/// Brings the main window back, as every module window does when it closes; centred, it comes to the middle of the
/// opener's screen.
struct MostraMenuPrincipal {
    bool centrado = false;
};

} // namespace quorvan
