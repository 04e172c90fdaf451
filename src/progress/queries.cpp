/*
 * Reads and writes progress entries and their protocols in the database, and turns rows into the
 * structures that the editor and the protocol window use. Columns are mostly taken by position, so
 * the order in each select list and the indexes below it must change together. The functions keep
 * no state and work on the connection they are given.
 */
#include "progress/queries.h"

#include "shared/session.h"

namespace quorvan::progress {

namespace {

db::Rows linhaDoAndamento(db::Connection& db, int codAndamento)
{
    // Cod_OutroNumero must stay first: numeroDoProtocolo() takes it with scalar().
    return db.query(
        {"select Cod_OutroNumero, Info_Adicional from Db_Andamento where Cod_Andamento = ?", {codAndamento}});
}

} // namespace

db::Statement dadosAndamento(int codAndamento)
{
    return db::selectFrom("FN_Proc_DadosAndamento", {codAndamento});
}

QList<db::Assignment> colunasDe(const CamposAndamento& campos)
{
    // The case's own number, 0 here, is stored as null, and leEdicao() turns the null back into 0.
    return {{"Dt_Andamento", campos.data},
            {"Cod_TpAndamento", campos.codTipo},
            {"Descricao", campos.descricao},
            {"Cod_OutroNumero", db::keyOrNull(campos.codNumero)}};
}

Edicao leEdicao(db::Connection& db, int codPasta, int codAndamento)
{
    Edicao edicao{.numeros = records::listaNumeros(db, codPasta, "Db_Andamento ", 0)};
    if (codAndamento == 0)
        return edicao;

    for (const db::Row& row : linhaDoAndamento(db, codAndamento)) {
        edicao.codNumero = row[0].toInt();
        edicao.infoAdicional = row[1].toString();
        edicao.andamento = records::leAndamento(db, codPasta, edicao.codNumero, codAndamento);
    }
    // Empty when the row is gone, and also when leAndamento() finds no such entry under this case
    // and number.
    if (!edicao.andamento)
        throw db::Error(db::Error::Kind::Statement, "Este andamento foi removido ou mudou de processo.");
    return edicao;
}

QList<records::NumeroDoCaso> numerosDoCadastro(db::Connection& db, int codPasta)
{
    // Sorting by the key puts the case's own number, key 0, ahead of the positive keys. A row of
    // 0, "123" and "Numero do Processo" becomes the item "123 - Numero do Processo" with key 0.
    return db
        .query({"select 0, p.Nr_Processo, 'Numero do Processo' from Db_Processo p where p.Cod_Pasta = ? "
                "union "
                "select o.Cod_OutroNumero, o.Numero, t.Nome from Db_OutroNumero o "
                "inner join Tb_TpOutroNumero t on t.Cod_TpOutroNumero = o.Cod_TpOutroNumero "
                "where o.Cod_Pasta = ? and o.Bit_Ativo = ? "
                "order by 1",
                {codPasta, codPasta, true}})
        .map([](const db::Row& row) {
            // A case without a number has an empty first item, and still stands for the case.
            return records::NumeroDoCaso{row[0].toInt(),
                                         row[1].isNull() ? QString() : row[1].toString() + " - " + row[2].toString()};
        });
}

QString helpTpAndamento(db::Connection& db, int contexto, int codTipo)
{
    return db.callScalar("FN_PROC_Help_TpAndamento", {db::keyOrNull(contexto), codTipo}).toString();
}

void removeAndamento(db::Connection& db, int codAndamento)
{
    records::removeComArquivos(db, tabelaAndamento, codAndamento, {{"Cod_Arquivo", nullptr}});
}

QString mesclaAndamentos(db::Connection& db, int destino, const QList<int>& outros)
{
    QStringList lista;
    // The procedure takes the codes as one text: 12, 15 and 20 go in as "12|15|20".
    for (const int codigo : outros)
        lista.append(QString::number(codigo));
    const db::Rows rows = db.call("PCD_PROC_MesclaAndamento", {destino, lista.join('|'), codUsuario()});

    // The merge stands even when its log cannot be read.
    try {
        // The log is the second column of the first row. A failure to read it is returned as text
        // in the log's place, so the caller does not take the merge for failed.
        return rows.cell(0, 1).toString();
    } catch (const db::Error& error) {
        return QString("Erro ao Executar a rotina ") + error.what();
    }
}

Protocolo leProtocolo(db::Connection& db, int codAndamento)
{
    const db::Rows rows =
        db.query({"select Status_Protocolo, Cod_LocalProtocolo, Codigo_Digi from Db_Protocolo where Cod_Andamento = ?",
                  {codAndamento}});
    if (rows.isEmpty())
        return {};
    const db::Row row = rows.first();
    // A null status stays apart from an empty text: situacaoDe() reports only the null as not
    // generated, just as it does for a missing row.
    return {row[0].isNull() ? std::nullopt : std::optional(row[0].toString()), row[1].toInt(), row[2].toString()};
}

AbreProtocolo::Documento::Papel papelNoProtocolo(db::Connection& db, int codArquivo)
{
    using Papel = AbreProtocolo::Documento::Papel;
    const db::Rows rows = db.query(db::selectFrom("Fn_Sys_ArquivoProtocolo", {codArquivo}));
    // The first column marks the petition and wins over the second, which marks an attachment. A
    // file without a row gets Nenhum, and the check for an empty result keeps cell() from asking
    // for a row that is not there.
    if (rows.scalar().toBool())
        return Papel::Peticao;
    return !rows.isEmpty() && rows.cell(0, 1).toBool() ? Papel::Anexo : Papel::Nenhum;
}

QList<AbreProtocolo::Local> locaisDeProtocolo(db::Connection& db)
{
    return db
        .query({"select Cod_LocalProtocolo, Nome, Bit_Arquivo, Bit_Barcode from Tb_LocalProtocolo "
                "where Bit_Ativo = '1' order by Nome"})
        .map([](const db::Row& row) {
            return AbreProtocolo::Local{row[0].toInt(), row[1].toString(), row[2].toBool(), row[3].toBool()};
        });
}

records::NumeroDoCaso numeroDoProtocolo(db::Connection& db, int codPasta, int codAndamento)
{
    // A null becomes 0 here, so an entry under the case's own number looks for the row with key 0.
    // When no row matches, the result is an empty number.
    const int codNumero = linhaDoAndamento(db, codAndamento).scalar().toInt();
    for (const db::Row& row :
         db.query(db::selectFrom("FN_PROC_PESQUISA_OutroNumero", {codPasta, "Db_Protocolo ", nullptr, codAndamento}))) {
        if (row["cod_Outronumero"].toInt() == codNumero)
            return {row[2].toInt(), row[1].toString()};
    }
    return {};
}

} // namespace quorvan::progress
