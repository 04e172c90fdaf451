/*
 * Builds the statements that change a case and reads the header the editor starts from. Reads run
 * at once on the connection handed in, while writes come back as db::Statement, so the caller
 * decides when and in which transaction they run. Edits of Db_Processo pass through
 * alteraProcesso, which stamps user and time; the removal builds its update by itself. The column
 * list of valoresDoCabecalho serves both the update here and the header editor's check for changes
 * made elsewhere, so the two name the same columns.
 */
#include "case/editqueries.h"

#include "shared/session.h"

namespace quorvan::cases {

namespace {

constexpr int tpNumeroAntigo = 18;

// Takes the list by value and adds the audit pair to its own copy, so callers name the case's own
// columns alone.
db::Statement alteraProcesso(int codPasta, QList<db::Assignment> valores)
{
    valores.append({{"cod_UserAlterado", codUsuario()}, {"dt_Alterado", QDateTime::currentDateTime()}});
    return db::update("Db_Processo", valores, {{"Cod_Pasta", codPasta}});
}

} // namespace

Cabecalho leCabecalho(db::Connection& db, int codPasta)
{
    // Columns are read by position below, so their order in the function's result must not change:
    // the keys lie in 17 to 23, their texts in 1, 5 to 9 and 11. The carteira, for one, takes its
    // key from 19 and its text from 7.
    const db::Rows rows =
        db.query(db::selectFrom("FN_PROC_DadosProcesso_EDICAO", {codPasta, codUsuario()}, "order by codigo_Pasta"));
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Contract, "O processo não foi encontrado.");

    const db::Row row = rows.first();
    const auto escolha = [&](int codigo, int texto) {
        return search::Escolha{.codigo = row[codigo].toInt(), .texto = row[texto].toString()};
    };
    return {.codigoPasta = row[0].toString(),
            .identificacao = row[2].toString(),
            .numero = row[3].toString(),
            .link = row[4].toString(),
            .descricao = row[10].toString(),
            .carteira = escolha(19, 7),
            .fase = escolha(17, 1),
            .juizo = escolha(18, 5),
            .cliente = escolha(20, 6),
            .acao = escolha(21, 8),
            .assunto = escolha(22, 9),
            .origem = escolha(23, 11),
            .valorCausa = row[12].toDecimal(),
            .dtCadastro = row[13].toDate(),
            .dtEntrada = row[14].toDate(),
            .dtInicio = row[15].toDate(),
            .dtFato = row[16].toDate()};
}

// dtCadastro is not in the list, so a save leaves it alone. Keys go through keyOrNull because 0
// stands for none.
QList<db::Assignment> valoresDoCabecalho(const Cabecalho& cabecalho)
{
    QList<db::Assignment> valores = {
        {"codigo_Pasta", cabecalho.codigoPasta},
        {"Nr_Processo", cabecalho.numero},
        {"link_nrProcesso", cabecalho.link},
        {"Cod_Fase", db::keyOrNull(cabecalho.fase.codigo)},
        {"Identificacao", cabecalho.identificacao},
        {"cod_juizo", db::keyOrNull(cabecalho.juizo.codigo)},
        {"cod_cliente", db::keyOrNull(cabecalho.cliente.codigo)},
        {"COD_CARTEIRA", db::keyOrNull(cabecalho.carteira.codigo)},
        {"cod_Acao", db::keyOrNull(cabecalho.acao.codigo)},
        {"cod_Tpassunto", db::keyOrNull(cabecalho.assunto.codigo)},
        {"cod_Origem", db::keyOrNull(cabecalho.origem.codigo)},
        {"Descricao", cabecalho.descricao},
        {"Vlr_Causa", cabecalho.valorCausa},
    };
    const db::Assignment datas[] = {
        {"dt_entrada", cabecalho.dtEntrada}, {"dt_inicio", cabecalho.dtInicio}, {"dt_fato", cabecalho.dtFato}};
    for (const db::Assignment& data : datas) {
        if (!data.value.isNull())
            valores.append(data);
    }
    return valores;
}

db::Statement alteraCabecalho(int codPasta, const Cabecalho& cabecalho)
{
    return alteraProcesso(codPasta, valoresDoCabecalho(cabecalho));
}

db::Statement incluiNumeroAntigo(int codPasta, int codJuizo, const NumeroAntigo& antigo)
{
    return db::insertInto("Db_OutroNumero", {{"Numero", antigo.numero},
                                             {"Cod_TpOutroNumero", tpNumeroAntigo},
                                             {"Cod_Pasta", codPasta},
                                             {"Bit_Principal", false},
                                             {"Bit_Ativo", true},
                                             {"Dt_Cadastro", QDateTime::currentDateTime()},
                                             {"Cod_UserCadastro", codUsuario()},
                                             {"Cod_juizo", db::keyOrNull(codJuizo)},
                                             {"Link", antigo.link}});
}

db::Statement alteraFase(int codPasta, int codFase)
{
    return alteraProcesso(codPasta, {{"Cod_Fase", codFase}});
}

// The row stays in the table with only bit_ativo cleared.
db::Statement removeProcesso(int codPasta)
{
    return db::update("Db_Processo", {{"bit_ativo", false}}, {{"Cod_Pasta", codPasta}});
}

// The database makes the comparison, and the user comes from the session, so a caller cannot ask
// about another one.
bool confereSenha(db::Connection& db, const QString& senha)
{
    return db.callScalar("FN_SYS_ConfereSenha", {codUsuario(), senha}).toBool();
}

} // namespace quorvan::cases
