/*
 * Holds the decisions of the self-update as functions without side effects: which version is
 * newer, where a file is stored and where it goes. An optional without a value means that the
 * input could not be judged.
 */
#include "app/update/rules.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QVersionNumber>

namespace quorvan::app {

namespace {

const QString windowsBIT = "64";
// Gives "dll64". It must stay below windowsBIT, as globals of one file are initialised in order.
const QString bibliotecas = "dll" + windowsBIT;

std::optional<QVersionNumber> numeroDe(const QString& versao)
{
    qsizetype end = 0;
    const QVersionNumber numero = QVersionNumber::fromString(versao, &end);
    // Rejects trailing text such as "1.2b", and drops trailing zeros so that "1.2.0" equals "1.2".
    return numero.isNull() || end != versao.size() ? std::nullopt : std::optional(numero.normalized());
}

bool isPlainName(const QString& name)
{
    // Matches separators, colons and control characters, and names that are empty or consist of
    // dots, such as "..".
    static const QRegularExpression unsafe(R"([/\\:\x00-\x1F]|\A\.*\z)");
    return !name.contains(unsafe);
}

const QString containerDasVersoes = "quorvan";

} // namespace

std::optional<bool> isMaisNova(const QString& versao, const QString& instalada)
{
    const auto oferecida = numeroDe(versao);
    const auto atual = numeroDe(instalada);
    return oferecida && atual ? std::optional(*oferecida > *atual) : std::nullopt;
}

QHash<QString, QString> permissoesDe(const QString& texto)
{
    QHash<QString, QString> permissoes;
    for (const QString& item : texto.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
        const qsizetype query = item.indexOf('?');
        // "Docs?abc" gives docs the value abc; "?abc" and "abc" go to the default container. A
        // repeated container keeps its last value.
        const QString container = query > 0 ? item.left(query).toLower() : containerDasVersoes;
        permissoes.insert(container, query >= 0 ? item.mid(query + 1) : item);
    }
    return permissoes;
}

Publicacao publicacaoDoExecutavel(const QString& executavel, const QString& versao)
{
    // "App.exe" becomes "App64.exe".
    const storage::BlobId blob{containerDasVersoes, QFileInfo(executavel).completeBaseName() + windowsBIT + ".exe"};
    return {blob, blob.container + '/' + blob.name, versao};
}

Publicacao publicacaoDe(const ArquivoListado& arquivo)
{
    // Only the container is lowercased, as Azure demands; an invalid date gives an empty edition.
    return {{arquivo.tipo.toLower(), arquivo.nome},
            arquivo.tipo + '/' + arquivo.nome,
            arquivo.data.toString("yyyy-MM-dd HH:mm:ss")};
}

std::optional<QString> destinoDe(const ArquivoListado& arquivo)
{
    const QString tipo = arquivo.tipo.toLower();
    if (!isPlainName(arquivo.tipo) || !isPlainName(arquivo.nome) || (tipo.contains("dll") && tipo != bibliotecas))
        return std::nullopt;
    // "APP", compared with case, and "dll64" yield a bare file name; other types become a folder.
    return arquivo.tipo == "APP" || tipo == bibliotecas ? arquivo.nome : arquivo.tipo + '/' + arquivo.nome;
}

QByteArray declaracao(const Publicacao& publicacao, const QByteArray& sha256)
{
    // The text must stay identical byte for byte, including the final line break.
    return "quorvan-update\n" + publicacao.nome.toUtf8() + '\n' + publicacao.edicao.toUtf8() + '\n' + sha256.toHex()
         + '\n';
}

} // namespace quorvan::app
