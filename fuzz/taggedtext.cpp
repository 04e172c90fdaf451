// The "<Name>value</Name>" text of an extra-fields column, and the typed values read from its items.
#include "fieldform/engine/taggedtext.h"
#include "fuzz.h"

using namespace quorvan;
using fieldform::FieldType;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<fieldform::TaggedItem> items = fieldform::readTagged(textOf(data, size));
    fieldform::readTagged(fieldform::writeTagged(items));
    for (const fieldform::TaggedItem& item : items) {
        item.is(item.tag);
        for (int type = int(FieldType::String); type <= int(FieldType::Label); ++type)
            fieldform::valueFromTagged(FieldType(type), item.value);
    }
    return 0;
}
