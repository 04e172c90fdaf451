#pragma once

#include "db/connection.h"
#include "fieldform/engine/definition.h"

/// The SQL and the rules of the script module: the search and the details of the financial scripts, their removal,
/// and the form of a script.
namespace quorvan::kolm {

inline constexpr char topicoRoteiro[] = "Roteiro";

/// The scripts whose name holds the words; the account narrows them when it is 1 or more. The module reads the first
/// 150.
db::Statement pesquisaRoteiros(const QString& busca, int codContaFin);

db::Statement dadosDoRoteiro(int codRoteiro);

/// Scripts are deleted outright, with their fields.
db::Statement removeRoteiro(int codRoteiro);

/// How the form of a script is opened.
enum class ModoRoteiro {
    Novo,  ///< An empty new script.
    Copia, ///< A new script filled from another, whose fields it starts with.
    Edita, ///< A stored script.
};

/// The statement of the form's rows, for the script given as "@COD_ROTEIRO" (null for a new one).
inline constexpr char camposDoRoteiro[] = "select * from FN_KOLM_CampoRoteiro(@COD_USER, @COD_ROTEIRO)";

/// The fields of the form of a script, from its rows: caption, hint, column, type word, length, lookup or item
/// statement, rule, value, key (a title's size, a bar's height), line and an extra value. A copy leaves out the
/// group of the fields, which it takes from its original instead, and names that original in a hidden field.
QList<fieldform::FieldDefinition> camposDoFormulario(const db::Rows& rows, ModoRoteiro modo, int codOrigem);

} // namespace quorvan::kolm
