/*
 * Measures how soon a report grid shows its rows and how long it takes to sort, group and filter
 * them, both against the bare fetch of the same statements. linesOf() and slowestRegroup() serve
 * the finance figures too.
 */
#include "support/grid.h"

#include "bareodbc.h"
#include "figures.h"
#include "measure.h"
#include "office.h"
#include "ui/grid/ranking.h"

namespace quorvan::bench {

namespace {

/// Each round starts from a new result, since a grid ranks a column only once.
double timeRegroup(ui::ResultGrid* grid, const Action& regroup)
{
    Samples times;
    for (int round = 0; round < 3; ++round) {
        grid->resetLayout();
        // Hands the grid its own rows again, which count as a new result. The work this starts
        // must end before the clock runs.
        grid->setRows(grid->rows());
        runUntilQuiet();
        times.add(timed([&] {
            regroup();
            // Paints at once instead of queueing an event, so the drawing is part of the time.
            grid->repaint();
        }));
    }
    return times.median();
}

} // namespace

// Gives null until the result has at least that many rows, so paints of an empty or shorter list
// are passed over. The answer holds the bare pointer, so the grid must outlive it.
Answer linesOf(const ui::ResultGrid* grid, int rows)
{
    return [grid, rows] {
        return grid->hasResult() && grid->rows().size() >= rows ? grid->findChild<QAbstractItemView*>()->viewport()
                                                                : nullptr;
    };
}

/// Sorts, groups and filters by every column.
double slowestRegroup(ui::ResultGrid* grid)
{
    // Filters by the first row's value, so at least that row stays. An empty value is listed in
    // the header under a name of its own.
    const auto filter = [grid](int column) {
        const QString value = ui::grainText(grid->rows().cell(0, column), ui::Grain::Day);
        test::filterByHeader(grid, column, {value.isEmpty() ? "(Vazio)" : value});
    };
    const std::pair<QString, std::function<void(int)>> commands[] = {
        {"sort", [grid](int column) { test::clickHeader(grid, column); }},
        {"group", [grid](int column) { grid->groupBy({column}); }},
        {"filter", filter},
    };

    Samples all;
    for (const auto& [name, command] : commands) {
        // The map is sorted by time, so its last entry is the slowest column. Columns with equal
        // times share an entry, which leaves the highest time as it is.
        QMap<double, QString> columnByTime;
        for (const int column : grid->visibleColumns())
            columnByTime[timeRegroup(grid, std::bind(command, column))] = grid->rows().columns()[column].name;
        explain(QString("slowest %1, by %2").arg(name, columnByTime.last()), columnByTime.lastKey());
        all.add(columnByTime.lastKey());
    }
    return all.highest();
}

void measureGrid()
{
    const GeneratedOffice office;
    const Report window;
    BareOdbc odbc(Session::current().pool()->parameters());
    Samples shown, bare;
    for (int round = 0; round < 7; ++round) {
        const Recording recording;
        shown.add(timeToPaint([&] { window.search(); }, {linesOf(window.grid)}));
        runUntilQuiet();
        bare.add(odbc.time(recording.statements("Relatorio")));
    }
    explain("grid", shown.median());
    explain("grid, bare ODBC", bare.median());
    report("grid_ratio", shown.median() / bare.median(), 1.25);
    report("regroup_ratio", slowestRegroup(window.grid) / bare.median(), 1);
}

} // namespace quorvan::bench
