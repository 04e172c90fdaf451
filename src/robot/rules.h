#pragma once

#include "records/casecontext.h"
#include "shared/regra.h"

#include <QList>

/// The rules of the production queue, which an outside robot reads.
namespace quorvan::robot {

inline constexpr char topico[] = "Produção";

/// The three requests that the client makes of the queue.
enum class Acao { Enviar, Cancelar, EnviadoManualmente };

struct RegraDaAcao {
    Regra regra;
    int status = 0;     ///< Written to Cod_StatusProducao, over any state that the robot has set.
    bool insere = true; ///< A request without a queue row gets one; otherwise it is skipped.
};

RegraDaAcao regraDa(Acao acao);

/// How a caller sends the four state flags: the case tab as -1 and 0, the module as 1 and 0.
enum class Marcacao { Aba = -1, Modulo = 1 };

QList<int> flagsDe(const records::FiltroRobot& filtro, Marcacao marcacao);

} // namespace quorvan::robot
