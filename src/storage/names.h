#pragma once

#include "storage/blobstore.h"

/// What every store says about the names that it is given.
namespace quorvan::storage {

/// Throw Error for a name that could reach outside its container or account.
void checkContainer(const QString& container);
void checkBlob(const BlobId& blob);

Error containerNotFound(const QString& container);
Error blobNotFound(const BlobId& blob);

} // namespace quorvan::storage
