#pragma once

#include "shared/requests/scanner.h"
#include "shared/scanhandoff.h"

namespace quorvan::files {

/// Takes a finished scan to where it was asked for. It returns at once, and reports its own failures.
///
///  1. The listed images leave the companion's folder, which its next start empties. Other paths are refused.
///  2. A job turns them into PDF files and checks each against the office's size limit. One too large stops them all,
///     and is opened for the user to reduce.
///  3. They go to the type chooser or, for the case registration, to its inbox.
void uploadFileScanner(const Digitalizar& pedido, const RespostaScanner& resposta, QObject* opener);

} // namespace quorvan::files
