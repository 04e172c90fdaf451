/*
 * Holds the statements behind the objects, the assessments and their claims, and turns rows into
 * the structs that the forms use. The functions keep no state and open no transaction, so grouping
 * several writes is up to the caller. Most reads go through functions of the database, some mapped
 * by column position and others by column name. Where a single record must exist, a missing row
 * throws db::Error with a text for the user; the claim type's reads return an empty result
 * instead. dadosObjeto, dadosAvaliacao and fonteTiposPedido only describe a query and run nothing.
 */
#include "objects/queries.h"

#include "db/placeholders.h"
#include "shared/session.h"
#include "shared/styletext.h"

namespace quorvan::objects {

namespace {

// Reads by position, passing over columns 1, 6 and 9. A column inserted in or moved within
// fn_Proc_GridObjeto would shift the fields without an error. The list and the single read share
// this mapping, so both must select from that function.
Objeto objetoDaLinha(const db::Row& row)
{
    return {.codigo = row[0].toInt(),
            .tipo = row[2].toString(),
            .descricao = row[3].toString(),
            .temArquivos = row[4].toBool(),
            .codTipo = row[5].toInt(),
            .captionDescricao = row[7].toString(),
            .infoAdicional = row[8].toString(),
            .codDigi = row[10].toString()};
}

} // namespace

QList<Objeto> listaObjetos(db::Connection& db, int codPasta)
{
    return db.query(db::selectFrom("fn_Proc_GridObjeto", {codPasta})).map(objetoDaLinha);
}

// Filters the same function that fills the list, so an object of another folder is not found
// either and counts as removed.
Objeto leObjeto(db::Connection& db, int codPasta, int codObjeto)
{
    db::Statement objeto = db::selectFrom("fn_Proc_GridObjeto", {codPasta}, "where Cod_Objeto = ?");
    // Values are bound in the order of their place in the text: the function's argument first,
    // then the key of the where clause.
    objeto.values.append(codObjeto);
    const db::Rows rows = db.query(objeto);
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "Este registro foi removido.");
    return objetoDaLinha(rows.first());
}

db::Statement dadosObjeto(int codObjeto)
{
    return db::selectFrom("FN_Proc_DadosObjeto", {codObjeto});
}

// Looks the type up among those that the search offers to this folder and user, so one that exists
// but is not offered is refused too. The code returned is the one asked for, which lets the editor
// compare it with its field.
TipoObjeto leTipoObjeto(db::Connection& db, int codPasta, int codTipo)
{
    db::Statement tipos =
        db::selectFrom("fn_Proc_Pesquisa_TpObjeto", {codPasta, codUsuario(), ""}, "where Codigo_Hide = ?");
    tipos.values.append(codTipo);
    const db::Rows rows = db.query(tipos);
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "Tipo não encontrado.");
    return {codTipo, rows.first()["CAMPO_BIT_ARQUIVO"].toBool(), rows.first()["CAMPO_caption_Descricao"].toString()};
}

QString validaDescricao(db::Connection& db, int codTipo, const QString& descricao)
{
    const db::Rows rows = db.query(db::selectFrom("PCD_sys_validationpath", {"Tb_tpObjeto", codTipo, descricao}));
    // Column 0 says whether the text passes and column 1 holds the reason if not. No row at all
    // also counts as a pass, and is tested first because first() needs a row.
    return rows.isEmpty() || rows.first()[0].toBool() ? QString() : rows.first()[1].toString();
}

// A null infoAdicional is handed over as it is, while the update leaves its column out: a new row
// has no earlier text to keep.
int incluiObjeto(db::Connection& db, const CamposObjeto& campos)
{
    // Its author tells a save whose commit went unanswered from one that did not go through.
    return records::incluiRegistro(db, tabelaObjeto,
                                   {{"Cod_Pasta", campos.codPasta},
                                    {"Cod_tpobjeto", campos.codTipo},
                                    {"Descricao", campos.descricao},
                                    {"info_Adicional", campos.infoAdicional}});
}

namespace {

// The one list behind both the update and colunasObjeto, so a field added here reaches both.
// Without extra text it has two assignments, with it three. The folder is missing on purpose of
// the update: an object stays in its case.
QList<db::Assignment> valoresAlterados(const CamposObjeto& campos)
{
    QList<db::Assignment> valores{{"Cod_tpobjeto", campos.codTipo}, {"Descricao", campos.descricao}};
    if (!campos.infoAdicional.isNull())
        valores.append({"info_adicional", campos.infoAdicional});
    return valores;
}

} // namespace

QStringList colunasObjeto(const CamposObjeto& campos)
{
    QStringList colunas;
    for (const db::Assignment& valor : valoresAlterados(campos))
        colunas.append(valor.column);
    return colunas;
}

// The condition on Bit_Ativo keeps a removed object from being changed. No row updated therefore
// means that it is gone, and the error keeps the editor from taking the save as done.
void alteraObjeto(db::Connection& db, int codObjeto, const CamposObjeto& campos)
{
    if (db.execute(db::update(tabelaObjeto.nome, valoresAlterados(campos),
                              {{tabelaObjeto.colunaChave, codObjeto}, {"Bit_Ativo", true}}))
        == 0)
        throw db::Error(db::Error::Kind::Statement, "O registro foi removido. Nada foi salvo.");
}

