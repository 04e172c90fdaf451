/*
 * Fills the context menu of the task grid with colour menus, an export and a report. The task
 * codes for the report are read from the selection when the menu is built, and its action carries
 * that copy. The export is handed the grid itself when it is triggered.
 */
#include "tasks/gridmenu.h"

#include "search/export/exportwindow.h"
#include "shared/navigation.h"
#include "shared/requests/documents.h"
#include "shared/runner.h"
#include "tasks/modulequeries.h"
#include "ui/grid/resultgrid.h"
#include "ui/grid/rowcolours.h"
#include "ui/widgets.h"

#include <QMenu>

namespace quorvan::tasks {

namespace {

// Maps the grid's row numbers to task codes, in the order of selectedRows(). An empty selection
// gives an empty list.
QList<int> tarefasSelecionadas(const ui::ResultGrid* grid)
{
    QList<int> codigos;
    for (const int row : grid->selectedRows())
        codigos.append(tarefaDaLinha(grid->rows()[row]).codigo);
    return codigos;
}

} // namespace

void fillGridMenu(QMenu* menu, ui::ResultGrid* grid)
{
    const QList<int> codigos = tarefasSelecionadas(grid);
    ui::addRowColourMenus(
        menu, grid,
        {.key = [](const db::Row& row) { return tarefaDaLinha(row).codigo; },
         .write =
             [](const QList<int>& chaves, ui::RowColour qual, const QColor& cor, Loader& loader,
                std::function<void(bool)> feito) {
                 // The chosen colour is written for all the keys in one transaction, and feito
                 // learns whether it succeeded. The work captures copies, as it runs on the loader
                 // after this call has returned.
                 TExecRaisErrorQuery(topico).transaction(
                     loader,
                     [chaves, qual, cor](db::Connection& db) {
                         for (const int codigo : chaves)
                             db.execute(alteraCor(codigo, qual == ui::RowColour::Font ? Cor::Fonte : Cor::Fundo, cor));
                     },
                     [feito = std::move(feito)](const TExecRaisErrorQuery::Answer& resposta) {
                         feito(bool(resposta.outcome));
                     });
             }});

    menu->addSeparator();
    menu->addAction("Exportar Selecionados", grid, [grid] {
        search::exportaSelecionados(grid, {"Tarefa", "Tar", "TAR"});
    });
    QAction* relatorio = menu->addAction("Relatório", grid, [=] {
        Navigation::open(AbreRepositorio{.listaCodigoOrigem = codigos,
                                         .modoOrigem = "FRMMODULOTAREFA",
                                         .tabelaOrigem = tabela,
                                         .tipoOrigem = "Tb_TpTArefa"},
                         grid);
    });
    // Needs both an available report window and at least one selected task.
    relatorio->setEnabled(Navigation::canOpen<AbreRepositorio>() && !codigos.isEmpty());
}

} // namespace quorvan::tasks
