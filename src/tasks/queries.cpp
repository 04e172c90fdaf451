/*
 * Reads the tasks of a case and prepares what is written back to them. Rows become Tarefa for the
 * tab's lists, or CamposTarefa for the editor, filled from a stored task, a new task's defaults, a
 * chosen type or a case in registration; colunasDe turns those fields back into columns. Functions
 * that return statements or assignments run nothing themselves, so their caller executes them. Key
 * 0 means no record throughout, and the optional keys pass through db::keyOrNull.
 */
#include "tasks/queries.h"

#include "records/queries.h"
#include "shared/session.h"
#include "shared/styletext.h"
#include "shared/text.h"

namespace quorvan::tasks {

namespace {

// The numbers go to FN_PROC_GridTArefa as its third argument, so renumbering them changes what the
// query is asked for.
enum class Nivel { Subtarefas = 0, Principais = 1 };

// What codigo means depends on nivel: the case for Principais, the main task for Subtarefas.
QList<Tarefa> lista(db::Connection& db, int codigo, Nivel nivel, const QString& ordem = {})
{
    return db.query(db::selectFrom("FN_PROC_GridTArefa", {codigo, codUsuario(), int(nivel)}, ordem))
        .map([nivel](const db::Row& row) {
            // The columns are read by position and must follow the order of the function's result.
            // The sigla comes from column 6 for a main task and 14 for a subtask. A subtask never
            // reports subtasks of its own, whatever column 13 holds, which keeps the tree one
            // level deep.
            return Tarefa{.codigo = row[0].toInt(),
                          .situacao = limpaTexto(row[3].toString()),
                          .cor = HtmlToColor(row[4].toString()),
                          .corSigla = HtmlToColor(row[5].toString()),
                          .sigla = row[nivel == Nivel::Principais ? 6 : 14].toString(),
                          .tipo = limpaTexto(row[9].toString()) + " - " + limpaTexto(row[8].toString()),
                          .dtLimite = row[10].toDate(),
                          .responsavel = limpaTexto(row[11].toString()),
                          .descricao = row[12].toString(),
                          .temSubtarefas = nivel == Nivel::Principais && !row[13].toString().isEmpty()};
        });
}

// Turns an empty answer into an error with the text in seFaltar, so callers can index the row at
// once. Rows after the first are ignored.
db::Row linhaUnica(db::Connection& db, const db::Statement& statement, const QString& seFaltar)
{
    const db::Rows rows = db.query(statement);
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, seFaltar);
    return rows.first();
}

// A key of 0 or less drops the text too: 0 with "Ana" gives an empty Referencia, never a name
// without a record.
Referencia referencia(const db::Value& codigo, const db::Value& texto)
{
    return codigo.toInt() > 0 ? Referencia{codigo.toInt(), texto.toString()} : Referencia();
}

// Here no row is a normal answer and gives an empty reference, where linhaUnica would throw.
Referencia primeiraReferencia(const db::Rows& rows)
{
    return rows.isEmpty() ? Referencia() : referencia(rows.first()[0], rows.first()[1]);
}

} // namespace

QList<Tarefa> listaTarefas(db::Connection& db, int codPasta)
{
    return lista(db, codPasta, Nivel::Principais);
}

QList<Tarefa> listaSubtarefas(db::Connection& db, int codTarefa)
{
    // Subtasks due on the same date are ordered by their code, so their order stays the same
    // between loads.
    return lista(db, codTarefa, Nivel::Subtarefas, "order by DtLimite, Cod_Tarefa");
}

db::Statement dadosNaAba(int codTarefa)
{
    return db::selectFrom("FN_PROC_DadosTarefa", {codTarefa});
}

CamposTarefa leTarefa(db::Connection& db, int codTarefa)
{
    const db::Row row =
        linhaUnica(db, db::selectFrom("FN_TAR_PesquisaDadosEdicao", {codTarefa}), "Nenhuma tarefa encontrada.");
    // The flags are read first because exige.hora decides whether the stored time means anything.
    // colunasDe stores a whole day as midnight; without the flag that 00:00 comes back as an
    // invalid time, not as a deadline at midnight.
    const Exigencias exige{row[15].toBool(), row[16].toBool()};
    return {.tipo = referencia(row[9], row[1]),
            .exige = exige,
            .prazo = {row[0].toDate(), exige.hora ? row[0].toTime() : QTime()},
            .responsavel = referencia(row[11], row[2]),
            .solicitante = referencia(row[12], row[4]),
            .juizo = referencia(row[13], row[5]),
            .origem = referencia(row[6], row[7]),
            .descricao = row[3].toString(),
            .infoAdicional = row[8].toString()};
}

