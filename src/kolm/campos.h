#pragma once

#include "db/rows.h"
#include "db/statement.h"
#include "fieldform/engine/definition.h"

/// The fields of a Kolm entry, as the definition statement of the module's tab describes them, and what the entry's
/// save writes of them.
namespace quorvan::kolm {

/// The rows, read by position: caption, visible, hint, type word, column, length, the statement of a list or lookup,
/// the validation query (a check box's state instead), current value (a title's or bar's colour), current key (a
/// title's points, a bar's height), line and field code. The lists have no items yet.
QList<fieldform::FieldDefinition> camposDoLancamento(const db::Rows& rows);

/// The columns that the save of an entry writes from its fields: an insert leaves out what is null, so that the
/// column takes its default; an update writes the null of a field that the user emptied. The additional-information
/// fields are packed into Info_Adicional.
QList<db::Assignment> colunasDoLancamento(const QList<fieldform::FieldValue>& valores, bool inclusao);

} // namespace quorvan::kolm
