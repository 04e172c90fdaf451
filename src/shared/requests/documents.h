#pragma once

#include <QList>
#include <QString>

namespace quorvan {

/// Opens the repository of document models and reports, to generate documents for some records.
struct AbreRepositorio {
    int codPasta = 0; ///< 0 when the records are of several cases.
    QList<int> listaCodigoOrigem;
    int codTpOrigem = 0;
    QString modoOrigem;
    QString TAbelaORIGEM;
    QString tipoORIGEM; ///< The table of the records' types.
};

} // namespace quorvan
