#pragma once

namespace quorvan::publications {

void registerRoutes();

} // namespace quorvan::publications
