/*
 * Looks a user's name up by code, passed as a bound parameter.
 */
#include "inbox/queries.h"

namespace quorvan::inbox {

QString nomeDoUsuario(db::Connection& db, int codUser)
{
    return db.query({"select nome from tb_Usuario where cod_USER = ?", {codUser}}).scalar().toString();
}

} // namespace quorvan::inbox
