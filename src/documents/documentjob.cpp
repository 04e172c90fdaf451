/*
 * Runs the common frame of the document jobs: executa() takes a connection, lets the kind's
 * producer make a Documento, gives the connection back, and passes the result by its destination
 * to vincula(), abre() or arquiva(). Failures leave as exceptions, while a user's refusal becomes
 * a Cancelled result. The model lookups and novoArquivo() serve the producers and fail with the
 * same Failure.
 */
#include "documents/documentjob.h"

#include "files/queries.h"
#include "files/uploads.h"
#include "shared/background.h"
#include "shared/opening.h"
#include "shared/runner.h"
#include "shared/temptree.h"
#include "storage/transfer.h"

#include <QFileInfo>

namespace quorvan::documents {

namespace {

using files::Failure;
using files::Result;
using files::TtaskAcoes;

constexpr char topico[] = "Arquivo";

Result vincula(TtaskAcoes& task, const Pedido& pedido, const QString& endereco)
{
    task.step("Banco de Dados", "Conectado, Inserindo Arquivo.");
    Result vinculado{.caminho = endereco};
    const Outcome gravado = TExecRaisErrorQuery(topico).transaction([&](db::Connection& db) {
        vinculado.codArquivo = files::insereVinculo(db, pedido.origem, pedido.codTpArquivo, endereco);
    });
    if (!gravado) {
        // A declined question ends the job quietly. An unknown outcome means that the row may
        // exist after all, so the user is told to check before trying again; other failures add no
        // text here.
        if (gravado.kind == Outcome::Kind::Declined)
            return {Result::Kind::Cancelled};
        throw Failure{gravado.kind == Outcome::Kind::Unknown
                          ? "O banco de dados não respondeu; confira se o arquivo foi vinculado."
                          : QString()};
    }
    // Reached only after the insert has succeeded, so a window that reloads now finds the new row.
    task.changesFilesOf(pedido.origem.tabela, pedido.origem.codigo);
    task.step("Concluido");
    return vinculado;
}

Result abre(TtaskAcoes& task, const QString& arquivo)
{
    task.step("Abrindo arquivo");
    // Posted with its own copy of the path, since this job may end before the file is opened.
    background::post([arquivo] { abreComPrograma(arquivo); });
    return {.caminho = arquivo};
}

Result arquiva(TtaskAcoes& task, const DocumentJob& job, const Documento& documento)
{
    task.step("Banco de Dados", "Inserindo Arquivo no Banco de dados");
    const Pedido& pedido = job.pedido;
    const QString nomeOriginal = documento.nomeOriginal.isEmpty() ? documento.arquivo : documento.nomeOriginal;
    // Only a negative type keeps the request's, because 0 is a choice too, "no type chosen". With
    // 7 in the request, -1 files the document as 7 and 0 files it as 0.
    const int tipo = documento.codTpArquivo >= 0 ? documento.codTpArquivo : pedido.codTpArquivo;
    // Puts the content at the address that guardaArquivo() passes in: a Copia is copied within the
    // store and needs no local file, anything else is uploaded from the local path.
    const auto grava = [&](const storage::BlobId& blob) {
        if (documento.destino == Documento::Destino::Copia) {
            task.showFile(nomeOriginal);
            task.step("Enviando Arquivo", files::nomeDoArquivo(nomeOriginal));
            try {
                return task.store().copy(documento.copiaDe, blob, task.control());
            } catch (const storage::Error& error) {
                // The copy reads the model in the storage itself: what is missing there is the model.
                if (error.kind() == storage::Error::Kind::BlobNotFound)
                    throw Failure{"Não foi possivel localizar o arquivo nos servidores.", "Aviso", error.message()};
                if (error.kind() == storage::Error::Kind::ContainerNotFound)
                    throw Failure{"Não foi possivel localizar pasta na nuvem", "Aviso", error.message()};
                throw;
            }
        }
        files::enviaArquivo(task, documento.arquivo, blob);
    };
    Result arquivado = files::guardaArquivo(task, pedido.origem, tipo, nomeOriginal, grava, {}, erroAoEnviar);
    // A Failed result becomes an exception only when the kind supplied a text to add; a cancelled
    // or successful one passes through unchanged.
    if (arquivado.kind == Result::Kind::Failed && !job.erroAoInserir.isEmpty())
        throw Failure{job.erroAoInserir};
    return arquivado;
}

Result executa(TtaskAcoes& task, const DocumentJob& job)
{
    // Declared before the lease and so destroyed after it: the pool stays alive as long as the job
    // holds a connection.
    const std::shared_ptr<db::Pool> pool = Session::current().pool();
    db::Pool::Lease conexao;
    task.attempt({"Ocorreu um erro ao conectar ao banco de dados, tente novamente!"},
                 [&] { conexao = pool->acquire(); });
    conexao->setStopToken(task.control().stop);
    std::optional<Documento> produzido;
    try {
        // Clears the token however the producer ends, before the connection goes back to the pool;
        // otherwise a stop of this job could reach the connection's next user.
        const auto devolve = qScopeGuard([&] { conexao->setStopToken({}); });
        produzido = job.produz(task, *conexao);
    } catch (const Cancelado&) {
        return {Result::Kind::Cancelled};
    }
    const Documento& documento = *produzido;
    // Given back before the filing, which may include a long upload and does not use this
    // connection.
    conexao.reset();

    switch (documento.destino) {
    case Documento::Destino::Vincula:
        return vincula(task, job.pedido, documento.arquivo);
    case Documento::Destino::Abre:
        return abre(task, documento.arquivo);
    case Documento::Destino::Arquiva:
        // Checked before anything is filed, so a producer that wrote no file leaves no row behind.
        // A Copia skips this, having no local file.
        if (!QFileInfo(documento.arquivo).isFile())
            throw Failure{"O documento não foi gerado."};
        break;
    case Documento::Destino::Copia:
        break;
    }
    return arquiva(task, job, documento);
}

} // namespace

QString Modelo::nomeArquivo() const
{
    return files::nomeDoArquivo(caminho);
}

int startDocumentJob(DocumentJob job, files::Finished finished)
{
    // Copied out because the job itself is moved into the work closure.
    const QString title = job.title;
    return files::transfers().start({.title = title,
                                     .routine = "Criando conexao com o BD",
                                     .takesTurn = true,
                                     .work = [job = std::move(job)](TtaskAcoes& task) { return executa(task, job); }},
                                    std::move(finished));
}

std::optional<Modelo> procuraModelo(db::Connection& db, int codRepositorio, const QString& erro, const QString& tabela)
{
    db::Rows linhas;
    try {
        linhas = db.query(db::selectFrom("FN_REPO_Modelo", {codRepositorio, db::textOrNull(tabela)}));
    } catch (const db::Error& error) {
        throw Failure{.text = erro, .details = error.what()};
    }
    if (linhas.isEmpty())
        return {};
    const db::Row linha = linhas.first();
    // The model's own columns are read from the first row alone, and a null in column 3 counts as
    // false. Column 5 of each row may bring a variable: rows with A, null and B give A and B, in
    // that order.
    Modelo modelo{.caminho = linha[0].toString(),
                  .fnDados = linha[1].toString(),
                  .campoInicioExcel = linha[2].toString(),
                  .nomeColunaExcel = !linha[3].isNull() && linha[3].toBool(),
                  .versao = linha[4].toString()};
    for (const db::Row variavel : linhas) {
        if (!variavel[5].isNull())
            modelo.variaveis << variavel[5].toString();
    }
    return modelo;
}

Modelo leModelo(db::Connection& db, int codRepositorio, const QString& erro, const QString& tabela)
{
    std::optional<Modelo> modelo = procuraModelo(db, codRepositorio, erro, tabela);
    if (!modelo)
        throw Failure{"O modelo não foi encontrado no repositório."};
    return *modelo;
}

QString novoArquivo(const QString& nome)
{
    const QString caminho = freshTempPath(TempFolder::Repositorio, safePathComponent(nome));
    // An empty path is how freshTempPath() reports failure; throwing here keeps callers from
    // writing to it.
    if (caminho.isEmpty())
        throw Failure{"Não é possivel manipular o arquivo!"};
    return caminho;
}

} // namespace quorvan::documents
