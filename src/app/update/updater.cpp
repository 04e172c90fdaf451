/*
 * Updates the support files and then the executable of one installation, as the directory's
 * release record says. Run repeats attempt, which reads that record into m_versao, lets
 * atualizaArquivos bring in the support files and ends with atualizador for the executable. The
 * record has to be read first, because the grants that openStore needs come from it. Downloads go
 * to a file beside the executable and are moved into place after their signature has been
 * verified; errors become a Result whose kind decides whether another attempt follows.
 */
#include "app/update/updater.h"

#include "app/logon.h"
#include "app/update/signature.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/programs.h"
#include "shared/connectionsettings.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace quorvan::app {

namespace {

using Kind = Updater::Result::Kind;
using Cause = storage::Error::Kind;

// Limits the attempts of run and, separately, the passes over the support files.
constexpr int mostTries = 3;
// In bytes, the fixed length of an Ed25519 signature.
constexpr int signatureSize = 64;

Updater::Result failedAttempt(const QString& kind, const QString& details)
{
    return {Kind::Failed, "Não foi possivel se conectar no servidor de arquivo(nuvem), Erro:" + kind, details};
}

Updater::Result cloudFailure(const storage::Error& error)
{
    if (error.kind() != Cause::Denied)
        return {Kind::Failed, "Ocorreu um erro ao conectar na nuvem.\n" + error.message()};
    return {Kind::Denied,
            "Não foi possivel se conectar ao servidor de arquivo!\n"
            "Verifique se sua data está correta e tente abrir o quorvan novamente",
            error.message()};
}

Updater::Result brokenDownload(const storage::Error& error)
{
    // The sentence below adds its own full stop, so "Disk full." is cut to "Disk full" first.
    const QString description = error.message().endsWith('.') ? error.message().chopped(1) : error.message();
    return {Kind::Interrupted, QString("Ocorreu um erro ao baixar a atualização.\nCodigo do erro: %1 - %2.\n"
                                       "A aplicação sera encerrada, tente novamente abrir o quorvan.")
                                   .arg(int(error.kind()))
                                   .arg(description)};
}

Updater::Result rejected(const QString& reason)
{
    return {Kind::Rejected,
            "Ocorreu um erro ao atualizar a aplicação\nA aplicação será encerrada e tentará atualizar novamente.",
            reason};
}

Updater::Result readOnly(const QString& versao, const QString& executable)
{
    return {Kind::ReadOnly,
            QString("A versão %1 do Quorvan está disponível, mas você não tem permissão para gravar na pasta %2.\n"
                    "Peça ao administrador que faça a atualização. Até lá, você continua com a versão atual.")
                .arg(versao, QDir::toNativeSeparators(QFileInfo(executable).path()))};
}

/// Empty when the blob has none.
QByteArray signatureOf(const storage::BlobStore& store, const storage::BlobId& blob, std::stop_token stop)
{
    const storage::BlobId signature{blob.container, blob.name + ".sig"};
    // A missing blob counts as size 0, so it ends here like one of the wrong length, and nothing
    // is downloaded.
    if (store.info(signature).value_or(storage::BlobInfo()).size != signatureSize)
        return {};
    // The folder and the signature in it are deleted on return. The file is declared after it and
    // so is closed first; Windows would not delete it while open.
    const QTemporaryDir folder(platform::PastaTemporaria() + "/assinatura");
    QFile file(folder.filePath("sig"));
    store.download(signature, file.fileName(), {.stop = std::move(stop)});
    return file.open(QIODevice::ReadOnly) ? file.read(signatureSize) : QByteArray();
}

QString withEnding(const QString& executable, const char* ending)
{
    // Only the last suffix is replaced: "C:/q/quorvan.exe" with ".att" gives "C:/q/quorvan.att".
    // The result stays in the executable's folder, hence on the same volume.
    const QFileInfo file(executable);
    return file.dir().filePath(file.completeBaseName() + ending);
}

/// By trying, since permissions do not tell of a read-only disk or share.
bool mayWriteBeside(const QString& executable)
{
    return QTemporaryFile(withEnding(executable, ".XXXXXX")).open();
}

/// The executable is copied aside rather than moved, so that its name never stands empty.
bool swapExecutable(const QString& download, const QString& executable)
{
    // QFile::copy does not overwrite, so the copy from an earlier update has to go first. If it
    // cannot be removed, the copy fails and the executable is left as it was.
    const QString previous = withEnding(executable, ".old");
    QFile::remove(previous);
    return QFile::copy(executable, previous) && platform::installFile(download, executable);
}

bool setModified(const QString& path, const QDateTime& moment)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.setFileTime(moment, QFile::FileModificationTime);
}

} // namespace

