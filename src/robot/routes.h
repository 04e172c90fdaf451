#pragma once

namespace quorvan::robot {

/// The production tab of the case window and the production manager's tile.
void registerRoutes();

} // namespace quorvan::robot
