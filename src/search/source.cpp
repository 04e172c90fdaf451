/*
 * Builds the sources that searches run on: a definition key, or a select over a table function.
 * Nothing is executed here; the placeholders in the text get their values in preenche, partly from
 * the context and partly from the source itself.
 */
#include "search/source.h"

namespace quorvan::search {

namespace {

// The name becomes part of the SQL text and so passes through db::identifier. The arguments go by
// position, so their order must match the function's parameters.
Fonte daFuncao(const QString& funcao, const QString& argumentos, QList<db::Assignment> valores = {})
{
    return {.sql = QString("select * from %1(%2)").arg(db::identifier(funcao), argumentos),
            .valores = std::move(valores)};
}

} // namespace

Fonte BuscaRapida(const QString& chave)
{
    return {.chave = chave};
}

Fonte pesquisaRapida(const QString& funcao)
{
    return daFuncao(funcao, "@COD_PASTA, @ARGUMENTO");
}

Fonte pesquisaRapidaSemPasta(const QString& funcao)
{
    return daFuncao(funcao, "@ARGUMENTO");
}

Fonte pesquisaRapidaDaCarteira(const QString& funcao)
{
    return daFuncao(funcao, "@COD_CARTEIRA, @ARGUMENTO");
}

Fonte pesquisaRapidaDoUsuario(const QString& funcao)
{
    return daFuncao(funcao, "@COD_USER, @ARGUMENTO");
}

Fonte pesquisaRapidaPastaUserArgumento(const QString& funcao)
{
    return daFuncao(funcao, "@COD_PASTA, @COD_USER, @ARGUMENTO");
}

Fonte pesquisaRapidaTPTarefa(const QString& funcao, QDate dataUsuario)
{
    // DATA is not among the names that preenche fills, so the source brings the value along, as
    // the next one does for TABELA.
    return daFuncao(funcao, "@COD_PASTA, @COD_USER, @ARGUMENTO, @DATA", {{"DATA", dataUsuario}});
}

Fonte pesquisaRapidaCarteira(const QString& funcao, const QString& tabela)
{
    return daFuncao(funcao, "@COD_CARTEIRA, @COD_PASTA, @TABELA, @ARGUMENTO", {{"TABELA", tabela}});
}

Fonte fases()
{
    return pesquisaRapidaDaCarteira("FN_PROC_Pesquisa_Fase");
}

Fonte pessoas()
{
    return daFuncao("FN_PESS_Pesquisa_Pessoa", "0, @ARGUMENTO, null, @COD_USER");
}

Fonte usuarios()
{
    return pesquisaRapidaSemPasta("FN_PROC_Pesquisa_Usuario");
}

Coluna Coluna::exigida(const QString& nome, db::Value valor, const QString& caption, QObject* controle)
{
    // The message is never empty, so a null value counts as missing. The caption "Fase" gives
    // "Fase não informado." as its first line.
    return {nome, std::move(valor), caption + " não informado.\nCampo é obrigatorio para consulta, verifique!",
            controle};
}

} // namespace quorvan::search
