#pragma once

#include "fieldform/engine/definition.h"

namespace quorvan::fieldform {

/// What a full stop means in a number that has no comma.
enum class FullStop { Decimal, Thousands, ThousandsIfGrouped };

/// A text or cell as a value of the field's type. A blank number, key or date is null; an unreadable one stays text.
/// A percent is not scaled.
db::Value typedValue(FieldType type, const db::Value& cell, FullStop fullStop = FullStop::Decimal);

/// 12,5 and 0.125. What is no number passes unchanged.
db::Value percentToFraction(const db::Value& percent);
db::Value fractionToPercent(const db::Value& fraction);

} // namespace quorvan::fieldform
