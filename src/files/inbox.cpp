/*
 * Works on inbox documents through jobs: the sync, upload, rename, move and removal hand a lambda
 * to transfers(), which runs it on a worker thread. Names carry the visibility: nomeNaCaixa and
 * nomeComMarca write the marker, marcaDe reads it, and visivelPara filters the store's list with
 * it. copiaLocal maps a blob to its file in the mirror. As a sync downloads only what is absent,
 * an upload or a rename has to keep store and mirror in step itself, and registers an undo when a
 * store step fails midway.
 */
#include "files/inbox.h"

#include "files/repository.h"
#include "platform/paths.h"
#include "shared/messages.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "shared/text.h"
#include "storage/localfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QUuid>

namespace quorvan::files {

namespace {

using Kind = storage::Error::Kind;

// User 7 gives "CODUSER7" and no user gives "PUBLICO". marcaDe reads these same words back, so the
// two have to change together.
QString marcador(std::optional<int> codUser)
{
    return codUser ? "CODUSER" + QString::number(*codUser) : "PUBLICO";
}

QString pastaLocal(const QString& container)
{
    return platform::programDataFolder() + '/' + safePathComponent(container);
}

// Counts from one for the reader: index 0 of 3 gives "1 de 3".
QString posicao(qsizetype index, qsizetype count)
{
    return QString("%1 de %2").arg(index + 1).arg(count);
}

/// An inbox that was never used has no container yet. Names that cannot be local files go to the refused ones.
QStringList nomesVisiveis(const storage::BlobStore& store, const QString& container, QStringList& recusados)
{
    QStringList nomes;
    try {
        for (const storage::BlobInfo& blob : store.list(container)) {
            if (visivelPara(blob.name, codUsuario()))
                (nomeAceito(blob.name) ? nomes : recusados) << blob.name;
        }
    } catch (const storage::Error& error) {
        // Only a missing container counts as empty. Any other error has to leave here, since an
        // empty list would make removeOutrasCopias delete every PDF in the local folder.
        if (error.kind() != Kind::ContainerNotFound)
            throw;
    }
    return nomes;
}

// Takes the names to keep from copiaLocal, not from the blobs, so that a copy stored under a
// hashed name is recognised as well. Only files that match "*.pdf" are candidates for removal.
void removeOutrasCopias(const QString& container, const QStringList& visiveis)
{
    QSet<QString> mantidas;
    for (const QString& nome : visiveis)
        mantidas << nomeDoArquivo(copiaLocal({container, nome}));
    for (const QFileInfo& local : QDir(pastaLocal(container)).entryInfoList({"*.pdf"}, QDir::Files)) {
        // A whole name: the copy of "X_PUBLICO.pdf" goes even while "AX_PUBLICO.pdf" is visible.
        if (!mantidas.contains(local.fileName()) && !QFile::remove(local.filePath()) && QFile::exists(local.filePath()))
            throw storage::Error(Kind::LocalFile, "Não foi possível remover o arquivo " + local.filePath());
    }
}

Result sincroniza(TtaskAcoes& task, const QString& container)
{
    task.step("Buscando Arquivos p/ Sincronizar");
    QStringList recusados;
    const QStringList nomes = nomesVisiveis(task.store(), container, recusados);
    if (!recusados.isEmpty()) {
        messages::warn("Aviso", "O nome destes arquivos da nuvem não é válido, e eles não foram sincronizados:\n"
                                    + recusados.join('\n'));
    }
    // Runs after the listing has succeeded and before the downloads, so a store that cannot be
    // listed costs no local copy.
    removeOutrasCopias(container, nomes);

    task.step(QString("%1 Arquivos Encontrados").arg(nomes.size()));
    QDir().mkpath(pastaLocal(container));
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const storage::BlobId blob{container, nomes[i]};
        task.step("Sincronizando " + posicao(i, nomes.size()));
        // Existence alone decides; the contents are not compared. Whoever changes a blob under an
        // unchanged name has to replace or remove its copy too.
        if (QFile::exists(copiaLocal(blob)))
            continue;
        task.step("Baixando " + posicao(i, nomes.size()));
        task.store().download(blob, copiaLocal(blob), task.control());
    }
    return {.nomes = nomes};
}

// Throws a Failure, which is no std::exception, so it passes through attempt() untouched and the
// user reads this text instead of the job's general one.
void recusaNomeTomado(const storage::BlobStore& store, const storage::BlobId& blob)
{
    if (store.info(blob))
        throw Failure{"Já existe um arquivo com o nome " + blob.name + " na nuvem."};
}

// A blob or container that is gone already counts as removed. That lets an undo repeat this call
// without harm.
void removeSeExistir(const storage::BlobStore& store, const storage::BlobId& blob)
{
    try {
        store.remove(blob);
    } catch (const storage::Error& error) {
        if (error.kind() != Kind::BlobNotFound && error.kind() != Kind::ContainerNotFound)
            throw;
    }
}

/// A document whose upload failed is taken out of the inbox again: its answer may have been all that was lost, and
/// sending it once more would show it twice, under another name.
void enviaParaCaixa(TtaskAcoes& task, const QString& arquivo, const storage::BlobId& blob, const QString& numero)
{
    // Has to come first: past this point a failure deletes both the local copy and the blob of
    // this name, which would otherwise belong to the document that was there before.
    recusaNomeTomado(task.store(), blob);
    const QString copia = copiaLocal({blob.container, nomeSemExtensao(blob.name) + ".pdf"});
    task.showFile(arquivo, TamanhoArquivoBytes(arquivo));
    task.step("Copiando PDF", "Nome gerado, copiando o pdf para pasta local.");
    storage::copyFile(storage::SourceFile(arquivo), storage::TargetFile(copia), task.control());

    // The mirror trusts any copy that it finds, so none may stay that differs from its blob.
    auto naoEnviada = qScopeGuard([&] { QFile::remove(copia); });
    if (copiaLocal(blob) != copia)
        QFile::remove(copiaLocal(blob));
    task.step("Enviando Arquivo", "Enviando Arquivo " + numero);
    try {
        task.store().upload(arquivo, blob, task.control());
    } catch (...) {
        // The undo may be tried again after this job has ended, so it holds its own handle of the
        // store and a copy of the blob, and nothing of the task.
        task.undo([store = Session::current().store(), blob] { removeSeExistir(*store, blob); });
        throw;
    }
    // Reached only when the upload has returned. Any throw before it, a cancel included, lets the
    // guard delete the local copy.
    naoEnviada.dismiss();
}

/// The old blob goes only once the new one is there whole, and the mirror follows. A move that fails after its copy
/// was asked for takes the copy back while the old blob is still there, so that the document is in one place and
/// moving it again finds its new name free; should the old blob be gone, its removal went through, and the copy stays.
void renomeia(TtaskAcoes& task, const storage::BlobId& blob, const storage::BlobId& novo)
{
    const storage::BlobStore& store = task.store();
    if (!nomeAceito(novo.name))
        throw Failure{"O nome " + novo.name + " não é válido."};
    recusaNomeTomado(store, novo);
    const std::optional<storage::BlobInfo> original = store.info(blob);
    if (!original)
        throw storage::Error(Kind::BlobNotFound, "O arquivo " + blob.name + " não está mais na nuvem.");
    // Armed before the copy is asked for, because a copy that reports an error may still have been
    // made. The checks above throw without it, while there is nothing to take back.
    auto desfaz = qScopeGuard([&] {
        task.undo([store = Session::current().store(), blob, novo] {
            if (store->info(blob))
                removeSeExistir(*store, novo);
        });
    });
    store.copy(blob, novo);
    // The sizes are compared before the source goes. With 5000 bytes in the original and 3000 in
    // the copy this throws, the guard finds the old blob still there, and the short copy is
    // removed.
    const std::optional<storage::BlobInfo> copia = store.info(novo);
    if (!copia || copia->size != original->size)
        throw storage::Error(Kind::Other, "A cópia do arquivo " + blob.name + " não ficou completa.");
    store.remove(blob);
    desfaz.dismiss();

    const QString local = copiaLocal(blob);
    QDir().mkpath(pastaLocal(novo.container));
    // QFile::rename does not overwrite, so it fails when the target file exists. The old copy is
    // then dropped and the new blob fetched. Without a local copy nothing is done here, and the
    // next sync downloads it.
    if (QFile::exists(local) && !QFile::rename(local, copiaLocal(novo))) {
        QFile::remove(local);
        store.download(novo, copiaLocal(novo));
    }
}

} // namespace

