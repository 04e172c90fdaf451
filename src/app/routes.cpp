#include "app/routes.h"

#include "app/account/routes.h"
#include "app/mainwindow.h"
#include "case/routes.h"
#include "fieldform/routes.h"
#include "files/routes.h"
#include "people/routes.h"
#include "recordgroups/routes.h"
#include "registration/routes.h"
#include "search/routes.h"
#include "shared/navigation.h"

namespace quorvan::app {

void registerRoutes()
{
    Navigation::provide<MostraMenuPrincipal>([](const MostraMenuPrincipal&, QObject*) {
        if (auto* principal = ui::existing<TFrmPrincipal>())
            principal->bringToFront();
    });
    registerAccountRoutes();
    people::registerRoutes();
    search::registerRoutes();
    files::registerRoutes();
    fieldform::registerRoutes();
    recordgroups::registerRoutes();
    cases::registerRoutes();
    registration::registerRoutes();
    fieldform::registerRoutes();
}

} // namespace quorvan::app
