#pragma once

#include "files/transfers.h"

#include "documents/queries.h"
#include "shared/requests/documents.h"
#include <QImage>
#include <QRectF>

/// The record sheets of financial entries: each the database's HTML made a PDF page, with the entry's QR code and
/// identifier stamped at its top, all joined into one "FICHALCTO.pdf" that is opened. Nothing is stored.
namespace quorvan::documents {

/// The sheet of one entry written at the destination, every page stamped with the identifier's QR code and, when
/// given, the picture in its place (in the stamp's units). Any thread but the main one. Throws files::Failure.
void geraFicha(const Ficha& ficha, const QString& destino, const QImage& figura = {}, const QRectF& lugar = {});

/// A job of the transfer window, with a connection of its own; it takes no turn with the uploads. Each job works in a
/// folder of its own, so two requests never meet. The result's `caminho` is the joined PDF.
int GerarfichaLCTO(const GeraFichasLancamentos& pedido, files::Finished finished = {});

} // namespace quorvan::documents
