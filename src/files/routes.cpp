#include "files/routes.h"

#include "files/scan/watch.h"
#include "shared/navigation.h"
#include "shared/rights.h"
#include "shared/session.h"

namespace quorvan::files {

void registerRoutes()
{
    Navigation::provide<Digitalizar>([](const Digitalizar& pedido, QObject* opener) {
        if (RegrasUsuario(Regra::Digitalizar))
            Session::current().service<ScanWatch>().launch(pedido, opener);
    });
}

} // namespace quorvan::files
