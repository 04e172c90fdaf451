#include "figures.h"
#include "measure.h"
#include "office.h"
#include "shared/background.h"
#include "shared/navigation.h"
#include "walk.h"

#include <malloc.h>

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

/// What a diagnosis may change through the environment; the figure is taken with the defaults.
struct Rounds {
    int warmUp = qEnvironmentVariableIntValue("QUORVAN_LEAK_WARMUP");
    int measured = qEnvironmentVariableIntValue("QUORVAN_LEAK_ROUNDS");
    /// "case" and the window names of the modules to walk through, separated by commas.
    QStringList walk = qEnvironmentVariable("QUORVAN_LEAK_WALK").split(',', Qt::SkipEmptyParts);
    /// Resident memory after each round, on the error stream.
    bool trace = qEnvironmentVariableIsSet("QUORVAN_LEAK_TRACE");

    Rounds()
    {
        if (!qEnvironmentVariableIsSet("QUORVAN_LEAK_WARMUP"))
            warmUp = 30;
        if (!qEnvironmentVariableIsSet("QUORVAN_LEAK_ROUNDS"))
            measured = 500;
    }

    bool walksCase() const { return walk.isEmpty() || walk.contains("case"); }

    QStringList modules() const
    {
        QStringList only = walk;
        only.removeAll("case");
        return only;
    }

    bool walksModules() const { return walk.isEmpty() || !modules().isEmpty(); }
};

void openAndClose(GeneratedOffice& office, const Rounds& rounds, int count)
{
    for (int round = 0; round < count; ++round) {
        if (rounds.walksCase()) {
            // Another case each time, so that whatever is kept for each case shows.
            static int codPasta = longCase;
            const auto consulta = test::CaseWindow::open(++codPasta);
            walkThroughCase(office, consulta, load);
            consulta->close();
            runUntilQuiet();
        }
        // Without the case, every round is a round of the modules.
        if ((round % roundsPerModuleRound == 0 || !rounds.walksCase()) && rounds.walksModules()) {
            walkThroughModules(office, load, rounds.modules());
            runUntilQuiet();
        }
        if (rounds.trace) {
            const struct mallinfo2 heap = ::mallinfo2();
            explain(QString("round %1, heap in use %2 MiB, free in it %3 MiB, resident")
                        .arg(round)
                        .arg(static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20), 0, 'f', 1)
                        .arg(static_cast<double>(heap.fordblks) / (1 << 20), 0, 'f', 1),
                    residentMib(), "MiB");
        }
    }
}

} // namespace

void measureLeaks()
{
    const Rounds rounds;
    GeneratedOffice office;
    openAndClose(office, rounds, rounds.warmUp);
    const double warm = residentMib();
    openAndClose(office, rounds, rounds.measured);
    explain("after the warm-up", warm, "MiB");
    report("leak_mib", residentMib() - warm, 5);
}

} // namespace quorvan::bench
