/*
 * Links each JobModelo value to the function that starts its job. The dispatcher's PedidoJob is
 * first rewritten as the Pedido that those functions take, and the number that a start function
 * returns goes back unchanged.
 */
#include "documents/clonejob.h"
#include "documents/dispatch.h"
#include "documents/exceljob.h"
#include "documents/guidejob.h"
#include "documents/pdfjobs.h"
#include "documents/wordjob.h"

namespace quorvan::documents {

namespace {

Pedido pedidoDe(const PedidoJob& job)
{
    // The origin is the first of the codes, or 0 when the list is empty. With codes 12 and 15,
    // origem.codigo is 12, while codigos keeps both for a job that reads the whole list, as the
    // report does.
    return {.codRepositorio = job.codRepositorio,
            .origem = {.tabela = job.tabelaOrigem,
                       .codigo = job.codigos.value(0),
                       .codTipo = job.codTpOrigem,
                       .modulo = job.modulo},
            .codTpArquivo = job.codTpArquivo,
            .nomeUnico = job.nomeArquivoUnico,
            .codigos = job.codigos,
            .janela = job.janela};
}

} // namespace

void registraJobs()
{
    registraJob(JobModelo::Word, [](const PedidoJob& job) { return RepositorioWORD(pedidoDe(job)); });
    registraJob(JobModelo::Excel, [](const PedidoJob& job) { return RepositorioEXCEL(pedidoDe(job)); });
    registraJob(JobModelo::GuiaDeposito, [](const PedidoJob& job) { return RepositorioFEDTJ(pedidoDe(job)); });
    registraJob(JobModelo::Pdf, [](const PedidoJob& job) { return RepositorioApenasPDF(pedidoDe(job)); });
    registraJob(JobModelo::Relatorio, [](const PedidoJob& job) { return GerarRelatorio(pedidoDe(job)); });
    registraJob(JobModelo::Clone, [](const PedidoJob& job) { return RepositorioClona(pedidoDe(job), job.caminho); });
}

} // namespace quorvan::documents
