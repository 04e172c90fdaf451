#pragma once

namespace quorvan::deposits {

/// Offers the tabs of other numbers and of deposits to the case window.
void registerRoutes();

} // namespace quorvan::deposits
