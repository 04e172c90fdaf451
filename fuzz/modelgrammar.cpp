// The placeholders of document models, in the text of a model from outside: every grammar case, broken ones too.
#include "answers.h"
#include "fuzz.h"
#include "officedocs/placeholders.h"

using namespace quorvan;
using namespace quorvan::officedocs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString model = textOf(data, size);
    TextDocument document(model);
    QStringList keys;
    const FillResult result =
        fillPlaceholders(document, {"@NOME", "@VALOR", "@DATA"}, {"Ana <b>", db::Decimal(15050, 2), QDate(2024, 1, 5)},
                         {}, [&](const QList<Prompt>& prompts) {
                             QStringList answers;
                             for (const Prompt& prompt : prompts) {
                                 FUZZ_CHECK(!prompt.placeholders.isEmpty() && prompt.group >= 0 && prompt.group <= 10);
                                 FUZZ_CHECK(prompt.kind != PromptKind::Choice || !prompt.choices.isEmpty());
                                 keys.append(prompt.key());
                                 answers.append(answerFor(prompt));
                             }
                             return std::optional(answers);
                         });
    // Every prompt was answered; a refusal says why; the answers keep as they were given.
    FUZZ_CHECK(result.outcome != FillResult::Outcome::Cancelled);
    FUZZ_CHECK((result.outcome == FillResult::Outcome::Refused) == !result.notices.isEmpty());
    if (result.outcome == FillResult::Outcome::Filled) {
        for (const QString& key : keys)
            FUZZ_CHECK(result.answers.byPrompt.contains(key));
        const std::optional<Answers> again = Answers::fromJson(result.answers.toJson());
        FUZZ_CHECK(again && again->byPrompt == result.answers.byPrompt);
    }
    return 0;
}
