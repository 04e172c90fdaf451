#include "kolm/routes.h"

#include "kolm/module.h"
#include "shared/navigation.h"
#include "shared/requests/modules.h"
#include "shared/requests/shortcuts.h"

namespace quorvan::kolm {

namespace {

/// The window is freed as it closes, so the next opening builds it afresh; an open one reloads its tabs.
void abre(QObject* opener)
{
    if (auto* modulo = ui::existing<TFrmModuloKolm>(); modulo && modulo->isVisible()) {
        modulo->carregaMenu();
        modulo->showCentred(opener);
    } else {
        ui::fresh<TFrmModuloKolm>()->showCentred(opener);
    }
}

} // namespace

void registerRoutes()
{
    // The main window has asked right 109 already.
    Navigation::provideModule(Modulo::Kolm, [](QObject* opener) {
        abre(opener);
        return true;
    });
    // The badges of pending approvals ask their own question only when the window is not open yet.
    Navigation::provide<AbreKolm>([](const AbreKolm& pedido, QObject* opener) {
        const auto* aberto = ui::existing<TFrmModuloKolm>();
        if ((aberto && aberto->isVisible()) || !pedido.podeCriar)
            return abre(opener);
        pedido.podeCriar([opener = QPointer(opener)] { abre(opener); });
    });
}

} // namespace quorvan::kolm
