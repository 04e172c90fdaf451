#include "bareodbc.h"
#include "figures.h"
#include "measure.h"
#include "office.h"
#include "shared/requests/modules.h"
#include "support/gui.h"

#include <QAbstractItemView>

namespace quorvan::bench {

namespace {

constexpr int entries = 100'000;

/// The finance module's first tab lists the entries to pay, one for each generated case.
Answer linesOf(const ui::ResultGrid* grid)
{
    return [grid] {
        return grid->hasResult() && grid->rows().size() >= entries ? grid->findChild<QAbstractItemView*>()->viewport()
                                                                   : nullptr;
    };
}

} // namespace

void measureFinance()
{
    GeneratedOffice office;
    office.clickTile(Modulo::Financeiro);
    QWidget* modulo = test::window("FrmModoFin");
    modulo->resize(1320, 720);
    auto* grid = test::child<ui::ResultGrid>(modulo, "GridKolm");
    runUntil([&] { return linesOf(grid)() != nullptr; });
    runUntilQuiet();

    BareOdbc odbc(Session::current().pool()->parameters());
    Samples shown, bare;
    for (int round = 0; round < 7; ++round) {
        const Recording recording;
        shown.add(timeToPaint([&] { startSearch(modulo, "BtnPesqModoFin", {}); }, {linesOf(grid)}));
        runUntilQuiet();
        bare.add(odbc.time(recording.statements("FN_FINA_BuscaLancamentos")));
    }
    explain("finance grid", shown.median());
    explain("finance grid, bare ODBC", bare.median());
    report("finance_ratio", shown.median() / bare.median(), 1.5);
    report("finance_regroup_ratio", slowestRegroup(grid) / bare.median(), 1);
}

} // namespace quorvan::bench
