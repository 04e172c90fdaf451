/*
 * Reads and changes the financial entries of a case, mapping the rows of database functions to
 * plain structs. leLancamento() gathers what the editor needs to open, and leTipo() reads again
 * the part that depends on the entry type. colunasDe() goes the other way and turns the collected
 * fields into column assignments. Many columns are read by position, so the column order of the
 * database functions is a contract with this code. An entry that is gone is reported as a
 * db::Error with a message for the user.
 */
#include "caseentries/queries.h"

#include "caseentries/rules.h"

#include "shared/formats.h"
#include "shared/session.h"
#include "shared/styletext.h"
#include "shared/text.h"

namespace quorvan::caseentries {

namespace {

// Replaces null alone; an empty text comes back as it is.
QString textOr(const db::Value& value, const char* fallback)
{
    return value.isNull() ? QString(fallback) : value.toString();
}

// Keeps a missing amount apart from an amount of zero.
std::optional<db::Decimal> decimalOrNone(const db::Value& value)
{
    return value.isNull() ? std::nullopt : std::optional(value.toDecimal());
}

// The numbers are column positions of FN_PROC_LancamentoDefaultValue, and some columns are
// skipped. A column inserted there would shift the values after it into the wrong fields without
// an error. The two amounts stay empty when null.
Padrao padraoDe(const db::Row& row)
{
    return {.codCliente = row[1].toInt(),
            .cliente = row[2].toString(),
            .codNumero = row[3].toInt(),
            .codNumeroCliente = row[6].toInt(),
            .codTipo = row[9].toInt(),
            .tipo = row[10].toString(),
            .data = row[11].toDate(),
            .codFavorecido = row[13].toInt(),
            .favorecido = row[14].toString(),
            .codGuia = row[15].toInt(),
            .guia = row[16].toString(),
            .codigoRecolhimento = row[17].toString(),
            .codSolicitante = row[18].toInt(),
            .solicitante = row[19].toString(),
            .codRoteiro = row[20].toInt(),
            .valor = decimalOrNone(row[21]),
            .porHora = row[22].toBool(),
            .descricao = row[23].toString(),
            .codNatureza = row["cod_NaturezaLancamento"].toInt(),
            .natureza = naturezaDe(row[26].toString()),
            .codTpAndamento = row[27].toInt(),
            .tpAndamento = row[28].toString(),
            .horas = row[29].toInt(),
            .minutos = row[30].toInt(),
            .valorHora = decimalOrNone(row[31])};
}

} // namespace

// The session's user is an argument of the query, so the result belongs to that user. A nature
// without badge text shows "NA", and null colours fall back to grey and black before they are
// converted.
QList<NaturezaComTotal> listaNaturezas(db::Connection& db, int codPasta)
{
    return db.query(db::selectFrom("FN_PROC_GridLancamento_Natureza", {codPasta, codUsuario()}))
        .map([](const db::Row& row) {
            return NaturezaComTotal{
                row["cod_NaturezaLancamento"].toInt(),
                row[1].toString(),
                row[2].toDecimal(),
                {textOr(row[5], "NA"), HtmlToColor(textOr(row[3], "#AAAAAA")), HtmlToColor(textOr(row[4], "#000000"))}};
        });
}

// Takes the codes of a case and of one nature, such as listaNaturezas() returns, again for the
// session's user. The line's colour falls back to black when null.
QList<Lancamento> listaLancamentos(db::Connection& db, int codPasta, int codNatureza)
{
    return db.query(db::selectFrom("FN_PROC_GridLancamento_Lancamento", {codPasta, codNatureza, codUsuario()}))
        .map([](const db::Row& row) {
            return Lancamento{.codigo = row["Cod_Lancamento"].toInt(),
                              .linha1 = row[1].toString(),
                              .cor = HtmlToColor(textOr(row[3], "#000000")),
                              .codTipo = row[5].toInt(),
                              .tipo = row[6].toString(),
                              .assunto = row[7].toString(),
                              .data = row[8].toDate(),
                              .linha3 = row[10].toString(),
                              .codDigi = row[14].toString()};
        });
}

// The key is the nature's code, the same value that listaLancamentos() expects as codNatureza.
ui::Card cardDaNatureza(const NaturezaComTotal& natureza)
{
    return {.key = natureza.codigo,
            .badge = natureza.badge,
            .lines = {{.value = ui::CardText::strong(limpaTexto(natureza.nome))},
                      {.value = ui::CardText::plain("Total " + formatMoney(natureza.total))}}};
}

// The key is the entry's code. The stored colour applies to the first line alone, which shares its
// row with the date.
ui::Card cardDoLancamento(const Lancamento& lancamento)
{
    return {.key = lancamento.codigo,
            .lines = {{.value = ui::CardText::plain(limpaTexto(lancamento.linha1), lancamento.cor),
                       .trailing = ui::CardText::note(formatDate(lancamento.data))},
                      {.value = ui::CardText::strong(limpaTexto(lancamento.tipo))},
                      {.value = ui::CardText::plain(limpaTexto(lancamento.linha3))}}};
}

// Just prepares the statement; the caller runs it.
db::Statement dadosLancamento(int codLancamento)
{
    return db::selectFrom("FN_Proc_DadosLancamento", {codLancamento});
}

// Serves new and stored entries alike: codLancamento is 0 for a new one, and codTipo is 0 while no
// type is chosen. No row gives nullopt, which leLancamento() turns into an error and leTipo()
// passes on.
std::optional<Padrao> lePadrao(db::Connection& db, int codPasta, int codLancamento, int codTipo)
{
    const db::Rows rows = db.query(db::selectFrom("FN_PROC_LancamentoDefaultValue",
                                                  {codPasta, db::keyOrNull(codLancamento), db::keyOrNull(codTipo)}));
    if (rows.isEmpty())
        return std::nullopt;
    return padraoDe(rows.first());
}

// The highest routine code comes first. The case and the type go in as they are, without
// keyOrNull, so call this with a chosen type. The row values fill Roteiro by position and must
// follow the order of its fields.
QList<Roteiro> listaRoteiros(db::Connection& db, int codPasta, int codTipo, int codLancamento)
{
    return db
        .query(db::selectFrom("FN_PROC_Pesquisa_RoteiroFin", {codPasta, codTipo, db::keyOrNull(codLancamento)},
                              "order by pk_cod_RoteiroFin desc"))
        .map([](const db::Row& row) {
            return Roteiro{row[0].toInt(), row[1].toString(), row[3].toBool(), row[4].toInt(), row[5].toInt()};
        });
}

// The two calls take the type and the entry in opposite order. All are ints, so the compiler would
// not notice a swap.
Tipo leTipo(db::Connection& db, int codPasta, int codLancamento, int codTipo)
{
    return {lePadrao(db, codPasta, codLancamento, codTipo), listaRoteiros(db, codPasta, codTipo, codLancamento)};
}

std::optional<Pessoa> solicitante(db::Connection& db, int codUser)
{
    db::Statement statement = db::selectFrom("FN_PROC_Pesquisa_Usuario", {QString()}, "where Codigo_Hide = ?");
    // The placeholder of the where clause comes after the function's argument in the text, so its
    // value must be last in the list.
    statement.values.append(codUser);
    // Returns at the first row; the loop is a short way to handle an empty result as well.
    for (const db::Row& row : db.query(statement))
        return Pessoa{row["Codigo_Hide"].toInt(), row["UtilizarBusca"].toString()};
    return std::nullopt;
}

// Collects everything the editor shows when it opens. A new entry, with codLancamento 0, gets
// defaults, number lists, the requester and perhaps routines; a stored one also gets its origin
// and additional information.
EdicaoLancamento leLancamento(db::Connection& db, int codPasta, int codLancamento, int codTipo,
                              const QString& tabelaNumeros)
{
    EdicaoLancamento edicao;
    const std::optional<Padrao> padrao = lePadrao(db, codPasta, codLancamento, codTipo);
    // A type of 0 is normal for a new entry, where none is chosen yet. For a stored entry it means
    // that the entry was not found in this case: codLancamento 0 with type 0 goes on,
    // codLancamento 812 with type 0 throws.
    if (!padrao || (codLancamento != 0 && padrao->codTipo == 0))
        throw db::Error(db::Error::Kind::Statement, "Este lançamento foi removido ou mudou de processo.");
    edicao.padrao = *padrao;
    edicao.numeros = records::listaNumeros(db, codPasta, tabelaNumeros, codLancamento);
    edicao.numerosCliente = records::listaNumeros(db, codPasta, tabelaNumeros, codLancamento, "Cod_Outronumerocliente");
    edicao.usuario = solicitante(db, codUsuario());
    // Routines belong to a type, so without one the list stays empty.
    if (edicao.padrao.codTipo != 0)
        edicao.roteiros = listaRoteiros(db, codPasta, edicao.padrao.codTipo, codLancamento);
    // The query below looks for a stored row and throws when there is none, so a new entry must
    // leave here.
    if (codLancamento == 0)
        return edicao;

    // The left joins keep the entry's row even when it has no origin, so an empty result means
    // that the entry itself is gone, for instance deleted since the reads above.
    const db::Rows rows =
        db.query({"select a.Cod_Andamento, a.Dt_Andamento, g.Nome, t.Nome, l.Info_Adicional from Db_Lancamento l "
                  "left join Db_Andamento a on a.Cod_Andamento = l.Cod_AndamentoCriacao "
                  "left join Tb_TpAndamento t on t.Cod_TpAndamento = a.Cod_TpAndamento "
                  "left join Tb_GrupoAndamento g on g.Cod_GrupoAndamento = t.Cod_GrupoAndamento "
                  "where l.Cod_Lancamento = ?",
                  {codLancamento}});
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "Este lançamento foi removido ou mudou de processo.");
    const db::Row row = rows.first();
    // Without an origin, edicao.origem keeps its default.
    if (!row[0].isNull())
        edicao.origem = {row[0].toInt(), textoDaOrigem(row[1].toDate(), row[2].toString(), row[3].toString())};
    edicao.infoAdicional = row[4].toString();
    return edicao;
}

