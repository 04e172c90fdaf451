#pragma once

#include "shared/reply.h"

namespace quorvan {

/// Opens the other-number editor on one of a case's numbers, or on a new one.
struct EditaOutroNumero {
    int codPasta = 0;
    int codNumero = 0; ///< 0 for a new number.
    /// Gets the stored number's key once the editor has saved and closed.
    Reply<int> salvo;
};

} // namespace quorvan
