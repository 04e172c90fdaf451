/*
 * Prepares a search and reads its answer: cleans the typed text, finds a required column that is
 * null, binds the placeholders and picks the row that a text names. colunaFaltante has to be asked
 * before preenche, which binds a missing column as null and refuses nothing.
 */
#include "search/rules.h"

#include "db/placeholders.h"
#include "shared/text.h"

#include <QRegularExpression>

namespace quorvan::search {

namespace {

bool falta(const Coluna& coluna)
{
    return coluna.valor.isNull() && !coluna.seFaltar.isEmpty();
}

std::optional<Coluna> faltaPelaPrimeiraPalavra(QString sql, const QList<Coluna>& colunas)
{
    // These take the context's portfolio, which may be none, and so do not count as words.
    static const QRegularExpression carteira(R"(@(COLUMN_)?COD_CARTEIRA\b)", QRegularExpression::CaseInsensitiveOption);
    if (db::Placeholders::columnsIn(sql.remove(carteira)).isEmpty())
        return std::nullopt;
    // The first column named decides alone. With Cod_Juizo = 5 ahead of a required but null
    // Cod_Fase, both cited, the search goes ahead; under Citadas it would be refused.
    for (const Coluna& coluna : colunas) {
        if (sql.contains(coluna.nome, Qt::CaseInsensitive))
            return falta(coluna) ? std::optional(coluna) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QString limpaArgumento(QString texto, const QString& marcador)
{
    return RemoveEspacos(texto.remove(marcador, Qt::CaseInsensitive)).trimmed();
}

std::optional<Coluna> colunaFaltante(const QString& sql, const Contexto& contexto)
{
    if (contexto.exigencia == Contexto::Exigencia::PrimeiraPalavra)
        return faltaPelaPrimeiraPalavra(sql, contexto.colunas);

    const QStringList citadas = db::Placeholders::columnsIn(sql);
    for (const Coluna& coluna : contexto.colunas) {
        if (falta(coluna) && citadas.contains(coluna.nome, Qt::CaseInsensitive))
            return coluna;
    }
    return std::nullopt;
}

db::Statement preenche(const Fonte& fonte, const Contexto& contexto, const QString& argumento, int codUser)
{
    db::Placeholders valores;
    // For codAtual 0 with novoEmZero, COD_ATUAL goes as 0 while CODIGO_HIDE is still null.
    valores.set("ARGUMENTO", argumento)
        .set("COD_USER", codUser)
        .set("COD_ATUAL",
             contexto.novoEmZero ? db::negativeAsNull(contexto.codAtual) : db::zeroAsNull(contexto.codAtual))
        .set("CODIGO_HIDE", db::zeroAsNull(contexto.codAtual))
        .set("COD_PASTA", db::negativeAsNull(contexto.codPasta))
        .set("COD_CARTEIRA", db::zeroAsNull(contexto.codCarteira))
        .set("COLUMN_Cod_Carteira", db::zeroAsNull(contexto.codCarteira))
        .set("bit_filtro", contexto.filtro ? 1 : 0);
    // Set after the fixed names, so that a column called Cod_Carteira takes the place of the
    // portfolio given above. The source's own values follow last and win over both.
    for (const Coluna& coluna : contexto.colunas)
        valores.set("COLUMN_" + coluna.nome, coluna.valor);
    for (const auto& [nome, valor] : fonte.valores)
        valores.set(nome, valor);
    return valores.bind(fonte.sql);
}

std::optional<Escolha> escolhaDoTexto(const QList<Escolha>& escolhas, const QString& texto, int preferido)
{
    std::optional<Escolha> melhor;
    for (const Escolha& escolha : escolhas) {
        const QString nome = limpaArgumento(escolha.texto);
        // Just the row's name is cleaned here, so texto has to come in already cleaned by
        // limpaArgumento.
        if (nome.compare(texto, Qt::CaseInsensitive) != 0)
            continue;
        if (escolha.codigo == preferido)
            return escolha;
        // With rows 7 "SILVA", 9 "Silva" and 12 "Silva", the text "Silva" takes 7, then 9, and
        // keeps 9; a preferido of 12 returns row 12.
        if (!melhor || (nome == texto && limpaArgumento(melhor->texto) != texto))
            melhor = escolha;
    }
    return melhor;
}

} // namespace quorvan::search
