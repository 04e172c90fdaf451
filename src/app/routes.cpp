#include "app/routes.h"

#include "app/mainwindow.h"
#include "files/routes.h"
#include "search/routes.h"
#include "shared/navigation.h"

namespace quorvan::app {

void registerRoutes()
{
    Navigation::provide<MostraMenuPrincipal>([](const MostraMenuPrincipal&, QObject*) {
        if (auto* principal = ui::existing<TFrmPrincipal>())
            principal->bringToFront();
    });
    search::registerRoutes();
    files::registerRoutes();
}

} // namespace quorvan::app
