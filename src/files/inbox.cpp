#include "files/inbox.h"

#include "files/repository.h"
#include "platform/paths.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "shared/text.h"
#include "storage/localfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QUuid>

namespace quorvan::files {

namespace {

using Kind = storage::Error::Kind;

QString marcador(std::optional<int> codUser)
{
    return codUser ? "CODUSER" + QString::number(*codUser) : "PUBLICO";
}

QString pastaLocal(const QString& container)
{
    return platform::programDataFolder() + '/' + safePathComponent(container);
}

QString posicao(qsizetype index, qsizetype count)
{
    return QString("%1 de %2").arg(index + 1).arg(count);
}

/// An inbox that was never used has no container yet.
QStringList nomesVisiveis(const storage::BlobStore& store, const QString& container)
{
    QStringList nomes;
    try {
        for (const storage::BlobInfo& blob : store.list(container)) {
            if (visivelPara(blob.name, codUsuario()))
                nomes << blob.name;
        }
    } catch (const storage::Error& error) {
        if (error.kind() != Kind::ContainerNotFound)
            throw;
    }
    return nomes;
}

void removeOutrasCopias(const QString& container, const QStringList& visiveis)
{
    QSet<QString> mantidas;
    for (const QString& nome : visiveis)
        mantidas << nomeDoArquivo(copiaLocal({container, nome}));
    for (const QFileInfo& local : QDir(pastaLocal(container)).entryInfoList({"*.pdf"}, QDir::Files)) {
        const auto contem = [&](const QString& nome) { return nome.contains(local.fileName()); };
        if (!mantidas.contains(local.fileName()) && std::ranges::none_of(visiveis, contem)
            && !QFile::remove(local.filePath()) && QFile::exists(local.filePath()))
            throw storage::Error(Kind::LocalFile, "Não foi possível remover o arquivo " + local.filePath());
    }
}

Result sincroniza(TtaskAcoes& task, const QString& container)
{
    task.step("Buscando Arquivos p/ Sincronizar");
    const QStringList nomes = nomesVisiveis(task.store(), container);
    removeOutrasCopias(container, nomes);

    task.step(QString("%1 Arquivos Encontrados").arg(nomes.size()));
    QDir().mkpath(pastaLocal(container));
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const storage::BlobId blob{container, nomes[i]};
        task.step("Sincronizando " + posicao(i, nomes.size()));
        if (QFile::exists(copiaLocal(blob)))
            continue;
        task.step("Baixando " + posicao(i, nomes.size()));
        task.store().download(blob, copiaLocal(blob), task.control());
    }
    return {.nomes = nomes};
}

void enviaParaCaixa(TtaskAcoes& task, const QString& arquivo, const storage::BlobId& blob, const QString& numero)
{
    const QString copia = copiaLocal({blob.container, nomeSemExtensao(blob.name) + ".pdf"});
    task.showFile(arquivo, TamanhoArquivoBytes(arquivo));
    task.step("Copiando PDF", "Nome gerado, copiando o pdf para pasta local.");
    storage::copyFile(storage::SourceFile(arquivo), storage::TargetFile(copia), task.control());

    // The mirror trusts any copy that it finds, so none may stay that differs from its blob.
    auto naoEnviada = qScopeGuard([&] { QFile::remove(copia); });
    if (copiaLocal(blob) != copia)
        QFile::remove(copiaLocal(blob));
    task.step("Enviando Arquivo", "Enviando Arquivo " + numero);
    task.store().upload(arquivo, blob, task.control());
    naoEnviada.dismiss();
}

void removeSeExistir(const storage::BlobStore& store, const storage::BlobId& blob)
{
    try {
        store.remove(blob);
    } catch (const storage::Error& error) {
        if (error.kind() != Kind::BlobNotFound && error.kind() != Kind::ContainerNotFound)
            throw;
    }
}

} // namespace

bool visivelPara(const QString& nome, int codUser)
{
    const QString base = nomeSemExtensao(nome);
    return base.endsWith(marcador({})) || base.endsWith(marcador(codUser));
}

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

void RemoverArquivo(const storage::BlobId& blob, Finished finished)
{
    const auto work = [blob](TtaskAcoes& task) {
        task.step("Removendo Arquivo");
        task.attempt({"Não foi possível remover o arquivo " + blob.name}, [&] { removeSeExistir(task.store(), blob); });
        return Result{};
    };
    transfers().start({.title = "Servidor Nuvem", .routine = "Verificando Nuvem", .cancellable = false, .work = work},
                      std::move(finished));
}

} // namespace quorvan::files
