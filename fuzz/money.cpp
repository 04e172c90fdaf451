// Amounts as users type them and as the database sends them: what is read is shown so that it reads back the same.
#include "fuzz.h"
#include "shared/formats.h"

using namespace quorvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = textOf(data, size);
    if (const std::optional<Decimal> amount = parseDecimal(text)) {
        FUZZ_CHECK(parseDecimal(formatDecimal(*amount)) == amount);
        FUZZ_CHECK(parseDecimal(formatMoney(*amount)).has_value());
        formatDecimal(*amount, 2);
    }
    if (const std::optional<Decimal> number = Decimal::fromString(text))
        FUZZ_CHECK(Decimal::fromString(number->toString()) == number);
    return 0;
}
