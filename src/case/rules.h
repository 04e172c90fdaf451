#pragma once

#include <QStringList>

namespace quorvan::cases {

/// Which of the tabs opens: the one that a request names, wholly or in part and in any case; else the remembered one,
/// spelled exactly; else the first. Empty when there are none.
QString abaInicial(const QStringList& nomes, const QString& pedida, const QString& lembrada);

} // namespace quorvan::cases
