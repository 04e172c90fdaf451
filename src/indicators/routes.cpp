/*
 * Registers how the indicator module opens: one shared window, shown centred first and then given
 * the logged-on user.
 */
#include "indicators/routes.h"

#include "indicators/dashboard.h"
#include "shared/navigation.h"
#include "shared/session.h"

namespace quorvan::indicators {

void registerRoutes()
{
    Navigation::provideModule(Modulo::Indicador, [](QObject* opener) {
        auto* modulo = ui::single<TFrmModuloKPI>();
        modulo->showCentred(opener);
        modulo->setUsuario(codUsuario());
        return true;
    });
}

} // namespace quorvan::indicators
