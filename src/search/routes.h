#pragma once

namespace quorvan::search {

/// Offers the table browser to its tile.
void registerRoutes();

} // namespace quorvan::search
