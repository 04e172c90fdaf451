#include "files/batchdownload.h"

#include "files/downloads.h"
#include "shared/session.h"
#include "shared/temptree.h"

#include <QDir>
#include <QFile>

#include <stdexcept>
#include <utility>

namespace quorvan::files {

namespace {

constexpr char erroAoEnviar[] = "Erro ao enviar o Arquivo ";

/// Leaves room in a name of 255 bytes for what some systems add to a copy.
constexpr qsizetype maxNomeBytes = 230;
constexpr qsizetype maxExtensao = 16;

/// The running number and the extension are kept whole, so that shortening a long type's name cannot make two names
/// equal.
QString nomeExportado(const Lote& lote, const ArquivoGuardado& arquivo, int numero, const QString& extensao)
{
    QString meio;
    switch (lote.nome) {
    case NomeExportado::CodigoDoArquivo:
        meio = QString::number(arquivo.codigo);
        break;
    case NomeExportado::TipoDoArquivo:
        meio = arquivo.nome;
        break;
    case NomeExportado::NumeracaoDoLocal:
        break;
    }
    const QString ext = extensao.size() <= maxExtensao ? extensao : QString();
    const QString fim =
        safePathComponent((lote.nome == NomeExportado::NumeracaoDoLocal ? "" : "-") + QString::number(numero) + ext);
    const QString inicio = lote.prefixo + meio;
    if (inicio.trimmed().isEmpty())
        return fim;
    QString seguro = safePathComponent(inicio);
    while (!seguro.isEmpty() && ((seguro + fim).toUtf8().size() > maxNomeBytes || !seguro.isValidUtf16()))
        seguro.chop(1);
    return seguro + fim;
}

/// Holds a name in the folder from before the download until its file is whole: the download replaces only this
/// empty file, so that a file that another export or the user puts there meanwhile is never replaced.
struct Reserva {
    QString caminho;
    bool tomado = false;
    bool ocupado = false; ///< Whether the name was taken, by a file, a folder or a link.
    QString motivo;

    bool toma(const QString& destino)
    {
        QFile arquivo(destino);
        tomado = arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        const QFileInfo info(destino);
        ocupado = !tomado && (info.exists() || info.isSymLink());
        motivo = arquivo.errorString();
        if (tomado)
            caminho = destino;
        return tomado;
    }

    void guarda() { caminho.clear(); }

    void solta()
    {
        if (!caminho.isEmpty())
            QFile::remove(std::exchange(caminho, {}));
    }

    ~Reserva() { solta(); }
};

struct Listados {
    QList<ArquivoGuardado> arquivos;
    QStringList falhas;
    QStringList motivos;
};

Listados lista(TtaskAcoes& task, const Lote& lote)
{
    task.step("Buscando Arquivos no banco de dados");
    Listados listados;
    const auto db = Session::current().pool()->acquire();
    for (const QString& lancamento : lote.lancamentos) {
        try {
            listados.arquivos +=
                arquivosParaExportar(*db, lancamento, lote.escolha, lote.origem == OrigemExportador::Kolm);
        } catch (const db::Error& error) {
            task.control().throwIfStopped();
            listados.falhas << "Não foi possível listar os arquivos do lançamento " + lancamento;
            listados.motivos << QString::fromUtf8(error.what());
        }
    }
    return listados;
}

Result baixaLote(TtaskAcoes& task, const Lote& lote)
{
    Listados listados = lista(task, lote);
    if (listados.arquivos.isEmpty() && listados.falhas.isEmpty())
        throw Failure{"Nenhum arquivo encontrado!", "Arquivo"};

    const QDir pasta(lote.pasta);
    if (!QDir().mkpath(lote.pasta))
        throw Failure{"Não foi possível criar a pasta " + lote.pasta};
    Result salvos;
    int numero = 0;
    for (const ArquivoGuardado& arquivo : std::as_const(listados.arquivos)) {
        const storage::BlobId blob = blobDoCaminho(arquivo.caminho);
        QString destino;
        Reserva reserva;
        do
            destino = pasta.filePath(nomeExportado(lote, arquivo, ++numero, extensao(blob.name)));
        while (!reserva.toma(destino) && reserva.ocupado);

        const QString nome = QFileInfo(destino).fileName();
        task.showFile(blob.name);
        task.step("Baixando Arquivo", nome);
        try {
            if (!reserva.tomado)
                throw std::runtime_error(reserva.motivo.toStdString());
            task.store().download(blob, destino, task.control(), storage::Durability::PowerCut);
            reserva.guarda();
            salvos.nomes << destino;
        } catch (const std::exception& error) {
            reserva.solta();
            task.control().throwIfStopped();
            // Told at once, in the panel, while the other files go on.
            task.step(erroAoEnviar + nome);
            listados.falhas << erroAoEnviar + nome;
            listados.motivos << QString::fromUtf8(error.what());
        }
    }
    if (!listados.falhas.isEmpty())
        throw Failure{.text = listados.falhas.join('\n'), .details = listados.motivos.join('\n'), .done = salvos.nomes};
    return salvos;
}

} // namespace

void DownloadArquivoLote(Lote lote, Finished finished)
{
    const QString pasta = lote.pasta;
    transfers().start({.title = "Banco de Dados",
                       .routine = "Criando conexao com o BD",
                       .work = [lote = std::move(lote)](TtaskAcoes& task) { return baixaLote(task, lote); },
                       .whenDone =
                           [pasta](const Result& result) {
                               if (!result.nomes.isEmpty())
                                   abreArquivoLocal(pasta);
                           }},
                      std::move(finished));
}

} // namespace quorvan::files
