#pragma once

namespace quorvan::people {

void registerRoutes();

} // namespace quorvan::people
