/*
 * Stores files as a database row plus a blob, in jobs handed to transfers(). upload() and
 * digitaliza() both go through guardaArquivo(), which inserts the row, lets the caller's function
 * write the blob, and takes the row back when that throws. What they do to the record afterwards
 * goes through completa(), whose failure leaves the file stored. UploadFileRepositorio() writes a
 * blob alone, without a row or a turn.
 */
#include "files/uploads.h"

#include "files/queries.h"
#include "platform/paths.h"
#include "shared/runner.h"
#include "shared/temptree.h"
#include "shared/text.h"

#include <QDir>
#include <QTemporaryDir>

namespace quorvan::files {

namespace {

constexpr char topic[] = "Arquivo";

Job repositoryJob(std::function<Result(TtaskAcoes&)> work)
{
    return {
        .title = "Banco de Dados", .routine = "Criando conexao com o BD", .takesTurn = true, .work = std::move(work)};
}

Failure naoEnviado(const QString& arquivo)
{
    return {"Erro ao enviar o Arquivo " + nomeDoArquivo(arquivo)};
}

/// A blob can be whole although its upload did not end well: it was cancelled too late, or only the answer was lost.
void removeOrphan(TtaskAcoes& task, const storage::BlobId& blob)
{
    // Without a cancel, a blob can be whole only if everything was sent: at 40 of 100 nothing is
    // removed, at 100 of 100 it is.
    const JobStatus status = task.status();
    if (!status.cancelled && status.done != status.total)
        return;
    task.undo([store = Session::current().store(), blob] {
        try {
            store->remove(blob);
        } catch (const storage::Error& error) {
            // Only a network error reaches undo(); any other storage error ends the removal as if
            // it had been done.
            if (error.kind() == storage::Error::Kind::Network)
                throw;
        }
    });
}

/// The file is stored and stays so. A write that fails now is reported by the runner.
void completa(const std::function<void(db::Connection&)>& write)
{
    // The outcome is ignored, so the job still ends as done and is not started a second time for a
    // file that is already there.
    std::ignore = TExecRaisErrorQuery(topic).transaction(write);
}

bool liesIn(const QString& arquivo, const QString& pasta)
{
    // Canonical paths resolve links and dots, and a file that does not exist gives an empty one,
    // which never matches. The added slash keeps /tmp/envio2/a.pdf out of /tmp/envio.
    return QFileInfo(arquivo).canonicalFilePath().startsWith(QDir(pasta).canonicalPath() + '/');
}

Result upload(TtaskAcoes& task, const Upload& pedido)
{
    const Result stored = guardaArquivo(task, pedido.origem, pedido.tipo.codigo, pedido.arquivo,
                                        [&](const storage::BlobId& blob) { enviaArquivo(task, pedido.arquivo, blob); });
    if (!stored)
        return stored;
    // The pointer and the replacement each have their own transaction, so one can fail without
    // undoing the other.
    if (const auto ponteiro = ponteiroPrincipal(pedido.origem); ponteiro && pedido.principal)
        completa([&](db::Connection& db) { db.execute(aponta(*ponteiro, stored.codArquivo)); });
    if (pedido.tipo.substitui)
        completa([&](db::Connection& db) {
            removearquivounico(db, pedido.origem, pedido.tipo.codigo, stored.codArquivo, Substitui::Anteriores);
        });
    // Reached only with the file stored; after a failed upload the local copy is still there for
    // another try.
    if (liesIn(pedido.arquivo, tempFolder(TempFolder::Envio)))
        QFile::remove(pedido.arquivo);
    return stored;
}

/// A document is worth more than its type: without an answer it is stored as "no type chosen".
TipoProposto tipoOuPadrao(const Origem& origem)
{
    try {
        return tipoProposto(*Session::current().pool()->acquire(), origem);
    } catch (const db::Error&) {
        return {};
    }
}

Result digitaliza(TtaskAcoes& task, const Digitalizacao& pedido)
{
    task.step("Buscando Tp do Arquivo.");
    const TipoProposto tipo = tipoOuPadrao(pedido.origem);
    Reserva reserva;
    if (pedido.saiDaCaixa && !pedido.container.isEmpty()) {
        const storage::BlobId documento{pedido.container, pedido.arquivo};
        // Read before the row is inserted: a document that has left the inbox throws here and
        // leaves no row behind.
        reserva = reservaDaCaixa(documento, versaoNaCaixa(task, documento));
    }
    const Result stored = guardaArquivo(
        task, pedido.origem, tipo.codigo, pedido.arquivo,
        [&](const storage::BlobId& blob) {
            // A local scan is uploaded; a document in a container is copied from blob to blob by
            // the store.
            if (pedido.container.isEmpty())
                return enviaArquivo(task, QDir(platform::PastaTemporaria()).filePath(pedido.arquivo), blob);
            task.showFile(pedido.arquivo);
            task.step("Enviando Arquivo", pedido.arquivo);
            task.store().copy({pedido.container, pedido.arquivo}, blob, task.control());
        },
        {}, "Erro ao enviar o Arquivo ", reserva);
    if (stored && tipo.ponteiro)
        completa([&](db::Connection& db) { db.execute(aponta(*tipo.ponteiro, stored.codArquivo)); });
    return stored;
}

} // namespace

QString versaoNaCaixa(TtaskAcoes& task, const storage::BlobId& documento)
{
    const Failure falha{"Erro ao enviar o Arquivo " + nomeDoArquivo(documento.name)};
    std::optional<storage::BlobInfo> info;
    task.attempt(falha, [&] { info = task.store().info(documento); });
    if (!info)
        throw Failure{falha.text, falha.topic, "O documento não está mais na caixa."};
    // UTC gives every workstation the same text for the same blob. The size in bytes follows the
    // time after a space, so either one changing makes another version.
    return info->modified.toUTC().toString(Qt::ISODateWithMs) + ' ' + QString::number(info->size);
}

Reserva reservaDaCaixa(const storage::BlobId& documento, const QString& versao)
{
    return [documento, versao](db::Connection& db, int codArquivo) {
        reservaDocumento(db, documento, versao, codArquivo);
    };
}

void enviaArquivo(TtaskAcoes& task, const QString& arquivo, const storage::BlobId& blob)
{
    task.showFile(arquivo, TamanhoArquivoBytes(arquivo));
    task.step("Enviando Arquivo", nomeDoArquivo(arquivo));
    task.store().upload(arquivo, blob, task.control());
}

Result guardaArquivo(TtaskAcoes& task, const Origem& origem, int codTpArquivo, const QString& nomeOriginal,
                     const std::function<void(const storage::BlobId&)>& grava, const QString& arquivo,
                     const std::optional<QString>& falhaNoEnvio, const Reserva& reserva)
{
    const QString& nome = arquivo.isEmpty() ? nomeOriginal : arquivo;
    const std::shared_ptr<db::Pool> pool = Session::current().pool();
    // The lease is dropped at once: this only makes an unreachable database fail early, with a
    // message of its own.
    task.attempt({"Ocorreu um erro ao conectar ao banco de dados, tente novamente!"}, [&] { pool->acquire(); });

    task.step("Inserindo Arquivo.");
    Result stored;
    storage::BlobId blob;
    // The key from the insert names the blob, whose address goes back into the row. This and the
    // reservation share one transaction, so a refused reservation takes the row with it.
    const Outcome inserted = TExecRaisErrorQuery(topic).transaction([&](db::Connection& db) {
        stored.codArquivo = insereArquivo(db, origem, codTpArquivo, nomeOriginal);
        blob = {docdigitais, nomeDoBlob(stored.codArquivo, nome)};
        stored.caminho = task.store().address(blob);
        db.execute(gravaCaminho(stored.codArquivo, stored.caminho));
        if (reserva)
            reserva(db, stored.codArquivo);
    });
    // Made after the transaction because it copies the key, which is not known before.
    const auto descarta = [pool, origem, key = stored.codArquivo] { descartaArquivo(*pool->acquire(), origem, key); };
    // The row may have been committed although no clear answer came.
    if (inserted.kind == Outcome::Kind::Unknown)
        task.undo(descarta);
    if (!inserted)
        return {inserted.kind == Outcome::Kind::Declined ? Result::Kind::Cancelled : Result::Kind::Failed};
    task.changesFilesOf(origem.tabela, origem.codigo);

    try {
        const QString falha = falhaNoEnvio ? *falhaNoEnvio + nomeDoArquivo(nome)
                                           : "Erro ao inserir o arquivo no banco de dados\n\n" + naoEnviado(nome).text;
        task.attempt({falha}, [&] {
            task.step("Conectando na Nuvem");
            grava(blob);
        });
    } catch (...) {
        // Cancelling also ends up here. The row goes first, then the blob; the first error is
        // passed on only if the row could be taken back, or else the user is told that it may
        // still be listed.
        const bool undone = task.undo(descarta);
        removeOrphan(task, blob);
        if (undone)
            throw;
        throw Failure{
            naoEnviado(nome).text
            + "\n\nO banco de dados não respondeu, e o arquivo pode continuar na lista sem ter sido enviado."};
    }
    return stored;
}

void UploadFileComBD(Upload pedido, Finished finished)
{
    transfers().start(repositoryJob([pedido](TtaskAcoes& task) { return upload(task, pedido); }), std::move(finished));
}

void preservaNaoEnviado(const QString& arquivo)
{
    if (!liesIn(arquivo, platform::PastaTemporaria()))
        return;
    const QString raiz = platform::userDataFolder() + "/NaoEnviados";
    QDir().mkpath(raiz);
    // Each file gets a folder of its own, so equal names on one day do not collide. Until
    // setAutoRemove(false) the folder is deleted on leaving the function, which clears up after a
    // failed copy.
    QTemporaryDir pasta(raiz + '/' + QDate::currentDate().toString(Qt::ISODate) + "-XXXXXX");
    const QString copia = pasta.isValid() ? pasta.filePath(nomeDoArquivo(arquivo)) : QString();
    if (copia.isEmpty() || !QFile::copy(arquivo, copia)) {
        return messages::warn(topic, "O arquivo não enviado será apagado no próximo acesso. Copie-o de:\n"
                                         + QDir::toNativeSeparators(arquivo));
    }
    pasta.setAutoRemove(false);
    messages::inform(topic, "Uma cópia do arquivo não enviado foi guardada em:\n" + QDir::toNativeSeparators(copia));
}

void UploadDigitalizacao(Digitalizacao pedido, Finished finished)
{
    transfers().start(repositoryJob([pedido](TtaskAcoes& task) { return digitaliza(task, pedido); }),
                      std::move(finished));
}

void UploadFileRepositorio(const QString& nome, const QString& Caminho, const QString& repositorio, Finished finished)
{
    // The container's name is put in lower case, while the blob's name is kept as given.
    const auto work = [Caminho, blob = storage::BlobId{repositorio.toLower(), nome}](TtaskAcoes& task) {
        task.attempt(naoEnviado(Caminho), [&] { enviaArquivo(task, Caminho, blob); });
        return Result{.caminho = task.store().address(blob)};
    };
    transfers().start({.title = "Banco de Dados", .routine = "Criando conexao com a Nuvem", .work = work},
                      std::move(finished));
}

} // namespace quorvan::files
