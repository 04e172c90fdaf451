#pragma once

#include "documents/documentjob.h"

namespace quorvan::documents {

/// Fills an Excel model for the record of the request as the Word job does, then writes the rows of the model's data
/// query from its start cell, and files the workbook. A legacy .xls model is filed as .xlsx.
int RepositorioEXCEL(Pedido pedido, files::Finished finished = {});

} // namespace quorvan::documents
