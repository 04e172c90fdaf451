/*
 * Runs the jobs that fetch stored files to open, save or drag, and the one that publishes them.
 * Each entry point hands transfers() a work function, which reports its steps and reaches the
 * store through its TtaskAcoes. What the work gathers in a Result then goes to whenDone, which
 * opens a file or folder or fills the clipboard; the drag waits for its paths instead. The work
 * functions capture copies, so they do not depend on the caller's arguments living on.
 */
#include "files/downloads.h"

#include "files/queries.h"
#include "shared/messages.h"
#include "shared/opening.h"
#include "shared/session.h"
#include "shared/temptree.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>

namespace quorvan::files {

namespace {

constexpr char erroAoBaixar[] = "Ocorreu um erro ao baixar o arquivo ";

// Lets storage::Error through, since each caller words a failure differently. The caller also
// picks the durability: ThisRun for working copies, PowerCut for files saved in the user's folder.
void baixa(TtaskAcoes& task, const storage::BlobId& blob, const QString& destino, const QString& rotina,
           storage::Durability durability)
{
    task.showFile(blob.name);
    task.step("Baixando Arquivo", rotina);
    task.store().download(blob, destino, task.control(), durability);
}

// The roots are tried in their listed order and the first that holds the file wins; no value means
// that the file must come from elsewhere.
std::optional<QString> copiaEspelhada(const storage::BlobId& blob)
{
    for (const QString& root : Session::current().servidor().localRoots) {
        const QString caminho = root + '/' + safePathComponent(blob.container) + '/' + safePathComponent(blob.name);
        // An empty root would turn the path into one from the top of the file system, so it is
        // passed over.
        if (!root.trimmed().isEmpty() && QFileInfo(caminho).isFile())
            return caminho;
    }
    return {};
}

/// Only a blob named after its row never changes and shares its name with no other, so only its copy is used again.
QString copiaBaixada(const storage::BlobId& blob)
{
    // A name that safePathComponent() would change is left out too, because two different names
    // could become the same one on disk.
    if (blob.container == docdigitais && blob.name.startsWith("ARQ_") && safePathComponent(blob.name) == blob.name)
        return tempFolder(TempFolder::Download) + '/' + blob.name;
    return freshTempPath(TempFolder::Download, blob.name);
}

Result buscaParaAbrir(TtaskAcoes& task, const storage::BlobId& blob, const QString& tipo)
{
    if (const std::optional<QString> espelhada = copiaEspelhada(blob))
        return {.caminho = *espelhada};
    const QString destino = copiaBaixada(blob);
    // The note is made only after the download has returned. If that throws, the path stays
    // unnoted, and the next request fetches the file again instead of opening what an earlier
    // attempt left.
    if (!writtenInThisRun(destino)) {
        baixaOuFalha(task, blob, destino, tipo);
        noteWrittenInThisRun(destino);
    }
    return {.caminho = destino};
}

/// A file that fails is reported and the others are still saved; the job then ends as failed, with those it saved.
Result baixaParaPasta(TtaskAcoes& task, const QDir& pasta, const QList<int>& codigos)
{
    if (codigos.isEmpty())
        throw Failure{"Nenhum arquivo encontrado!", "Arquivo"};

    Result salvos;
    QStringList falhas;
    QStringList motivos;
    // The position counts the keys asked for, not the files saved: when the second of three keys
    // has no file, the saved names end in -1 and -3.
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        task.step("Buscando Arquivos no banco de dados");
        // The connection handle is a temporary that ends with this statement, so it is not held
        // through the download that follows.
        const auto arquivo = arquivoGuardado(*Session::current().pool()->acquire(), codigos[i]);
        if (!arquivo) {
            // A key without a file adds no reason, so falhas and motivos may differ in length and
            // must not be paired by index.
            falhas << QString("Não foi possivel baixar o arquivo %1").arg(codigos[i]);
            continue;
        }
        const storage::BlobId blob = blobDoCaminho(arquivo->caminho);
        // The position is added last, so that shortening a long name cannot make two of them equal.
        const QString nome = safePathComponent(arquivo->nome).left(100)
                           + safePathComponent('-' + QString::number(i + 1) + extensao(blob.name));
        try {
            baixa(task, blob, pasta.filePath(nome), nome, storage::Durability::PowerCut);
            salvos.nomes << pasta.filePath(nome);
        } catch (const storage::Error& error) {
            // A stop can be what made the download fail. This check ends the whole job then, where
            // otherwise the file would be listed as failed and the loop would go on to the next
            // one.
            task.control().throwIfStopped();
            falhas << "Não foi possivel baixar o arquivo " + pasta.filePath(nome);
            motivos << error.message();
        }
    }
    if (!falhas.isEmpty())
        throw Failure{.text = falhas.join('\n'), .details = motivos.join('\n'), .done = salvos.nomes};
    return salvos;
}

Result baixaParaArrastar(TtaskAcoes& task, const QList<ArquivoGuardado>& arquivos)
{
    Result baixados;
    const QStringList nomes = nomesDistintos(arquivos);
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        // The path is added first so that last() is the target of this download. When one fails,
        // the exception discards the whole list, so a drag never starts with only part of its
        // files.
        baixados.nomes << freshTempPath(TempFolder::Drop, nomes[i]);
        baixaOuFalha(task, blobDoCaminho(arquivos[i].caminho), baixados.nomes.last(), arquivos[i].nome);
    }
    return baixados;
}

