#pragma once

#include "officedocs/placeholders.h"

/// An answer that a prompt of its kind takes, as the prompt form gives it.
inline QString answerFor(const quorvan::officedocs::Prompt& prompt)
{
    using quorvan::officedocs::PromptKind;
    return prompt.kind == PromptKind::Amount   ? "1,00"
         : prompt.kind == PromptKind::Date     ? "05/01/2024"
         : prompt.kind == PromptKind::DateTime ? "05/01/2024 10:00:00"
                                               : "x";
}
