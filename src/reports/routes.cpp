#include "reports/routes.h"

#include "reports/module.h"
#include "reports/rotinapicker.h"
#include "shared/navigation.h"
#include "shared/requests/routines.h"
#include "ui/grid/resultgrid.h"

namespace quorvan::reports {

void registerRoutes()
{
    Navigation::provideModule(Modulo::Zunt, [](QObject* opener) {
        // The window is freed as it closes, so the next click builds it afresh; an open one reloads its reports.
        if (auto* modulo = ui::existing<TFrmModuloZunt>(); modulo && modulo->isVisible()) {
            modulo->buscaCombo();
            modulo->bringToFront();
        } else {
            ui::fresh<TFrmModuloZunt>()->showCentred(opener);
        }
        return true;
    });
    // The Kolm module's picker offers the routines of one menu tab; another tab gets a picker of its own. It goes
    // with the module's grid, as the report module's goes with its window.
    Navigation::provide<AbreRotinasKolm>([](const AbreRotinasKolm& pedido, QObject* opener) {
        static QPointer<TFrmZuntRotinas> aberto;
        static int doMenu = 0;
        static QPointer<ui::ResultGrid> daGrade;
        if (aberto && (doMenu != pedido.codMenu || daGrade != pedido.grid))
            std::exchange(aberto, nullptr)->finish();
        if (!aberto && pedido.grid) {
            aberto = new TFrmZuntRotinas({.modo = ModoRotina::Kolm,
                                          .grid = pedido.grid,
                                          .codigo = pedido.codMenu,
                                          .modulo = "Kolm",
                                          .recarrega = pedido.recarrega});
            doMenu = pedido.codMenu;
            daGrade = pedido.grid;
            QObject::connect(pedido.grid, &QObject::destroyed, aberto, [picker = aberto.data()] { picker->finish(); });
            aberto->showCentred(opener);
        } else if (aberto) {
            aberto->bringToFront();
        }
        if (aberto)
            aberto->buscaRotinas();
    });
}

} // namespace quorvan::reports
