#include "figures.h"
#include "measure.h"
#include "office.h"
#include "shared/background.h"
#include "shared/navigation.h"
#include "walk.h"

namespace quorvan::bench {

namespace {

/// Each step ends once its loads have.
void load(const QString&, const Action& action)
{
    action();
    runUntil(background::isIdle);
}

/// The modules hold large results (the finance module's first tab lists 100,000 entries), so that one round in
/// five walks through them.
constexpr int roundsPerModuleRound = 5;

void openAndClose(GeneratedOffice& office, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        // Another case each time, so that whatever is kept for each case shows.
        static int codPasta = longCase;
        const auto consulta = test::CaseWindow::open(++codPasta);
        walkThroughCase(office, consulta, load);
        consulta->close();
        runUntilQuiet();
        if (round % roundsPerModuleRound == 0) {
            walkThroughModules(office, load);
            runUntilQuiet();
        }
    }
}

} // namespace

void measureLeaks()
{
    GeneratedOffice office;
    openAndClose(office, 30);
    const double warm = residentMib();
    openAndClose(office, 500);
    explain("after the warm-up", warm, "MiB");
    report("leak_mib", residentMib() - warm, 5);
}

} // namespace quorvan::bench
