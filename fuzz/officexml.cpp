// Word documents and workbooks from outside: a model as a user's editor saved it, a damaged file, or one made to
// stall the filling or exhaust the memory.
#include "answers.h"
#include "fuzz.h"
#include "officedocs/placeholders.h"
#include "officedocs/word.h"
#include "officedocs/workbook.h"

using namespace quorvan;
using namespace quorvan::officedocs;

namespace {

/// The model filled as a job fills it; a refusal says why.
void fill(PlainTextDocument& document)
{
    const FillResult result = fillPlaceholders(document, {"NOME"}, {"Ana <b>"}, {}, [](const QList<Prompt>& prompts) {
        QStringList answers;
        for (const Prompt& prompt : prompts)
            answers.append(answerFor(prompt));
        return std::optional(answers);
    });
    FUZZ_CHECK(result.outcome != FillResult::Outcome::Cancelled);
    FUZZ_CHECK((result.outcome == FillResult::Outcome::Refused) == !result.notices.isEmpty());
}

/// What is written reads back as it was meant.
template <typename Document>
void changeAndReadAgain(Document& document)
{
    document.replaceEach({{"a", "<b>&\n"}, {"@", ""}});
    const QString text = document.plainText();
    FUZZ_CHECK(!text.contains(u'@'));
    FUZZ_CHECK(Document::fromBytes(document.toBytes()).plainText() == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        WordDocument document = WordDocument::fromBytes(bytes);
        fill(document);
        changeAndReadAgain(document);
    } catch (const OfficeError&) {
    }
    try {
        Workbook workbook = Workbook::fromBytes(bytes);
        fill(workbook);
        workbook.setCell({1, 1}, "a");
        writeTable(workbook, db::Rows({{"Nome"}, {"Valor", db::Type::Decimal, 18, 2}}, {"x", db::Decimal(1)}), "B2",
                   true);
        changeAndReadAgain(workbook);
    } catch (const OfficeError&) {
    }
    return 0;
}
