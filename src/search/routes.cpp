/*
 * Gives Navigation the function that shows the table browser for Modulo::Tabela and reports it as
 * opened.
 */
#include "search/routes.h"

#include "search/tablebrowser.h"
#include "shared/navigation.h"

namespace quorvan::search {

void registerRoutes()
{
    Navigation::provideModule(Modulo::Tabela, [](QObject* opener) {
        ui::single<TFrmModuloTBL>()->showCentred(opener);
        return true;
    });
}

} // namespace quorvan::search
