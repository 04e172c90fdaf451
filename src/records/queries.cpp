/*
 * Builds and runs the statements that records share. Inserts, updates and removals add their own
 * audit columns, stamped by agora() and codUsuario(). A removal only clears Bit_Ativo, so the row
 * stays in its table.
 */
#include "records/queries.h"

#include "shared/session.h"

namespace quorvan::records {

namespace {

constexpr int concluidaNoPrazo = 4;
constexpr int concluidaForaDoPrazo = 5;

} // namespace

Caso leCaso(db::Connection& db, int codPasta)
{
    const db::Rows rows =
        db.query({"select Cod_Carteira, Codigo_Pasta, Identificacao from Db_Processo where Cod_Pasta = ?", {codPasta}});
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "Processo não encontrado.");
    const db::Row row = rows.first();
    return {codPasta, row[0].toInt(), row[1].toString(), row[2].toString()};
}

QList<NumeroDoCaso> listaNumeros(db::Connection& db, int codPasta, const QString& tabela, int codigo,
                                 const QString& coluna)
{
    return db
        .query(db::selectFrom("FN_PROC_PESQUISA_OutroNumero",
                              {codPasta, tabela, db::textOrNull(coluna), db::keyOrNull(codigo)}))
        .map([](const db::Row& row) {
            return NumeroDoCaso{row["cod_Outronumero"].toInt(), row["Combo_Item"].toString()};
        });
}

db::Value agora()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Takes off the millisecond part: 14:03:27.845 less 845 ms gives 14:03:27.000.
    return now.addMSecs(-now.time().msec());
}

int incluiRegistro(db::Connection& db, const Tabela& tabela, QList<db::Assignment> valores)
{
    valores.append({{"Bit_Ativo", true}, {"Dt_Cadastro", agora()}, {"Cod_UserCadastro", codUsuario()}});
    return db.insert(db::insertInto(tabela.nome, valores), tabela.colunaChave);
}

void alteraRegistro(db::Connection& db, const Tabela& tabela, int codigo, QList<db::Assignment> valores,
                    QList<db::Assignment> onde)
{
    valores.append({{"Dt_Alterado", agora()}, {"Cod_UserAlterado", codUsuario()}});
    // The key always limits the update; what the caller passes in onde, such as the case and
    // Bit_Ativo, narrows it further.
    onde.prepend({tabela.colunaChave, codigo});
    // No row matched the key and the conditions together. Without this check, a record that was
    // removed or moved meanwhile would look saved.
    if (db.execute(db::update(tabela.nome, valores, onde)) == 0)
        throw db::Error(db::Error::Kind::Statement, "O registro foi removido ou mudou de processo. Nada foi salvo.");
}

db::Statement desativa(const QString& tabela, QList<db::Assignment> onde, QList<db::Assignment> tambem)
{
    // Leaves out rows that are already inactive, so a second removal does not overwrite the first
    // one's user and time.
    onde.append({"Bit_Ativo", true});
    tambem.append({{"Bit_Ativo", false}, {"Cod_UserRemovido", codUsuario()}, {"Dt_Removido", agora()}});
    return db::update(tabela, tambem, onde);
}

void removeComArquivos(db::Connection& db, const Tabela& tabela, int codigo, const QList<db::Assignment>& tambem)
{
    db.execute(desativa(tabela.nome, {{tabela.colunaChave, codigo}}, tambem));
    // Files are tied to the record by its key and table name together, since keys of different
    // tables may coincide. Outside a transaction, a failure here would leave the files active
    // under a removed record.
    db.execute(desativa("Db_Arquivo", {{"CodigoOrigem", codigo}, {"TabelaOrigem", tabela.nome}}));
}

db::Statement concluiTarefa(int codTarefa, QDate dtLimite, int codAndamento, QDate hoje)
{
    // The deadline's own day still counts as on time: for a limit of 10 March, the 10th gives
    // status 4 and the 11th gives 5. A null dtLimite sorts before any valid date, so it gives 5.
    return db::update("Db_Tarefa",
                      {{"Cod_AndamentoBaixa", codAndamento},
                       {"Cod_StatusTarefa", hoje > dtLimite ? concluidaForaDoPrazo : concluidaNoPrazo},
                       {"Dt_Baixa", agora()},
                       {"Cod_UserBaixa", codUsuario()}},
                      {{"Cod_Tarefa", codTarefa}});
}

} // namespace quorvan::records
