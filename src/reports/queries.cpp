/*
 * Builds and runs the queries behind the report module. The functions that take a connection run
 * their query at once and return plain values, empty when no row matches; the other two only build
 * a statement for the caller to run. Those two put a report's own text after "from", with its
 * placeholders turned into bound values.
 */
#include "reports/queries.h"

#include "db/placeholders.h"
#include "reports/rules.h"
#include "shared/session.h"

namespace quorvan::reports {

QList<Relatorio> listaRelatorios(db::Connection& db)
{
    // The columns are read by position: the code from 2, the name from 0 and the description from
    // 3, so the database function must keep that order.
    return db.query(db::selectFrom("FN_ZUNT_PesquisaReport", {QString(), codUsuario()})).map([](const db::Row& row) {
        return Relatorio{row[2].toInt(), row[0].toString(), row[3].toString()};
    });
}

Definicao definicaoDoRelatorio(db::Connection& db, int codReport)
{
    const db::Rows rows =
        db.query({"select funcao, funcaoDados from Sys_ZUnt_report where cod_report = ?", {codReport}});
    return rows.isEmpty() ? Definicao{} : Definicao{rows.first()[0].toString(), rows.first()[1].toString()};
}

db::Statement linhasDoRelatorio(const QString& funcao, int codReport)
{
    // The user's code is set under both names, so a report's text may use either.
    const db::Statement from = db::Placeholders()
                                   .set("COD_REPORT", codReport)
                                   .set("COD_USER", codUsuario())
                                   .set("CODUSUARIO", codUsuario())
                                   .bind(funcao);
    return {"select *\nFrom " + from.sql, from.values};
}

QString codigoDaPasta(db::Connection& db, int codPasta)
{
    const db::Rows rows = db.query({"select Codigo_Pasta from Db_Processo where Cod_Pasta = ?", {codPasta}});
    return rows.isEmpty() ? QString() : rows.first()[0].toString();
}

db::Statement detalheDaLinha(const QString& funcaoDados, const db::Row& linha)
{
    db::Placeholders placeholders;
    for (const auto& [coluna, valor] : chavesDaLinha(linha))
        placeholders.set(coluna, valor);
    placeholders.set("COD_USER", codUsuario()).set("COD_USUARIO", codUsuario());
    const db::Statement from = placeholders.bind(funcaoDados);
    return {"select *\nfrom " + from.sql, from.values};
}

} // namespace quorvan::reports
