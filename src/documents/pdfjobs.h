#pragma once

#include "documents/documentjob.h"

/// The jobs whose document is a PDF that nobody fills: a finished model, and a report that the database writes.
namespace quorvan::documents {

/// Files a copy of the model's blob, made inside the store: no byte of it passes through this computer.
int RepositorioApenasPDF(Pedido pedido, files::Finished finished = {});

/// Runs the model's data function for every record of the request, and opens the pages that it answers as one PDF.
/// Nothing is filed.
int GerarRelatorio(Pedido pedido, files::Finished finished = {});

} // namespace quorvan::documents