// Marks the row inactive instead of deleting it. The number of rows is not looked at, so an object
// that is already gone raises no error here, unlike in alteraObjeto.
void removeObjeto(db::Connection& db, int codObjeto)
{
    db.execute(records::desativa("Db_objeto", {{"cod_Objeto", codObjeto}}));
}

QList<Avaliacao> listaAvaliacoes(db::Connection& db, int codPasta)
{
    return db.query(db::selectFrom("FN_PROC_GridAvaliacao", {codPasta})).map([](const db::Row& row) {
        // Also read by position, up to column 14, so the order of the function's columns matters.
        // A null amount becomes a default Decimal, and the date stays the text that the server
        // gives.
        return Avaliacao{.codigo = row[0].toInt(),
                         .data = row[1].toString(),
                         .titulo = row[2].toString(),
                         .situacao = row[3].toString(),
                         .valor = row[4].isNull() ? Decimal() : row[4].toDecimal(),
                         .corSituacao = HtmlToColor(row[8].toString()),
                         .codTipo = row[14].toInt()};
    });
}

db::Statement dadosAvaliacao(int codAvaliacao)
{
    // The user comes before the assessment. Both are plain integers, so swapping them would
    // compile and ask for another record.
    return db::selectFrom("FN_PROC_DadosAvaliacao", {codUsuario(), codAvaliacao});
}

// The index is joined with a left join, so an assessment without one is still found, with its two
// index columns null. An inactive assessment counts as removed. The columns of the select follow
// the order of the struct's fields, which are filled by position.
AvaliacaoFixa leAvaliacaoFixa(db::Connection& db, int codAvaliacao)
{
    const db::Rows rows = db.query({"select a.Dt_Avaliacao, a.Cod_TpAvaliacao, t.Nome, a.Cod_IndiceCorrecao, i.Nome, "
                                    "a.Descricao from Db_Avaliacao a "
                                    "join Tb_TpAvaliacao t on t.Cod_TpAvaliacao = a.Cod_TpAvaliacao "
                                    "left join Vrel.Tb_IndiceCorrecao i on i.Cod_IndiceCorrecao = a.Cod_IndiceCorrecao "
                                    "where a.Cod_Avaliacao = ? and a.Bit_Ativo = '1'",
                                    {codAvaliacao}});
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "Esta avaliação foi removida.");
    const db::Row row = rows.first();
    return {row[0].toDate(), row[1].toInt(), row[2].toString(), row[3].toInt(), row[4].toString(), row[5].toString()};
}

VariaveisAvaliacao leVariaveis(db::Connection& db, int codPasta)
{
    // The user and the folder are arguments, so the answer is not a constant to be kept across
    // cases. No row means that no form is defined, which is an error rather than an empty result.
    const db::Rows rows =
        db.query(db::selectFrom("FN_Proc_PesquisaVariaveis", {"Cod_Avaliacao", codUsuario(), 1, codPasta}));
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "O formulário de avaliação não está definido.");
    const db::Row& row = rows.first();
    return {row[2].toString(), row[3].toString(), row[9].toString(), row[10].toString()};
}

// The command's text comes from the caller and refers to its values by the names COD_USER and
// CODIGO_HIDE; a command written with other names would not get them from here.
void removeAvaliacao(db::Connection& db, const QString& comando, int codAvaliacao)
{
    db.execute(db::Placeholders().set("COD_USER", codUsuario()).set("CODIGO_HIDE", codAvaliacao).bind(comando));
}

// The flag, the user and the time go into one update, so that an approval is not stored without
// its author.
void aprovaAvaliacao(db::Connection& db, int codAvaliacao)
{
    db.execute(
        db::update("Db_Avaliacao",
                   {{"Bit_Aprovacao", true}, {"Cod_userAprovacao", codUsuario()}, {"Dt_Aprovacao", records::agora()}},
                   {{"cod_avaliacao", codAvaliacao}}));
}

namespace {

// The estimates, the methods and the indices share this mapping, so the function behind each list
// must return these two column names.
QList<Item> itens(const db::Rows& rows)
{
    return rows.map([](const db::Row& row) {
        return Item{row["Codigo_Hide"].toInt(), row["UtilizarBusca"].toString()};
    });
}

} // namespace

// Only COD_AVALIACAO gets its value here; ARGUMENTO is left for the search to fill.
search::Fonte fonteTiposPedido(int codAvaliacao)
{
    return {.sql = "select * from FN_PROC_Pesquisa_TpPedido(@COD_AVALIACAO, @ARGUMENTO)",
            .valores = {{"COD_AVALIACAO", codAvaliacao}}};
}

