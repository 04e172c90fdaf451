#pragma once

#include "inbox/readermodule.h"

#include <chrono>
#include <memory>
#include <stop_token>

namespace quorvan::inbox {

/// How long the reader program may take over one request, the opening or a page, before the document is given up:
/// the installation's setting, read as a document opens.
std::chrono::seconds limiteDoLeitor();

/// Opens a PDF from outside in a reader program of its own, which answers for its pages: a document that keeps the
/// PDF library busy holds that program alone, which is ended once the limit has passed or the stop is asked. Null
/// with the reason when the file cannot be read, so also then. A page that cannot be read in time after the opening
/// comes out blank and without text, as does every page after it.
std::unique_ptr<PaginasPdf> abreNoLeitor(const QString& file, QString& motivo, const std::stop_token& stop = {});

} // namespace quorvan::inbox
