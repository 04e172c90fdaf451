#include "robot/operations.h"

#include "shared/runner.h"

#include <QWidget>

namespace quorvan::robot {

namespace {

void aplicaDesde(Loader& loader, RegraDaAcao regra, QList<Pedido> pedidos, qsizetype desde,
                 std::function<void(bool)> feito)
{
    if (desde >= pedidos.size())
        return feito(true);
    const Pedido pedido = pedidos[desde];
    const QDateTime agora = QDateTime::currentDateTime();
    // The queue is read in the transaction that writes it, since another workstation may have queued the request
    // after the list was read.
    TExecRaisErrorQuery(topico).transaction(
        loader,
        [pedido, regra, agora](db::Connection& db) {
            if (const std::optional<int> fila = filaParaGravar(db, pedido))
                db.execute(atualizaFila(*fila, pedido, regra.status, agora));
            else if (regra.insere)
                db.execute(insereFila(pedido, regra.status, agora));
        },
        [&loader, regra, pedidos = std::move(pedidos), desde,
         feito = std::move(feito)](const TExecRaisErrorQuery::Answer& resposta) mutable {
            // A No to the server's question leaves that request as it was, and the others go on.
            if (!resposta.outcome && resposta.outcome.kind != Outcome::Kind::Declined)
                return feito(false);
            aplicaDesde(loader, regra, std::move(pedidos), desde + 1, std::move(feito));
        });
}

} // namespace

Pergunta direitoDa(Acao acao, int codValidacao)
{
    return regraUsuario(regraDa(acao).regra, codValidacao);
}

void aplica(Loader& loader, Acao acao, QList<Pedido> pedidos, std::function<void(bool)> feito)
{
    aplicaDesde(loader, regraDa(acao), std::move(pedidos), 0, std::move(feito));
}

void Aplicacao::aplica(Direitos& direitos, Acao acao, QList<Pedido> pedidos, int codValidacao,
                       std::function<void()> aplicada)
{
    if (m_ocupada || direitos.pendente())
        return;
    direitos.pede({direitoDa(acao, codValidacao)}, [this, acao, pedidos, aplicada = std::move(aplicada)] {
        m_ocupada = true;
        m_comandos->setEnabled(false);
        robot::aplica(m_gravacao, acao, pedidos, [this, aplicada](bool feito) {
            m_ocupada = false;
            m_comandos->setEnabled(true);
            if (feito)
                aplicada();
        });
    });
}

} // namespace quorvan::robot
