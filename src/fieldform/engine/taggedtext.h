#pragma once

#include "fieldform/engine/definition.h"

/// The text of an Info_Adicional column: "<Name>value</Name>" items with nothing between them, and nothing escaped.
namespace quorvan::fieldform {

struct TaggedItem {
    QString tag;
    QString value;

    /// Tags compare without regard to case and surplus blanks.
    bool is(const QString& name) const;

    bool operator==(const TaggedItem&) const = default;
};

QList<TaggedItem> readTagged(const QString& text);
QString writeTagged(const QList<TaggedItem>& items);

/// A field's value as an item holds it: "Sim" or "Não", an amount as shown, a percent as a fraction, a lookup's key.
QString taggedValue(const FieldValue& field);

/// The way back. What cannot be read as the type stays text.
db::Value valueFromTagged(FieldType type, const QString& text);

} // namespace quorvan::fieldform
