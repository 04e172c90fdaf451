#pragma once

#include "attachments/anexo.h"
#include "db/connection.h"
#include "robot/rules.h"
#include "ui/cards/card.h"

/// The SQL of the production queue and the column positions of its lists.
namespace quorvan::robot {

/// A request as the queue identifies it.
struct Pedido {
    int rotina = 0;
    QString codigoPesquisa;
    int origem = 0;

    /// Of its queue row, as the list that offered it read it; an action reads the queue again as it writes.
    std::optional<int> codProducao;
};

/// A card of the case tab: a number of the case with one routine.
struct NumeroProducao {
    int numero = 0; ///< Opaque to the client: handed back to the request list.
    int rotina = 0;
    ui::CardBadge sigla;
    QString titulo;
    QString descricao;
};

/// A request under a card.
struct PedidoProducao {
    Pedido pedido;
    ui::CardBadge status;
    QString titulo;
    QString data;
    QString descricao;
    QString fonteArquivos; ///< What follows "select * from" to list its files; empty without any.
};

QList<NumeroProducao> listaNumeros(db::Connection& db, int codPasta, const records::FiltroRobot& filtro);
QList<PedidoProducao> listaPedidos(db::Connection& db, const NumeroProducao& numero,
                                   const records::FiltroRobot& filtro);
ui::Card cardDoNumero(const NumeroProducao& numero, int chave);
ui::Card cardDoPedido(const PedidoProducao& pedido);

/// The HTML of a request's detail and the statement of its print header.
db::Statement dadosProducao(int rotina, int origem);

/// The key of the request's queue row; empty when it was never queued.
std::optional<int> filaDoPedido(db::Connection& db, const Pedido& pedido);
/// The same, with the row locked until the transaction ends, for a write that depends on it. Sends of one routine
/// wait for each other, so a request is inserted once.
std::optional<int> filaParaGravar(db::Connection& db, const Pedido& pedido);

/// The files of a source, in its order: those that its column 7 shows, or every row.
QList<attachments::Anexo> arquivosDaFonte(db::Connection& db, const QString& fonte, bool soExibidos);

/// The module's search of the office's requests.
db::Statement pesquisaProducao(const QString& texto, const records::FiltroRobot& filtro);

/// The request of a row of that search; throws db::Error when the row lacks a column.
Pedido pedidoDaLinha(const db::Row& row);
QString fonteDaLinha(const db::Row& row);

/// The request's queue row as an action writes it, at the workstation's time.
db::Statement atualizaFila(int codProducao, const Pedido& pedido, int status, const QDateTime& quando);
db::Statement insereFila(const Pedido& pedido, int status, const QDateTime& quando);

} // namespace quorvan::robot
