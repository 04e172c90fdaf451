#pragma once

#include "app/update/rules.h"

namespace quorvan::app {

/// Whether the Ed25519 signature is the publisher's, for this very file under that name and edition.
/// The key is the Base64 line of a PEM public key; with an empty or unreadable one nothing is authentic.
bool isAutentico(const QString& arquivo, const Publicacao& publicacao, const QByteArray& assinatura,
                 const QString& chavePublica);

} // namespace quorvan::app
