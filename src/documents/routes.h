#pragma once

namespace quorvan::documents {

/// Offers the model repository and the assessment report, and registers the document jobs.
void registerRoutes();

} // namespace quorvan::documents
