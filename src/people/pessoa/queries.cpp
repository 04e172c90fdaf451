/*
 * Holds the SQL of the people windows and turns rows into the plain structs that they work with.
 * Nothing is kept between calls: whoever calls passes the connection, as the search window does
 * from its loader. dadosCompletos() and colunasDe() only build their part of a statement and leave
 * running it to the caller.
 */
#include "people/pessoa/queries.h"

#include "shared/session.h"
#include "ui/cards/labelcards.h"

namespace quorvan::people {

namespace {

// The statement must select the key first and the name second, as the columns are read by
// position.
QList<Opcao> opcoes(db::Connection& db, const QString& sql)
{
    return db.query({sql}).map([](const db::Row& row) { return Opcao{row[0].toInt(), row[1].toString()}; });
}

} // namespace

BuscaDePessoas pesquisaPessoas(db::Connection& db, int codPessoa, const QString& argumento, const QString& tabelaOrigem)
{
    // No origin table is passed as a null value, not as an empty text.
    const db::Value tabela = tabelaOrigem.isEmpty() ? db::Value() : tabelaOrigem;
    const db::Statement todas = db::selectFrom("FN_PESS_Pesquisa_Pessoa", {codPessoa, argumento, tabela, codUsuario()});
    const db::Rows rows = codPessoa == 0 ? db.queryFirst(todas, limiteDaBusca) : db.query(todas);
    // The name and codDigi are read by position, the rest by column name, so the order of the
    // function's first three columns matters here.
    const auto pessoa = [](const db::Row& row) {
        return PessoaListada{.codigo = row["Codigo_Hide"].toInt(),
                             .codTpPessoa = row["Cod_TpPessoa"].toInt(),
                             .nome = row[1].toString(),
                             .texto = row["UtilizarBusca"].toString(),
                             .codDigi = row[2].toString()};
    };
    // Both lists come from the same rows and must keep their order: the window uses a card's index
    // to find its person.
    return {rows.map(pessoa), ui::labelCards(rows, rows.indexOf("Codigo_Hide"))};
}

db::Statement dadosCompletos(int codPessoa)
{
    return db::selectFrom("FN_PESS_DadosCompleto", {codPessoa, codUsuario()});
}

Pessoa lePessoa(db::Connection& db, int codPessoa)
{
    // The fields below are read by position, so a column added or moved here shifts the indexes.
    const db::Rows rows = db.query({"select Nome, Nome_Busca, CPF, Cod_TpPessoa, Cod_Genero, Bit_Cliente, "
                                    "Bit_Financeiro, Bit_Usuario, Info_Adicional from Db_Pessoa where Cod_Pessoa = ?",
                                    {codPessoa}});
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "Pessoa não encontrada.");
    const db::Row row = rows.first();
    return {.nome = row[0].toString(),
            .nomeBusca = row[1].toString(),
            .documento = row[2].toString(),
            .codTpPessoa = row[3].toInt(),
            .codGenero = row[4].toInt(),
            .cliente = row[5].toBool(),
            .financeiro = row[6].toBool(),
            .usuario = row[7].toBool(),
            .infoAdicional = row[8].toString()};
}

QList<db::Assignment> colunasDe(const Pessoa& pessoa)
{
    // Type and gender use 0 for "none" in the program, and keyOrNull() keeps that 0 from being
    // stored as a key.
    QList<db::Assignment> colunas{{"Nome", pessoa.nome},
                                  {"Nome_Busca", pessoa.nomeBusca},
                                  {"Cod_TpPessoa", db::keyOrNull(pessoa.codTpPessoa)},
                                  {"Cod_Genero", db::keyOrNull(pessoa.codGenero)},
                                  {"Bit_Cliente", pessoa.cliente},
                                  {"Bit_Financeiro", pessoa.financeiro},
                                  {"Bit_Usuario", pessoa.usuario}};
    // The result has seven columns without a document and eight with one. A stored number
    // therefore cannot be cleared through this list.
    if (!pessoa.documento.isEmpty())
        colunas.append({"CPF", pessoa.documento});
    return colunas;
}

QList<Opcao> listaTiposDePessoa(db::Connection& db)
{
    return opcoes(db, "select Cod_TpPessoa, Nome from Vrel.Sys_TpPessoa order by Nome");
}

QList<Opcao> listaGeneros(db::Connection& db)
{
    return opcoes(db, "select Cod_Genero, Nome from Vrel.Sys_Genero order by Nome");
}

Palpite identificaPeloNome(db::Connection& db, const QString& nome)
{
    // The order follows the fields of Palpite: type first, then gender.
    return {db.callScalar("FN_SYS_IDENTIFICA_PJ", {nome}).toInt(),
            db.callScalar("FN_SYS_Identifica_Genero", {nome}).toInt()};
}

bool documentoCadastrado(db::Connection& db, const QString& documento)
{
    // The text is compared as it stands, so a number without its punctuation does not match a
    // punctuated one. Inactive people do not count.
    return !db.query({"select Cod_Pessoa from Db_Pessoa where Bit_Ativo = '1' and CPF = ?", {documento}}).isEmpty();
}

} // namespace quorvan::people
