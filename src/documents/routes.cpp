/*
 * Connects the requests of other modules to the code that answers them, so that an opener needs
 * the request's type and not the window or job behind it. registerRoutes has to run before such a
 * request can be served, and it also registers the document jobs. The repository goes through a
 * helper, because its one window is reused.
 */
#include "documents/routes.h"

#include "documents/assessmentreport.h"
#include "documents/dispatch.h"
#include "documents/entrysheets.h"
#include "documents/protocol.h"
#include "documents/protocolwindows.h"
#include "documents/repositorywindow.h"
#include "documents/routinejobs.h"
#include "shared/navigation.h"
#include "shared/session.h"

namespace quorvan::documents {

namespace {

void abreRepositorio(const AbreRepositorio& pedido, QObject* opener)
{
    // Must be asked before single(), after which a window exists in either case. An open window is
    // brought forward where it stands; a new one is centred on its opener.
    const bool aberta = ui::existing<TFrmRepositorio>() != nullptr;
    auto* janela = ui::single<TFrmRepositorio>();
    janela->abre(pedido);
    aberta ? janela->bringToFront() : janela->showCentred(opener);
}

} // namespace

void registerRoutes()
{
    registraJobs();
    Navigation::provide<AbreRepositorio>(abreRepositorio);
    Navigation::provide<AbreProtocolo>(abreProtocolo);
    Navigation::provide<ArquivaProtocolo>([](const ArquivaProtocolo& pedido, QObject*) {
        UploadProtocolo({pedido.container, pedido.arquivo}, pedido.codProtocolo,
                        {&Session::current(),
                         [terminado = pedido.terminado](const files::Result& result) { terminado(bool(result)); }});
    });
    registraJobsDeRotina();
    Navigation::provide<ImprimeAvaliacao>(
        [](const ImprimeAvaliacao& pedido, QObject*) { RelatorioAvaliacao(pedido.codAvaliacao); });
    Navigation::provide<GeraFichasLancamentos>([](const GeraFichasLancamentos& pedido, QObject*) {
        // An empty list starts no job and gives no answer.
        if (!pedido.codigos.isEmpty())
            GerarfichaLCTO(pedido);
    });
}

} // namespace quorvan::documents
