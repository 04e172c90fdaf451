/*
 * Provides the publication module to the navigation: an open window is brought to the front,
 * otherwise a new one is shown and only then synchronises its files.
 */
#include "publications/routes.h"

#include "publications/module.h"
#include "shared/navigation.h"
#include "shared/requests/modules.h"

namespace quorvan::publications {

void registerRoutes()
{
    Navigation::provideModule(Modulo::Publicacao, [](QObject* opener) {
        auto* modulo = ui::existing<TFrmModuloPublicacao>();
        if (modulo)
            return modulo->bringToFront(), true;
        modulo = new TFrmModuloPublicacao;
        modulo->showCentred(opener);
        modulo->sincronizaArquivos();
        return true;
    });
}

} // namespace quorvan::publications
