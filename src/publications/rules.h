#pragma once

#include <QStringList>

#include <optional>

namespace quorvan::publications {

/// What the progress-type search reads of a long publication: its first 2,000 characters, a comma, and the 1,600
/// that end just before its last one. A text of at most 2,900 characters goes whole. Blanks collapsed, trimmed.
QString textoParaAndamento(const QString& texto);

/// The gazette that the publication names in a "Diário Pesquisado:" line among its first sixteen: the rest of the line
/// after its first colon, blanks included. The last such line counts. Empty when none does.
std::optional<QString> diarioDe(const QString& texto);

} // namespace quorvan::publications
