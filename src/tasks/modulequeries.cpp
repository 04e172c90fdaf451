/*
 * Builds the statements of the task module and reads its grid's rows. The criteria become one
 * statement with bound values, and tarefaDaLinha turns a result row back into a task reference.
 */
#include "tasks/modulequeries.h"

#include "shared/session.h"
#include "shared/styletext.h"
#include "shared/text.h"

namespace quorvan::tasks {

QList<StatusTarefa> listaStatus(db::Connection& db)
{
    // The lambda reads the columns by position, so their order here must match it.
    return db.query({"select Cod_StatusTarefa, Nome from Tb_StatusTarefa where Bit_Ativo = '1' order by Nome"})
        .map([](const db::Row& row) {
            return StatusTarefa{row[0].toInt(), row[1].toString()};
        });
}

db::Statement pesquisaTarefas(const Criterios& criterios)
{
    const QDate inicio = criterios.inicio.isValid() ? criterios.inicio : QDate(1900, 1, 1);
    const QDate fim = criterios.fim.isValid() ? criterios.fim : QDate(2999, 1, 1);
    const QString filtro = criterios.status.isEmpty()
                             ? QString()
                             : "where FK_COD_StatusTArefa_hide in (" + db::markers(criterios.status.size()) + ")";
    // The function's five arguments are bound first and the status codes after them, in the order
    // of the markers. With statuses 2 and 5, the filter has two markers and those codes become the
    // sixth and seventh values.
    db::Statement statement = db::selectFrom(
        "Fn_Tar_GridTarefa", {inicio, fim, int(criterios.papel), codUsuario(), RemoveEspacos(criterios.texto)}, filtro);
    for (const int status : criterios.status)
        statement.values.append(status);
    return statement;
}

TarefaRef tarefaDaLinha(const db::Row& row)
{
    // A main task is listed as its own parent.
    const int codigo = row[colunaTarefa].toInt();
    // Task 40 with parent 40 gives codPai 0; task 41 with parent 40 keeps 40 and counts as a
    // subtask.
    const int codPai = row["PK_Cod_TAREFAPAI_hide"].toInt();
    return {codigo, codPai == codigo ? 0 : codPai, row["PK_Cod_Pasta_HIDE"].toInt()};
}

QString codigoPastaDaLinha(const db::Row& row)
{
    return row["Codigo_Pasta_HIDE"].toString();
}

db::Statement dadosNoModulo(int codTarefa)
{
    return db::selectFrom("FN_TAR_DadosTarefa", {codTarefa});
}

// Sets one of the two colour columns and leaves the other as it is.
db::Statement alteraCor(int codTarefa, Cor qual, const QColor& cor)
{
    const db::Value texto = cor.isValid() ? db::Value(ColorToHtml2(cor)) : db::Value();
    return db::update(tabela, {{qual == Cor::Fonte ? "Color_Font" : "Color_Background", texto}},
                      {{"Cod_Tarefa", codTarefa}});
}

} // namespace quorvan::tasks
