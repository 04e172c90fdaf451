#pragma once

namespace quorvan::caseentries {

/// Gives the case window its financial-entry tab.
void registerRoutes();

} // namespace quorvan::caseentries
