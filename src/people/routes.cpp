#include "people/routes.h"

#include "people/cep/searchwindow.h"
#include "people/participante/tab.h"
#include "people/pessoa/modulewindow.h"
#include "shared/navigation.h"

namespace quorvan::people {

namespace {

/// A window that is open stays where the user has put it.
TFrmModuloPessoa* showModulo(QObject* opener)
{
    auto* modulo = ui::single<TFrmModuloPessoa>();
    modulo->isVisible() ? modulo->bringToFront() : modulo->showCentred(opener);
    return modulo;
}

} // namespace

void registerRoutes()
{
    Navigation::provideModule(Modulo::Pessoa, [](QObject* opener) {
        showModulo(opener)->abrePeloMenu();
        return true;
    });
    Navigation::provide<AbrePessoa>([](const AbrePessoa& pedido, QObject* opener) {
        // A link to the text that the open module shows already leaves it where it is, unsearched.
        TFrmModuloPessoa* modulo = ui::existing<TFrmModuloPessoa>();
        if (!modulo || !modulo->jaMostra(pedido))
            modulo = showModulo(opener);
        modulo->abre(pedido);
    });
    Navigation::provide<EscolhePessoa>(
        [](const EscolhePessoa& pedido, QObject* opener) { showModulo(opener)->abre(pedido); });
    Navigation::provide<AbreBuscaCep>(abreBuscaCep);
    records::provideTab<TFrameMenuTopParticipante>(records::TipoAba::Participante);
}

} // namespace quorvan::people
