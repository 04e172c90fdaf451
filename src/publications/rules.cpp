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

QList<LinhaDeCartao> cartaoDoProcesso(const db::Row& row)
{
    static const QStringList companheiras{"_COMANDOEXECUTE", "_FONTNAME", "_FONTSTYLE", "_FONTCOLOR"};
    QList<LinhaDeCartao> linhas;
    for (int i = 1; i < row.size(); ++i) {
        const QString nome = row.columns()[i].name;
        if (!nome.contains("LBL_"))
            continue;
        if (std::ranges::any_of(companheiras, [&](const QString& sufixo) { return nome.toUpper().contains(sufixo); }))
            continue;
        const QString valor = RemoveEspacos(row[i].toString()).trimmed();
        if (!valor.isEmpty())
            linhas << LinhaDeCartao{QString(nome).remove("LBL_", Qt::CaseInsensitive), valor};
    }
    return linhas;
}

} // namespace quorvan::publications
