#include "app/tiles.h"
#include "bareodbc.h"
#include "figures.h"
#include "indicators/chartpanel.h"
#include "measure.h"
#include "office.h"
#include "shared/navigation.h"
#include "shared/requests/modules.h"
#include "support/gui.h"

#include <QAbstractScrollArea>

namespace quorvan::bench {

namespace {

constexpr int rounds = 9;
constexpr int charts[] = {101, 102, 103, 104, 105}; // The five kinds, which the first indicator of the lawyer shows.

/// The drawing of that chart, once it holds an answer; the window of an earlier round may still wait to be destroyed.
Answer drawingOf(int codigo)
{
    return [codigo]() -> QWidget* {
        const QWidget* dashboard = test::findWindow("FrmModuloKPI");
        if (!dashboard)
            return nullptr;
        const auto name = "PanelRepChart" + QString::number(codigo);
        for (const auto* panel : dashboard->findChildren<indicators::ChartPanel*>(name)) {
            if (panel->isHidden() || !panel->legenda().isEmpty() || panel->dados().categorias.isEmpty())
                continue;
            if (auto* view = panel->findChild<QAbstractScrollArea*>("ChartView"))
                return view->viewport();
            if (auto* list = panel->findChild<QAbstractScrollArea*>("ScrollProgresso"))
                return list->viewport();
        }
        return nullptr;
    };
}

/// Clicks the tile and makes the window tall enough to show its three rows of charts at once, since a chart out of
/// sight is never painted.
void openDashboard()
{
    startClick(test::window("FrmPrincipal"), app::tileName(Modulo::Indicador));
    test::window("FrmModuloKPI")->resize(1366, 1200);
}

} // namespace

void measureDashboard()
{
    GeneratedOffice office;
    std::vector<std::unique_ptr<BareOdbc>> connections;
    for (std::size_t i = 0; i < std::size(charts); ++i)
        connections.push_back(std::make_unique<BareOdbc>(Session::current().pool()->parameters()));
    QList<Answer> drawings;
    for (const int codigo : charts)
        drawings.append(drawingOf(codigo));

    Samples shown, bare, tiles;
    double first = 0;
    for (int round = 0; round < rounds; ++round) {
        Navigation::open(MostraMenuPrincipal{});
        runUntilQuiet();
        const Recording recording;
        const double time = timeToPaint(openDashboard, drawings);
        shown.add(time);
        if (round == 0)
            first = time;
        runUntilQuiet();
        // Every chart statement asks for the first day of its period.
        const QList<SentStatement> statements = recording.statements("kpi_inicio(");
        if (statements.size() != std::ssize(charts))
            test::abortTest(QString("%1 chart statements were sent").arg(statements.size()));
        bare.add(BareOdbc::sideBySide(connections, statements));
        // The charts are asked for once the tiles have told which indicator comes first.
        tiles.add(connections.front()->time(recording.statements("FN_KPI_Indicador")));
        close(office, "FrmModuloKPI");
        runUntilQuiet();
    }
    explain("dashboard, first open, which loads the chart library", first);
    explain("dashboard", shown.median());
    explain("dashboard, bare ODBC", bare.median());
    explain("dashboard, the tiles before the charts, bare ODBC", tiles.median());
    report("dashboard_ratio", shown.median() / bare.median(), 1.5);
}

} // namespace quorvan::bench
