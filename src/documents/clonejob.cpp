/*
 * Files a stored file under another record: the producer does no work of its own and hands the
 * given address to the shared frame as Vincula, so no content is uploaded.
 */
#include "documents/clonejob.h"

namespace quorvan::documents {

int RepositorioClona(Pedido pedido, const QString& caminho, files::Finished finished)
{
    // The address is captured by value because the job outlives this call.
    const auto produz = [caminho](files::TtaskAcoes& task, db::Connection&) {
        task.step("Banco de Dados", "Buscando Tp do Arquivo.");
        return Documento{.destino = Documento::Destino::Vincula, .arquivo = caminho};
    };
    return startDocumentJob({.title = "Banco de Dados",
                             .pedido = std::move(pedido),
                             .produz = produz,
                             .erroAoInserir = erroAoInserirArquivo},
                            std::move(finished));
}

} // namespace quorvan::documents
