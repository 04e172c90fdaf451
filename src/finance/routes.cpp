/*
 * Tells the navigation how to open the finance module's window for whoever asks for it.
 */
#include "finance/routes.h"

#include "finance/module.h"
#include "shared/navigation.h"

namespace quorvan::finance {

void registerRoutes()
{
    Navigation::provideModule(Modulo::Financeiro, [](QObject* opener) {
        ui::abreModulo<TFrmModoFin>(opener);
        return true;
    });
}

} // namespace quorvan::finance
