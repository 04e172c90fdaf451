#include "registration/routes.h"

#include "registration/frmcadastroprocesso.h"
#include "shared/navigation.h"
#include "shared/requests/shortcuts.h"

namespace quorvan::registration {

void registerRoutes()
{
    Navigation::provide<AbreCadastroProcesso>(
        [](const AbreCadastroProcesso&, QObject* opener) { ui::single<TFrmCadastroProcesso>()->showCentred(opener); });
}

} // namespace quorvan::registration
