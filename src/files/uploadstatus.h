#pragma once

#include "shared/requests/scanner.h"

class QLabel;

namespace quorvan::files {

/// Says in a window's own label that files go, or how that ended: how many went, why not, or that it was cancelled.
/// The label shows the first line, and its hint the whole text.
void mostraEnvio(QLabel* label, const Digitalizar::Envio& envio);

} // namespace quorvan::files
