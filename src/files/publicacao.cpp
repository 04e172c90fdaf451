#include "files/publicacao.h"

#include "files/inbox.h"
#include "files/publicacaoqueries.h"
#include "files/queries.h"
#include "files/uploads.h"
#include "shared/runner.h"

namespace quorvan::files {

namespace {

constexpr char topico[] = "Publicação";

using Kind = storage::Error::Kind;

/// The server copies the blob; the copy counts once it is there whole.
void copiaPublicacao(TtaskAcoes& task, const storage::BlobId& fonte, const storage::BlobId& destino)
{
    const std::optional<storage::BlobInfo> original = task.store().info(fonte);
    if (!original)
        throw storage::Error(Kind::BlobNotFound, "A publicação " + fonte.name + " não está mais na nuvem.");
    task.showFile(fonte.name, original->size);
    task.step("Publicação - Arquivo", "Copiando " + fonte.name);
    task.store().copy(fonte, destino, task.control());
    const std::optional<storage::BlobInfo> copia = task.store().info(destino);
    if (!copia || copia->size != original->size)
        throw storage::Error(Kind::Other, "A cópia da publicação " + fonte.name + " não ficou completa.");
}

Result processa(TtaskAcoes& task, const Publicacao& publicacao)
{
    const std::shared_ptr<db::Pool> pool = Session::current().pool();
    task.attempt({"Ocorreu um erro ao conectar ao banco de dados, tente novamente!"}, [&] { pool->acquire(); });

    task.step("Publicação - Andamento", "Inserindo andamento");
    int codAndamento = 0;
    std::optional<db::Row> anterior;
    const Outcome inserido = TExecRaisErrorQuery(topico).transaction([&](db::Connection& db) {
        codAndamento = insereAndamentoDaPublicacao(db, publicacao);
        if (publicacao.tarefa)
            insereTarefaDaPublicacao(db, publicacao, codAndamento);
        // Another workstation that files the same publication meanwhile waits here, and is then refused.
        anterior = reservaPublicacao(db, publicacao, codAndamento);
    });
    // The entry and its task go again with a file that could not be stored, and the log gives the publication back,
    // so that filing it once more makes one entry.
    const auto removeAndamento = [pool, codAndamento, arquivo = publicacao.arquivo, anterior] {
        const db::Pool::Lease db = pool->acquire();
        db->transaction([&] { devolvePublicacao(*db, arquivo, codAndamento, anterior); });
    };
    if (inserido.kind == Outcome::Kind::Unknown)
        task.undo(removeAndamento);
    if (!inserido)
        return {inserido.kind == Outcome::Kind::Declined ? Result::Kind::Cancelled : Result::Kind::Failed};

    const storage::BlobId fonte{files::publicacao, publicacao.arquivo};
    const Origem origem{
        .tabela = "Db_Andamento", .codigo = codAndamento, .codTipo = publicacao.codTpAndamento, .modulo = "Pub"};
    Result stored;
    try {
        stored = guardaArquivo(
            task, origem, publicacao.codTpArquivo, publicacao.arquivo,
            [&](const storage::BlobId& blob) { copiaPublicacao(task, fonte, blob); }, {}, "Erro ao inserir o arquivo ");
    } catch (...) {
        task.undo(removeAndamento);
        throw;
    }
    if (!stored) {
        task.undo(removeAndamento);
        return stored;
    }

    // The entry is pointed at its file and the publication logged in one transaction. Until that stands, nothing is
    // filed: entry, task, file and copy go again, and the publication stays in the inbox, so that filing it once
    // more makes one entry. A commit whose answer was lost is taken back the same way.
    task.step("Publicação - Andamento", "Finalizando");
    const Outcome finalizado = TExecRaisErrorQuery(topico).transaction([&](db::Connection& db) {
        db.execute(aponta(*ponteiroPrincipal(origem), stored.codArquivo));
        LogPublicacao(db, publicacao.arquivo, publicacao.texto, publicacao.data, codAndamento);
    });
    if (!finalizado) {
        const std::optional<storage::BlobId> copia = task.store().blobAt(stored.caminho);
        task.undo([pool, origem, codArquivo = stored.codArquivo, removeAndamento] {
            removeAndamento();
            descartaArquivo(*pool->acquire(), origem, codArquivo);
        });
        if (copia)
            task.undo([store = Session::current().store(), blob = *copia] {
                try {
                    store->remove(blob);
                } catch (const storage::Error& error) {
                    if (error.kind() == Kind::Network)
                        throw;
                }
            });
        if (finalizado.kind == Outcome::Kind::Declined)
            return {Result::Kind::Cancelled};
        throw Failure{"A publicação " + publicacao.arquivo + " não foi processada e continua na caixa.", topico};
    }
    task.step("Servidor Nuvem", "Removendo a publicação da caixa");
    try {
        task.store().remove(fonte);
    } catch (const storage::Error& error) {
        if (error.kind() != Kind::BlobNotFound)
            messages::warn(topico, "A publicação " + publicacao.arquivo
                                       + " foi processada, mas não pôde ser removida da nuvem. Descarte-a sem "
                                         "processá-la de novo.\n"
                                       + error.message());
    }
    stored.codigo = codAndamento;
    return stored;
}

} // namespace

void ProcessaPublicacao(Publicacao publicacao, Finished finished)
{
    transfers().start({.title = "Banco de Dados",
                       .routine = "Processando publicação",
                       .takesTurn = true,
                       .work = [publicacao](TtaskAcoes& task) { return processa(task, publicacao); }},
                      std::move(finished));
}

} // namespace quorvan::files
