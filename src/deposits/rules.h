#pragma once

#include "deposits/queries.h"

namespace quorvan::deposits {

/// Of the area's message boxes.
inline constexpr auto topicoDeposito = "Depósito";
inline constexpr auto topicoNumero = "Out. Numero";

/// The six components. Exact: nothing is rounded.
db::Decimal totalDoDeposito(const Valores& valores);

/// The total less both withdrawals; negative when more was withdrawn than deposited.
db::Decimal saldoDoDeposito(const Valores& valores);

QString perguntaRemocao(qsizetype quantos);

} // namespace quorvan::deposits
