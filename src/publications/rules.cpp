#include "publications/rules.h"

#include "shared/text.h"

namespace quorvan::publications {

QString textoParaAndamento(const QString& texto)
{
    constexpr qsizetype inteiro = 2900, inicio = 2000, fim = 1600;
    const qsizetype tamanho = texto.size();
    if (tamanho <= inteiro)
        return RemoveEspacos(texto).trimmed();
    // A cut never leaves half of a character that takes two code units: the half would make the whole excerpt invalid
    // text, which no expression reads and the database cannot store.
    const auto cortaAntes = [&](qsizetype posicao) {
        return texto[posicao - 1].isHighSurrogate() ? posicao - 1 : posicao;
    };
    const qsizetype primeiros = cortaAntes(inicio), ultimo = cortaAntes(tamanho - 1);
    qsizetype desde = ultimo - fim;
    if (texto[desde].isLowSurrogate())
        ++desde;
    return RemoveEspacos(texto.left(primeiros) + ',' + texto.mid(desde, ultimo - desde)).trimmed();
}

std::optional<QString> diarioDe(const QString& texto)
{
    static const QString rotulo = "Diário Pesquisado:";
    std::optional<QString> diario;
    const QStringList linhas = quebrasLf(texto).split('\n');
    for (qsizetype i = 0; i < std::min<qsizetype>(16, linhas.size()); ++i) {
        if (linhas[i].contains(rotulo))
            diario = linhas[i].mid(linhas[i].indexOf(':') + 1);
    }
    return diario;
}

} // namespace quorvan::publications
