#pragma once

#include "files/transfers.h"
#include "shared/requests/scanner.h"

/// The inboxes: containers of documents that belong to no record yet, each mirrored in a local folder.
/// Who sees a document is told by the marker before its name's extension: "PUBLICO", or "CODUSER" and a user's code.
namespace quorvan::files {

inline constexpr char digidocumento[] = "digidocumento";
inline constexpr char publicacao[] = "publicacao";

/// How documents enter an inbox.
struct ModoUpload {
    std::optional<int> codUser; ///< The one user who sees them; without one, everybody does.
    bool nomeUnico = true;      ///< Otherwise they keep their names, and one already taken is refused.
};

/// The marker that stands last before a name's extension.
struct Marca {
    std::optional<int> codUser; ///< The owner of a private document; none for a public one.

    bool operator==(const Marca&) const = default;
};

/// Empty for a name that ends in neither marker. A word such as "PUBLICO" elsewhere in the name counts for nothing.
std::optional<Marca> marcaDe(const QString& nome);

bool visivelPara(const QString& nome, int codUser);

/// The name with its marker replaced by that one, or the same name when it carries no marker or that one already.
QString nomeComMarca(const QString& nome, const Marca& marca);

/// Whether a name that the store lists may become a file of the mirror: one path component, neither "." nor "..".
bool nomeAceito(const QString& nome);

/// The blob's name for a local file.
QString nomeNaCaixa(const QString& arquivo, const ModoUpload& modo);

/// Where the mirror keeps a document.
QString copiaLocal(const storage::BlobId& blob);

/// Brings the local folder in step with what the user may see. Done with those names, in the store's order. A name
/// that cannot be a local file is left out, and the user told which.
void SincronizaArquivos(const QString& container, Finished finished);

/// Renames a document, or moves it to another inbox, in the store and in the mirrors: the copy is checked whole before
/// the old blob goes. A name that is taken already is refused, and the same blob is done at once.
void renomeiaArquivo(const storage::BlobId& blob, const storage::BlobId& novo, Finished finished);

/// Moves a document to another inbox under the same name, so with the same visibility: the copy is checked whole
/// before the source goes, and a name taken there already is refused.
void moverarquivo(const storage::BlobId& blob, const QString& destino, Finished finished);

/// Sends the files in order and stops at the first that fails. Done with the blobs' names.
void UploadFileFormCadastro(const QStringList& arquivos, const ModoUpload& modo, const QString& container,
                            Finished finished = {});

/// How an upload into an inbox ended, as its window's bar tells it.
Digitalizar::Envio fimDoEnvio(const Result& result);

/// Deletes the blob and leaves the local copy. A blob that is gone already counts as done.
void removerArquivo(const storage::BlobId& blob, Finished finished = {});

} // namespace quorvan::files
