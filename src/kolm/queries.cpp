/*
 * Builds the statements of the entry and script searches and turns the rows of the menu, period
 * and script queries into plain structures. Some functions run their query on the connection they
 * are given; the others return a statement or source for the caller to run. Tab statements and
 * days come from the database as loosely typed values, so unreadable days become invalid dates
 * here and buscaDaAba() later widens them to open ends.
 */
#include "kolm/queries.h"

#include "db/placeholders.h"
#include "shared/formats.h"
#include "shared/session.h"

namespace quorvan::kolm {

namespace {

// Accepts a real date or a date as text. Text that cannot be parsed gives an invalid QDate, not an
// error.
QDate dataDe(const db::Value& value)
{
    if (value.type() == db::Type::Date)
        return value.toDate();
    return parseDate(value.toString()).value_or(QDate());
}

} // namespace

// Columns are read by position, so the function's column order matters. The default period's days
// and name (6 to 8) may be absent; its code (4) may not.
QList<Aba> listaAbas(db::Connection& db)
{
    QList<Aba> abas;
    for (const db::Row& row : db.query(db::selectFrom("FN_KOLM_Menu", {codUsuario()}, "order by seq")))
        abas.append({.codigo = row[0].toInt(),
                     .nome = row[1].toString(),
                     .busca = row[2].toString(),
                     .definicao = row[3].toString(),
                     .padrao = {.codigo = row[4].toInt(),
                                .nome = row.optional(8).toString(),
                                .inicio = dataDe(row.optional(6)),
                                .fim = dataDe(row.optional(7))}});
    return abas;
}

QList<Periodo> listaPeriodos(db::Connection& db, int codMenu)
{
    QList<Periodo> periodos;
    for (const db::Row& row : db.query(db::selectFrom("FN_KOLM_DtPesquisa", {db::Value(), codMenu})))
        periodos.append(
            {.codigo = row[0].toInt(), .nome = row[1].toString(), .inicio = dataDe(row[2]), .fim = dataDe(row[3])});
    return periodos;
}

// Each end falls back by itself: with a blank start and a valid end, the search runs from
// 1800-01-01 to that end.
db::Statement buscaDaAba(const QString& busca, QDate inicio, QDate fim)
{
    // An unreadable period searches everything, as far back and ahead as the module knows.
    return db::Placeholders()
        .set("DATA_INI", inicio.isValid() ? inicio : QDate(1800, 1, 1))
        .set("DATA_FIM", fim.isValid() ? fim : QDate(2999, 12, 31))
        .set("Cod_User", codUsuario())
        .bind(busca);
}

db::Statement detalheDoLancamento(int codKolm, const db::Value& codContaFin)
{
    return db::selectFrom("FN_KOLM_DadosLancamento", {codUsuario(), codKolm, codContaFin});
}

// One colour is changed per statement: fonte true writes Color_Font and leaves Color_BackGround as
// it was, and false does the reverse.
db::Statement alteraCor(int codKolm, bool fonte, const db::Value& cor)
{
    return db::update(tabela, {{fonte ? "Color_Font" : "Color_BackGround", cor}}, {{"Cod_Kolm", codKolm}});
}

// Just the account is supplied here; the user and the typed words are left for the search that
// runs this source.
search::Fonte roteiros(int codContaFin)
{
    return {.sql = "select * from FN_KOLM_PesquisaRoteiro(@COD_USER, @ARGUMENTO, @COD_CONTAFIN)",
            .valores = {{"COD_CONTAFIN", db::keyOrNull(codContaFin)}}};
}

// Account 0 is passed as null, account 5 as 5. The list holds one script for each row, the code
// taken from the first column and the name from Campo_Roteiro.
Roteiros pesquisaRoteiros(db::Connection& db, const QString& busca, int codContaFin)
{
    const db::Statement pesquisa = db::selectFrom(
        "FN_KOLM_PesquisaRoteiro", {codUsuario(), busca, codContaFin >= 1 ? db::Value(codContaFin) : db::Value()});
    Roteiros encontrados{.linhas = db.queryFirst(pesquisa, 150)};
    encontrados.roteiros = encontrados.linhas.map([](const db::Row& row) {
        return Roteiro{row[0].toInt(), row.optional("Campo_Roteiro").toString()};
    });
    return encontrados;
}

db::Statement dadosDoRoteiro(int codRoteiro)
{
    return db::selectFrom("FN_Kolm_DadosRoteiro", {codUsuario(), codRoteiro});
}

db::Statement removeRoteiro(int codRoteiro)
{
    return db::deleteFrom("Tb_RoteiroKolm", {{"Cod_RoteiroKolm", codRoteiro}});
}

} // namespace quorvan::kolm
