#pragma once

namespace quorvan::tasks {

/// Offers the task module, the tasks tab, the task editor and the entry picker.
void registerRoutes();

} // namespace quorvan::tasks
