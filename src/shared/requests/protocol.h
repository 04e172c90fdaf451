#pragma once

#include "shared/reply.h"

#include <QColor>

namespace quorvan {

/// Opens the window that generates or cancels the filing protocol of a progress entry, on the state given here.
/// The user's rights have been checked.
struct AbreProtocolo {
    /// A Word or PDF file of the entry. Exactly one is the petition.
    struct Documento {
        enum class Papel { Nenhum, Peticao, Anexo };

        int codigo = 0;
        QString caminho;
        QString nome;
        Papel papel = Papel::Nenhum;
    };

    struct Local {
        int codigo = 0;
        QString nome;
        bool bitArquivo = false; ///< It takes a generated document.
        bool bitBarcode = false;
    };

    struct Situacao {
        QString texto; ///< Empty for a status that the client does not know.
        QColor cor;
        bool pendente = false; ///< The fields are locked, and the protocol can only be cancelled or written off.
    };

    int codAndamento = 0;
    QList<Documento> documentos;

    QString nProtocolo;
    Situacao situacao;
    QList<Local> locais;
    int codLocal = 0; ///< The stored place, or 0.

    int codNumero = 0; ///< The case number that the entry is filed under; 0 for the case's own.
    QString numero;

    Reply<> alterou; ///< To be called after each change of the protocol.
};

/// Concludes a protocol with a captured document, already in the store, as the protocol's own file. The document
/// stays where it is.
struct ArquivaProtocolo {
    QString container;
    QString arquivo; ///< The document's blob name.
    int codProtocolo = 0;

    /// Called once: whether the protocol has its file and is concluded. A job that failed has told the user why.
    Reply<bool> terminado;
};

} // namespace quorvan
