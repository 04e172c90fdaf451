#include "finance/routes.h"

#include "finance/module.h"
#include "shared/navigation.h"

namespace quorvan::finance {

void registerRoutes()
{
    Navigation::provideModule(Modulo::Financeiro, [](QObject* opener) {
        // The window is freed as it closes, so the next click builds it afresh; an open one reloads its tabs.
        if (auto* modulo = ui::existing<TFrmModoFin>(); modulo && modulo->isVisible()) {
            modulo->carregaMenu();
            modulo->showCentred(opener);
        } else {
            ui::fresh<TFrmModoFin>()->showCentred(opener);
        }
        return true;
    });
}

} // namespace quorvan::finance
