/*
 * Passes the search text through RemoveEspacos, trims it, and turns each row that the query
 * returns into a Usuario.
 */
#include "scanner/queries.h"

#include "shared/text.h"

namespace quorvan::scanner {

QList<Usuario> pesquisaUsuarios(db::Connection& db, const QString& argumento)
{
    return db.query(db::selectFrom("FN_PROC_Pesquisa_Usuario", {RemoveEspacos(argumento).trimmed()}))
        .map([](const db::Row& row) {
            return Usuario{row["Codigo_Hide"].toInt(), row["UtilizarBusca"].toString()};
        });
}

} // namespace quorvan::scanner
