#include "robot/routes.h"

#include "robot/module.h"
#include "robot/tab.h"
#include "shared/navigation.h"

namespace quorvan::robot {

void registerRoutes()
{
    Navigation::provideModule(Modulo::Robot, [](QObject* opener) {
        // A closed manager keeps nothing: the next one starts with every state ticked and no result.
        auto* modulo = ui::existing<TFrmModuloRobot>();
        if (modulo && modulo->isVisible()) {
            modulo->reabre();
            modulo->bringToFront();
        } else {
            ui::fresh<TFrmModuloRobot>()->showCentred(opener);
        }
        return true;
    });
    records::provideTab<TFrameMenuTopROBOT>(records::TipoAba::Robot);
}

} // namespace quorvan::robot
