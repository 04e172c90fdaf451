#pragma once

#include "robot/queries.h"

namespace quorvan::robot {

/// Applies the action to the requests in their order, on this thread: the right first, for the validation key (0 for
/// none), then an update of each queued request and an insert of each other one, where the action inserts.
///
/// False when nothing more should happen: the right was refused or a statement failed, which the user has been told,
/// or the user declined the server's question. The requests before the failed one keep their new state.
[[nodiscard]] bool aplica(Acao acao, const QList<Pedido>& pedidos, int codValidacao);

} // namespace quorvan::robot
