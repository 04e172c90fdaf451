/*
 * Runs the lookups of the publications module and its one insert, each on the connection that the
 * caller passes in. The searching and matching happen in database functions: the code here
 * prepares the parameters, then turns the rows into plain structs. Nothing is kept between calls,
 * so a result reflects the database as it was when asked.
 */
#include "publications/queries.h"

#include "shared/session.h"
#include "shared/text.h"

namespace quorvan::publications {

namespace {

/// Both searches give the columns of the case search: the case, its portfolio and its number first.
Casos casos(const db::Rows& rows)
{
    // Keeps the raw rows beside the parsed cases, in the same order, so an index into one list
    // fits the other.
    Casos casos{.linhas = rows};
    for (const db::Row& row : rows)
        casos.casos << Caso{
            .codPasta = row[0].toInt(), .codCarteira = row[1].toInt(), .codigoPasta = row[2].toString()};
    return casos;
}

} // namespace

Casos casosDaPublicacao(db::Connection& db, const QString& texto)
{
    return casos(db.query({"select * from FN_PUB_PesquisaProcesso(?)", {emUmaLinha(texto)}}));
}

// Unlike the search by publication text, this one also passes the code of the current user.
Casos casosDigitados(db::Connection& db, const QString& texto)
{
    return casos(db.query({"select * from fn_PROC_Pesquisa_Processo(?, 1, ?)", {RemoveEspacos(texto), codUsuario()}}));
}

// A portfolio code of 0 or less goes as NULL, while 7 goes as 7. Columns are read by position from
// a "select *", and columns 1 and 2 are skipped, so a reordered database function would fill the
// wrong fields without an error here.
QList<TipoProposto> tiposDeAndamento(db::Connection& db, int codCarteira, const QString& texto, const QString& arquivo)
{
    QList<TipoProposto> tipos;
    for (const db::Row& row :
         db.query({"select * from FN_PUB_PesquisaAndamento(?, ?, ?)",
                   {codCarteira > 0 ? db::Value(codCarteira) : db::Value(), emUmaLinha(texto), emUmaLinha(arquivo)}})) {
        tipos << TipoProposto{.codTpAndamento = row[0].toInt(),
                              .nome = row[3].toString(),
                              .keyword = row[4].toString(),
                              .codTpArquivo = row[5].toInt(),
                              .codTpTarefa = row[6].toInt(),
                              .tpTarefa = row[7].toString(),
                              .descricaoTarefa = row[8].toString(),
                              .dtAndamento = row[9].toDate(),
                              .dtLimite = row[10].toDate()};
    }
    return tipos;
}

Responsavel responsavelDaTarefa(db::Connection& db, int codTpTarefa, int codPasta)
{
    const db::Rows rows = db.query({"select Cod_User, Nome from Fn_sys_ResponsavelTarefa(?, ?)",
                                    {codTpTarefa, codPasta > 0 ? db::Value(codPasta) : db::Value()}});
    // Only the first row counts; with no row the caller gets a default-constructed value.
    return rows.isEmpty() ? Responsavel{} : Responsavel{rows.first()[0].toInt(), rows.first()[1].toString()};
}

QDate prazoPadrao(db::Connection& db)
{
    // Counts from the date of this machine's clock, not the database server's.
    return db.callScalar("FN_SYS_Contadias", {QDate::currentDate(), 1, 3}).toDate();
}

QList<OutroNumero> outrosNumeros(db::Connection& db, int codPasta)
{
    QList<OutroNumero> numeros;
    // The code is read by column name but the number and type by position, so both names and order
    // matter.
    for (const db::Row& row : db.query({"select * from FN_PROC_GridOutroNumero(?)", {codPasta}}))
        numeros << OutroNumero{
            .codigo = row["COD_OutroNumero"].toInt(), .numero = row[2].toString(), .tipo = row[3].toString()};
    return numeros;
}

// Any returned row means yes; the selected value itself is not read.
bool usuarioExiste(db::Connection& db, int codUser)
{
    return !db.query({"select Cod_User from Tb_Usuario where Cod_User = ?", {codUser}}).isEmpty();
}

bool tipoDeTarefaExiste(db::Connection& db, int codTpTarefa)
{
    return !db.query({"select Cod_TpTarefa from Tb_TpTarefa where Cod_TpTarefa = ?", {codTpTarefa}}).isEmpty();
}

QString linkDoTribunal(db::Connection& db, const QString& texto)
{
    return db.callScalar("Fn_sys_link_Tribunal", {texto, db::Value()}).toString();
}

// An empty gazette is stored as NULL, not as an empty string. No check for an existing equal
// keyword is made before the insert.
void insereKeyword(db::Connection& db, int codTpAndamento, const QString& keyword, const QString& diario)
{
    db.execute(db::insertInto("Sys_PublicacaoKeyword", {{"Cod_TpAndamento", codTpAndamento},
                                                        {"KeyWord", keyword},
                                                        {"Diario", diario.isEmpty() ? db::Value() : db::Value(diario)},
                                                        {"Cod_UserCadastro", codUsuario()}}));
}

} // namespace quorvan::publications
