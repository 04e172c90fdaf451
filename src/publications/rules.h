#pragma once

#include "db/rows.h"

#include <QStringList>

namespace quorvan::publications {

/// What the progress-type search reads of a long publication: its first 2,000 characters, a comma, and the 1,600
/// that end just before its last one. A text of at most 2,900 characters goes whole. Blanks collapsed, trimmed.
QString textoParaAndamento(const QString& texto);

/// The gazette that the publication names in a "Diário Pesquisado:" line among its first sixteen; the last such line
/// counts. Empty when none does.
std::optional<QString> diarioDe(const QString& texto);

/// One line of a proposed case: a caption and its value, from a column whose name holds "LBL_".
struct LinhaDeCartao {
    QString legenda;
    QString valor;
};

/// The captions and values that a case row shows, in the order of its columns; empty values are left out, as are
/// the columns that give another one's font or command.
QList<LinhaDeCartao> cartaoDoProcesso(const db::Row& row);

} // namespace quorvan::publications
