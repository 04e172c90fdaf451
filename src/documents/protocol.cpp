/*
 * Runs the two jobs of a protocol: making its sheet, and concluding it with a document. folha()
 * prepares the petition's pages, writes the protocol and stamps the pages with the code that the
 * write gave, then hands the file to the document job. baixa() finds where the document belongs,
 * stores its bytes and concludes the protocol last, so that a transfer that fails leaves it
 * pending. The two ways into the write-off, a local file and a document of the store, differ in
 * how the bytes reach the blob, and only the latter reserves its source.
 */
#include "documents/protocol.h"

#include "documents/documentjob.h"
#include "files/repository.h"
#include "files/uploads.h"
#include "officedocs/libreoffice.h"
#include "officedocs/stamp.h"
#include "shared/runner.h"
#include "shared/session.h"

#include <QDir>
#include <QFileInfo>

namespace quorvan::documents {

namespace {

using files::Failure;
using files::Result;
using files::TtaskAcoes;

constexpr char topico[] = "Protocolo";

/// The petition as a PDF in a folder of the job's own.
QString peticaoEmPdf(TtaskAcoes& task, const QString& caminho)
{
    const QString nome = files::nomeDoArquivo(caminho);
    task.step("Baixando Arquivo", "(" + nome + ")");
    task.showFile(nome);
    const QString baixado = novoArquivo(nome);
    task.attempt({"Ocorreu um erro ao baixar o arquivo " + nome},
                 [&] { task.store().download(files::blobDoCaminho(caminho), baixado, task.control()); });
    if (!nome.toUpper().contains("DOC"))
        return baixado;
    task.step("Convertendo Arquivo.", "WORD para PDF!");
    if (!officedocs::officeSuiteAvailable())
        throw Failure{"Não foi possivel iniciar o Word.\nVerifique se esta instalado no computador.", topico};
    QString pdf;
    task.attempt({"Erro ao Converter " + nome}, [&] {
        // The PDF is written beside the download, in the job's own folder, where folha() also puts
        // the files that it derives from it.
        pdf = officedocs::convert(baixado, officedocs::Target::Pdf, QFileInfo(baixado).absolutePath());
    });
    task.step("Arquivo convertido");
    return pdf;
}

// The number, the petition and its pages come before gravaProtocolo(), so that a petition that
// cannot be fetched or read leaves no protocol behind. The stamp has to come after it, since the
// code it prints is a result of that write.
Documento folha(TtaskAcoes& task, db::Connection& db, const PedidoFolha& pedido)
{
    QString numero;
    // Read only for a place that wants bars; otherwise the number stays empty and goes to the
    // stamp so.
    if (pedido.barras)
        task.attempt({"Ocorreu um erro ao ler o número do protocolo, tente novamente!"},
                     [&] { numero = numeroDoProtocolo(db, pedido.protocolo); });
    const QString pdf = peticaoEmPdf(task, pedido.caminhoPeticao);
    // Only the last extension is dropped: "peticao.v2.pdf" gives "peticao.v2-PROTINI.pdf" for the
    // bare pages and "peticao.v2-PROT.pdf" for the stamped ones.
    const QString base = QFileInfo(pdf).absolutePath() + '/' + QFileInfo(pdf).completeBaseName();
    task.step("Banco de Dados", "Clonando 1º Pagina da Petição");
    task.attempt({"Não foi possível ler a petição " + files::nomeDoArquivo(pedido.caminhoPeticao)}, [&] {
        officedocs::protocolPages(pdf, base + "-PROTINI.pdf", pedido.peticaoInteira, task.control().stop);
    });

    task.step("Inserindo protocolo.");
    ProtocoloGravado gravado;
    // The inner db hides the function's own: the protocol is written on the transaction's
    // connection, and would fall outside the transaction on the other.
    const Outcome escrito = TExecRaisErrorQuery(topico).transaction(
        [&](db::Connection& db) { gravado = gravaProtocolo(db, pedido.protocolo); });
    // A declined transaction ends the job as a cancel, not as an error.
    if (escrito.kind == Outcome::Kind::Declined)
        throw Cancelado{};
    if (!escrito)
        throw Failure{};

    task.step("Pagina Clonada, Inserindo numero no Protocolo");
    const QString carimbado = base + "-PROT.pdf";
    task.attempt({"Não foi possível carimbar a folha de protocolo."}, [&] {
        officedocs::stampPdf(base + "-PROTINI.pdf", carimbado, {.code = gravado.codigoDigi, .bars = numero},
                             task.control().stop);
    });
    task.step("Arquivo Gerado, Salvando no Banco de dados");
    return {.arquivo = carimbado};
}

/// What concludes a protocol: its document, and how the document reaches the protocol's blob.
struct Baixa {
    int codProtocolo = 0;
    QString arquivo;      ///< The document's name, whose extension the blob takes.
    QString nomeOriginal; ///< What a new file of the protocol records as its original name.
    std::function<void(TtaskAcoes&, const storage::BlobId&)> grava;
    /// The inbox's document that becomes the protocol's file, when it comes from one: it is filed once.
    std::optional<storage::BlobId> documento;
};

// Works with either destination: a sheet that the entry already has, whose row is kept and whose
// blob is filled, or a new file of the protocol. Both leave the row's number and path in stored,
// which the conclusion takes.
Result baixa(TtaskAcoes& task, const Baixa& pedido)
{
    task.step("Verificando arquivo protocolo");
    std::optional<DestinoDaBaixa> destino;
    task.attempt({"Erro, ao criar conexao com o BD!"}, [&] {
        // The connection is taken for this one read, and is not held during the transfer that
        // follows.
        destino = destinoDaBaixa(*Session::current().pool()->acquire(), pedido.codProtocolo, folhaDeProtocolo);
    });
    // No destination means that there is no such protocol; a protocol without a sheet has one,
    // with codArquivo 0.
    if (!destino)
        throw Failure{"Não foi encontrado o protocolo do documento, verifique!", topico};
    const files::Origem protocolo{"Db_Protocolo", pedido.codProtocolo};
    const auto grava = [&](const storage::BlobId& blob) { pedido.grava(task, blob); };
    // Read before the copy, and used by whichever branch makes the reservation. It stays empty for
    // a local file, which has nothing to reserve.
    const QString versao = pedido.documento ? files::versaoNaCaixa(task, *pedido.documento) : QString();
    Result stored;
    if (destino->codArquivo != 0) {
        // The sheet's row moves to the protocol once its blob holds the file, under the file's own extension.
        task.step("Alterando arquivo protocolo protocolo");
        const storage::BlobId blob{files::docdigitais, files::nomeDoBlob(destino->codArquivo, pedido.arquivo)};
        task.attempt({erroAoEnviar + files::nomeDoArquivo(pedido.arquivo)}, [&] { grava(blob); });
        stored = {.codArquivo = destino->codArquivo, .caminho = task.store().address(blob)};
    } else {
        task.step("inserindo arquivo de protocolo protocolo");
        const files::Reserva reserva =
            pedido.documento ? files::reservaDaCaixa(*pedido.documento, versao) : files::Reserva{};
        stored = files::guardaArquivo(task, protocolo, folhaDeProtocolo, pedido.nomeOriginal, grava, pedido.arquivo,
                                      erroAoEnviar, reserva);
        // Nothing was stored, so the protocol is not concluded and the result goes back as it is.
        if (!stored)
            return stored;
    }
    // The entry is named as well as the protocol, because the sheet is the entry's file until the
    // protocol takes it over.
    task.changesFilesOf("Db_Andamento", destino->codAndamento);
    task.changesFilesOf(protocolo.tabela, pedido.codProtocolo);

    task.step("Banco de Dados", "Concluindo protocolo");
    // The reservation and the conclusion share one transaction, so that neither stands without the
    // other.
    const Outcome concluido = TExecRaisErrorQuery("Arquivo").transaction([&](db::Connection& db) {
        // A file that the protocol had already is reserved here, before the protocol is concluded with it.
        if (pedido.documento && destino->codArquivo != 0) {
            reservaDocumentoDoProtocolo(db, pedido.documento->container, pedido.documento->name, versao,
                                        stored.codArquivo, pedido.codProtocolo);
        }
        concluiComArquivo(db, pedido.codProtocolo, stored.codArquivo, stored.caminho);
    });
    // The bytes are stored by now, but the protocol is not concluded, and that is what the result
    // answers for.
    if (concluido.kind == Outcome::Kind::Declined)
        return {Result::Kind::Cancelled};
    // With an unknown outcome the commit may have taken effect although its answer was lost, so
    // the user is asked to repeat the write-off. Other failures carry no text here.
    if (!concluido)
        throw Failure{concluido.kind == Outcome::Kind::Unknown
                          ? "Baixe o protocolo novamente para concluir. O arquivo não será duplicado."
                          : QString(),
                      topico};
    task.step("Concluido");
    return stored;
}

// The order moves into the closure, since the function that made it may have returned when the job
// runs.
files::Job jobDeBaixa(Baixa pedido)
{
    return {.title = "Banco de Dados",
            .routine = "Criando conexao com a Nuvem",
            .takesTurn = true,
            .work = [pedido = std::move(pedido)](TtaskAcoes& task) { return baixa(task, pedido); }};
}

} // namespace

int GeraProtocolo(PedidoFolha pedido, files::Finished finished)
{
    // The sheet is filed under the entry: the protocol does not exist until folha() has written
    // it.
    const files::Origem entrada{"Db_Andamento", pedido.protocolo.codAndamento};
    DocumentJob job{.title = "Banco de Dados",
                    .pedido = {.origem = entrada, .codTpArquivo = folhaDeProtocolo},
                    .produz = [pedido](TtaskAcoes& task, db::Connection& db) { return folha(task, db, pedido); }};
    return startDocumentJob(std::move(job), std::move(finished));
}

// The path is captured by value, because the upload outlives this call.
int BaixaProtocoloArquivo(const QString& arquivo, int codProtocolo, files::Finished finished)
{
    return files::transfers().start(
        jobDeBaixa({.codProtocolo = codProtocolo,
                    .arquivo = arquivo,
                    .nomeOriginal = arquivo,
                    .grava = [arquivo](TtaskAcoes& task,
                                       const storage::BlobId& blob) { files::enviaArquivo(task, arquivo, blob); }}),
        std::move(finished));
}

// Setting documento is what makes baixa() reserve the source, so that one inbox document is not
// filed twice. The blob takes its extension from the document's name in the store.
int UploadProtocolo(const storage::BlobId& documento, int codProtocolo, files::Finished finished)
{
    return files::transfers().start(jobDeBaixa({.codProtocolo = codProtocolo,
                                                .arquivo = documento.name,
                                                .nomeOriginal = "Arquivo inserido pelo numero digitalizador",
                                                .grava =
                                                    [documento](TtaskAcoes& task, const storage::BlobId& blob) {
                                                        task.showFile(documento.name);
                                                        task.step("Alterando arquivo protocolo protocolo",
                                                                  documento.name);
                                                        task.store().copy(documento, blob, task.control());
                                                    },
                                                .documento = documento}),
                                    std::move(finished));
}

} // namespace quorvan::documents