// Asks the function behind the lookup, so both agree on what is offered. A type that is no longer
// offered is an expected case and gives nullopt instead of an error; nomeDoTipoPedido can still
// find its name.
std::optional<TipoPedido> leTipoPedido(db::Connection& db, int codAvaliacao, int codTipo)
{
    db::Statement tipos = db::selectFrom("FN_PROC_Pesquisa_TpPedido", {codAvaliacao, ""}, "where codigo_hide = ?");
    tipos.values.append(codTipo);
    const db::Rows rows = db.query(tipos);
    if (rows.isEmpty())
        return std::nullopt;
    const db::Row row = rows.first();
    return TipoPedido{
        .codigo = codTipo,
        .nome = row["UtilizarBusca"].toString(),
        .estimativa = {row["COD_EstimativaPerda_Hide"].toInt(), row["Nm_EstimativaPerda_Hide"].toString()},
        .modoCalc = {row["COD_ModoCalc_Hide"].toInt(), row["Nm_ModoCalc_Hide"].toString()},
        .indice = {row["COD_IndiceCorrecao_Hide"].toInt(), row["Nm_IndiceCorrecao_Hide"].toString()}};
}

QList<Item> listaEstimativas(db::Connection& db, int codTipo)
{
    return itens(db.query(db::selectFrom("FN_PROC_Pesquisa_EstimativaPerda", {codTipo})));
}

QList<Item> listaMetodos(db::Connection& db, int codTipo)
{
    return itens(db.query(db::selectFrom("FN_PROC_Pesquisa_TpCalculo", {codTipo})));
}

// Depends on the calculation method, not on the claim type, so a list read for one method does not
// serve another.
QList<Item> listaIndices(db::Connection& db, int codModoCalc)
{
    return itens(db.query(db::selectFrom("FN_PROC_Pesquisa_IndiceCorrecao", {codModoCalc})));
}

QList<ParametroDoMetodo> listaParametros(db::Connection& db, int codModoCalc)
{
    return db.query(db::selectFrom("FN_PROC_Pesquisa_ModoCalcParam", {codModoCalc})).map([](const db::Row& row) {
        // The two column names are trimmed because they serve as names to be matched, and padding
        // would make them differ from the real column. The statements are kept as they are stored.
        return ParametroDoMetodo{.codigo = row[8].toInt(),
                                 .caption = row[0].toString(),
                                 .tipo = row[1].toString(),
                                 .tamanho = row[2].toInt(),
                                 .coluna = row[7].toString().trimmed(),
                                 .colunaBusca = row[9].toString().trimmed(),
                                 .busca = row[10].toString(),
                                 .itensDoCombo = row[11].toString()};
    });
}

QStringList colunasDeParametros(db::Connection& db)
{
    return db.query(db::selectFrom("colunas_de_parametros", {})).map([](const db::Row& row) {
        return row[0].toString();
    });
}

QList<std::optional<QString>> validaParametros(db::Connection& db, const QList<fieldform::ValorAJulgar>& valores)
{
    return fieldform::refusalsOf(db, valores, "Vrel.Sys_ModoCalcParam");
}

PedidoGravado lePedidoGravado(db::Connection& db, int codPedido)
{
    // Every column is selected because the parameters' columns vary with the method and are known
    // only from its definition. An inactive claim is not found.
    const db::Rows rows = db.query({"select * from db_Pedido where Cod_Pedido = ? and Bit_Ativo = '1'", {codPedido}});
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "Este pedido foi removido.");
    // Copied, since the whole row leaves with the result in `colunas`.
    const db::Row row = rows.first();
    return {.codAvaliacao = row["Cod_Avaliacao"].toInt(),
            .codTpPedido = row["Cod_TpPedido"].toInt(),
            .descricao = row["Descricao"].toString(),
            .codEstimativaPerda = row["Cod_EstimativaPerda"].toInt(),
            .codModoCalc = row["Cod_ModoCalc"].toInt(),
            .codIndiceCorrecao = row["Cod_IndiceCorrecao"].toInt(),
            .colunas = row};
}

// A claim without a type binds null, and in SQL a comparison with null matches no row, hence the
// empty name.
QString nomeDoTipoPedido(db::Connection& db, int codTpPedido)
{
    const db::Rows nome =
        db.query({"select Nome from Tb_TpPedido where Cod_TpPedido = ?", {db::keyOrNull(codTpPedido)}});
    return nome.isEmpty() ? QString() : nome.first()["Nome"].toString();
}

QList<Item> listaPedidos(db::Connection& db, int codAvaliacao)
{
    return db
        .query({"select p.Cod_Pedido, t.Nome, p.Vlr_Pedido from db_Pedido p join Tb_TpPedido t on t.Cod_TpPedido = "
                "p.Cod_TpPedido "
                "where p.Cod_Avaliacao = ? and p.Bit_Ativo = '1' order by p.Cod_Pedido",
                {codAvaliacao}})
        .map([](const db::Row& row) {
            // Null is tested before the conversion, so a claim without an amount shows only its
            // type's name rather than a sum of zero.
            const QString valor = row[2].isNull() ? QString() : " · " + formatMoney(row[2].toDecimal());
            return Item{row[0].toInt(), row[1].toString() + valor};
        });
}

} // namespace quorvan::objects
