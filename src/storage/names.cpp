/*
 * Checks container and blob names before they are used, and builds the errors for those that do
 * not exist.
 */
#include "storage/names.h"

#include <QRegularExpression>

namespace quorvan::storage {

void checkContainer(const QString& container)
{
    // From 3 to 63 characters: a-1 passes, while ab and -ab fail.
    static const QRegularExpression valid(R"(\A[a-z0-9][a-z0-9-]{2,62}\z)");
    if (!container.contains(valid))
        throw Error(Error::Kind::Other, QString("'%1' não é um nome válido de contêiner.").arg(container));
}

// Refuses a//b, /a, a/ and a/../b, but takes .x and "...". The container is checked first.
// Unpaired surrogates are refused too, as they have no UTF-8 form.
void checkBlob(const BlobId& blob)
{
    // A backslash, a control character, or a segment that is empty, "." or "..".
    static const QRegularExpression unsafe(R"([\\\x00-\x1F]|(\A|/)\.{0,2}(/|\z))");
    checkContainer(blob.container);
    if (!blob.name.isValidUtf16() || blob.name.contains(unsafe))
        throw Error(Error::Kind::Other, QString("'%1' não é um nome válido de arquivo.").arg(blob.name));
}

Error containerNotFound(const QString& container)
{
    return {Error::Kind::ContainerNotFound, QString("O contêiner %1 não existe no armazenamento.").arg(container)};
}

Error blobNotFound(const BlobId& blob)
{
    return {Error::Kind::BlobNotFound, QString("O arquivo %1 não existe no armazenamento.").arg(blob.name)};
}

} // namespace quorvan::storage
