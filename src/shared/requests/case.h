#pragma once

#include <QString>

namespace quorvan {

/// The records that the tabs of the case window select when they load, by key. 0 names none, and the first record is
/// selected; `nenhum` leaves the records unselected once, as after their removal.
struct SelecaoProcesso {
    static constexpr int nenhum = -1;

    int outroNumero = 0;
    int participante = 0;
    int partPessoa = 0;
    int numeroAndamento = 0;
    int andamento = 0;
    int numeroRobot = 0;
    int rotinaRobot = 0;
    int robot = 0;
    int natureza = 0;
    int lancamento = 0;
    int tarefa = 0; ///< For a subtask, its main task.
    int subTarefa = 0;
    int avaliacao = 0;
    int pedido = 0;
    int objeto = 0;
    int numeroDeposito = 0;
    int deposito = 0;

    bool operator==(const SelecaoProcesso&) const = default;
};

/// Shows the case window. With neither a key nor a text it stays on the case that it shows.
struct AbreProcesso {
    /// As the search function knows them.
    enum class Modo { Exato = 0, Digitado = 1 };

    int codPasta = 0;
    QString busca;           ///< For the search box; also what is searched when there is no key.
    Modo modo = Modo::Exato; ///< Whether the argument names one case, by key or folder code, or was typed.
    QString aba;             ///< Part of a tab's name, in any case; empty for the tab used last.
    SelecaoProcesso selecao;
    bool mantemBusca = false; ///< No new search when the search box already holds that text.

    QString argumento() const { return codPasta > 0 ? QString::number(codPasta) : busca; }

    bool operator==(const AbreProcesso&) const = default;
};

/// Refreshes the main window's counts of pending work.
struct AtualizaPendencias {};

} // namespace quorvan
