#pragma once

namespace quorvan::objects {

/// The object and assessment tabs of the case window.
void registerRoutes();

} // namespace quorvan::objects
