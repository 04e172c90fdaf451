#pragma once

#include "inbox/readermodule.h"

#include <memory>

namespace quorvan::pdfreader {

/// The document in the file, or null with the reason in the error.
std::unique_ptr<inbox::PaginasPdf> abre(const QString& file, QString& error);

} // namespace quorvan::pdfreader
