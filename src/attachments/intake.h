#pragma once

#include "attachments/queries.h"

class QMimeData;

/// Checks the files that come in. Each function answers with all of them or, having told the user why, with none.
namespace quorvan::attachments {

/// `topicoDoTamanho` captions the refusal of a file larger than its limit; an extension without an active row has a
/// limit of 0.
QStringList aceitaEscolhidos(const QStringList& arquivos, const QList<Extensao>& extensoes, const QString& avisoEmUso,
                             const QString& topicoDoTamanho);

struct Soltura {
    bool copia = true;     ///< Files on disk are copied to the temporary tree too.
    QString recusaDeTexto; ///< The refusal of formatted text.
    bool formatoInforma = true;
};

/// Files that come as data, as from a mail program, are written to the temporary tree; those on disk only if asked.
/// A file whose extension has no active row is refused as not released.
QStringList aceitaSoltos(const QMimeData& data, const Soltura& soltura, const QList<Extensao>& extensoes);

} // namespace quorvan::attachments
