#pragma once

namespace quorvan::progress {

/// Offers the progress tab to the case window, and the entry editor to every area.
void registerRoutes();

} // namespace quorvan::progress
