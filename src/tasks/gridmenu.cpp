#include "tasks/gridmenu.h"

#include "search/export/frmexportgrid.h"
#include "shared/navigation.h"
#include "shared/requests/documents.h"
#include "shared/runner.h"
#include "tasks/modulequeries.h"
#include "ui/grid/resultgrid.h"
#include "ui/widgets.h"

#include <QColorDialog>
#include <QMenu>

namespace quorvan::tasks {

namespace {

QList<int> tarefasSelecionadas(const ui::ResultGrid* grid)
{
    QList<int> codigos;
    for (const int row : grid->selectedRows())
        codigos.append(tarefaDaLinha(grid->rows()[row]).codigo);
    return codigos;
}

/// The rows are found by key, since a search may have replaced them while the user chose the colour.
void pinta(ui::ResultGrid* grid, const QList<int>& codigos, Cor qual, const QColor& cor)
{
    const Outcome saved = TExecRaisErrorQuery(topico).transaction([&](db::Connection& db) {
        for (const int codigo : codigos)
            db.execute(alteraCor(codigo, qual, cor));
    });
    if (!saved)
        return;
    const QSet<int> pintadas(codigos.begin(), codigos.end());
    for (int row = 0; row < grid->rows().size(); ++row) {
        if (pintadas.contains(tarefaDaLinha(grid->rows()[row]).codigo))
            qual == Cor::Fonte ? grid->setRowFontColor(row, cor) : grid->setRowBackColor(row, cor);
    }
}

void escolheCor(ui::ResultGrid* grid, const QList<int>& codigos, Cor qual)
{
    auto* dialog = ui::named<QColorDialog>("DlgCor", grid->window());
    QObject::connect(dialog, &QColorDialog::colorSelected, grid,
                     [=](const QColor& cor) { pinta(grid, codigos, qual, cor); });
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { ui::discard(dialog); });
    dialog->open();
}

} // namespace

void fillGridMenu(QMenu* menu, ui::ResultGrid* grid)
{
    const QList<int> codigos = tarefasSelecionadas(grid);
    QMenu* altera = menu->addMenu("Alterar Cor");
    QMenu* remove = menu->addMenu("Remove cor");
    for (const Cor qual : {Cor::Fonte, Cor::Fundo}) {
        const QString nome = qual == Cor::Fonte ? "Fonte" : "Fundo";
        altera->addAction(nome, grid, [=] { escolheCor(grid, codigos, qual); });
        remove->addAction(nome, grid, [=] { pinta(grid, codigos, qual, QColor()); });
    }
    altera->setEnabled(!codigos.isEmpty());
    remove->setEnabled(!codigos.isEmpty());

    menu->addSeparator();
    menu->addAction("Exportar Selecionados", grid, [grid] {
        search::exportaSelecionados(grid, {"Tarefa", "Tar", "TAR"});
    });
    QAction* relatorio = menu->addAction("Relatório", grid, [=] {
        Navigation::open(AbreRepositorio{.listaCodigoOrigem = codigos,
                                         .modoOrigem = "FRMMODULOTAREFA",
                                         .TAbelaORIGEM = tabela,
                                         .tipoORIGEM = "Tb_TpTArefa"},
                         grid);
    });
    relatorio->setEnabled(Navigation::canOpen<AbreRepositorio>() && !codigos.isEmpty());
}

} // namespace quorvan::tasks
