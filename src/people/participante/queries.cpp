/*
 * Reads the parties of a case and the roles they may take, and writes the edited parties back.
 * Both listings run one query and differ only in its order. gravaParticipantes receives the list
 * after editing and lets the state and code of each party decide between switching its row off,
 * updating it, inserting it or leaving it alone. A party carries its role by name, and the name
 * becomes a code only at the write, through tipoDe.
 */
#include "people/participante/queries.h"

#include "people/participante/rules.h"
#include "records/queries.h"
#include "shared/session.h"

namespace quorvan::people {

namespace {

const records::Tabela tabela{"Db_Participante", "Cod_Participante"};

// Columns 0, 1, 3, 4 and 5 are taken by position and the others by name, so the column order of
// the database function matters here. A null document stays nullopt, apart from an empty text.
QList<Participante> lista(db::Connection& db, int codPasta, const QString& ordem)
{
    return db.query(db::selectFrom("FN_PROC_GridParticipante", {codPasta}, ordem)).map([](const db::Row& row) {
        return Participante{.codigo = row[0].toInt(),
                            .codPessoa = row[1].toInt(),
                            .tipo = row[3].toString(),
                            .pessoa = row[4].toString(),
                            .documento = row[5].isNull() ? std::nullopt : std::optional(row[5].toString()),
                            .codTpPessoa = row["Cod_TpPessoa"].toInt(),
                            .codDigi = row["Codigo_Digi"].toString(),
                            .unico = row["Bit_Unico"].toBool()};
    });
}

db::Statement remocao(int codParticipante)
{
    // The date comes from the clock of this machine, not from the database.
    return db::update(tabela.nome,
                      {{"Bit_Ativo", false}, {"Dt_Removido", QDate::currentDate()}, {"Cod_UserRemovido", codUsuario()}},
                      {{tabela.colunaChave, codParticipante}});
}

} // namespace

QList<Participante> listaParticipantes(db::Connection& db, int codPasta)
{
    return lista(db, codPasta, {});
}

QList<Participante> listaParticipantesPorTipo(db::Connection& db, int codPasta)
{
    return lista(db, codPasta, "order by TpParticipante, Cod_Participante");
}

db::Statement dadosParticipante(int codParticipante)
{
    return db::selectFrom("FN_PROC_DadosParticipante", {codParticipante, codUsuario()});
}

QList<TpParticipante> listaTiposDeParticipante(db::Connection& db, int codCarteira)
{
    return db.query(db::selectFrom("Fn_PROC_Pesquisa_TpParticipante", {codUsuario(), codCarteira}))
        .map([](const db::Row& row) {
            return TpParticipante{row["Cod_TpParticipante"].toInt(), row["Nome"].toString(), row["Bit_Unico"].toBool()};
        });
}

Testemunha gravaParticipantes(db::Connection& db, int codPasta, const QList<Participante>& participantes,
                              const QList<TpParticipante>& tipos)
{
    Testemunha primeiro;
    // With the removals first, a unique role that passes from a removed party to another is never
    // held by both. A party with code 0 has no row to switch off, so adding and then removing it
    // writes nothing.
    for (const Participante& parte : participantes) {
        if (parte.estado == Participante::Estado::Removido && parte.codigo != 0)
            db.execute(remocao(parte.codigo));
    }
    for (const Participante& parte : participantes) {
        if (!parte.aGravar())
            continue;
        // value() throws when the role is not in `tipos`, possibly after other rows were written.
        // verificaParticipantes refuses such a party if it is run first with the same list.
        const db::Assignment tipo{"Cod_TpParticipante", tipoDe(parte, tipos).value().codigo};
        if (parte.codigo != 0)
            records::alteraRegistro(db, tabela, parte.codigo, {tipo});
        else {
            const int codigo =
                records::incluiRegistro(db, tabela, {{"Cod_Pasta", codPasta}, {"Cod_Pessoa", parte.codPessoa}, tipo});
            // If two added parties get the codes 51 and 52, the answer is 51. It stays empty when
            // there were only removals and changes.
            if (!primeiro)
                primeiro = {tabela.nome, tabela.colunaChave, codigo};
        }
    }
    return primeiro;
}

} // namespace quorvan::people
