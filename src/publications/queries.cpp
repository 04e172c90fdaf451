#include "publications/queries.h"

#include "shared/session.h"
#include "shared/text.h"

namespace quorvan::publications {

db::Rows casosDaPublicacao(db::Connection& db, const QString& texto)
{
    return db.query({"select * from FN_PUB_PesquisaProcesso(?)", {emUmaLinha(texto)}});
}

db::Rows casosDigitados(db::Connection& db, const QString& texto)
{
    return db.query({"select * from fn_PROC_Pesquisa_Processo(?, 1, ?)", {RemoveEspacos(texto), codUsuario()}});
}

db::Rows tiposDeAndamento(db::Connection& db, int codCarteira, const QString& texto, const QString& arquivo)
{
    return db.query({"select * from FN_PUB_PesquisaAndamento(?, ?, ?)",
                     {codCarteira > 0 ? db::Value(codCarteira) : db::Value(), emUmaLinha(texto), emUmaLinha(arquivo)}});
}

Responsavel responsavelDaTarefa(db::Connection& db, int codTpTarefa, int codPasta)
{
    const db::Rows rows = db.query({"select Cod_User, Nome from Fn_sys_ResponsavelTarefa(?, ?)",
                                    {codTpTarefa, codPasta > 0 ? db::Value(codPasta) : db::Value()}});
    return rows.isEmpty() ? Responsavel{} : Responsavel{rows.first()[0].toInt(), rows.first()[1].toString()};
}

QDate prazoPadrao(db::Connection& db)
{
    return db.callScalar("FN_SYS_Contadias", {QDate::currentDate(), 1, 3}).toDate();
}

db::Rows outrosNumeros(db::Connection& db, int codPasta)
{
    return db.query({"select * from FN_PROC_GridOutroNumero(?)", {codPasta}});
}

bool usuarioExiste(db::Connection& db, int codUser)
{
    return !db.query({"select Cod_User from Tb_Usuario where Cod_User = ?", {codUser}}).isEmpty();
}

bool tipoDeTarefaExiste(db::Connection& db, int codTpTarefa)
{
    return !db.query({"select Cod_TpTarefa from Tb_TpTarefa where Cod_TpTarefa = ?", {codTpTarefa}}).isEmpty();
}

QString linkDoTribunal(db::Connection& db, const QString& texto)
{
    return db.callScalar("Fn_sys_link_Tribunal", {texto, db::Value()}).toString();
}

void insereKeyword(db::Connection& db, int codTpAndamento, const QString& keyword, const QString& diario)
{
    db.execute(db::insertInto("Sys_PublicacaoKeyword", {{"Cod_TpAndamento", codTpAndamento},
                                                        {"KeyWord", keyword},
                                                        {"Diario", diario.isEmpty() ? db::Value() : db::Value(diario)},
                                                        {"Cod_UserCadastro", codUsuario()}}));
}

} // namespace quorvan::publications