std::optional<Marca> marcaDe(const QString& nome)
{
    const QString base = nomeSemExtensao(nome);
    if (base.endsWith(marcador({})))
        return Marca{};
    // Nine digits at most keep the code within an int. "CAD_X_CODUSER12.pdf" gives 12; a code of
    // ten digits does not match, so the name counts as unmarked.
    static const QRegularExpression particular("CODUSER(\\d{1,9})$");
    if (const QRegularExpressionMatch codigo = particular.match(base); codigo.hasMatch())
        return Marca{codigo.captured(1).toInt()};
    return {};
}

// A name without a marker is visible to nobody, not to everybody.
bool visivelPara(const QString& nome, int codUser)
{
    const std::optional<Marca> marca = marcaDe(nome);
    return marca && (!marca->codUser || *marca->codUser == codUser);
}

QString nomeComMarca(const QString& nome, const Marca& marca)
{
    const std::optional<Marca> atual = marcaDe(nome);
    if (!atual || *atual == marca)
        return nome;
    const QString ext = extensao(nome);
    const QString base = nome.chopped(ext.size());
    // Cuts the marker as it is written instead of rebuilding it from the number: "CODUSER007"
    // reads as user 7, yet ten characters have to go, not eight. The last occurrence is the
    // marker, so "PUBLICO_PUBLICO.pdf" for user 7 becomes "PUBLICO_CODUSER7.pdf".
    const QString antigo = base.mid(base.lastIndexOf(atual->codUser ? "CODUSER" : "PUBLICO"));
    return base.chopped(antigo.size()) + marcador(marca.codUser) + ext;
}

