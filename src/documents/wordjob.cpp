/*
 * Runs one Word job: fills a copy of the request's model, saves it, and returns its path as the
 * document that startDocumentJob() goes on to file.
 */
#include "documents/wordjob.h"

#include "documents/modelsteps.h"
#include "officedocs/word.h"

namespace quorvan::documents {

int RepositorioWORD(Pedido pedido, files::Finished finished)
{
    const auto produz = [pedido](files::TtaskAcoes& task, db::Connection& db) {
        // A cancel at the prompt form leaves the copy saved with the record's data.
        const auto [baixado, documento] = modeloPreenchido<officedocs::WordDocument>(
            task, db, pedido, erroAoPesquisar, officedocs::MissingColumn::Refuse, true);
        task.attempt({"Não foi possivel gravar o documento."}, [&documento = documento, &baixado = baixado] {
            documento.save(baixado.arquivo, platform::Durability::ThisRun);
        });
        return Documento{.arquivo = baixado.arquivo};
    };
    // The lambda above already holds its own copy of pedido, so the original can be moved here.
    // Building the lambda after this move would hand it an emptied request.
    return startDocumentJob({.pedido = std::move(pedido), .produz = produz, .erroAoInserir = erroAoInserirArquivo},
                            std::move(finished));
}

} // namespace quorvan::documents
