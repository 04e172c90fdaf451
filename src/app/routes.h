#pragma once

namespace quorvan::app {

/// Tells Navigation about every window that one library opens for another.
void registerRoutes();

} // namespace quorvan::app
