/*
 * Serves scan requests by asking for the scanning right on the opener's behalf, with the launch of
 * the session's ScanWatch as the continuation.
 */
#include "files/routes.h"

#include "files/scan/watch.h"
#include "shared/navigation.h"
#include "shared/rights.h"
#include "shared/session.h"

namespace quorvan::files {

void registerRoutes()
{
    Navigation::provide<Digitalizar>([](const Digitalizar& pedido, QObject* opener) {
        direitosDe(opener).pede({regraUsuario(Regra::Digitalizar)}, [pedido, opener = QPointer(opener)] {
            Session::current().service<ScanWatch>().launch(pedido, opener);
        });
    });
}

} // namespace quorvan::files
