/*
 * Holds the dashboard's rules as functions that touch neither windows nor the database: where
 * charts stand, which colours they take, and how result rows become chart data. Bars, lines and
 * progress lists take their colours from corDaPaleta, while a donut reads its own through
 * corObrigatoria and so can throw.
 */
#include "indicators/rules.h"

#include "shared/styletext.h"

#include <QRegularExpression>

namespace quorvan::indicators {

// Each chart searches again from the top, so a later half can fill an earlier gap. Half, whole,
// half, half gives row 0 left, row 1 whole, row 0 right, row 2 left. The places come back in the
// order of the input.
QList<Lugar> distribui(const QList<bool>& duplos)
{
    enum class Ocupacao { Vazia, Meia, Cheia };
    QList<Ocupacao> linhas;
    QList<Lugar> lugares;
    for (const bool duplo : duplos) {
        int linha = 0;
        while (linha < linhas.size()
               && !(linhas[linha] == Ocupacao::Vazia || (!duplo && linhas[linha] == Ocupacao::Meia)))
            ++linha;
        if (linha == linhas.size())
            linhas.append(Ocupacao::Vazia);
        if (duplo) {
            lugares.append({linha, Lugar::Inteira});
            linhas[linha] = Ocupacao::Cheia;
        } else {
            const bool direita = linhas[linha] == Ocupacao::Meia;
            lugares.append({linha, direita ? Lugar::Direita : Lugar::Esquerda});
            linhas[linha] = direita ? Ocupacao::Cheia : Ocupacao::Meia;
        }
    }
    return lugares;
}

// Index 18 is the last colour; 19 gives 1 + 18 % 18 = 1 and 20 gives 2. Colour 0 is reached by an
// index of 0 or less, not by wrapping.
QColor corDaPaleta(int index)
{
    static const QColor paleta[tamanhoDaPaleta] = {0xFF0000, 0x8B0000, 0xFF4500, 0x228B22, 0x6495ED, 0x4B0082, 0xBA55D3,
                                                   0x6A5ACD, 0x008B8B, 0xDEB887, 0x0000CD, 0x008080, 0xC71585, 0x7B68EE,
                                                   0x808080, 0x40E0D0, 0x6B8E23, 0xF08080, 0xEE82EE};
    return paleta[index < tamanhoDaPaleta ? std::max(index, 0) : 1 + (index - 1) % (tamanhoDaPaleta - 1)];
}

// The result is a position counted from 0: three periods give 1, a single one gives 0.
std::optional<int> periodoInicial(qsizetype periodos)
{
    if (periodos <= 0)
        return std::nullopt;
    return periodos >= 2 ? 1 : 0;
}

// The range check must match the values of TipoChart, because the cast below checks nothing. " 3 "
// is accepted; "6" and "abc" give none.
std::optional<TipoChart> tipoDoTexto(const QString& tipo)
{
    bool ok = false;
    const int numero = tipo.trimmed().toInt(&ok);
    if (!ok || numero < 1 || numero > 5)
        return std::nullopt;
    return TipoChart(numero);
}

QColor corObrigatoria(const db::Value& value)
{
    static const QRegularExpression html("^#[0-9A-Fa-f]{6}$");
    // A null becomes an empty text, which fails the pattern like any other wrong text. Blanks
    // around a colour are accepted, but the short form "#FFF" is not.
    const QString texto = value.isNull() ? QString() : value.toString().trimmed();
    if (!html.match(texto).hasMatch())
        throw std::runtime_error(QString("Cor inválida: \"%1\"").arg(texto).toStdString());
    return HtmlToColor(texto);
}

namespace {

// A null counts as 0, so that a series keeps one value for each category.
double valorDe(const db::Value& value)
{
    return value.isNull() ? 0 : value.toDecimal().toDouble();
}

} // namespace

DadosChart dadosDoResultado(TipoChart tipo, const db::Rows& rows, QColor corAleatoria)
{
    DadosChart dados{.tipo = tipo};
    for (const db::Row& row : rows)
        dados.categorias.append(row[0].toString());
    if (tipo == TipoChart::Donut) {
        SerieChart serie{.nome = rows.columns().value(1).name};
        for (const db::Row& row : rows)
            serie.valores.append(valorDe(row[1]));
        // The column count and the row count are tested before the cell is read, as a result may
        // lack either.
        const bool comCor = rows.columnCount() > 2 && !rows.isEmpty() && !rows.cell(0, 2).isNull();
        serie.cor = comCor ? corObrigatoria(rows.cell(0, 2)) : corAleatoria;
        dados.series.append(serie);
        return dados;
    }
    // Amounts are numeric columns; counts come as integers.
    dados.dinheiro = rows.columnCount() > 1;
    for (int coluna = 1; coluna < rows.columnCount(); ++coluna) {
        // One column that is not decimal turns the flag off for the whole chart, and later columns
        // cannot turn it on again.
        dados.dinheiro = dados.dinheiro && rows.columns()[coluna].type == db::Type::Decimal;
        SerieChart serie{.nome = rows.columns()[coluna].name, .cor = corDaPaleta(coluna)};
        for (const db::Row& row : rows)
            serie.valores.append(valorDe(row[coluna]));
        dados.series.append(serie);
    }
    return dados;
}

QList<LinhaProgresso> progressoDoResultado(const db::Rows& rows)
{
    QList<LinhaProgresso> linhas;
    int numero = 0;
    // The number is raised before use, so the first row takes colour 1. A position of 120 becomes
    // 100.
    for (const db::Row& row : rows)
        linhas.append(
            {row[0].toString(), std::clamp(row[3].toInt(), 0, 100), row[4].toString(), corDaPaleta(++numero)});
    return linhas;
}

} // namespace quorvan::indicators
