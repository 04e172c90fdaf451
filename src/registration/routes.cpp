/*
 * Tells the navigation how to open the registration module's two windows, one by request and one
 * as a module.
 */
#include "registration/routes.h"

#include "registration/module.h"
#include "registration/withoutdocument.h"
#include "shared/navigation.h"
#include "shared/requests/shortcuts.h"

namespace quorvan::registration {

void registerRoutes()
{
    Navigation::provide<AbreCadastroProcesso>(
        [](const AbreCadastroProcesso&, QObject* opener) { ui::single<TFrmCadastroProcesso>()->showCentred(opener); });
    Navigation::provideModule(Modulo::Cadastro, [](QObject* opener) {
        auto* modulo = ui::single<TFrmModuloCadProcesso>();
        // A module window already on screen is raised where it stands, not centred again.
        modulo->isVisible() ? modulo->bringToFront() : modulo->showCentred(opener);
        return true;
    });
}

} // namespace quorvan::registration
