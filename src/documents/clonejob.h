#pragma once

#include "documents/documentjob.h"

namespace quorvan::documents {

/// Gives the record of the request a file that is stored already: a row of its own that shares the file's blob.
/// Without a type (0) the row has none chosen, whatever the stored file's.
int RepositorioClona(Pedido pedido, const QString& caminho, files::Finished finished = {});

} // namespace quorvan::documents
