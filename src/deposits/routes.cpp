#include "deposits/routes.h"

#include "deposits/deposittab.h"
#include "deposits/numbertab.h"

namespace quorvan::deposits {

void registerRoutes()
{
    records::provideTab<TFrameMenuTopOutCodigo>(records::TipoAba::Numero);
    records::provideTab<TFrameMenuTopDeposito>(records::TipoAba::Deposito);
}

} // namespace quorvan::deposits
