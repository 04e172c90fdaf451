#pragma once

#include "records/andamentos.h"
#include "shared/requests/protocol.h"

namespace quorvan::progress {

/// Checks that the user may file the entry and that it has a document to file, and reads its protocol's state.
/// When there is none the user has been told why.
std::optional<AbreProtocolo> preparaProtocolo(int codPasta, const records::Andamento& andamento);

} // namespace quorvan::progress
