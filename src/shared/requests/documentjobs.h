#pragma once

#include "shared/requests/documents.h"

#include <QObject>
#include <QPointer>

namespace quorvan {

/// Makes a document from a stored model for one record and files it there, as a batch routine does for every row
/// that it has processed. The job takes its turn in the transfer window.
struct GeraDocumentoDoModelo {
    ModeloEscolhido modelo;
    QString tabelaOrigem; ///< The record's table, as the routine's answer names it.
    int codigoOrigem = 0;
    int codTpArquivo = 0; ///< 0 files it as "no type chosen".
    QString modulo;       ///< The short name of the module that asks, such as "ZUnt".

    /// Shared by the jobs of one run, so that a prompt is answered once for all its rows.
    QString nomeArquivoUnico;

    /// The window over which a prompt appears; this library has no widgets, so it is held as an object. It may be gone
    /// by the time the job asks.
    QPointer<QObject> janela;

    /// Called once: whether the document was filed. A job that failed has told the user why.
    Reply<bool> terminado;
};

} // namespace quorvan
