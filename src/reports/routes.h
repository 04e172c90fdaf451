#pragma once

namespace quorvan::reports {

/// The report module's tile.
void registerRoutes();

} // namespace quorvan::reports
