#pragma once

#include "db/connection.h"
#include "files/repository.h"
#include "files/transfers.h"

/// The jobs that store a file. Each returns at once, and reports its own failure.
///
/// A file of a record is stored in these steps, in its turn:
///
///  1. Its row is inserted and given the address of the blob that is named after the row's key.
///  2. The blob is written. When that fails or is cancelled, the row is deleted.
///  3. Only now does the record point at the file, and are the files that it replaces deactivated.
///
/// So a job that is not done has changed nothing and may be started again; one that is done must not be.
namespace quorvan::files {

struct Upload {
    Origem origem;
    QString arquivo; ///< The local path. A file in TempFolder::Envio is deleted once it is stored.
    TipoEscolhido tipo;
    bool principal = false; ///< It becomes the principal file of a progress entry, or a financial entry's guide.
};

/// Done with the row's key and the blob's address.
void UploadFileComBD(Upload upload, Finished finished = {});

/// For a file whose upload is given up. One in the temporary tree, which the next logon empties, may be the only copy
/// of a scan or of a mail attachment: it is copied to a lasting folder, and the user is told where.
void preservaNaoEnviado(const QString& arquivo);

/// A captured document becomes a file of a record, with the type that the database proposes. The source stays.
struct Digitalizacao {
    Origem origem;
    QString arquivo; ///< A blob of the container or, without one, a file in platform::PastaTemporaria().
    QString container;
    /// The document of the inbox is to leave it once filed, so it is filed once, from whichever workstation: a second
    /// filing is refused, naming who filed it, until the file made of it is removed.
    bool saiDaCaixa = false;
};

void UploadDigitalizacao(Digitalizacao digitalizacao, Finished finished = {});

/// Stores a file under the caller's name, without a row, replacing a blob of that name. Done with its address.
void UploadFileRepositorio(const QString& nome, const QString& Caminho, const QString& repositorio,
                           Finished finished = {});

/// Writes a local file to the blob, showing it in the job's panel.
void enviaArquivo(TtaskAcoes& task, const QString& arquivo, const storage::BlobId& blob);

/// What the row's transaction also writes, with the new row's key, such as the reservation of the document that the
/// file is made of; what it throws refuses the file.
using Reserva = std::function<void(db::Connection&, int codArquivo)>;

/// The document as the inbox holds it now (a document stored again under its name is another one); what refuses to
/// file a document that has left the inbox.
QString versaoNaCaixa(TtaskAcoes& task, const storage::BlobId& documento);

/// The reservation of a document of an inbox, in that version, that a new file is made of: a second filing of it,
/// from any workstation, is refused naming who filed it.
Reserva reservaDaCaixa(const storage::BlobId& documento, const QString& versao);

/// Steps 1 and 2, for any job that takes turns. The grava argument writes the blob, which takes the extension of
/// the file named last, or else of nomeOriginal; the messages name that file too. When the blob cannot be written,
/// `falhaNoEnvio` followed by that file's name is what the user is told; without it, that the file was not inserted.
Result guardaArquivo(TtaskAcoes& task, const Origem& origem, int codTpArquivo, const QString& nomeOriginal,
                     const std::function<void(const storage::BlobId&)>& grava, const QString& arquivo = {},
                     const std::optional<QString>& falhaNoEnvio = std::nullopt, const Reserva& reserva = {});

} // namespace quorvan::files
