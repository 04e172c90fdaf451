#pragma once

#include "documents/queries.h"
#include "files/transfers.h"

#include <QDate>

/// Filing protocols: the record of the filing of a progress entry's petition, and its sheet.
///
/// A protocol is "PENDENTE" from its generation until the document has been filed, when its write-off makes it
/// "CONCLUIDO", or until it is cancelled. Its sheet, for places that take one, is the petition's first page stamped
/// with the protocol's code as QR code and text and, where the place wants it, the protocol number in bars: a file of
/// type 14 of the entry while the protocol is pending, and of the protocol once it is written off.
namespace quorvan::documents {

inline constexpr int folhaDeProtocolo = 14;

/// The sheet job's order: the petition's stored address, and what the sheet carries.
struct PedidoFolha {
    NovoProtocolo protocolo;
    QString caminhoPeticao;
    bool barras = false;         ///< The place wants the protocol number in bars.
    bool peticaoInteira = false; ///< The sheet is followed by the whole petition.
};

/// Makes the sheet and files it with the entry, and the protocol pending. The result is done with the sheet's row.
/// When the upload fails or is cancelled, the sheet's row goes again and the user knows why.
int GeraProtocolo(PedidoFolha pedido, files::Finished finished = {});

/// Concludes the protocol with the local file as its document: the entry's sheet, when it has one, becomes the
/// protocol's file with the file's bytes, under the file's extension; else a new file of the protocol is made. The file
/// is stored first, and only then is the protocol concluded, so that a failed upload leaves the protocol pending and
/// the user told.
int BaixaProtocoloArquivo(const QString& arquivo, int codProtocolo, files::Finished finished = {});

/// As BaixaProtocoloArquivo(), with a document already in the store, such as a scan of the filed sheet: it is copied
/// inside the store, and stays where it is.
int UploadProtocolo(const storage::BlobId& documento, int codProtocolo, files::Finished finished = {});

} // namespace quorvan::documents
