#include "app/routes.h"

namespace quorvan::app {

void registerRoutes() {}

} // namespace quorvan::app
