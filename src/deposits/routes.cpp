#include "deposits/routes.h"

#include "deposits/deposittab.h"
#include "deposits/numbereditor.h"
#include "deposits/numbertab.h"
#include "shared/navigation.h"
#include "shared/requests/othernumbers.h"

namespace quorvan::deposits {

void registerRoutes()
{
    records::provideTab<TFrameMenuTopOutCodigo>(records::TipoAba::Numero);
    records::provideTab<TFrameMenuTopDeposito>(records::TipoAba::Deposito);
    Navigation::provide<EditaOutroNumero>([](const EditaOutroNumero& pedido, QObject* opener) {
        if (!TFrameMenuTopOutCodigo::podeEditar(pedido.codPasta, pedido.codNumero))
            return;
        auto* editor = ui::fresh<TFrmInfOutCodigo>(pedido.codPasta, pedido.codNumero);
        editor->setSalvo(pedido.salvo);
        editor->showCentred(opener);
    });
}

} // namespace quorvan::deposits
