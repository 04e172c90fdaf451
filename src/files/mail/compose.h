#pragma once

#include "storage/blobstore.h"

class QObject;

namespace quorvan::files {

/// What the e-mail composer starts with.
///
///     files::abreEmail({.assunto = titulo, .tabelaOrigem = "Db_Tarefa", .codOrigem = tarefa, .codPasta = caso},
///     this);
struct NovoEmail {
    QString caption = "Email - Modulo de Consulta";
    QString assunto;
    QString mensagem; ///< Plain text.

    /// The record whose files are offered as attachments.
    QString tabelaOrigem;
    int codOrigem = 0;

    /// The case whose people are offered as recipients, beside the user's general contacts; 0 for none.
    int codPasta = 0;

    /// One blob to attach, in place of a record's files.
    std::optional<storage::BlobId> arquivoUnico;
};

/// Shows the composer, not modal, on the opener's screen. One that is open gives way, unless the user keeps what is
/// written in it. The caller has checked Regra::EnviarEmail.
void abreEmail(const NovoEmail& email, const QObject* opener);

} // namespace quorvan::files
