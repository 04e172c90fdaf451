#pragma once

#include "shared/reply.h"

#include <QList>
#include <QString>

namespace quorvan {

/// A model that a window keeps to run later, such as the batch routines with their models.
struct ModeloEscolhido {
    int codRepositorio = 0;
    int codModelo = 0; ///< The model's kind.
    QString caminho;   ///< The stored address of its file; empty for a report.
    QString titulo;
};

/// Opens the repository of document models and reports, to generate documents for some records, or to link files of
/// their case to them. The jobs that it starts have Transfers::filesChanged() tell the records' windows.
struct AbreRepositorio {
    int codPasta = 0;             ///< 0 when the records are of several cases; the case's files are then not offered.
    QList<int> listaCodigoOrigem; ///< In the order in which they were selected.
    int codTpOrigem = 0;          ///< The records' own type.
    QString modoOrigem;           ///< Such as "FRAMEANDAMENTO".
    QString tabelaOrigem;         ///< Such as "Db_Andamento".
    QString tipoOrigem;           ///< The table of the records' types.
    QString modulo;               ///< The short name of the module that asks, such as "Proc".

    /// For a window that keeps a model to run later: the repository hands it the first model chosen, closes and
    /// makes nothing itself.
    Reply<ModeloEscolhido> escolheModelo;
};

/// Makes the calculation report of an assessment into a PDF and opens it. The caller has checked right 63.
struct ImprimeAvaliacao {
    int codAvaliacao = 0;
};

/// Makes the record sheets of financial entries, each with its QR code, into one PDF, "FICHALCTO.pdf", and opens it.
/// Nothing is stored.
struct GeraFichasLancamentos {
    enum class Origem { Financeiro, Kolm };
    Origem origem = Origem::Financeiro;
    QList<int> codigos; ///< The selected entries, in the grid's order.
};

} // namespace quorvan
