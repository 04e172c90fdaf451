#include "deposits/routes.h"

#include "deposits/deposittab.h"
#include "deposits/numbereditor.h"
#include "deposits/numbertab.h"
#include "shared/navigation.h"
#include "shared/requests/othernumbers.h"
#include "shared/rights.h"

namespace quorvan::deposits {

void registerRoutes()
{
    records::provideTab<TFrameMenuTopOutCodigo>(records::TipoAba::Numero);
    records::provideTab<TFrameMenuTopDeposito>(records::TipoAba::Deposito);
    // The editor opens once the checks have come from a worker, unless the opener is gone or has dropped the request.
    Navigation::provide<EditaOutroNumero>([](const EditaOutroNumero& pedido, QObject* opener) {
        direitosDe(opener).pede(TFrameMenuTopOutCodigo::edicao(pedido.codPasta, pedido.codNumero), [pedido, opener] {
            auto* editor = ui::fresh<TFrmInfOutCodigo>(pedido.codPasta, pedido.codNumero);
            editor->setSalvo(pedido.salvo);
            editor->showCentred(opener);
        });
    });
}

} // namespace quorvan::deposits
