/*
 * Builds the statements of the production queue and turns their rows into requests, cards and
 * files. The lists of the case tab are read by column position, while the rows of the module's
 * search are read by column name. A request is known by its routine, search code and origin
 * together, and these three find its queue row. To write, filaParaGravar runs first in the
 * transaction, and its answer decides between atualizaFila and insereFila, which share the values
 * of solicitacao.
 */
#include "robot/queries.h"

#include "records/andamentos.h"
#include "shared/session.h"
#include "shared/text.h"

namespace quorvan::robot {

namespace {

constexpr char tabelaFila[] = "Db_Producao";

// Arguments are positional: the caller's own come first, then the user, then one value for each
// flag. For listaNumeros that is the case, the user and the flags, so a new argument in front
// shifts all the rest.
QList<db::Value> comFiltro(QList<db::Value> arguments, const records::FiltroRobot& filtro, Marcacao marcacao)
{
    arguments.append(codUsuario());
    for (const int flag : flagsDe(filtro, marcacao))
        arguments.append(flag);
    return arguments;
}

QList<db::Assignment> solicitacao(const Pedido& pedido, int status, const QDateTime& quando)
{
    // The milliseconds are taken off, so 10:15:30.847 is stored as 10:15:30.000.
    return {{"Codigo_pesquisa", pedido.codigoPesquisa},
            {"Dt_Solicitacao", quando.addMSecs(-quando.time().msec())},
            {"Cod_UserSolicitacao", codUsuario()},
            {"Cod_StatusProducao", status}};
}

} // namespace

QList<NumeroProducao> listaNumeros(db::Connection& db, int codPasta, const records::FiltroRobot& filtro)
{
    // Columns 2 to 4 together make the badge, so a change in the order of the function's columns
    // has to be followed here.
    return db.query(db::selectFrom("FN_PROD_GridProducao_Processo", comFiltro({codPasta}, filtro, Marcacao::Aba)))
        .map([](const db::Row& row) {
            return NumeroProducao{row[0].toInt(), row[1].toInt(), records::sigla(row[2], row[3], row[4]),
                                  row[5].toString(), row[6].toString()};
        });
}

QList<PedidoProducao> listaPedidos(db::Connection& db, const NumeroProducao& numero, const records::FiltroRobot& filtro)
{
    // A number of 0 is sent as null, not as 0.
    const db::Value chave = numero.numero == 0 ? db::Value() : db::Value(numero.numero);
    return db
        .query(
            db::selectFrom("FN_Prod_GridProducao_Producao", comFiltro({chave, numero.rotina}, filtro, Marcacao::Aba)))
        .map([](const db::Row& row) {
            return PedidoProducao{.pedido = {row[0].toInt(), row[1].toString(), row[2].toInt()},
                                  .status = records::sigla(row[3], row[4], row[5]),
                                  .titulo = row[6].toString(),
                                  .data = row[7].toString(),
                                  .descricao = row[8].toString(),
                                  .fonteArquivos = row[9].toString().trimmed()};
        });
}

ui::Card cardDoNumero(const NumeroProducao& numero, int chave)
{
    // The caller gives the key, since the number alone does not identify the card: listaPedidos
    // needs the routine too.
    return {.key = chave,
            .badge = numero.sigla,
            .lines = {{.value = ui::CardText::strong(limpaTexto(numero.titulo))},
                      {.value = ui::CardText::plain(limpaTexto(numero.descricao))}}};
}

ui::Card cardDoPedido(const PedidoProducao& pedido)
{
    return {.key = pedido.pedido.origem,
            .badge = pedido.status,
            .lines = {{.value = ui::CardText::strong(limpaTexto(pedido.titulo)),
                       .trailing = ui::CardText::note(limpaTexto(pedido.data))},
                      {.value = ui::CardText::plain(limpaTexto(pedido.descricao))}}};
}

db::Statement dadosProducao(int rotina, int origem)
{
    return db::selectFrom("FN_PROD_DadosProducao", {rotina, origem});
}

std::optional<int> filaDoPedido(db::Connection& db, const Pedido& pedido)
{
    // A request may have several queue rows; the highest key wins, so of rows 12 and 15 the answer
    // is 15. Nothing is locked here, so a write must not rely on it.
    const db::Rows rows = db.query({"select cod_Producao from Db_Producao where cod_Origem = ? and "
                                    "cod_rotinaProducao = ? and codigo_Pesquisa = ? order by cod_Producao desc",
                                    {pedido.origem, pedido.rotina, pedido.codigoPesquisa}});
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first()[0].toInt());
}

