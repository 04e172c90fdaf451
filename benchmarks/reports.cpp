#include "app/tiles.h"
#include "bareodbc.h"
#include "figures.h"
#include "measure.h"
#include "office.h"
#include "reports/module.h"
#include "support/gui.h"

#include <QComboBox>

namespace quorvan::bench {

namespace {

constexpr char relatorio[] = "Todos os processos"; ///< 20 columns of every case, as office.sql stores them.

} // namespace

/// The report module's grid, from the chosen report to its painted rows, beside the bare fetch of its statement.
void measureReports()
{
    const GeneratedOffice office;
    startClick(test::window("FrmPrincipal"), app::tileName(Modulo::Zunt));
    auto* modulo = qobject_cast<reports::TFrmModuloZunt*>(test::window("FrmModuloZunt"));
    auto* relatorios = test::child<QComboBox>(modulo, "CmbComboRelatorio");
    runUntil([&] { return relatorios->isEnabled() && relatorios->findText(relatorio) >= 0; });
    relatorios->setCurrentIndex(relatorios->findText(relatorio));
    auto* grid = test::child<ui::ResultGrid>(modulo, "GridZunt");

    BareOdbc odbc(Session::current().pool()->parameters());
    Samples shown, bare;
    for (int round = 0; round < 7; ++round) {
        const Recording recording;
        shown.add(timeToPaint([&] { modulo->buscaResultado(); }, {linesOf(grid)}));
        runUntilQuiet();
        bare.add(odbc.time(recording.statements("RELATORIO")));
    }
    explain("report", shown.median());
    explain("report, bare ODBC", bare.median());
    report("report_ratio", shown.median() / bare.median(), 1.25);
    report("report_regroup_ratio", slowestRegroup(grid) / bare.median(), 1);
}

} // namespace quorvan::bench
