/*
 * Reads and writes a case's other numbers and deposits, turning rows into plain structs, structs
 * into cards, and edited fields into column assignments. Lists come from database functions, while
 * the editors' records are selected directly, restricted to active rows of the given case.
 * Functions that take a connection run their statement at once; the two whose names begin with
 * `dados` only build one for the caller to run. A record that is gone is reported by throwing
 * db::Error.
 */
#include "deposits/queries.h"

#include "deposits/rules.h"

#include "shared/session.h"
#include "shared/text.h"
#include "ui/theme.h"

namespace quorvan::deposits {

namespace {

// Only a null takes the fallback; an empty text is returned as it is.
QString textOr(const db::Value& value, const char* fallback)
{
    return value.isNull() ? QString(fallback) : value.toString();
}

} // namespace

QList<OutroNumero> listaOutrosNumeros(db::Connection& db, int codPasta)
{
    return db.query(db::selectFrom("FN_PROC_GridOutroNumero", {codPasta})).map([](const db::Row& row) {
        // Most columns are taken by position, so their order in the database function matters. A
        // null court becomes an empty optional rather than an empty text.
        return OutroNumero{row["COD_OutroNumero"].toInt(), row[2].toString(), row[3].toString(),
                           row[4].isNull() ? std::nullopt : std::optional(row[4].toString())};
    });
}

ui::Card cardDoOutroNumero(const OutroNumero& numero)
{
    ui::Card card{
        .key = numero.codigo,
        .lines = {{.label = ui::CardText::strong("Tp. Codigo:"), .value = ui::CardText::plain(limpaTexto(numero.tipo))},
                  {.label = ui::CardText::strong("Codigo:"), .value = ui::CardText::plain(limpaTexto(numero.numero))}}};
    // A number without a court gets a card of two lines, not a third line with a blank value.
    if (numero.juizo)
        card.lines.append(
            {.label = ui::CardText::strong("Juizo:"), .value = ui::CardText::plain(limpaTexto(*numero.juizo))});
    return card;
}

db::Statement dadosOutroNumero(int codNumero)
{
    return db::selectFrom("FN_PROC_DadosOutroNumero", {codNumero, codUsuario()});
}

TipoNumero leTipoNumero(db::Connection& db, int codPasta, int codTipo)
{
    db::Statement statement =
        db::selectFrom("FN_PROC_Pesquisa_TpOutroNumero", {codPasta, QString()}, "where CODIGO_HIDE = ?");
    // The values are matched to the placeholders by position: the function's two arguments come
    // first, so the type's key has to be appended last to reach the `where` clause.
    statement.values.append(codTipo);
    // The loop returns at its first row; it is a way of saying "the row, if there is one". With no
    // row, the default result asks for neither court nor link.
    for (const db::Row& row : db.query(statement)) {
        return {row["CODIGO_HIDE"].toInt(), row["CAMPO_bit_juizo"].toBool(), row["CAMPO_bit_Link"].toBool(),
                row["CAMPO_Caption_Descricao"].toString()};
    }
    return {};
}

std::optional<QString> recusaDoNumero(db::Connection& db, int codTipo, const QString& numero)
{
    const db::Rows rows = db.query(db::selectFrom("PCD_sys_validationpath", {"Tb_tpOutroNumero", codTipo, numero}));
    // The first cell is the verdict and the second the text for the user. No row at all counts as
    // acceptance, so a refusal needs a row whose first cell is false.
    if (rows.isEmpty() || rows.cell(0, 0).toBool())
        return std::nullopt;
    return rows.cell(0, 1).toString();
}

EdicaoNumero leOutroNumero(db::Connection& db, int codPasta, int codNumero)
{
    // The court is joined with `left join` so that a number without one is still found. The type
    // is an inner join: a number whose type has no row yields nothing and ends in the error below.
    const db::Rows rows =
        db.query({"select o.Cod_TpOutroNumero, t.Nome, o.Numero, o.Cod_Juizo, j.Nome, o.Link, o.Info_Adicional "
                  "from Db_OutroNumero o join Tb_TpOutroNumero t on t.Cod_TpOutroNumero = o.Cod_TpOutroNumero "
                  "left join Tb_Juizo j on j.Cod_Juizo = o.Cod_Juizo "
                  "where o.Cod_OutroNumero = ? and o.Cod_Pasta = ? and o.Bit_Ativo = '1'",
                  {codNumero, codPasta}});
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "Este numero foi removido ou mudou de processo.");
    const db::Row row = rows.first();
    // Fields are read by position, so this list and the columns of the select must change
    // together.
    EdicaoNumero edicao{.codTipo = row[0].toInt(),
                        .tipo = row[1].toString(),
                        .numero = row[2].toString(),
                        .codJuizo = row[3].toInt(),
                        .juizo = row[4].toString(),
                        .link = row[5].toString(),
                        .infoAdicional = row[6].toString()};
    // Needs the type just read, hence a second query. If that type is no longer offered for the
    // case, the layout comes back empty and the editor hides court and link even where the record
    // has them.
    edicao.tipoNumero = leTipoNumero(db, codPasta, edicao.codTipo);
    return edicao;
}

