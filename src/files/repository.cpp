/*
 * Reads file names, extensions and blobs out of stored paths, and names new ones. The name helpers
 * build on nomeDoArquivo(), so they look at the last part of a path alone. An address goes to the
 * session's store or, without a usable one, to the general reading.
 */
#include "files/repository.h"

#include "shared/session.h"

#include <QRegularExpression>

namespace quorvan::files {

// Codes must be equal, while "Db_Andamento " and "db_andamento" count as one table.
bool Origem::is(const QString& outraTabela, int outroCodigo) const
{
    return codigo == outroCodigo && tabela.trimmed().compare(outraTabela.trimmed(), Qt::CaseInsensitive) == 0;
}

QString nomeDoArquivo(const QString& caminho)
{
    // Stored paths also come from Windows workstations.
    static const QRegularExpression separador(R"([/\\])");
    // Without a separator lastIndexOf() gives -1, so mid(0) keeps the whole text.
    return caminho.mid(caminho.lastIndexOf(separador) + 1);
}

QString extensao(const QString& caminho)
{
    const QString nome = nomeDoArquivo(caminho);
    const qsizetype ponto = nome.lastIndexOf('.');
    // "a.tar.gz" gives ".gz".
    return ponto < 0 ? QString() : nome.mid(ponto);
}

QString nomeSemExtensao(const QString& caminho)
{
    return nomeDoArquivo(caminho).chopped(extensao(caminho).size());
}

QString nomeDoBlob(int codArquivo, const QString& arquivoOrigem)
{
    return QString::asprintf("ARQ_%07d", codArquivo) + extensao(arquivoOrigem);
}

std::optional<storage::BlobId> blobNoEndereco(const QString& endereco)
{
    if (Session::exists()) {
        try {
            // An empty answer from the store is final: only a storage::Error leads to the reading
            // below.
            return Session::current().store()->blobAt(endereco);
        } catch (const storage::Error&) {
            // Settings that cannot be used now read no address of the store's own.
        }
    }
    return storage::blobAt(endereco);
}

storage::BlobId blobDoCaminho(const QString& caminho)
{
    return blobNoEndereco(caminho).value_or(storage::BlobId{docdigitais, nomeDoArquivo(caminho.trimmed())});
}

QStringList nomesDistintos(const QList<ArquivoGuardado>& arquivos)
{
    QStringList nomes;
    for (const ArquivoGuardado& arquivo : arquivos) {
        const QString ext = extensao(blobDoCaminho(arquivo.caminho).name);
        const bool repetido = nomes.contains(arquivo.nome + ext, Qt::CaseInsensitive);
        // Two "Guia" PDFs with codes 7 and 9 become "Guia.pdf" and "Guia-9.pdf".
        nomes << arquivo.nome + (repetido ? '-' + QString::number(arquivo.codigo) : QString()) + ext;
    }
    return nomes;
}

} // namespace quorvan::files
