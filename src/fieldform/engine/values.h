#pragma once

#include "fieldform/engine/definition.h"

namespace quorvan::fieldform {

/// What a full stop means in a number that has no comma.
enum class FullStop { Decimal, Thousands, ThousandsIfGrouped };

/// What ticks a check box differs from reader to reader. Every reader takes a bit cell as it is.
enum class Truth {
    SimInAnyCase, ///< "SIM" in any letter case: the current value of an extra field, and a group's grid.
    Sim,          ///< "Sim" exactly: tagged text, which stores "Sim" and "Não".
    Word,         ///< "true" in any letter case or a number other than 0: the rows of field forms.
    One,          ///< "1" exactly: a wizard's visible box.
};

/// True, false, or null for a blank cell.
db::Value checkBoxValue(const db::Value& cell, Truth truth);

/// A text or cell as a value of the field's type. A blank number, key or date is null; an unreadable one stays text.
/// A percent is not scaled, and a check box is read as `Truth::Word`.
db::Value typedValue(FieldType type, const db::Value& cell, FullStop fullStop = FullStop::Decimal);

/// 12,5 and 0.125. What is no number passes unchanged.
db::Value percentToFraction(const db::Value& percent);
db::Value fractionToPercent(const db::Value& fraction);

} // namespace quorvan::fieldform
