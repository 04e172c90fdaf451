#include "publications/rules.h"

#include "shared/text.h"

namespace quorvan::publications {

QString textoParaAndamento(const QString& texto)
{
    constexpr qsizetype inteiro = 2900, inicio = 2000, fim = 1600;
    const qsizetype tamanho = texto.size();
    const QString excerto = tamanho <= inteiro ? texto : texto.left(inicio) + ',' + texto.mid(tamanho - fim - 1, fim);
    return RemoveEspacos(excerto).trimmed();
}

std::optional<QString> diarioDe(const QString& texto)
{
    static const QString rotulo = "Diário Pesquisado:";
    std::optional<QString> diario;
    const QStringList linhas = quebrasLf(texto).split('\n');
    for (qsizetype i = 0; i < std::min<qsizetype>(16, linhas.size()); ++i) {
        if (linhas[i].contains(rotulo))
            diario = linhas[i].mid(linhas[i].indexOf(':') + 1).trimmed();
    }
    return diario;
}

} // namespace quorvan::publications
