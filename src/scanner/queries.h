#pragma once

#include "db/connection.h"

/// All that the companion asks of the office database. It writes nothing there.
namespace quorvan::scanner {

struct Usuario {
    int codigo = 0;
    QString nome;
};

QList<Usuario> pesquisaUsuarios(db::Connection& db, const QString& argumento);

} // namespace quorvan::scanner