// Number and type are always written; court and link only when set. An omitted column is not the
// same as a blank one: it is not part of the write.
QList<db::Assignment> colunasDe(const CamposNumero& campos)
{
    QList<db::Assignment> colunas{{"Numero", campos.numero}, {"Cod_TpOutroNumero", campos.codTipo}};
    // Tests whether a court was given, not its value, so a key of 0 would be written. The editor
    // stops a missing court earlier, in `julga`.
    if (campos.codJuizo)
        colunas.append({"Cod_Juizo", *campos.codJuizo});
    if (campos.link)
        colunas.append({"Link", *campos.link});
    return colunas;
}

void removeOutroNumero(db::Connection& db, int codNumero)
{
    // No changed row means there was nothing left to remove, for instance because another user was
    // faster, and the caller gets an error instead of a silent success.
    if (db.execute(records::desativa(tabelaOutroNumero.nome, {{tabelaOutroNumero.colunaChave, codNumero}})) == 0)
        throw db::Error(db::Error::Kind::Statement, "Este numero já foi removido.");
}

QList<NumeroComDepositos> listaNumerosComDepositos(db::Connection& db, int codPasta)
{
    return db.query(db::selectFrom("FN_PROC_GridDeposito_Processo", {codPasta, codUsuario()}))
        .map([](const db::Row& row) {
            // Column 4 is the badge's text and columns 2 and 3 its colours. Nulls are replaced by
            // "NA", "#AAAAAA" and "#000000", so a number without a badge of its own still gets
            // one.
            return NumeroComDepositos{
                row[1].toInt(),
                {textOr(row[4], "NA"), HtmlToColor(textOr(row[2], "#AAAAAA")), HtmlToColor(textOr(row[3], "#000000"))},
                row[5].toString(),
                row[6].toString()};
        });
}

QList<Deposito> listaDepositos(db::Connection& db, int codPasta, int codNumero)
{
    // The key 0 stands for deposits of no number, so it goes through keyOrNull instead of being
    // sent as if it were a real key.
    return db.query(db::selectFrom("FN_PROC_GridDeposito_Deposito", {codPasta, db::keyOrNull(codNumero), codUsuario()}))
        .map([](const db::Row& row) {
            return Deposito{row[0].toInt(), row[2].toString(), row[3].toString(), row[4].toString(), row[5].toInt()};
        });
}

ui::Card cardDoNumero(const NumeroComDepositos& numero)
{
    return {.key = numero.codigo,
            .badge = numero.sigla,
            .lines = {{.value = ui::CardText::strong(limpaTexto(numero.titulo))},
                      {.value = ui::CardText::plain(limpaTexto(numero.subtitulo))}}};
}

ui::Card cardDoDeposito(const Deposito& deposito)
{
    // The amount is put on the title's line as trailing text, not on a line below.
    return {.key = deposito.codigo,
            .lines = {{.value = ui::CardText::strong(limpaTexto(deposito.titulo)),
                       .trailing = ui::CardText::plain(limpaTexto(deposito.valor))}}};
}

db::Statement dadosDeposito(int codDeposito)
{
    return db::selectFrom("FN_Proc_DadosDeposito", {codDeposito});
}