// The deadline gets a day and no time, even when the type asks for one. The origin and
// infoAdicional stay unset.
CamposTarefa camposDeNovaTarefa(db::Connection& db, const TarefaRef& nova)
{
    const db::Row row = linhaUnica(
        db, db::selectFrom("FN_TAR_CamposDefaultTarefa", {nova.codPasta, codUsuario(), db::keyOrNull(nova.codPai)}),
        "Processo não encontrado.");
    return {.tipo = referencia(row[0], row[1]),
            .exige = {row[10].toBool(), row[11].toBool()},
            .prazo = {row[2].toDate()},
            .responsavel = referencia(row[3], row[4]),
            .solicitante = referencia(row[5], row[6]),
            .juizo = referencia(row[7], row[8]),
            .descricao = row[9].toString()};
}

// The type, requester, court and origin stay empty in the result, so it cannot replace a whole
// CamposTarefa.
CamposTarefa camposDoTipo(db::Connection& db, const TarefaRef& tarefa, int codTipo, QDate hoje)
{
    const QString modo = tarefa.isSubtarefa() ? "TPSUBTAREFA" : "TPTAREFA";
    const db::Row row = linhaUnica(
        db, db::selectFrom("FN_PROC_Pesquisa_campos_TpTarefa", {tarefa.codPasta, codTipo, codUsuario(), hoje, modo}),
        "Tipo de tarefa não encontrado.");
    // The date in hoje serves twice: as an argument of the query and as the deadline when Prazo is
    // null.
    return {.exige = {row[10].toBool(), row[11].toBool()},
            .prazo = {row["Prazo"].isNull() ? hoje : row["Prazo"].toDate()},
            .responsavel = referencia(row["Cod_UserResponsavel_Hide"], row["Responsavel"]),
            .descricao = row["Descricao_Tarefa"].toString()};
}

CamposTarefa camposNoCadastro(db::Connection& db, int codPasta)
{
    const db::Statement usuario{
        "select Codigo_Hide, UtilizarBusca from FN_PROC_Pesquisa_Usuario('') where Codigo_Hide = ?", {codUsuario()}};
    const db::Statement juizo{
        "select j.Cod_Juizo, j.Nome from Db_Processo p join Tb_Juizo j on j.Cod_Juizo = p.Cod_Juizo "
        "where p.Cod_Pasta = ?",
        {codPasta}};
    // The local flag must be set here, or colunasDe would write the court found below as null. A
    // user or court that is not found leaves its reference empty and raises no error.
    return {.exige = {.local = true},
            .solicitante = primeiraReferencia(db.query(usuario)),
            .juizo = primeiraReferencia(db.query(juizo))};
}

QList<db::Assignment> colunasDe(const CamposTarefa& campos)
{
    return {{"Cod_StatusTarefa", int(Status::Aberta)},
            {"Cod_TpTarefa", campos.tipo.codigo},
            {"Dt_Limite", db::Value(campos.prazo.dia, campos.exige.hora ? campos.prazo.hora : QTime(0, 0))},
            {"Cod_UserResponsavel", campos.responsavel.codigo},
            {"Cod_UserSolicitacao", campos.solicitante.codigo},
            {"Cod_Juizo", db::keyOrNull(campos.exige.local ? campos.juizo.codigo : 0)},
            {"Descricao", limpaTexto(campos.descricao)},
            {"Cod_AndamentoOrigem", db::keyOrNull(campos.origem.codigo)}};
}

// These columns tie a task to its case and main task, and colunasDe leaves them out. A codPai of 0
// becomes null.
QList<db::Assignment> colunasDaInclusao(const TarefaRef& nova)
{
    return {{"Cod_Pasta", nova.codPasta}, {"Cod_TarefaPai", db::keyOrNull(nova.codPai)}};
}

// The justification overwrites the task's description, so any of the old text that should remain
// must already be in it.
db::Statement concluiSemNadaAFazer(int codTarefa, const QString& justificativa)
{
    return db::update(tabela,
                      {{"Cod_StatusTarefa", int(Status::NadaAFazer)},
                       {"Descricao", limpaTexto(justificativa)},
                       {"Dt_Baixa", records::agora()},
                       {"Cod_UserBaixa", codUsuario()}},
                      {{"Cod_Tarefa", codTarefa}});
}

int contaSubtarefas(db::Connection& db, int codTarefa)
{
    return db.query({"select count(*) from Db_Tarefa where Cod_TarefaPai = ? and Bit_Ativo = '1'", {codTarefa}})
        .scalar()
        .toInt();
}

// For main task 40 this takes two statements, one on Cod_Tarefa 40 and one on Cod_TarefaPai 40,
// hence the need for a transaction. A subtask has none below it and needs just the first.
void removeComSubtarefas(db::Connection& db, const TarefaRef& tarefa)
{
    db.execute(records::desativa(tabela, {{"Cod_Tarefa", tarefa.codigo}}));
    if (!tarefa.isSubtarefa())
        db.execute(records::desativa(tabela, {{"Cod_TarefaPai", tarefa.codigo}}));
}

} // namespace quorvan::tasks
