#pragma once

#include "db/connection.h"

namespace quorvan::inbox {

/// The name of a user of the office, or an empty text for an unknown code.
QString nomeDoUsuario(db::Connection& db, int codUser);

} // namespace quorvan::inbox
