/*
 * Prepares a list of field definitions in place: narrows their types, names their controls, sets
 * short fields side by side and fills in stored items. Control names come from positions in the
 * list, so naming belongs after the last insertion or move. Filling in a lookup compares the
 * stored key with the value that its definition brought.
 */
#include "fieldform/extra/rules.h"

namespace quorvan::fieldform {

using enum FieldType;

namespace {

// Numbers count from 0, but from 1 for lookups and memos: at index 2 a Money is edtMoneyArray2 and
// a ComboSql is ArrayBtnEDIT3.
QString controlName(FieldType type, int index)
{
    const auto named = [](const char* prefix, int number) { return prefix + QString::number(number); };
    switch (type) {
    case Date:
    case DateTime:
    case Time:
        return named("mskdtPickerArray", index);
    case Money:
        return named("edtMoneyArray", index);
    case Float:
        return named("edtFloatArray", index);
    case Percent:
        return named("edtPercentArray", index);
    case CheckBox:
        return named("CheckBoxArray", index);
    case ComboBox:
        return named("cmbBoxArray", index);
    case ComboSql:
    case FormBusca:
        return named("ArrayBtnEDIT", index + 1);
    case Memo:
        return named("MEMOArray", index + 1);
    default:
        return named("InfoAdicionalArray", index);
    }
}

bool isShort(const FieldDefinition& field)
{
    constexpr int longestCaption = 26; // A longer one is wider than its control.
    static const QList<FieldType> types{Integer, Float, Money, Percent, Date, Time};
    return types.contains(field.type) && field.caption.size() <= longestCaption;
}

} // namespace

FieldType extraType(const QString& word)
{
    static const QList<FieldType> known{String,   Memo, Integer,  Float,    Money,    Percent,  Date,
                                        DateTime, Time, CheckBox, ComboBox, ComboSql, FormBusca};
    const FieldType type = fieldType(word);
    return known.contains(type) || isGroup(type) ? type : Label;
}

void nameExtraControls(QList<FieldDefinition>& fields)
{
    for (int index = 0; index < fields.size(); ++index) {
        fields[index].name = controlName(fields[index].type, index);
        fields[index].labelName = "labelArray" + QString::number(index);
    }
}

void shareLines(QList<FieldDefinition>& fields)
{
    constexpr int perLine = 3;
    constexpr int firstLine = std::numeric_limits<int>::min(); // Apart from the office's groups of check boxes.
    // Seven short fields in a row get firstLine three times, firstLine + 1 three times and
    // firstLine + 2 once. Any other field keeps its line and restarts the count.
    int run = 0;
    for (FieldDefinition& field : fields) {
        if (isShort(field))
            field.line = firstLine + run++ / perLine;
        else
            run = 0;
    }
}

// An item under the column wins even when one under the caption comes earlier in the list. The
// result points into `stored`, which must outlive it.
const TaggedItem* itemOf(const FieldDefinition& field, const QList<TaggedItem>& stored)
{
    for (const QString& name : {field.column, field.caption}) {
        const auto found = std::ranges::find_if(stored, [&](const TaggedItem& item) { return item.is(name); });
        if (found != stored.end())
            return &*found;
    }
    return nullptr;
}

void PopulaInfoAdicional(QList<FieldDefinition>& fields, const QList<TaggedItem>& stored)
{
    for (FieldDefinition& field : fields) {
        const TaggedItem* item = holdsValue(field.type) ? itemOf(field, stored) : nullptr;
        if (!item)
            continue;
        const db::Value value = valueFromTagged(field.type, item->value);
        // Compared before the new value is assigned, so that a lookup whose key stays the same
        // keeps its text.
        if (!isLookup(field.type) || value != field.value)
            field.text.clear();
        field.value = value;
    }
}

bool hasItem(const FieldDefinition& field)
{
    return std::ranges::find(field.items, field.value.toString(), &ComboItem::key) != field.items.end();
}

// A null date goes as null whatever its text, and a combo box without a value as "0".
db::Value valueToValidate(const FieldValue& field)
{
    switch (field.type) {
    case Date:
    case DateTime:
    case Time:
        return field.value.isNull() ? db::Value() : field.text;
    case ComboBox:
        return field.value.isNull() ? "0" : field.value.toString();
    case Percent:
        return field.text;
    default:
        return taggedValue(field);
    }
}

} // namespace quorvan::fieldform
