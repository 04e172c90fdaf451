// The links that the database puts into detail panes and cards.
#include "shared/links.h"
#include "fuzz.h"

using namespace quorvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Link link = parseLink(textOf(data, size));
    if (const QUrl* url = std::get_if<QUrl>(&link))
        FUZZ_CHECK(url->isValid());
    return 0;
}