/// Anyone may read a public copy who knows its name, so the name cannot be guessed: the file's container and name,
/// with 128 bits from the system's random source before the extension. A file linked again keeps its copy's name,
/// so that the link already handed out goes on working, and is copied again.
storage::BlobId copiaPublica(const storage::BlobStore& store, const storage::BlobId& blob)
{
    // Anchored at both ends, so contains() accepts only a text that is exactly 32 lower-case hex
    // digits.
    static const QRegularExpression aleatorio(R"(\A[0-9a-f]{32}\z)");
    const QString ext = extensao(blob.name);
    const QString prefixo = blob.container + '/' + blob.name.chopped(ext.size()) + '-';
    try {
        // The prefix alone finds too much. For "a.pdf" it ends in "a-", which also lists the
        // copies of "a-b.pdf"; what remains there is "b-" and the digits, which the pattern
        // refuses. The extension check likewise keeps out the copies of "a.jpg".
        for (const storage::BlobInfo& copia : store.list(storage::publicContainer, prefixo)) {
            const QString resto = copia.name.mid(prefixo.size());
            if (resto.endsWith(ext) && resto.chopped(ext.size()).contains(aleatorio))
                return {storage::publicContainer, copia.name};
        }
    } catch (const storage::Error& error) {
        // Without the container there can be no earlier copy, so a new name is made. Other errors
        // go up: taking them for "no copy" would give a file that is already linked a second
        // address.
        if (error.kind() != storage::Error::Kind::ContainerNotFound)
            throw;
    }
    // Four 32-bit numbers are 16 bytes, or 32 hex digits in lower case. This must stay in step
    // with the pattern above, or later calls would not recognise the copies made here.
    std::array<quint32, 4> bits;
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    const QByteArray parte = QByteArray(reinterpret_cast<const char*>(bits.data()), sizeof bits).toHex();
    return {storage::publicContainer, prefixo + QString::fromLatin1(parte) + ext};
}

Result tornaPublicos(TtaskAcoes& task, const QList<ArquivoGuardado>& arquivos)
{
    Result links;
    for (const ArquivoGuardado& arquivo : arquivos) {
        const storage::BlobId blob = blobDoCaminho(arquivo.caminho);
        task.step("Tornado Arquivo Publico");
        task.attempt({erroAoBaixar + blob.name}, [&] {
            const storage::BlobId copia = copiaPublica(task.store(), blob);
            task.store().copy(blob, copia, {.stop = task.control().stop});
            // Added last, so that a copy that fails leaves no address behind.
            links.nomes << task.store().address(copia);
        });
    }
    return links;
}

} // namespace

void baixaOuFalha(TtaskAcoes& task, const storage::BlobId& blob, const QString& destino, const QString& tipo)
{
    task.attempt({erroAoBaixar + blob.name}, [&] {
        try {
            // For a type "Nota" and a blob "ARQ_5.pdf" the panel's text is "Nota.pdf(ARQ_5.pdf)".
            baixa(task, blob, destino, tipo + extensao(blob.name) + '(' + blob.name + ')',
                  storage::Durability::ThisRun);
        } catch (const storage::Error& error) {
            // Only a missing container and a missing blob get words of their own. Other storage
            // errors are thrown on to attempt(), which was given the general text with the blob's
            // name.
            if (error.kind() == storage::Error::Kind::ContainerNotFound)
                throw Failure{"Não foi possivel localizar pasta na nuvem"};
            if (error.kind() == storage::Error::Kind::BlobNotFound)
                throw Failure{"Não foi possivel localizar o arquivo nos servidores."};
            throw;
        }
    });
}

void abreArquivoLocal(const QString& caminho)
{
    abreComPrograma(caminho);
}

void DownloadArquivo(const ArquivoGuardado& arquivo, Finished finished)
{
    DownloadArquivo(blobDoCaminho(arquivo.caminho), arquivo.nome, std::move(finished));
}

void DownloadArquivo(const storage::BlobId& blob, const QString& TpArquivo, Finished finished)
{
    transfers().start({.title = "Servidor Nuvem",
                       .routine = "Verificando Nuvem",
                       .work = [=](TtaskAcoes& task) { return buscaParaAbrir(task, blob, TpArquivo); },
                       .whenDone = [](const Result& result) { abreArquivoLocal(result.caminho); }},
                      std::move(finished));
}

void DownloadArquivoParaPASTA(const QString& pasta, const QList<int>& codigos, Finished finished)
{
    // The folder is captured as text and becomes a QDir when the work calls baixaParaPasta().
    transfers().start({.title = "Banco de Dados",
                       .routine = "Criando conexao com o BD",
                       .work = [=](TtaskAcoes& task) { return baixaParaPasta(task, pasta, codigos); },
                       .whenDone = [pasta](const Result&) { abreArquivoLocal(pasta); }},
                      std::move(finished));
}

QStringList DownloadArquivoDRAGDROP(const QList<ArquivoGuardado>& arquivos)
{
    const auto work = [arquivos](TtaskAcoes& task) { return baixaParaArrastar(task, arquivos); };
    return transfers().run({.title = "Servidor Nuvem", .routine = "Verificando Nuvem", .work = work}).nomes;
}

void GerarLink(const QList<ArquivoGuardado>& arquivos, Finished finished)
{
    const auto copiaLinks = [](const Result& links) {
        // Each address ends its line, the last one too: two links give "a\r\nb\r\n". With no links
        // the clipboard keeps what it held.
        if (!links.nomes.isEmpty())
            QGuiApplication::clipboard()->setText(links.nomes.join("\r\n") + "\r\n");
    };
    transfers().start({.title = "Gerar Link",
                       .routine = "Criando conexao com a nuvem",
                       .work = [arquivos](TtaskAcoes& task) { return tornaPublicos(task, arquivos); },
                       .whenDone = copiaLinks},
                      std::move(finished));
}

} // namespace quorvan::files
