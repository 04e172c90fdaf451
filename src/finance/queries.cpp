/*
 * Builds the SQL by which the finance module reads its tabs, buttons, details and forms and writes
 * its changes. Functions that take a connection run their query at once and read its rows by
 * column position; those that return a db::Statement only build it, for the caller to run. A tab's
 * code leads to its buttons, and a button's code to the rows of its form. executaRotina runs a
 * command's statement in a transaction and turns its row, the lack of one or a database error into
 * a Resposta.
 */
#include "finance/queries.h"

#include "db/placeholders.h"
#include "shared/session.h"
#include "shared/text.h"

namespace quorvan::finance {

QList<Aba> listaAbas(db::Connection& db)
{
    return db.query(db::selectFrom("FN_FINA_MenuFina", {codUsuario()}, "order by seq")).map([](const db::Row& row) {
        return Aba{row[0].toInt(), row[1].toString(), row[2].toString()};
    });
}

QList<Botao> listaBotoes(db::Connection& db, int codMenu)
{
    return db.query(db::selectFrom("FN_FINA_BotaoMenu", {codUsuario(), codMenu}, "order by ordem"))
        .map([](const db::Row& row) {
            // Positions 2, 3, 4 and 8 are passed over; a column inserted before position 10 would
            // shift the fields after it.
            return Botao{row[0].toInt(),    row[1].toString(), row[5].toString(), row[6].toString(),
                         row[7].toString(), row[9].toString(), row[10].toString()};
        });
}

db::Statement buscaDaAba(const QString& busca, const QString& argumento)
{
    // Every run of blanks becomes one blank; the outer ones stay, as the tab's function may want them.
    const db::Statement from = db::Placeholders().set("argumento", RemoveEspacos(argumento)).bind(busca);
    return {"select *\nfrom " + from.sql, from.values, true};
}

db::Statement detalheDoLancamento(int codLancamento)
{
    return db::selectFrom("FN_FINA_DadosLancamento", {codLancamento});
}

db::Statement detalheDoGrupo(const QString& fromText)
{
    // The text becomes part of the SQL itself, with no value bound, so it must be the grid's own
    // and not typed input.
    return {"select * from " + fromText, {}, true};
}

CamposDoBotao camposDoBotao(db::Connection& db, int codBotao, const QString& listaPK)
{
    CamposDoBotao campos{
        .linhas = db.query(db::selectFrom("FN_FINA_BotaoCampo", {codUsuario(), codBotao, listaPK}, "order by ordem"))};
    // Case and outer blanks do not matter, so " falha " refuses too. The refusal's row stays in
    // linhas: look at falha before reading fields from them.
    if (!campos.linhas.isEmpty() && campos.linhas.first()[0].toString().trimmed().toUpper() == "FALHA")
        campos.falha = campos.linhas.first()[8].toString();
    return campos;
}

QString formularioDeEdicao(Modo modo)
{
    const QString funcao = modo == Modo::Lancamento ? "Fn_fina_formlancamento"
                         : modo == Modo::Recibo     ? "Fn_fina_formRecibo"
                                                    : "Fn_fina_formLotefin";
    return "select * from " + funcao + "(@COD_USER, @CODIGO_HIDE) order by ordem";
}

std::optional<Alvo> alvoDaEdicao(db::Connection& db, Modo modo, int codigo)
{
    const db::Rows rows = db.query(
        db::Placeholders().set("COD_USER", codUsuario()).set("CODIGO_HIDE", codigo).bind(formularioDeEdicao(modo)));
    if (rows.isEmpty())
        return std::nullopt;
    // Names of tables and columns cannot be bound as values, so they pass through db::identifier
    // before they enter later SQL.
    return Alvo{db::identifier(rows.first()[0].toString().trimmed()),
                db::identifier(rows.first()[1].toString().trimmed())};
}

db::Statement desativaLancamento(int codLancamento)
{
    return db::update("Db_Lancamento", {{"Bit_Ativo", false}}, {{"Cod_Lancamento", codLancamento}});
}

db::Statement alteraCor(int codLancamento, bool fonte, const db::Value& cor)
{
    return db::update("Db_Lancamento", {{fonte ? "Color_Font" : "Color_BackGround", cor}},
                      {{"Cod_Lancamento", codLancamento}});
}

Resposta executaRotina(db::Connection& db, const db::Statement& rotina, TransacaoIncerta& transacao)
{
    // An answer other than "OKPR" undoes what the statement wrote, so that confirming the form again does it once.
    struct NaoConcluida {};
    Resposta resposta;
    try {
        resposta.incerta = !transacao.executa(db, [&] {
            const db::Rows rows = db.query(rotina);
            // No row at all counts as a failure; "okpr " counts as done.
            resposta = rows.isEmpty()
                         ? Resposta{false, "ERRO: a rotina não respondeu."}
                         : Resposta{rows.first()[0].toString().trimmed().compare("OKPR", Qt::CaseInsensitive) == 0,
                                    rows.first().optional(1).toString()};
            // Leaving by an exception keeps the transaction from committing. The answer is
            // declared outside the lambda, so its log outlives the rollback.
            if (!resposta.concluida)
                throw NaoConcluida{};
        });
    } catch (const NaoConcluida&) {
    } catch (const db::Error& error) {
        return {false, "ERRO: " + QString(error.what())};
    }
    return resposta;
}

} // namespace quorvan::finance
