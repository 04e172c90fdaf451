#pragma once

namespace quorvan::cases {

/// Offers the consultation module, the windows that change a case, and the summary tab.
void registerRoutes();

} // namespace quorvan::cases
