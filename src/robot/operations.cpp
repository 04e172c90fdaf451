#include "robot/operations.h"

#include "shared/rights.h"
#include "shared/runner.h"

namespace quorvan::robot {

bool aplica(Acao acao, const QList<Pedido>& pedidos, int codValidacao)
{
    const RegraDaAcao regra = regraDa(acao);
    if (!RegrasUsuario(regra.regra, codValidacao))
        return false;

    const TExecRaisErrorQuery runner(topico);
    for (const Pedido& pedido : pedidos) {
        const QDateTime agora = QDateTime::currentDateTime();
        // The queue is read in the transaction that writes it, since another workstation may have queued the request
        // after the list was read.
        const Outcome feito = runner.transaction([&](db::Connection& db) {
            if (const std::optional<int> fila = filaParaGravar(db, pedido))
                db.execute(atualizaFila(*fila, pedido, regra.status, agora));
            else if (regra.insere)
                db.execute(insereFila(pedido, regra.status, agora));
        });
        // A No to the server's question leaves that request as it was, and the others go on.
        if (!feito && feito.kind != Outcome::Kind::Declined)
            return false;
    }
    return true;
}

} // namespace quorvan::robot
