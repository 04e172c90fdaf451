#pragma once

namespace quorvan::documents {

/// Renders the calculation report of an assessment to a PDF of the report folder, in the background, and opens it.
/// Returns the job's id in the transfer service.
int RelatorioAvaliacao(int codAvaliacao);

} // namespace quorvan::documents
