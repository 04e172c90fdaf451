#pragma once

#include <QString>

namespace quorvan::objects {

/// The question before removing `quantos` records that the tab calls `palavra`.
QString perguntaRemocao(const QString& palavra, int quantos);

/// The label of an object's description: the type's own, or "Descrição".
QString rotuloDescricao(const QString& caption);

} // namespace quorvan::objects