// Builds the list in layers: columns common to all entries, then those of an entry with a nature,
// then those of one nature. A column left out of the list is not assigned, which differs from
// assigning an empty key.
QList<db::Assignment> colunasDe(const CamposLancamento& campos)
{
    const Natureza natureza = campos.natureza;
    const auto chave = [](int codigo) { return db::keyOrNull(codigo); };
    QList<db::Assignment> colunas{{"Dt_Lancamento", campos.data},
                                  {"Cod_TpLancamento", campos.codTipo},
                                  {"Cod_Cliente", chave(campos.codCliente)},
                                  {"Cod_OutroNumero", chave(campos.codNumero)},
                                  {"Cod_OutroNumeroCliente", chave(campos.codNumeroCliente)}};
    // A type without routines leaves none of another type's behind.
    const Roteiro roteiro = campos.roteiro.value_or(Roteiro{});
    // The stored nature is the routine's, while campos.natureza decides which columns follow.
    colunas.append({{"Cod_RoteiroFin", chave(roteiro.codigo)},
                    {"Cod_ModoFin", chave(roteiro.codModoFin)},
                    {"Cod_NaturezaLancamento", chave(roteiro.codNatureza)}});
    // An absent value leaves the column out; a present one is assigned, even when its code is 0.
    if (campos.codTpAndamento)
        colunas.append({"Cod_TpAndamentoEvento", chave(*campos.codTpAndamento)});
    // Without a nature there is no amount, requester or description to assign.
    if (natureza == Natureza::Nenhuma)
        return colunas;
    colunas.append({{"Vlr_Lancamento", campos.valor},
                    {"Cod_UserLancamento", chave(campos.codSolicitante)},
                    {"Descricao", campos.descricao}});
    if (natureza == Natureza::Despesa)
        colunas.append({"Cod_ParteFin", chave(campos.codFavorecido)});
    if (natureza == Natureza::Custa) {
        // Like the additional information, a guide or a code that the user emptied leaves what the entry stored.
        if (campos.codGuia > 0)
            colunas.append({"Cod_TpGuiaRecolhimento", campos.codGuia});
        if (!campos.codigoRecolhimento.isEmpty())
            colunas.append({"Codigo_Recolhimento", campos.codigoRecolhimento});
    }
    // An origin of 0 is left out, so emptying the picker does not clear a stored origin.
    if (campos.codOrigem > 0)
        colunas.append({"Cod_AndamentoCriacao", campos.codOrigem});
    return colunas;
}

// Deletes the entry first and checks the count: zero rows means that someone else removed it, and
// the throw comes before its files are touched.
void removeLancamento(db::Connection& db, int codLancamento)
{
    if (db.execute(db::deleteFrom(tabelaLancamento.nome, {{tabelaLancamento.colunaChave, codLancamento}})) == 0)
        throw db::Error(db::Error::Kind::Statement, "Este lançamento já foi removido.");
    // Files are matched by code and table name together, because a code identifies a record only
    // within its own table.
    db.execute(
        records::desativa("Db_Arquivo", {{"CodigoOrigem", codLancamento}, {"TabelaOrigem", tabelaLancamento.nome}}));
}

} // namespace quorvan::caseentries
