/*
 * Lets a routine have one document made from a model for one record, and tells it by a yes or no
 * how that ended. The request is turned into the job's own form and sent to the function of the
 * model's kind. The reply travels with the job as its finishing callback, or is given at once when
 * no job started.
 */
#include "documents/routinejobs.h"

#include "documents/dispatch.h"
#include "documents/exceljob.h"
#include "documents/guidejob.h"
#include "documents/pdfjobs.h"
#include "documents/wordjob.h"
#include "shared/navigation.h"
#include "shared/requests/documentjobs.h"

#include <QWidget>

namespace quorvan::documents {

namespace {

/// The job of the model's kind, for the routine's record. Answers 0 when the kind has none here.
int iniciaJob(const GeraDocumentoDoModelo& pedido, files::Finished finished)
{
    // A kind without a job, or whose job is not available, ends here with 0, the same answer as a
    // job that did not start.
    const std::optional<JobModelo> job = jobDoModelo(pedido.modelo.codModelo);
    if (!job || !jobDisponivel(*job))
        return 0;
    // The record's key goes in twice: as the origin and as the only entry of the list of codes.
    // The window becomes null when the requester is gone or is not a widget.
    Pedido paraOJob{.codRepositorio = pedido.modelo.codRepositorio,
                    .origem = {.tabela = pedido.tabelaOrigem, .codigo = pedido.codigoOrigem, .modulo = pedido.modulo},
                    .codTpArquivo = pedido.codTpArquivo,
                    .nomeUnico = pedido.nomeArquivoUnico,
                    .codigos = {pedido.codigoOrigem},
                    .janela = qobject_cast<QWidget*>(pedido.janela.data())};
    switch (*job) {
    case JobModelo::Word:
        return RepositorioWORD(std::move(paraOJob), std::move(finished));
    case JobModelo::Pdf:
        return RepositorioApenasPDF(std::move(paraOJob), std::move(finished));
    case JobModelo::Excel:
        return RepositorioEXCEL(std::move(paraOJob), std::move(finished));
    case JobModelo::Relatorio:
        return GerarRelatorio(std::move(paraOJob), std::move(finished));
    case JobModelo::GuiaDeposito:
        return RepositorioFEDTJ(std::move(paraOJob), std::move(finished));
    // A clone links a stored file and generates nothing from a model, so a routine gets no job for
    // it.
    case JobModelo::Clone:
        return 0;
    }
    return 0;
}

void geraDocumento(const GeraDocumentoDoModelo& pedido, QObject*)
{
    // Copied into the callback, since the job can end after this call has returned and the request
    // is gone.
    const Reply<bool> terminado = pedido.terminado;
    const files::Finished finished{&files::transfers(),
                                   [terminado](const files::Result& result) { terminado(bool(result)); }};
    // With 0 there is no job to wait for, so the routine hears the failure here and can go on to
    // its next row.
    if (iniciaJob(pedido, finished) == 0)
        terminado(false);
}

} // namespace

void registraJobsDeRotina()
{
    Navigation::provide<GeraDocumentoDoModelo>(geraDocumento);
}

} // namespace quorvan::documents
