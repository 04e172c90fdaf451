#pragma once

namespace quorvan::documents {

/// Offers the batch routines a document job for each row that they process.
void registraJobsDeRotina();

} // namespace quorvan::documents
