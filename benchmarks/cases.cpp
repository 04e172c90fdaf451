/*
 * Measures searches, the progress tab and browsing in the case window. A timing round records the
 * statements of one action, waits for the answer to be painted, then replays those statements over
 * bare ODBC, so that window and bare times come from the same work. Browsing is judged by the
 * connections it opens, and the last figure compares the search between a large and a small
 * office.
 */
#include "bareodbc.h"
#include "figures.h"
#include "measure.h"
#include "office.h"
#include "support/gui.h"
#include "ui/cards/cardview.h"

namespace quorvan::bench {

namespace {

// An odd count, so that the median is one measured round: index 15 of 0 to 30.
constexpr int rounds = 31;

struct Timing {
    Samples window;
    Samples bare;

    void explainAs(const QString& what) const
    {
        explain(what, window.median());
        explain(what + ", bare ODBC", bare.median());
    }

    // The frame added to the bare time keeps a very quick statement from inflating the ratio. If a
    // frame were 16 ms, 30 ms against 4 ms would give 30 / 20 = 1.5.
    double ratio() const { return window.median() / (bare.median() + frameMs); }
};

/// On its progress tab, which the window remembers: every later search opens that tab, in either office.
test::CaseWindow openLongCase(GeneratedOffice& office)
{
    office.clickTile(Modulo::Consulta);
    const test::CaseWindow consulta;
    consulta.search(rareParty);
    consulta.clickTab("PnlProcAndamento");
    runUntilQuiet();
    return consulta;
}

Timing timeSearch(const test::CaseWindow& consulta, const QString& text)
{
    // Connected before the rounds, so that no round pays for it.
    BareOdbc bare(Session::current().pool()->parameters());
    const ui::CardList* list = consulta.cards();
    const Answer cards = [list] { return list->cards().isEmpty() ? nullptr : list->view()->viewport(); };

    Timing timing;
    for (int round = 0; round < rounds; ++round) {
        const Recording recording;
        timing.window.add(timeToPaint([&] { startSearch(consulta, "BtnEdtBusca", text); }, {cards}));
        runUntilQuiet();
        // The first case opens too, but the cards do not wait for its statements.
        timing.bare.add(bare.time(recording.statements("Pesquisa_Processo")));
    }
    return timing;
}

Timing timeProgressTab(const test::CaseWindow& consulta)
{
    BareOdbc bare(Session::current().pool()->parameters());
    const Answer cards = [&]() -> QWidget* {
        const auto* list = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
        // A partly filled list gives null, so its paint does not stop the clock.
        return list->childCards().size() == longCaseEntries ? list->view()->viewport() : nullptr;
    };
    const Answer detail = [&]() -> QWidget* {
        const auto* pane = test::child<QTextEdit>(consulta.frame(), "HtmlDados");
        return pane->document()->isEmpty() ? nullptr : pane->viewport();
    };

    Timing timing;
    for (int round = 0; round < rounds; ++round) {
        // Leaves the progress tab first, so that the timed click has to change the tab. This comes
        // before the recording, which keeps its statements out of the replay.
        startClick(consulta, "PnlProcesso");
        runUntilQuiet();
        const Recording recording;
        timing.window.add(timeToPaint([&] { startClick(consulta, "PnlProcAndamento"); }, {cards, detail}));
        // Taken before the wait below, so that statements sent after the paint do not count as
        // bare time.
        const QList<SentStatement> statements = recording.statements();
        runUntilQuiet();
        timing.bare.add(bare.time(statements));
    }
    return timing;
}

/// Case and tab change in turn.
void browse(const test::CaseWindow& consulta, int changes)
{
    const QList<int> cases = consulta.listedKeys();
    const QStringList tabs = tabsOf(consulta);
    for (int change = 0; change < changes; ++change) {
        // Changes 0, 1, 2 and 3 pick case 0, tab 0, case 1 and tab 1; both lists start over at
        // their end.
        if (change % 2 == 0)
            consulta.cards()->select(cases[change / 2 % cases.size()]);
        else
            startClick(consulta, tabs[change / 2 % tabs.size()]);
        runUntilQuiet();
    }
}

} // namespace

void measureCases()
{
    GeneratedOffice office;
    const test::CaseWindow consulta = openLongCase(office);
    report("idle_mib", residentMib(), 150);

    const Timing common = timeSearch(consulta, commonParty);
    const Timing rare = timeSearch(consulta, rareParty);
    common.explainAs("search that fills the list");
    rare.explainAs("search that finds one case");
    // The worse of the two searches has to keep the limit.
    report("search_ratio", std::max(common.ratio(), rare.ratio()), 2);

    const Timing tab = timeProgressTab(consulta);
    tab.explainAs("tab");
    report("tab_ratio", tab.ratio(), 1.5);

    consulta.search(commonParty);
    browse(consulta, 20);
    // The first 20 changes may open connections; the 50 that follow may not. The connections of
    // BareOdbc are not in this count.
    const int opened = connectionsOpened();
    browse(consulta, 50);
    report("warm_connects", connectionsOpened() - opened, 0);

    // The other figures keep the office of 100,000 cases, so that they stay comparable with earlier runs.
    office.logOnTo(GeneratedOffice::Size::Huge);
    const Timing huge = timeSearch(openLongCase(office), rareParty);
    huge.explainAs("search that finds one case of 1,000,000");
    office.logOnTo(GeneratedOffice::Size::Small);
    const Timing small = timeSearch(openLongCase(office), rareParty);
    small.explainAs("search that finds one case of 1,000");
    // Window times are compared here, not ratios: a thousand times the cases may take up to three
    // times as long.
    report("search_growth", huge.window.median() / small.window.median(), 3);
}

} // namespace quorvan::bench
