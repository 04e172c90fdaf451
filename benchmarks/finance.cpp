/*
 * Times the search of the finance grid, from the click to the paint of the full list, against its
 * own statements over bare ODBC. The same bare median then serves as the measure for regrouping
 * the loaded grid.
 */
#include "bareodbc.h"
#include "figures.h"
#include "measure.h"
#include "office.h"
#include "shared/requests/modules.h"
#include "support/gui.h"

#include <QAbstractItemView>

namespace quorvan::bench {

namespace {

/// The finance module's first tab lists the entries to pay, one for each generated case.
constexpr int entries = 100'000;

} // namespace

void measureFinance()
{
    GeneratedOffice office;
    office.clickTile(Modulo::Financeiro);
    QWidget* modulo = test::window("FrmModoFin");
    modulo->resize(1320, 720);
    auto* grid = test::child<ui::ResultGrid>(modulo, "GridKolm");
    // The tab loads its list on its own at first. Waiting for it keeps that load out of the first
    // round's recording and time.
    runUntil([&] { return linesOf(grid, entries)() != nullptr; });
    runUntilQuiet();

    BareOdbc odbc(Session::current().pool()->parameters());
    Samples shown, bare;
    for (int round = 0; round < 7; ++round) {
        const Recording recording;
        shown.add(timeToPaint([&] { startSearch(modulo, "BtnPesqModoFin", {}); }, {linesOf(grid, entries)}));
        runUntilQuiet();
        bare.add(odbc.time(recording.statements("FN_FINA_BuscaLancamentos")));
    }
    explain("finance grid", shown.median());
    explain("finance grid, bare ODBC", bare.median());
    report("finance_ratio", shown.median() / bare.median(), 1.25);
    // Even the slowest sort, grouping or filter may take no longer than fetching the rows.
    report("finance_regroup_ratio", slowestRegroup(grid) / bare.median(), 1);
}

} // namespace quorvan::bench
