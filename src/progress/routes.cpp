/*
 * Connects this area to the program: provides the progress tab, and opens a TFrmInfAndamento,
 * centred, for each AbreAndamento request.
 */
#include "progress/routes.h"

#include "progress/editor.h"
#include "progress/tab.h"
#include "shared/navigation.h"

namespace quorvan::progress {

void registerRoutes()
{
    records::provideTab<TFrameMenuTopAndamento>(records::TipoAba::Andamento);
    Navigation::provide<AbreAndamento>(
        [](const AbreAndamento& pedido, QObject* opener) { ui::fresh<TFrmInfAndamento>(pedido)->showCentred(opener); });
}

} // namespace quorvan::progress
