#include "figures.h"
#include "measure.h"
#include "office.h"
#include "shared/background.h"
#include "shared/navigation.h"

namespace quorvan::bench {

namespace {

void clickAndLoad(const QWidget* parent, const QString& name)
{
    startClick(parent, name);
    runUntil(background::isIdle);
}

void openAndClose(GeneratedOffice& office, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        // Another case each time, so that whatever is kept for each case shows.
        static int codPasta = longCase;
        const auto consulta = test::CaseWindow::open(++codPasta);
        for (const QString& tab : tabsOf(consulta)) {
            clickAndLoad(consulta, tab);
            for (const Editor& editor : editors) {
                if (editor.tab == tab) {
                    clickAndLoad(consulta.frame(), editor.button);
                    close(office, editor.window);
                }
            }
        }
        consulta->close();
        runUntilQuiet();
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
    report("leak_mib", residentMib() - warm, 10);
}

} // namespace quorvan::bench
