/*
 * Connects request types to the windows that answer them, so that a caller needs only the request
 * and not the window's class. Two requests are handled here with windows of this library; the
 * other routes come from one registration function per library. A menu tile asks
 * Navigation::canOpen once, while it is built, so routes added after that would not enable it.
 */
#include "app/routes.h"

#include "app/account/routes.h"
#include "app/mainwindow.h"
#include "app/settings/settingswindow.h"
#include "case/routes.h"
#include "caseentries/routes.h"
#include "deposits/routes.h"
#include "documents/routes.h"
#include "fieldform/routes.h"
#include "files/routes.h"
#include "finance/routes.h"
#include "indicators/routes.h"
#include "kolm/routes.h"
#include "objects/routes.h"
#include "people/routes.h"
#include "progress/routes.h"
#include "publications/routes.h"
#include "recordgroups/routes.h"
#include "registration/routes.h"
#include "reports/routes.h"
#include "robot/routes.h"
#include "search/routes.h"
#include "shared/navigation.h"
#include "shared/requests/account.h"
#include "tasks/routes.h"

namespace quorvan::app {

void registerRoutes()
{
    // The main window is looked up, not created: while there is none, the request does nothing.
    Navigation::provide<MostraMenuPrincipal>([](const MostraMenuPrincipal& pedido, QObject* opener) {
        auto* principal = ui::existing<TFrmPrincipal>();
        if (principal && pedido.centrado)
            principal->showCentred(opener);
        else if (principal)
            principal->bringToFront();
    });
    // Unlike the main window, this one need not exist beforehand, so the result is used without a
    // null check.
    Navigation::provide<AbreConfiguracao>(
        [](const AbreConfiguracao&, QObject* opener) { ui::single<TFrmConfiguracao>()->showCentred(opener); });
    registerAccountRoutes();
    people::registerRoutes();
    search::registerRoutes();
    files::registerRoutes();
    fieldform::registerRoutes();
    recordgroups::registerRoutes();
    cases::registerRoutes();
    registration::registerRoutes();
    publications::registerRoutes();
    progress::registerRoutes();
    tasks::registerRoutes();
    deposits::registerRoutes();
    caseentries::registerRoutes();
    objects::registerRoutes();
    robot::registerRoutes();
    indicators::registerRoutes();
    reports::registerRoutes();
    finance::registerRoutes();
    kolm::registerRoutes();
    documents::registerRoutes();
}

} // namespace quorvan::app
