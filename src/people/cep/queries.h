#pragma once

#include "db/connection.h"
#include "shared/requests/cep.h"

/// The postal-code searches, which the directory and every office answer alike.
namespace quorvan::people {

db::Rows BuscaCep(db::Connection& db, const EnderecoCep& endereco);
db::Rows BuscaEndereco(db::Connection& db, const QString& cep);

/// A row of either search.
EnderecoCep enderecoDe(const db::Row& row);

} // namespace quorvan::people
