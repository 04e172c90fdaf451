#pragma once

#include "documents/documentjob.h"

namespace quorvan::documents {

/// Fills a Word model for the record of the request, asking its prompts once for all the models of the request, and
/// files the document. A legacy .doc model is filed as .docx.
int RepositorioWORD(Pedido pedido, files::Finished finished = {});

} // namespace quorvan::documents
