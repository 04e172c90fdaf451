/*
 * Holds the statements behind the case window and turns their rows into its records. Most of the
 * reads select from database functions and take columns by position, so the column order of those
 * functions is part of the contract. The two searches share pesquisa() and buscaDe(), and thus
 * give cases and cards of the same shape. The functions that take a connection run their statement
 * at once; dadosProcesso() only builds one for its caller to run.
 */
#include "case/queries.h"

#include "shared/session.h"
#include "ui/cards/labelcards.h"

namespace quorvan::cases {

namespace {

db::Statement pesquisa(const QString& argumento, AbreProcesso::Modo modo, const QString& tail = {})
{
    return db::selectFrom("fn_PROC_Pesquisa_Processo", {argumento, static_cast<int>(modo), codUsuario()}, tail);
}

// Both lists come from the same rows, so the card at an index belongs to the case at that index.
Busca buscaDe(const db::Rows& rows)
{
    const auto caso = [](const db::Row& row) {
        return records::Caso{.codPasta = row[0].toInt(),
                             .codCarteira = row[1].toInt(),
                             .codigoPasta = row[2].toString(),
                             .identificacao = row[3].toString(),
                             .status = row[4].toString()};
    };
    return {rows.map(caso), ui::labelCards(rows)};
}

} // namespace

Busca pesquisaProcessos(db::Connection& db, const QString& argumento, AbreProcesso::Modo modo)
{
    return buscaDe(db.queryFirst(pesquisa(argumento, modo), limiteDaBusca));
}

Busca releProcesso(db::Connection& db, int codPasta)
{
    // The search takes its argument as text, so key 42 travels as "42", in the exact mode.
    return buscaDe(db.query(pesquisa(QString::number(codPasta), AbreProcesso::Modo::Exato, "order by codigo_Pasta")));
}

QList<Aba> menuProcesso(db::Connection& db, int codCarteira)
{
    return db.query(db::selectFrom("FN_PROC_MenuProcesso", {codCarteira, codUsuario()}, "order by ordem"))
        .map([](const db::Row& row) {
            return Aba{row[1].toString(), row[2].toString()};
        });
}

QList<Marcador> listaMarcadores(db::Connection& db, int codPasta)
{
    QList<Marcador> marcadores;
    for (const db::Row& row : db.query(db::selectFrom("Fn_Proc_Marcadores_Pasta", {codPasta}, "order by posicao"))) {
        // A row without a caption would give a word with nothing to show or click.
        if (row[1].isNull())
            continue;
        marcadores.append({.codTpMarcador = row[2].toInt(),
                           .caption = row[1].toString(),
                           .hint = row[12].toString(),
                           .marcado = row[3].toBool(),
                           .fontName = row[8].toString(),
                           .fontSize = row[9].toInt(),
                           .fontStyle = StringToSet(row[10].toString()),
                           .fontColor = HtmlToColor(row[11].toString())});
    }
    return marcadores;
}

// Updates the marker's row when the case has one, and inserts it otherwise.
void gravaMarcador(db::Connection& db, int codPasta, const Marcador& marcador)
{
    const QList<db::Assignment> chave = {{"Cod_Pasta", codPasta}, {"Cod_TpMarcador", marcador.codTpMarcador}};
    // Only the pair for the new state is written. Switching on sets Cod_UserChecked and Dt_Checked
    // and leaves the other two columns alone, so an updated row keeps who last switched it off,
    // and when. The time is that of this workstation.
    const QList<db::Assignment> valores = {
        {"Bit_Marcador", marcador.marcado},
        {marcador.marcado ? "Cod_UserChecked" : "Cod_UserUnChecked", codUsuario()},
        {marcador.marcado ? "Dt_Checked" : "Dt_UnChecked", QDateTime::currentDateTime()},
    };
    const db::Rows gravado =
        db.query({"select Bit_Marcador from db_Marcador where Cod_Pasta = ? and Cod_TpMarcador = ?",
                  {codPasta, marcador.codTpMarcador}});
    // An insert needs the key among its values; an update takes it as the condition instead.
    db.execute(gravado.isEmpty() ? db::insertInto("db_Marcador", chave + valores)
                                 : db::update("db_Marcador", valores, chave));
}

db::Statement dadosProcesso(int codPasta)
{
    return db::selectFrom("FN_PROC_DadosProcesso", {codPasta, codUsuario()});
}

std::optional<ui::HtmlDetail> resumoProcesso(db::Connection& db, int codPasta)
{
    const db::Rows rows = db.call("PCD_PROC_Resumo_Processo", {codPasta, codUsuario()});
    // Tested first, since the index of the last row would be -1 here.
    if (rows.isEmpty())
        return std::nullopt;
    // Of several rows the last one counts: with three, the row at index 2.
    const db::Row last = rows[rows.size() - 1];
    // The second column is read as optional, unlike the first, which has to be there.
    return ui::HtmlDetail{last[0].toString(), last.optional(1).toString()};
}

} // namespace quorvan::cases
