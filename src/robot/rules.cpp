/*
 * Turns each request into the rule, status and insert choice for its queue write, and the four
 * state filters into numbers.
 */
#include "robot/rules.h"

namespace quorvan::robot {

RegraDaAcao regraDa(Acao acao)
{
    switch (acao) {
    case Acao::Enviar:
        return {Regra::EnviarProducao, 1, true};
    case Acao::Cancelar:
        return {Regra::CancelarProducao, 7, false};
    case Acao::EnviadoManualmente:
        break;
    }
    return {Regra::MarcarProducaoManual, 8, true};
}

QList<int> flagsDe(const records::FiltroRobot& filtro, Marcacao marcacao)
{
    // With only pendentes ticked, Aba gives 0, -1, 0, 0 and Modulo gives 0, 1, 0, 0.
    const int ligado = static_cast<int>(marcacao);
    QList<int> flags;
    for (const bool on : {filtro.naoEnviados, filtro.pendentes, filtro.processados, filtro.recusados})
        flags.append(on ? ligado : 0);
    return flags;
}

} // namespace quorvan::robot
