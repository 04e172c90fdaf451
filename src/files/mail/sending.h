#pragma once

#include "files/mail/account.h"
#include "files/mail/headers.h"
#include "files/transfers.h"

namespace quorvan::files {

struct Anexo {
    QString nome; ///< As the recipient sees it.
    storage::BlobId blob;
};

struct Email {
    Envelope envelope;
    QString texto;
    QList<Anexo> anexos;
};

/// The job that fetches the attachments and sends the message: whole, or not at all. It reports its own failure.
void enviarEmail(const ContaEmail& conta, const Email& email, Finished finished);

} // namespace quorvan::files
