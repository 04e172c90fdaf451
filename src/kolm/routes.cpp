#include "kolm/routes.h"

#include "kolm/module.h"
#include "shared/navigation.h"
#include "shared/requests/modules.h"
#include "shared/requests/shortcuts.h"

namespace quorvan::kolm {

void registerRoutes()
{
    // The main window has asked right 109 already.
    Navigation::provideModule(Modulo::Kolm, [](QObject* opener) {
        ui::abreModulo<TFrmModuloKolm>(opener);
        return true;
    });
    // The badges of pending approvals ask their own question only when the window is not open yet.
    Navigation::provide<AbreKolm>([](const AbreKolm& pedido, QObject* opener) {
        const auto* aberto = ui::existing<TFrmModuloKolm>();
        if ((aberto && aberto->isVisible()) || !pedido.podeCriar)
            return ui::abreModulo<TFrmModuloKolm>(opener);
        pedido.podeCriar([opener = QPointer(opener)] { ui::abreModulo<TFrmModuloKolm>(opener); });
    });
}

} // namespace quorvan::kolm
