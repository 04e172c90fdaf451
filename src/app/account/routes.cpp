#include "app/account/routes.h"

#include "app/account/alterasenhapanel.h"
#include "app/account/cadastropanel.h"
#include "app/account/picturewindow.h"
#include "app/account/recuperacao.h"
#include "app/loginwindow.h"
#include "shared/navigation.h"
#include "shared/requests/account.h"

namespace quorvan::app {

namespace {

/// Made on first use, and kept as long as the login window.
template <typename Part>
Part* partOf(TFrmLogin* login)
{
    auto* part = login->findChild<Part*>();
    return part ? part : new Part(login);
}

template <typename Request>
void provideOnLogin(void (*open)(TFrmLogin*))
{
    Navigation::provide<Request>([open](const Request&, QObject* opener) {
        if (auto* login = qobject_cast<TFrmLogin*>(opener))
            open(login);
    });
}

} // namespace

void registerAccountRoutes()
{
    provideOnLogin<AbreNovaConta>([](TFrmLogin* login) { login->showPanel(partOf<CadastroPanel>(login)); });
    provideOnLogin<AbreAlteraSenha>([](TFrmLogin* login) { partOf<AlteraSenhaPanel>(login)->abre(); });
    provideOnLogin<RecuperaSenha>([](TFrmLogin* login) { partOf<Recuperacao>(login)->start(); });
    Navigation::provide<AbreImagemUsuario>(
        [](const AbreImagemUsuario&, QObject* opener) { ui::single<TFrmImgUSer>()->showCentred(opener); });
}

} // namespace quorvan::app
