#pragma once

namespace quorvan::indicators {

/// Offers the decision dashboard to its tile.
void registerRoutes();

} // namespace quorvan::indicators
