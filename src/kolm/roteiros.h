#pragma once

#include "db/rows.h"
#include "fieldform/engine/definition.h"

/// The rules of the script module: the form of a financial script, from the rows that the database describes it by.
namespace quorvan::kolm {

inline constexpr char topicoRoteiro[] = "Roteiro";

/// How the form of a script is opened.
enum class ModoRoteiro {
    Novo,  ///< An empty new script.
    Copia, ///< A new script filled from another, whose fields it starts with.
    Edita, ///< A stored script.
};

/// The fields of the form of a script, from its rows: caption, hint, column, type word, length, lookup or item
/// statement, rule, value, key (a title's size, a bar's height), line and an extra value. A copy leaves out the
/// group of the fields, which it takes from its original instead, and names that original in a hidden field.
QList<fieldform::FieldDefinition> camposDoFormulario(const db::Rows& rows, ModoRoteiro modo, int codOrigem);

} // namespace quorvan::kolm
