#include "reports/routes.h"

#include "reports/module.h"
#include "shared/navigation.h"

namespace quorvan::reports {

void registerRoutes()
{
    Navigation::provideModule(Modulo::Zunt, [](QObject* opener) {
        // The window is freed as it closes, so the next click builds it afresh; an open one reloads its reports.
        if (auto* modulo = ui::existing<TFrmModuloZunt>(); modulo && modulo->isVisible()) {
            modulo->BuscaCombo();
            modulo->bringToFront();
        } else {
            ui::fresh<TFrmModuloZunt>()->showCentred(opener);
        }
        return true;
    });
}

} // namespace quorvan::reports
