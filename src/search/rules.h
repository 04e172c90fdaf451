#pragma once

#include "search/source.h"

namespace quorvan::search {

/// The typed text without the not-found marker, in any case, and without surplus blanks.
QString limpaArgumento(QString texto, const QString& marcador = {});

/// The column of the context whose absence refuses the statement.
std::optional<Coluna> colunaFaltante(const QString& sql, const Contexto& contexto);

/// The statement with every placeholder bound.
db::Statement preenche(const Fonte& fonte, const Contexto& contexto, const QString& argumento, int codUser);

/// The row that a fully typed text names. Of namesakes the preferred key wins, then the exact spelling, then the first.
std::optional<Escolha> escolhaDoTexto(const QList<Escolha>& escolhas, const QString& texto, int preferido);

} // namespace quorvan::search
