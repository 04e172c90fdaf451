#pragma once

#include "documents/documentjob.h"
#include "documents/queries.h"

/// The court-fee guide of a financial entry: the bank's portal issues it in a page that nobody sees, and the entry's
/// record sheet takes the place of the guide's second page in "GuiaComp.pdf", which is filed as the entry's document.
namespace quorvan::documents {

/// Writes "GuiaComp.pdf" at the destination: the guide's first page; then the entry's sheet, stamped with its QR code
/// and with the top of the guide's first page drawn over it; then the guide's pages from its third on. Any thread but
/// the main one. Throws files::Failure.
void compoeGuia(const Ficha& ficha, const QString& guia, const QString& destino, const std::stop_token& stop = {});

/// Starts the job for the request's entry; the file's type comes from the database's proposal for the entry, not
/// from the model.
int RepositorioFEDTJ(Pedido pedido, files::Finished finished = {});

} // namespace quorvan::documents
