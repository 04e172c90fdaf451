#pragma once

#include "db/connection.h"

#include <QDateTime>

/// What the directory lists for the self-update.
namespace quorvan::app {

/// The release on offer, and the storage account that holds it and the support files, with a shared access
/// signature that may read and list them and do nothing else.
struct Versao {
    QString numero;
    QString conta;
    QString leitura;
};

struct ArquivoListado {
    QString tipo;
    QString nome;
    QDateTime data; ///< Of the stored copy; invalid when it cannot be read.
};

/// Throws db::Error when the directory lists no release.
Versao BuscaVersao(db::Connection& directory);

QList<ArquivoListado> BuscaArquivo(db::Connection& directory);

} // namespace quorvan::app
