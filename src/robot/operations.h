#pragma once

#include "robot/queries.h"

namespace quorvan::robot {

/// Applies the action to the requests in their order, on this thread: the right first, for the validation key (0 for
/// none), then an update of each queued request and an insert of each other one, where the action inserts. A request
/// whose question from the server the user answers No is left as it was, and the batch goes on.
///
/// False when nothing more should happen: the right was refused or a statement failed, which the user has been told.
/// The requests before the failed one keep their new state.
[[nodiscard]] bool aplica(Acao acao, const QList<Pedido>& pedidos, int codValidacao);

} // namespace quorvan::robot
