#pragma once

#include "app/update/queries.h"
#include "storage/blobstore.h"

/// Which files an update brings, where they go, and what their publisher has signed (docs/updates.md).
namespace quorvan::app {

/// A file as its publisher released it.
struct Publicacao {
    storage::BlobId blob;
    QString nome;   ///< The name under which it was signed.
    QString edicao; ///< The version of an executable, the date of a support file.
};

/// Compares component by component. Empty when either is no version.
std::optional<bool> isMaisNova(const QString& versao, const QString& instalada);

Publicacao publicacaoDoExecutavel(const QString& executavel, const QString& versao);
Publicacao publicacaoDe(const ArquivoListado& arquivo);

/// The path below the program's folder. Empty for a library of another bitness and for a name that is not plain.
std::optional<QString> destinoDe(const ArquivoListado& arquivo);

/// The shared access signatures that the directory lists with the release, by container: one for each container,
/// separated by blanks or line breaks, each as "container?query". One without a container is the release's own.
QHash<QString, QString> permissoesDe(const QString& texto);

/// The text that is signed. With the name and the edition in it, no other file and no older one can pass for this one.
QByteArray declaracao(const Publicacao& publicacao, const QByteArray& sha256);

} // namespace quorvan::app
