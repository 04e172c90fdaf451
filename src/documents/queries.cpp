#include "documents/queries.h"

#include "shared/session.h"

namespace quorvan::documents {

QString palavraDoEscopo(Escopo escopo)
{
    switch (escopo) {
    case Escopo::Repositorio:
        return "REPOSITORIO";
    case Escopo::Andamento:
        return "ANDAMENTO";
    case Escopo::Lancamento:
        return "LANCAMENTO";
    case Escopo::Deposito:
        return "DEPOSITO";
    case Escopo::Objeto:
        return "OBJETO";
    case Escopo::Pessoa:
        return "PESSOA";
    }
    return {};
}

QList<ItemRepositorio> pesquisaRepositorio(db::Connection& db, const QString& texto, const QString& tabelaOrigem,
                                           Escopo escopo, int codPasta)
{
    const db::Value pasta = escopo == Escopo::Repositorio ? db::Value() : db::Value(QString::number(codPasta));
    const db::Rows rows =
        db.query(db::selectFrom("FN_REPO_Pesquisa_Repositorio", {texto, tabelaOrigem, palavraDoEscopo(escopo), pasta}));
    return rows.map([](const db::Row& row) {
        const db::Value modelo = row["PK_COD_MODELOREPOSITORIO"];
        return ItemRepositorio{.codigo = row["PK_COD_Tabela"].toInt(),
                               .codModelo = modelo.isNull() ? std::nullopt : std::optional(modelo.toInt()),
                               .codTpArquivo = row["PK_CodTpArquivo"].toInt(),
                               .tipoArquivo = row["Campo_TpArquivo"].toString(),
                               .codArquivo = row["PK_COd_ARQuivo"].toInt(),
                               .caminho = row["CAMPO_Caminho"].toString(),
                               .titulo = row["CAMPO_Titulo"].toString(),
                               .subtitulo = row["CAMPO_SubTITULO"].toString(),
                               .descricao = row["CAMPO_DESCRICAO"].toString()};
    });
}

QStringList abasDoProcesso(db::Connection& db, int codPasta)
{
    const db::Value carteira =
        db.query({"select cod_Carteira from db_PRocesso where cod_Pasta = ?", {codPasta}}).scalar();
    if (carteira.isNull())
        return {};
    QStringList nomes;
    for (const db::Row& row :
         db.query(db::selectFrom("FN_PROC_MenuProcesso", {carteira, codUsuario()}, "order by ordem")))
        nomes.append(row["nome"].toString());
    return nomes;
}

QString removeModelo(db::Connection& db, int codRepositorio)
{
    const db::Rows rows = db.query(db::selectFrom("PCD_REPO_Remover", {codRepositorio, codUsuario()}));
    if (rows.isEmpty())
        return "O modelo não foi removido.";
    return rows.first()[0].toBool() ? QString() : rows.first()[1].toString();
}

QString relatorioDaAvaliacao(db::Connection& db, int codAvaliacao)
{
    return db.callScalar("FN_CALC_RelatorioAvaliacao", {codUsuario(), codAvaliacao}).toString();
}

} // namespace quorvan::documents