QList<db::Assignment> colunasDe(const CamposDeposito& campos)
{
    QList<db::Assignment> colunas{{"Dt_Deposito", campos.data},
                                  {"Cod_TpDeposito", campos.codTipo},
                                  {"Cod_OutroNumeroCliente", db::keyOrNull(campos.codNumero)}};
    // QuantosValores is the enumerator after the last amount and so equals their count, 8. The
    // loop pairs amount and column by index; a new amount needs its column at the same place in
    // colunasValores.
    for (qsizetype i = 0; i < QuantosValores; ++i)
        colunas.append({colunasValores[i], campos.valores[i]});
    // The balance is worked out again from the very amounts being written, so the stored columns
    // agree with each other after each save.
    colunas.append({"Vlr_Saldo", saldoDoDeposito(campos.valores)});
    colunas.append({{"Descricao", campos.descricao},
                    {"Id_Deposito", campos.idDeposito},
                    {"Cod_Banco", db::keyOrNull(campos.codBanco)},
                    {"Agencia", campos.agencia},
                    {"Conta", campos.conta}});
    return colunas;
}

EdicaoDeposito leDeposito(db::Connection& db, int codPasta, int codDeposito)
{
    // The case's numbers are read for a new deposit too, since the editor offers them in both
    // cases; `deposito` then stays empty, which marks the deposit as new.
    EdicaoDeposito edicao{.numeros = records::listaNumeros(db, codPasta, "Db_Deposito ", codDeposito)};
    if (codDeposito == 0)
        return edicao;

    // The aliases keep the names of type and bank apart from each other and from the columns of
    // `d.*`. A deposit may have no bank, hence the `left join`.
    const db::Rows rows = db.query({"select d.*, t.Nome as Nome_TpDeposito, b.Nome as Nome_Banco from Db_Deposito d "
                                    "join Tb_TpDeposito t on t.Cod_TpDeposito = d.Cod_TpDeposito "
                                    "left join Tb_Banco b on b.Cod_Banco = d.Cod_Banco "
                                    "where d.Cod_Deposito = ? and d.Cod_Pasta = ? and d.Bit_Ativo = '1'",
                                    {codDeposito, codPasta}});
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "Este depósito foi removido ou mudou de processo.");
    const db::Row row = rows.first();
    CamposDeposito campos{.data = row["Dt_Deposito"].toDate(),
                          .codTipo = row["Cod_TpDeposito"].toInt(),
                          .codNumero = row["Cod_OutroNumeroCliente"].toInt(),
                          .descricao = row["Descricao"].toString(),
                          .idDeposito = row["Id_Deposito"].toString(),
                          .codBanco = row["Cod_Banco"].toInt(),
                          .agencia = row["Agencia"].toString(),
                          .conta = row["Conta"].toString()};
    // Uses the same index pairing as the write, so each amount returns to the position it was
    // saved from.
    for (qsizetype i = 0; i < QuantosValores; ++i)
        campos.valores[i] = row[colunasValores[i]].toDecimal();
    edicao.deposito = campos;
    edicao.tipo = row["Nome_TpDeposito"].toString();
    edicao.banco = row["Nome_Banco"].toString();
    edicao.infoAdicional = row["Info_Adicional"].toString();
    return edicao;
}

void removeDeposito(db::Connection& db, int codDeposito)
{
    // These are the marks for the files; the deposit itself is changed by `desativa`.
    const QList<db::Assignment> removido{
        {"Bit_Ativo", false}, {"Cod_UserRemovido", codUsuario()}, {"Dt_Removido", records::agora()}};
    // The deposit goes first: if it was already removed, the error leaves before its files are
    // touched.
    if (db.execute(records::desativa(tabelaDeposito.nome, {{tabelaDeposito.colunaChave, codDeposito}})) == 0)
        throw db::Error(db::Error::Kind::Statement, "Este depósito já foi removido.");
    // Files are found by key and table name together, because the same key can occur in another
    // table. The number of changed rows is not checked, as a deposit may have no files.
    db.execute(
        db::update("Db_Arquivo", removido, {{"CodigoOrigem", codDeposito}, {"TabelaOrigem", tabelaDeposito.nome}}));
}

} // namespace quorvan::deposits
