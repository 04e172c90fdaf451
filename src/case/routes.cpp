#include "case/routes.h"

#include "case/casewindow.h"
#include "case/headereditor.h"
#include "case/phasewindow.h"
#include "case/removalwindow.h"
#include "case/summaryframe.h"
#include "records/pendingcounts.h"
#include "shared/navigation.h"
#include "shared/runner.h"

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
    TFrmModuloConsultaProcesso* consulta = showConsulta(opener);
    if (created)
        consulta->UltimaBusca();
    return created;
}

void editaProcesso(const EditaProcesso& pedido, QObject* opener)
{
    if (RegrasEdicao(tabela, pedido.codPasta) && RegrasUsuario(Regra::EditarProcesso, pedido.codPasta))
        ui::fresh<TFrmProcInfProcesso>(pedido)->showCentred(opener);
}

void alteraFaseProcesso(const AlteraFaseProcesso& pedido, QObject* opener)
{
    if (!RegrasUsuario(Regra::AlterarFase, pedido.codPasta))
        return;
    const std::optional<Cabecalho> cabecalho =
        readNow(TFrmInfStatusProcesso::topico, [&](db::Connection& db) { return leCabecalho(db, pedido.codPasta); });
    if (cabecalho)
        ui::fresh<TFrmInfStatusProcesso>(pedido.codPasta, *cabecalho)->showCentred(opener);
}

void pedeRemocao(const RemoveProcesso& pedido, QObject* opener)
{
    if (RegrasUsuario(Regra::RemoverProcesso, pedido.codPasta) && RegrasEdicao(tabela, pedido.codPasta))
        ui::fresh<TFrmProcRemoveProcesso>(pedido)->showCentred(opener);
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
