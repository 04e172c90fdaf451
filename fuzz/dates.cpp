// Dates as users type and paste them: what is read is a real day, and reads back from how it is shown.
#include "fuzz.h"
#include "shared/formats.h"

using namespace quorvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<QDate> date = parseDate(textOf(data, size))) {
        FUZZ_CHECK(date->isValid());
        FUZZ_CHECK(parseDate(formatDate(*date)) == date);
        formatDateTime(date->startOfDay());
    }
    return 0;
}
