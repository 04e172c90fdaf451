#pragma once

#include <QStringList>

namespace quorvan::cases {

/// Which of the tabs opens: the one that a request names, wholly or in part and in any case; else, without a request,
/// the remembered one, spelled exactly; else the first. Empty when there are none.
QString abaInicial(const QStringList& nomes, const QString& pedida, const QString& lembrada);

/// The position of the next tab that can be chosen, going `passo` places at a time and round the ends; from none
/// (-1) the first or the last. -1 when no other tab can be chosen.
int abaVizinha(const QList<bool>& habilitadas, int atual, int passo);

} // namespace quorvan::cases
