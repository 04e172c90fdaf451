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
        std::optional<int> fila = pedido.codProducao;
        if (!pedido.filaConhecida) {
            const auto achada = readNow(topico, [&](db::Connection& db) { return filaDoPedido(db, pedido); });
            if (!achada)
                return false;
            fila = *achada;
        }
        const QDateTime agora = QDateTime::currentDateTime();
        if (fila) {
            if (!runner.ExecutaQuery(atualizaFila(*fila, pedido, regra.status, agora)))
                return false;
        } else if (regra.insere) {
            if (!runner.insert(insereFila(pedido, regra.status, agora), "cod_Producao"))
                return false;
        }
    }
    return true;
}

} // namespace quorvan::robot