bool nomeAceito(const QString& nome)
{
    return !nome.isEmpty() && nome != "." && nome != ".." && !nome.contains('/') && !nome.contains('\\')
        && !nome.contains(QChar(0));
}

// The marker is added after the cleaning, so it stays unaltered and last before the extension,
// where marcaDe looks for it. Without nomeUnico, "Nota.pdf" for user 7 becomes
// "CAD_NotaCODUSER7.pdf"; with it, the UUID tells apart files sent within the same second.
QString nomeNaCaixa(const QString& arquivo, const ModoUpload& modo)
{
    const QString base = modo.nomeUnico ? QDateTime::currentDateTime().toString("ddMMyyyyHHmmss")
                                              + QUuid::createUuid().toString(QUuid::Id128).toUpper()
                                        : nomeSemExtensao(arquivo);
    return safePathComponent("CAD_" + RemoveEspacos(RemoveAcento(base).trimmed())) + marcador(modo.codUser)
         + extensao(arquivo);
}

QString copiaLocal(const storage::BlobId& blob)
{
    // Making names safe can make two of them equal, and one document must never be shown for another.
    QString nome = safePathComponent(blob.name);
    // The prefix is eight hex digits of the original name's hash and a dash. It is added only when
    // the name had to be altered, so other copies keep the blob's name.
    if (nome != blob.name)
        nome.prepend(QCryptographicHash::hash(blob.name.toUtf8(), QCryptographicHash::Sha256).toHex().left(8) + '-');
    return pastaLocal(blob.container) + '/' + nome;
}

