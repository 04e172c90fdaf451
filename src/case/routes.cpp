#include "case/routes.h"

#include "case/casewindow.h"
#include "case/headereditor.h"
#include "case/phasewindow.h"
#include "case/removalwindow.h"
#include "case/summaryframe.h"
#include "records/pendingcounts.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/rights.h"

namespace quorvan::cases {

namespace {

constexpr auto tabela = "Db_Processo";

/// A window that is open stays where the user has put it.
TFrmModuloConsultaProcesso* showConsulta(QObject* opener)
{
    auto* consulta = ui::single<TFrmModuloConsultaProcesso>();
    consulta->isVisible() ? consulta->bringToFront() : consulta->showCentred(opener);
    return consulta;
}

bool abreModulo(QObject* opener)
{
    const bool created = !ui::existing<TFrmModuloConsultaProcesso>();
    // A new window repeats the last search before it shows, so that it opens on the results rather than sliding to
    // them from details that were never on screen.
    if (created)
        ui::single<TFrmModuloConsultaProcesso>()->ultimaBusca();
    showConsulta(opener);
    return created;
}

// The checks, and the header that the phase window shows, are asked on a worker; the window opens once they have
// come, unless the opener is gone or has dropped the request (see direitosDe()).

void editaProcesso(const EditaProcesso& pedido, QObject* opener)
{
    direitosDe(opener).pede(
        {regraEdicao(tabela, pedido.codPasta), regraUsuario(Regra::EditarProcesso, pedido.codPasta)},
        [pedido, opener] { ui::fresh<TFrmProcInfProcesso>(pedido)->showCentred(opener); });
}

void alteraFaseProcesso(const AlteraFaseProcesso& pedido, QObject* opener)
{
    Direitos& direitos = direitosDe(opener);
    direitos.pede({regraUsuario(Regra::AlterarFase, pedido.codPasta)}, [&direitos, codPasta = pedido.codPasta, opener] {
        direitos.leitura().start([codPasta](db::Connection& db) { return leCabecalho(db, codPasta); },
                                 [codPasta, opener](const Cabecalho& cabecalho) {
                                     ui::fresh<TFrmInfStatusProcesso>(codPasta, cabecalho)->showCentred(opener);
                                 },
                                 [](const QString& error) { messages::error(TFrmInfStatusProcesso::topico, error); });
    });
}

void pedeRemocao(const RemoveProcesso& pedido, QObject* opener)
{
    direitosDe(opener).pede(
        {regraUsuario(Regra::RemoverProcesso, pedido.codPasta), regraEdicao(tabela, pedido.codPasta)},
        [pedido, opener] { ui::fresh<TFrmProcRemoveProcesso>(pedido)->showCentred(opener); });
}

} // namespace

void registerRoutes()
{
    Navigation::provideModule(Modulo::Consulta, abreModulo);
    Navigation::provide<AbreProcesso>(
        [](const AbreProcesso& pedido, QObject* opener) { showConsulta(opener)->abre(pedido); });
    Navigation::provide<AtualizaPendencias>(
        [](const AtualizaPendencias&, QObject*) { records::PendingCounts::current().refresh(); });
    Navigation::provide<EditaProcesso>(editaProcesso);
    Navigation::provide<AlteraFaseProcesso>(alteraFaseProcesso);
    Navigation::provide<RemoveProcesso>(pedeRemocao);
    records::provideTab<TFrameMenuTopProcesso>(records::TipoAba::Processo);
}

} // namespace quorvan::cases
