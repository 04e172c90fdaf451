/*
 * Holds the statements that file a publication and those that later ask whether it was filed.
 * Within processa's transaction the entry is inserted first, because its key goes into the task,
 * the reservation and the log. The two lookups at the end run outside that transaction: one before
 * it, to spot an earlier filing, and one after a commit whose outcome is unknown.
 */
#include "files/publicacaoqueries.h"

#include "files/publicacao.h"
#include "shared/session.h"

namespace quorvan::files {

int insereAndamentoDaPublicacao(db::Connection& db, const Publicacao& publicacao)
{
    // Zero or less in codOutroNumero is stored as null, not as a number that refers to nothing.
    // The second argument names the key column whose new value is returned.
    return db.insert(db::insertInto("Db_Andamento", {{"Cod_Pasta", publicacao.codPasta},
                                                     {"Dt_Andamento", publicacao.data},
                                                     {"Cod_TpAndamento", publicacao.codTpAndamento},
                                                     {"Descricao", publicacao.texto},
                                                     {"Cod_OutroNumero", publicacao.codOutroNumero > 0
                                                                             ? db::Value(publicacao.codOutroNumero)
                                                                             : db::Value()},
                                                     {"Cod_UserCadastro", codUsuario()}}),
                     "Cod_Andamento");
}

void insereTarefaDaPublicacao(db::Connection& db, const Publicacao& publicacao, int codAndamento)
{
    // The optional must hold a task: processa calls this only after testing it.
    const TarefaDaPublicacao& tarefa = *publicacao.tarefa;
    const db::Rows processo =
        db.query({"select Cod_Juizo from Db_Processo where Cod_Pasta = ?", {publicacao.codPasta}});
    // The court is copied from the case, or left null when the case has no row. The deadline is
    // stored as midnight at the start of its day.
    db.execute(db::insertInto("Db_Tarefa", {{"Cod_Pasta", publicacao.codPasta},
                                            {"Cod_StatusTarefa", 1},
                                            {"Cod_TpTarefa", tarefa.codTpTarefa},
                                            {"Dt_Limite", QDateTime(tarefa.limite, QTime(0, 0))},
                                            {"Cod_UserResponsavel", tarefa.codResponsavel},
                                            {"Cod_UserSolicitacao", codUsuario()},
                                            {"Cod_Juizo", processo.isEmpty() ? db::Value() : processo.first()[0]},
                                            {"Descricao", tarefa.descricao},
                                            {"Cod_AndamentoOrigem", codAndamento},
                                            {"Cod_UserCadastro", codUsuario()}}));
}

void reservaPublicacao(db::Connection& db, const Publicacao& publicacao, int codAndamento)
{
    const db::Rows linha = db.call("PCD_PUB_ReservaPublicacao",
                                   {publicacao.arquivo, codAndamento, publicacao.texto, publicacao.data, codUsuario()});
    // Throwing here stops processa before it inserts the file's row and copies the blob.
    if (linha.isEmpty())
        throw std::runtime_error("A publicação não pôde ser reservada para o processamento.");
}

void LogPublicacao(db::Connection& db, const QString& arquivo, const QString& texto, const std::optional<QDate>& data,
                   int codAndamento)
{
    // A missing date and a key of 0 or less are passed as null.
    std::ignore =
        db.call("PCD_PUB_LogPublicacao", {arquivo, texto, data ? db::Value(*data) : db::Value(),
                                          codAndamento > 0 ? db::Value(codAndamento) : db::Value(), codUsuario()});
}

int andamentoArquivadoPor(db::Connection& db, const QString& arquivo, int codUser)
{
    // The inner join drops a log row whose entry is inactive or has no file, so such a publication
    // yields 0 and processa files it anew. Any other result makes processa skip straight to
    // emptying the inbox.
    const db::Rows linha = db.query(
        {"select a.Cod_Andamento from sys_LogPublicacao l join Db_Andamento a on a.Cod_Andamento = l.Cod_Andamento "
         "and a.Bit_Ativo and a.Cod_Arquivo is not null where l.Arquivo = ? and l.Cod_User = ?",
         {arquivo, codUser}});
    return linha.isEmpty() ? 0 : linha.first()[0].toInt();
}

bool andamentoExiste(db::Connection& db, int codAndamento)
{
    // Bit_Ativo is deliberately not part of the condition: the question is whether the commit
    // stood, and a row deactivated since still proves that it did.
    return !db.query({"select 1 from Db_Andamento where Cod_Andamento = ?", {codAndamento}}).isEmpty();
}

} // namespace quorvan::files
