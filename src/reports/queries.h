#pragma once

#include "db/connection.h"

/// The SQL of the report module: the list of reports, a report's texts and the statements built from them.
namespace quorvan::reports {

struct Relatorio {
    int codigo = 0;
    QString nome;
    QString descricao;
};

/// The reports that the user may see, in the database's order.
QList<Relatorio> listaRelatorios(db::Connection& db);

/// The two texts of a report; empty when the code is unknown.
struct Definicao {
    QString funcao;      ///< What follows "from" in the select of its rows.
    QString funcaoDados; ///< What follows "from" in the select of one row's detail.
};
Definicao definicaoDoRelatorio(db::Connection& db, int codReport);

/// The select of a report's rows. The text goes as the office wrote it, its literals and names in their own letters;
/// only its placeholders are bound.
db::Statement linhasDoRelatorio(const QString& funcao, int codReport);

/// The folder code of a case; empty when there is no such case.
QString codigoDaPasta(db::Connection& db, int codPasta);

/// The select of one row's detail, with the row's "PK_C" columns, as text, and the user bound by name.
db::Statement detalheDaLinha(const QString& funcaoDados, const db::Row& linha);

} // namespace quorvan::reports
