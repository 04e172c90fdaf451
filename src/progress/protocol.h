#pragma once

#include "records/andamentos.h"
#include "shared/requests/protocol.h"
#include "shared/rights.h"

namespace quorvan::progress {

/// The rights that opening an entry's protocol needs before anything is read.
QList<Pergunta> direitosDoProtocolo(const records::Andamento& andamento);

/// What opening an entry's protocol found: the window's state, or why it does not open.
struct PreparoProtocolo {
    std::optional<AbreProtocolo> pedido;
    QString topico; ///< Of the warning, when there is no state.
    QString aviso;
};

/// On a worker, after direitosDoProtocolo(): the right that the protocol's status calls for, that the entry may be
/// filed and has a document to file, and the protocol's state.
PreparoProtocolo preparaProtocolo(db::Connection& db, int codPasta, const records::Andamento& andamento);

} // namespace quorvan::progress
