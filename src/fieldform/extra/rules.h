#pragma once

#include "fieldform/engine/taggedtext.h"

namespace quorvan::fieldform {

/// The type of an extra field. Those that tagged text cannot hold show only their caption.
FieldType extraType(const QString& word);

void nameExtraControls(QList<FieldDefinition>& fields);

/// Puts neighbouring numbers and dates side by side, so that they leave room for the editor's own fields.
void shareLines(QList<FieldDefinition>& fields);

/// The item of that field: under its column name, or else under its caption. Null when there is none.
const TaggedItem* itemOf(const FieldDefinition& field, const QList<TaggedItem>& stored);

/// Gives each field the value of its item. A lookup whose key changes loses its text.
void PopulaInfoAdicional(QList<FieldDefinition>& fields, const QList<TaggedItem>& stored);

/// Whether a combo box lists its value.
bool hasItem(const FieldDefinition& field);

/// What the database is asked to judge.
db::Value valueToValidate(const FieldValue& field);

} // namespace quorvan::fieldform
