#pragma once

#include "db/connection.h"
#include "fieldform/engine/taggedtext.h"

namespace quorvan::fieldform {

/// The extra fields of a type, showing the stored items in place of the values that the definitions bring.
QList<FieldDefinition> loadExtraFields(db::Connection& db, const QString& tabela, int codTipo, const FieldHost& host,
                                       const QList<TaggedItem>& stored);

/// The text of a lookup's stored key, which its statement finds by "@CODIGO_HIDE" or takes for its "@ARGUMENTO".
QString textOfKey(db::Connection& db, const FieldDefinition& field, const QList<FieldDefinition>& fields,
                  const FieldHost& host);

/// Why the database refuses that value for the extra field, or for the field of another table of definitions;
/// nothing when it accepts it.
std::optional<QString> refusalOf(db::Connection& db, int codInfoAdicional, const db::Value& value,
                                 const QString& tabela = "Tb_InfoAdicional");

/// A field's key and the value to judge.
struct ValorAJulgar {
    int codigo = 0;
    db::Value valor;
};

/// refusalOf() for each value in their order, up to the first that the database refuses: the list ends with that
/// refusal, and the values after it are never sent.
QList<std::optional<QString>> refusalsOf(db::Connection& db, const QList<ValorAJulgar>& valores,
                                         const QString& tabela = "Tb_InfoAdicional");

} // namespace quorvan::fieldform