// The check for write access reads m_programa, and the number of passes reads m_writable, so the
// class must keep declaring these members in that order. Without write access there are no passes,
// and the support files are not even listed.
Updater::Updater(Programa programa, std::function<void(const Progress&)> report, std::stop_token stop)
    : m_programa(std::move(programa))
    , m_report(std::move(report))
    , m_stop(std::move(stop))
    , m_writable(mayWriteBeside(m_programa.executavel))
    , m_passesLeft(m_writable ? mostTries : 0)
{
}

Updater::Result Updater::run()
{
    // Only Failed and Denied are tried again, at once and without a pause. The last attempt's text
    // is not reported as progress, since its result is returned first.
    for (int attempts = 1;; ++attempts) {
        const Result result = attempt();
        const bool failed = result.kind == Kind::Failed || result.kind == Kind::Denied;
        if (!failed || attempts == mostTries || m_stop.stop_requested())
            return result;
        m_report({result.texto});
    }
}

Updater::Result Updater::attempt()
{
    try {
        db::Connection directory(directoryParameters());
        directory.setStopToken(m_stop);
        m_versao = BuscaVersao(directory);
        atualizaArquivos(directory);
        return atualizador();
    } catch (const db::Error& error) {
        return failedAttempt(kindName(error.kind()), error.what());
    } catch (const storage::Error& error) {
        return cloudFailure(error);
    }
}

void Updater::atualizaArquivos(db::Connection& directory)
{
    // The program runs without its newest support files, so their failures do not keep the user out.
    while (m_passesLeft > 0) {
        // Counted before the work, so that a pass that throws is used up too. The counter outlives
        // a single attempt: three failed passes in the first leave none for the second.
        --m_passesLeft;
        try {
            for (const ArquivoListado& arquivo : BuscaArquivo(directory))
                atualizaArquivo(arquivo);
            // A complete pass spends the rest, so a later attempt, made because of the executable,
            // does not go through the list again.
            m_passesLeft = 0;
        } catch (const std::runtime_error& error) {
            qWarning("Support files not updated: %s", error.what());
        }
    }
}

void Updater::atualizaArquivo(const ArquivoListado& arquivo)
{
    const std::optional<QString> destino = destinoDe(arquivo);
    if (!destino || !arquivo.data.isValid())
        return;
    const QFileInfo local(QFileInfo(m_programa.executavel).dir(), *destino);
    const bool existe = local.exists();
    // Compared in whole seconds, because a disk may drop the fraction: a file listed at
    // 12:00:00.900 and stored as 12:00:00 counts as current instead of being fetched at each
    // start.
    if (existe && arquivo.data.toSecsSinceEpoch() <= local.lastModified().toSecsSinceEpoch())
        return;

    const Publicacao publicacao = publicacaoDe(arquivo);
    // Asked before openStore, which would throw and end the whole pass. This way only the one file
    // is skipped.
    if (!alcanca(publicacao.blob.container)) {
        qWarning("Support file not fetched: the directory gives no grant for the container %s",
                 qPrintable(publicacao.blob.container));
        return;
    }
    const auto store = openStore(publicacao.blob.container);
    const QString download = withEnding(m_programa.executavel, ".att");
    // Removes the download on every way out. All support files and the executable use this same
    // name in turn.
    const auto discard = qScopeGuard([&] { QFile::remove(download); });
    try {
        store->download(publicacao.blob, download,
                        transfer((existe ? "Atualizando o arquivo " : "Baixando o arquivo ") + arquivo.nome));
        const QByteArray assinatura = signatureOf(*store, publicacao.blob, m_stop);
        if (!isAutentico(download, publicacao, assinatura, m_installation.publisherKey))
            throw storage::Error(Cause::Other, QString("%1 não tem a assinatura do editor.").arg(*destino));
        // With the listed date on the file, the next comparison does not depend on this computer's clock.
        if (!setModified(download, arquivo.data) || !local.dir().mkpath(".")
            || !platform::installFile(download, local.filePath()))
            throw storage::Error(Cause::LocalFile, QString("Não foi possível gravar %1.").arg(*destino));
    } catch (const storage::Error& error) {
        // A failed replacement ends the pass, and the next one, if any is left, starts the list
        // again; files already replaced are then skipped by their date. A file that was missing
        // before is only logged, and the list goes on. Cancellation is passed on in both cases.
        if (existe || error.kind() == Cause::Cancelled)
            throw;
        qWarning("Support file not fetched: %s", error.what());
    }
    m_report({"Verificando Arquivo(s)"});
}

