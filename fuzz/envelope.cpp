// The local files' envelope and the record inside it, read from any bytes.
#include "shared/envelope.h"
#include "fuzz.h"

using namespace quorvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString key = "chave de teste";
    // Bytes that do not open give no record and pass without a check. A record that opens must
    // come back equal after being sealed and opened again with the same key.
    if (const std::optional<EnvelopeRecord> record = openEnvelope(bytes, key)) {
        const std::optional<EnvelopeRecord> again = openEnvelope(sealEnvelope(*record, key), key);
        FUZZ_CHECK(again && *again == *record);
    }
    // Latin-1 turns each byte into one character, so no input byte is lost before the code is
    // parsed.
    if (const std::optional<EnvelopeRecord> record = EnvelopeRecord::fromCode(QString::fromLatin1(bytes))) {
        const std::optional<EnvelopeRecord> again = EnvelopeRecord::fromCode(record->toCode());
        FUZZ_CHECK(again && *again == *record);
    }
    return 0;
}
