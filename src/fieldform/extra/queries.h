#pragma once

#include "db/connection.h"
#include "fieldform/engine/taggedtext.h"

namespace quorvan::fieldform {

/// The extra fields of a type, showing the stored items in place of the values that the definitions bring.
QList<FieldDefinition> loadExtraFields(db::Connection& db, const QString& tabela, int codTipo, const FieldHost& host,
                                       const QList<TaggedItem>& stored);

/// Why the database refuses that value for the extra field; nothing when it accepts it.
std::optional<QString> refusalOf(db::Connection& db, int codInfoAdicional, const db::Value& value);

} // namespace quorvan::fieldform