// Call it inside the transaction that writes, since the locks last only until that ends.
std::optional<int> filaParaGravar(db::Connection& db, const Pedido& pedido)
{
    // A request never queued has no row to lock, so two sends of it would both insert. The routine's row is locked
    // first: a send that comes second waits for the first to end and then finds its row.
    db.queryForUpdate("Tb_RotinaProducao", {"Cod_RotinaProducao"}, {{"Cod_RotinaProducao", pedido.rotina}});
    const db::Rows rows = db.queryForUpdate(tabelaFila, {"cod_Producao"},
                                            {{"Cod_origem", pedido.origem},
                                             {"Cod_RotinaProducao", pedido.rotina},
                                             {"Codigo_pesquisa", pedido.codigoPesquisa}});
    std::optional<int> fila;
    // Takes the highest key, as filaDoPedido does. With no rows the loop leaves it empty, which
    // tells the caller that there is nothing to update.
    for (const db::Row& row : rows)
        fila = std::max(fila.value_or(0), row[0].toInt());
    return fila;
}

QList<attachments::Anexo> arquivosDaFonte(db::Connection& db, const QString& fonte, bool soExibidos)
{
    // The source is the database's own text, a view or a call with its arguments, and is sent as it stands.
    QList<attachments::Anexo> anexos;
    // The source must not be empty, which listagem checks beforehand. When only shown files are
    // wanted, a source with fewer than eight columns yields none. Column 3 may be missing and then
    // gives type 0, but columns 0 to 2 are needed.
    for (const db::Row& row : db.query({"select * from " + fonte})) {
        if (!soExibidos || (row.size() > 7 && row[7].toBool()))
            anexos.append({.id = row[0].toInt(),
                           .codigo = row[0].toInt(),
                           .caminho = row[1].toString(),
                           .tipo = {.codigo = row.size() > 3 ? row[3].toInt() : 0, .nome = row[2].toString()}});
    }
    return anexos;
}

db::Statement pesquisaProducao(const QString& texto, const records::FiltroRobot& filtro)
{
    return db::selectFrom("FN_PROD_GridProducao", comFiltro({texto}, filtro, Marcacao::Modulo));
}

Pedido pedidoDaLinha(const db::Row& row)
{
    // The status column, not the key, decides whether the request counts as queued: with a null
    // status codProducao stays empty and the window offers "Enviar". The key's column must exist
    // even then, as it is read first.
    const db::Value fila = row["PK_cod_Producao_HIDE"];
    return {.rotina = row["PK_CodRotina_HIDE"].toInt(),
            .codigoPesquisa = row["CodigoOrigem_Hide"].toString(),
            .origem = row["PK_Cod_ORigem_Hide"].toInt(),
            .codProducao = row["Status_Producao_Hide"].isNull() ? std::nullopt : std::optional(fila.toInt())};
}

QString fonteDaLinha(const db::Row& row)
{
    // Trimmed so that a source of blanks becomes empty, which the panel takes as no files.
    return row["RotinaArquivo_Hide"].toString().trimmed();
}

db::Statement atualizaFila(int codProducao, const Pedido& pedido, int status, const QDateTime& quando)
{
    // Only the search code, time, user and status are written; the routine and origin of the row
    // stay as they are.
    return db::update(tabelaFila, solicitacao(pedido, status, quando), {{"cod_Producao", codProducao}});
}

db::Statement insereFila(const Pedido& pedido, int status, const QDateTime& quando)
{
    // Adds the routine and origin that an update leaves alone. The key cod_Producao is not among
    // the values, so the database has to supply it.
    QList<db::Assignment> valores{{"Cod_RotinaProducao", pedido.rotina}};
    valores.append(solicitacao(pedido, status, quando));
    valores.append({{"Cod_origem", pedido.origem}, {"Info_adicional", db::Value()}});
    return db::insertInto(tabelaFila, valores);
}

} // namespace quorvan::robot