void SincronizaArquivos(const QString& container, Finished finished)
{
    const auto work = [container](TtaskAcoes& task) {
        Result result;
        task.attempt({"Não foi possível sincronizar os arquivos."}, [&] { result = sincroniza(task, container); });
        return result;
    };
    transfers().start({.title = "Servidor Nuvem", .routine = "Verificando Nuvem", .cancellable = false, .work = work},
                      std::move(finished));
}

void UploadFileFormCadastro(const QStringList& arquivos, const ModoUpload& modo, const QString& container,
                            Finished finished)
{
    const auto work = [=](TtaskAcoes& task) {
        Result enviados;
        for (qsizetype i = 0; i < arquivos.size(); ++i) {
            const storage::BlobId blob{container, nomeNaCaixa(arquivos[i], modo)};
            // Each file has its own attempt, so the warning names the one that failed, and the
            // throw ends the loop.
            task.attempt({"Ocorreu um erro ao enviar o arquivo " + nomeSemExtensao(arquivos[i]) + "\nTente novamente!",
                          "Envio de arquivo"},
                         [&] { enviaParaCaixa(task, arquivos[i], blob, posicao(i, arquivos.size())); });
            enviados.nomes << blob.name;
        }
        return enviados;
    };
    transfers().start({.title = "Banco de Dados", .routine = "Conectado, Inserindo Arquivo(s).", .work = work},
                      std::move(finished));
}

void renomeiaArquivo(const storage::BlobId& blob, const storage::BlobId& novo, Finished finished)
{
    const auto work = [blob, novo](TtaskAcoes& task) {
        // Without this test renomeia would find the blob itself under the new name and refuse it
        // as taken.
        if (novo != blob) {
            task.step("Alterando modo do arquivo");
            task.attempt({"Não foi possível alterar o modo do arquivo " + blob.name},
                         [&] { renomeia(task, blob, novo); });
        }
        return Result{.nomes = {novo.name}};
    };
    transfers().start({.title = "Servidor Nuvem", .routine = "Verificando Nuvem", .cancellable = false, .work = work},
                      std::move(finished));
}

// The new name is not compared with the old place: a move into the container where the document
// already lies is refused, since its name is taken there.
void moverarquivo(const storage::BlobId& blob, const QString& destino, Finished finished)
{
    const auto work = [blob, novo = storage::BlobId{destino, blob.name}](TtaskAcoes& task) {
        task.step("Movendo " + blob.name);
        task.attempt({"Não foi possível mover o arquivo " + blob.name + " para " + novo.container},
                     [&] { renomeia(task, blob, novo); });
        return Result{.nomes = {novo.name}};
    };
    transfers().start({.title = "Servidor Nuvem", .routine = "Verificando Nuvem", .cancellable = false, .work = work},
                      std::move(finished));
}

void removerArquivo(const storage::BlobId& blob, Finished finished)
{
    const auto work = [blob](TtaskAcoes& task) {
        task.step("Removendo Arquivo");
        task.attempt({"Não foi possível remover o arquivo " + blob.name}, [&] { removeSeExistir(task.store(), blob); });
        return Result{};
    };
    transfers().start({.title = "Servidor Nuvem", .routine = "Verificando Nuvem", .cancellable = false, .work = work},
                      std::move(finished));
}

Digitalizar::Envio fimDoEnvio(const Result& result)
{
    using Estado = Digitalizar::Envio::Estado;
    if (result)
        return {.estado = Estado::Enviado, .arquivos = result.nomes.size()};
    return {.estado = result.kind == Result::Kind::Cancelled ? Estado::Cancelado : Estado::Falhou,
            .arquivos = result.nomes.size(),
            .motivo = result.motivo};
}

} // namespace quorvan::files
