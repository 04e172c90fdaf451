#pragma once

namespace quorvan::files {

/// Offers the scanner to every window that has files.
void registerRoutes();

} // namespace quorvan::files
