/*
 * Runs the two postal-code searches through database functions and turns a row of either into an
 * EnderecoCep, so both functions must return the same columns in the same order.
 */
#include "people/cep/queries.h"

#include "people/cep/rules.h"
#include "shared/text.h"

namespace quorvan::people {

db::Rows BuscaCep(db::Connection& db, const EnderecoCep& endereco)
{
    return db.query(
        db::selectFrom("fn_sys_buscaCEP", {RemoveEspacos(endereco.endereco).trimmed(),
                                           RemoveEspacos(endereco.bairro).trimmed(), endereco.codMunicipio}));
}

db::Rows BuscaEndereco(db::Connection& db, const QString& cep)
{
    return db.query(db::selectFrom("FN_SYS_BuscaEndereco", {limpaCep(cep)}));
}

EnderecoCep enderecoDe(const db::Row& row)
{
    // Column 0 is not read.
    return {formataCep(row[1].toString()), row[2].toString(), row[3].toString(), row[4].toInt(), row[5].toString()};
}

} // namespace quorvan::people
