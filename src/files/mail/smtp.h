#pragma once

#include "files/mail/account.h"
#include "files/mail/headers.h"
#include "storage/network.h"
#include "storage/transfer.h"

namespace quorvan::files {

struct AnexoLocal {
    QString nome; ///< As the recipient sees it.
    QString caminho;
};

struct MensagemSmtp {
    Envelope envelope;
    QString texto;
    QList<AnexoLocal> anexos;
};

/// Hands the message to the account's server, over TLS with its certificate checked, streaming the files. It goes to
/// all recipients or to none. Blocks, and throws storage::Error. A stop after the last byte has left is ignored.
void enviaSmtp(const ContaEmail& conta, const MensagemSmtp& mensagem, const storage::NetworkSettings& network,
               const storage::TransferControl& control);

} // namespace quorvan::files
