#include "files/publicacao.h"

#include "files/inbox.h"
#include "files/publicacaoqueries.h"
#include "files/queries.h"
#include "files/uploads.h"
#include "shared/runner.h"
#include "shared/session.h"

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

/// What the copy threw, carried out of the transaction, which it rolls back unreported.
struct CopiaInterrompida {
    std::exception_ptr erro;
};

/// Blobs that a filing copied and that no row that stands names: each attempt of the transaction copies to the key
/// that it inserted, and only a commit keeps one.
void removeSeHouver(const storage::BlobStore& store, const storage::BlobId& blob)
{
    try {
        store.remove(blob);
    } catch (const storage::Error& error) {
        if (error.kind() == Kind::Network)
            throw;
    }
}

void removeCopias(TtaskAcoes& task, const QList<storage::BlobId>& copias)
{
    for (const storage::BlobId& blob : copias)
        task.undo([store = Session::current().store(), blob] { removeSeHouver(*store, blob); });
}

/// Takes the publication, filed now, out of the inbox. Done with what the filing made.
Result tiraDaCaixa(TtaskAcoes& task, const Publicacao& publicacao, Result stored);

/// The entry of this user that filed the publication whole already, as a filing whose answer was lost leaves it: 0 for
/// none. Filing it again then only takes it out of the inbox.
int arquivadaPorMim(db::Pool& pool, const QString& arquivo)
{
    return andamentoArquivadoPor(*pool.acquire(), arquivo, codUsuario());
}

/// After a commit that went unanswered: whether its entry stands, which it does only with everything that the
/// transaction wrote. Empty when the database cannot tell either.
std::optional<bool> arquivada(db::Pool& pool, int codAndamento)
{
    try {
        const db::Pool::Lease db = pool.acquire();
        return andamentoExiste(*db, codAndamento);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The filing is one transaction: the entry, its task, the reservation of the publication, the file's row, the
/// entry's pointer and the log stand together, and the copy of the publication is made inside it, last. So a failure
/// or a crash of the server at any point leaves nothing filed and the publication in the inbox, or all of it filed.
/// Only the publication's removal from the inbox follows the commit; should it fail, the reservation refuses to file
/// it again.
Result processa(TtaskAcoes& task, const Publicacao& publicacao)
{
    const std::shared_ptr<db::Pool> pool = Session::current().pool();
    task.attempt({"Ocorreu um erro ao conectar ao banco de dados, tente novamente!"}, [&] { pool->acquire(); });

    const storage::BlobId fonte{files::publicacao, publicacao.arquivo};
    int jaArquivada = 0;
    task.attempt({"Ocorreu um erro ao conectar ao banco de dados, tente novamente!"},
                 [&] { jaArquivada = arquivadaPorMim(*pool, publicacao.arquivo); });
    if (jaArquivada != 0)
        return tiraDaCaixa(task, publicacao, Result{.codigo = jaArquivada});

    task.step("Publicação - Andamento", "Inserindo andamento");
    int codAndamento = 0;
    Origem origem;
    Result stored;
    QList<storage::BlobId> copias;
    Outcome arquivado;
    try {
        arquivado = TExecRaisErrorQuery(topico).transaction([&](db::Connection& db) {
            codAndamento = insereAndamentoDaPublicacao(db, publicacao);
            if (publicacao.tarefa)
                insereTarefaDaPublicacao(db, publicacao, codAndamento);
            // Another workstation that files the same publication meanwhile waits here, and is then refused.
            reservaPublicacao(db, publicacao, codAndamento);
            origem = {.tabela = "Db_Andamento",
                      .codigo = codAndamento,
                      .codTipo = publicacao.codTpAndamento,
                      .modulo = "Pub"};
            stored.codArquivo = insereArquivo(db, origem, publicacao.codTpArquivo, publicacao.arquivo);
            const storage::BlobId blob{docdigitais, nomeDoBlob(stored.codArquivo, publicacao.arquivo)};
            stored.caminho = task.store().address(blob);
            db.execute(gravaCaminho(stored.codArquivo, stored.caminho));
            db.execute(aponta(*ponteiroPrincipal(origem), stored.codArquivo));
            LogPublicacao(db, publicacao.arquivo, publicacao.texto, publicacao.data, codAndamento);

            copias << blob;
            try {
                task.step("Conectando na Nuvem");
                copiaPublicacao(task, fonte, blob);
                task.step("Publicação - Andamento", "Finalizando");
            } catch (...) {
                throw CopiaInterrompida{std::current_exception()};
            }
        });
    } catch (const CopiaInterrompida& copia) {
        removeCopias(task, copias);
        task.attempt({"Erro ao inserir o arquivo " + publicacao.arquivo}, [&] { std::rethrow_exception(copia.erro); });
        throw;
    }

    if (arquivado.kind == Outcome::Kind::Unknown) {
        const std::optional<bool> feito = arquivada(*pool, codAndamento);
        if (!feito) {
            // Once the database answers, before a later job, a copy whose rows did not stand goes.
            task.undo([pool, codAndamento, copias, store = Session::current().store()] {
                const std::optional<bool> ficou = arquivada(*pool, codAndamento);
                if (!ficou)
                    throw std::runtime_error("O banco de dados não respondeu.");
                for (const storage::BlobId& blob : copias) {
                    if (!*ficou || blob != copias.last())
                        removeSeHouver(*store, blob);
                }
            });
            throw Failure{"O banco de dados não respondeu, e não se sabe se a publicação " + publicacao.arquivo
                              + " foi processada. Ela continua na caixa: processá-la de novo não a processa duas "
                                "vezes.",
                          topico};
        }
        if (*feito)
            arquivado.kind = Outcome::Kind::Done;
    }
    if (!arquivado) {
        removeCopias(task, copias);
        if (arquivado.kind == Outcome::Kind::Declined)
            return {Result::Kind::Cancelled};
        if (arquivado.kind == Outcome::Kind::Unknown)
            throw Failure{"A publicação " + publicacao.arquivo + " não foi processada e continua na caixa.", topico};
        return {Result::Kind::Failed};
    }
    copias.removeLast();
    removeCopias(task, copias);
    task.changesFilesOf(origem.tabela, origem.codigo);
    stored.codigo = codAndamento;
    return tiraDaCaixa(task, publicacao, stored);
}

Result tiraDaCaixa(TtaskAcoes& task, const Publicacao& publicacao, Result stored)
{
    const storage::BlobId fonte{files::publicacao, publicacao.arquivo};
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