Updater::Result Updater::atualizador()
{
    m_report({"Verificando a Versão Atual no Servidor."});
    // Empty means that a version could not be read, which counts as a failed attempt and is
    // repeated. False covers an equal and an older release alike.
    const std::optional<bool> maisNova = isMaisNova(m_versao.numero, m_programa.versao);
    if (!maisNova)
        return failedAttempt("Versão inválida", QString("'%1' não é um número de versão.").arg(m_versao.numero));
    if (!*maisNova)
        return {Kind::UpToDate};
    if (!m_writable)
        return readOnly(m_versao.numero, m_programa.executavel);

    m_report({"Foi identificado uma nova versão, verificando", 0, 0});
    const Publicacao publicacao = publicacaoDoExecutavel(m_programa.executavel, m_versao.numero);
    const auto store = openStore(publicacao.blob.container);
    m_report({"Buscando arquivo na nuvem", 0, 0});
    // Asked before the download, to be compared with what arrives.
    const qint64 tamanho = store->info(publicacao.blob).value_or(storage::BlobInfo()).size;
    const QByteArray assinatura = signatureOf(*store, publicacao.blob, m_stop);

    // A release listed under a higher number than its own would otherwise be installed and restarted without end.
    if (isAutentico(m_programa.executavel, publicacao, assinatura, m_installation.publisherKey))
        return {Kind::UpToDate};

    const QString download = withEnding(m_programa.executavel, ".att");
    const auto discard = qScopeGuard([&] { QFile::remove(download); });
    try {
        store->download(publicacao.blob, download, transfer("Copiando Atualização, Aguarde..."));
    } catch (const storage::Error& error) {
        // These two end the update as Interrupted, which run does not repeat. Any other error goes
        // up to attempt, becomes Failed or Denied and may be tried again.
        if (error.kind() != Cause::Network && error.kind() != Cause::LocalFile)
            throw;
        return brokenDownload(error);
    }

    // A short download is told apart here, before the file is hashed for its signature.
    if (QFileInfo(download).size() != tamanho)
        return rejected("O arquivo recebido não tem o tamanho esperado.");
    if (!isAutentico(download, publicacao, assinatura, m_installation.publisherKey))
        return rejected("O arquivo recebido não tem a assinatura do editor.");
    if (!swapExecutable(download, m_programa.executavel))
        return rejected("Não foi possível substituir " + m_programa.executavel + '.');
    return {Kind::Replaced};
}

bool Updater::alcanca(const QString& container) const
{
    return m_installation.updateEndpoint.startsWith("file://") || permissoesDe(m_versao.leitura).contains(container);
}

std::shared_ptr<const storage::BlobStore> Updater::openStore(const QString& container) const
{
    const QHash<QString, QString> permissoes = permissoesDe(m_versao.leitura);
    if (!alcanca(container))
        throw storage::Error(Cause::Other, QString("Não há permissão de acesso ao contêiner %1.").arg(container));
    return storage::openStoreWithGrant(m_installation.updateEndpoint, m_versao.conta, permissoes.value(container),
                                       connectionSettings().network());
}

storage::TransferControl Updater::transfer(const QString& texto) const
{
    m_report({texto, 0, 0});
    // Reports only when the whole percentage changes. Of 1,000,000 bytes, 9,999 are still 0
    // percent and give no report; 10,000 give 1. An unknown total stays at 0. The callback holds
    // this object's address, so it must not outlive the updater.
    return {[this, texto, shown = 0](qint64 done, qint64 total) mutable {
                const int percent = total > 0 ? int(done * 100 / total) : 0;
                if (percent != std::exchange(shown, percent))
                    m_report({texto, done, percent});
            },
            m_stop};
}

} // namespace quorvan::app
