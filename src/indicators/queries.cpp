/*
 * Runs the queries behind the dashboard and the user picker and turns their rows into plain
 * structs. Columns are read by position, so the column order of the database functions is part of
 * the contract. A colour that must be valid throws while its row is converted, which fails the
 * whole query and not just that row.
 */
#include "indicators/queries.h"

#include "db/placeholders.h"
#include "indicators/rules.h"

namespace quorvan::indicators {

namespace {

/// The score card colours a score only together with its trend, so only one with a trend needs a valid colour; the
/// picker colours every score whose colour it can read.
QColor corSemTendencia(const db::Value& value)
{
    try {
        return corObrigatoria(value);
    } catch (const std::runtime_error&) {
        return {};
    }
}

// The trend decides how strictly the colour is read. With trend "UP" and a null colour this
// throws; with a null trend the same colour gives an invalid QColor, which the picker replaces by
// the normal text colour. An empty but non-null trend counts as a trend.
Score scoreDaLinha(const db::Row& row)
{
    const std::optional<QString> tendencia = row[5].isNull() ? std::nullopt : std::optional(row[5].toString());
    return {.codUser = row[0].toInt(),
            .nome = row[1].toString(),
            .grupo = row[2].toString(),
            .foto = row[3].isNull() ? QByteArray() : row[3].toBytes(),
            .nota = row[4].toString(),
            .tendencia = tendencia,
            .cor = tendencia ? corObrigatoria(row[6]) : corSemTendencia(row[6])};
}

} // namespace

QList<Indicador> listaIndicadores(db::Connection& db, int codUser)
{
    // The value is held to the ring's range: 130 becomes 100 and -5 becomes 0.
    return db.query(db::selectFrom("FN_KPI_Indicador", {codUser}, "order by ordem")).map([](const db::Row& row) {
        return Indicador{row[0].toInt(), row[1].toString(), corObrigatoria(row[2]), std::clamp(row[6].toInt(), 0, 100)};
    });
}

QList<Score> listaScores(db::Connection& db, int codUserLogado)
{
    return db.query(db::selectFrom("FN_KPI_SCOREUSER", {codUserLogado})).map(scoreDaLinha);
}

std::optional<Score> scoreDoUsuario(db::Connection& db, int codUser)
{
    db::Statement statement = db::selectFrom("FN_KPI_SCOREUSER", {codUser}, "where cod_User = ?");
    // Values are matched to the question marks by position, so the one for the where clause comes
    // after the function's own argument.
    statement.values.append(codUser);
    const db::Rows rows = db.query(statement);
    if (rows.isEmpty())
        return std::nullopt;
    return scoreDaLinha(rows.first());
}

QList<DefinicaoChart> listaCharts(db::Connection& db, int codIndicador, int codUser)
{
    // Columns 2 and 3 are not read. The type is trimmed but kept as text; the SQL stays exactly as
    // stored.
    return db.query(db::selectFrom("Fn_KPI_Chart", {codIndicador, codUser}, "order by ordem"))
        .map([](const db::Row& row) {
            return DefinicaoChart{row[0].toInt(), row[1].toString(), row[4].toString(), row[5].toString().trimmed(),
                                  row[6].toBool()};
        });
}

QList<Periodo> listaPeriodos(db::Connection& db)
{
    return db.query({"select * from Vrel.Sys_PeriodoChart order by 1"}).map([](const db::Row& row) {
        return Periodo{row[0].toInt(), row[1].toString()};
    });
}

db::Rows carregaChart(db::Connection& db, const DefinicaoChart& chart, int codUser, std::optional<int> codPeriodo)
{
    // A missing period is still set, as an empty value, so the placeholder is bound in either
    // case.
    return db.query(db::Placeholders()
                        .set("Cod_Objetivo", chart.codigo)
                        .set("Cod_User", codUser)
                        .set("Cod_PeriodoChart", codPeriodo ? db::Value(*codPeriodo) : db::Value())
                        .bind(chart.sql));
}

} // namespace quorvan::indicators
