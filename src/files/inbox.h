#pragma once

#include "files/transfers.h"

/// The inboxes: containers of documents that belong to no record yet, each mirrored in a local folder.
/// Who sees a document is told by the marker before its name's extension: "PUBLICO", or "CODUSER" and a user's code.
namespace quorvan::files {

inline constexpr char digidocumento[] = "digidocumento";
inline constexpr char publicacao[] = "publicacao";

/// How documents enter an inbox.
struct ModoUpload {
    std::optional<int> codUser; ///< The one user who sees them; without one, everybody does.
    bool nomeUnico = true;      ///< Otherwise they keep their names, and replace documents of the same name.
};

bool visivelPara(const QString& nome, int codUser);

/// The blob's name for a local file.
QString nomeNaCaixa(const QString& arquivo, const ModoUpload& modo);

/// Where the mirror keeps a document.
QString copiaLocal(const storage::BlobId& blob);

/// Brings the local folder in step with what the user may see. Done with those names, in the store's order.
void SincronizaArquivos(const QString& container, Finished finished);

/// Sends the files in order and stops at the first that fails. Done with the blobs' names.
void UploadFileFormCadastro(const QStringList& arquivos, const ModoUpload& modo, const QString& container,
                            Finished finished = {});

/// Deletes the blob and leaves the local copy. A blob that is gone already counts as done.
void RemoverArquivo(const storage::BlobId& blob, Finished finished = {});

} // namespace quorvan::files
