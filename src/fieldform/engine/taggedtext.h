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

/// Item by item, so that a tag inside another item's value is part of that value. A tag that is opened only after its
/// last closing tag gives an empty item; a tag that is never closed gives none.
QList<TaggedItem> readTagged(const QString& text);
QString writeTagged(const QList<TaggedItem>& items);

/// How an item holds an amount (MONEY or FLOAT), which each window's records have always stored their own way.
enum class TaggedAmount {
    AsShown, ///< As the user sees it: "2.500,75"; a FLOAT as its box shows it.
    Plain,   ///< Without thousands separators: a MONEY with a decimal point, "2500.75"; a FLOAT with its comma.
};

/// A field's value as an item holds it: "Sim" or "Não", an amount as shown, a percent as a fraction, a lookup's key.
/// Given a currency, an amount carries it as the user sees it: "R$ 1.000,00".
QString taggedValue(const FieldValue& field, const QString& currency = {},
                    TaggedAmount amounts = TaggedAmount::AsShown);

/// The way back, from a value whose runs of blanks are collapsed and whose ends are trimmed. What cannot be read as
/// the type stays text; a check box is ticked by "Sim" alone.
db::Value valueFromTagged(FieldType type, const QString& text);

} // namespace quorvan::fieldform
