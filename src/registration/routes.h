#pragma once

namespace quorvan::registration {

void registerRoutes();

} // namespace quorvan::registration
