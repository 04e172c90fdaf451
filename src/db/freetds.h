#pragma once

#include <QString>

namespace quorvan::db {

/// FreeTDS accepts any certificate unless its configuration file names an authority for the server, which a
/// connection string cannot do. This gives the host such an entry in a file of the process's own, to be used with
/// "Servername=host". Any thread may call; throws Error.
void describeToFreeTds(const QString& host, const QString& authorities);

} // namespace quorvan::db
