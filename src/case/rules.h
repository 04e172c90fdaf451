#pragma once

#include <QStringList>

namespace quorvan::cases {

/// Without surplus blanks; line breaks stay.
QString limpaTexto(const QString& texto);

/// The same on one line.
QString emUmaLinha(const QString& texto);

/// Which of the tabs opens: the one that a request names, wholly or in part and in any case; else the remembered one,
/// spelled exactly; else the first. Empty when there are none.
QString abaInicial(const QStringList& nomes, const QString& pedida, const QString& lembrada);

} // namespace quorvan::cases
