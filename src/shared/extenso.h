#pragma once

#include "db/decimal.h"

namespace quorvan {

/// The amount in Portuguese words, such as "Dez Reais, e Um Centavo.", for generated documents. Empty for zero; empty,
/// after a message to the user, below zero and above 999.999,99. Any thread may call.
QString extenso(db::Decimal valor);

} // namespace quorvan
