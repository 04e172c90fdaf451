#pragma once

namespace quorvan::app {

/// Offers the new account, the password change, the password recovery and the picture window.
void registerAccountRoutes();

} // namespace quorvan::app
