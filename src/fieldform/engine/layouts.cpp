/*
 * Turns database rows of three layouts into field definitions. readDefinitions() picks the reader
 * for the layout; each takes its columns by position, so the order of a query's columns must match
 * its reader. The readers leave value and text to setCurrent(), which treats them by type and may
 * itself change type and visibility. Names are numbered afterwards, and loadDefinitions() finally
 * has loadItems() fill the visible combo boxes and find their current items.
 */
#include "fieldform/engine/layouts.h"

#include "fieldform/engine/values.h"

namespace quorvan::fieldform {

using enum FieldType;

namespace {

std::optional<int> lineOf(const db::Value& cell)
{
    return cell.isNull() ? std::nullopt : std::optional(cell.toInt());
}

/// Only the forms of groups have an input for a bar code or a postal code.
FieldType formType(const db::Value& word, bool visible)
{
    const FieldType type = fieldType(word.toString());
    // A hidden one keeps its type, and with it its value; subFormRow() does not come through here.
    return (type == CodigoBarra || type == CepBusca) && visible ? Label : type;
}

FieldDefinition singlePageRow(const db::Row& row)
{
    FieldDefinition field{.type = formType(row[4], row[10].toBool()),
                          .codigo = row[0].toInt(),
                          .caption = row[2].toString(),
                          .column = row[3].toString().trimmed(),
                          .hint = row[9].toString(),
                          .length = row[5].toInt(),
                          .line = lineOf(row[7]),
                          .visible = row[10].toBool(),
                          .enabled = row[13].toBool(),
                          .query = row[8].toString(),
                          .validation = row[6].toString()};
    // For a combo box the key column is ignored: with a null key, setCurrent() takes the value
    // from row[11].
    setCurrent(field, row[11], field.type == ComboBox ? db::Value() : row[12], Truth::Word);
    // Has to follow setCurrent(), which may change the type and may already have set the flag; |=
    // keeps it. Thus a hidden text without a value is left out of what is written. Check boxes are
    // decided in setCurrent().
    field.omitWhenNull |= !field.visible && field.type != Percent && field.type != CheckBox && !isLookup(field.type);
    return field;
}

FieldDefinition stepRow(const db::Row& row, Reader reader)
{
    FieldDefinition field{.type = formType(row[4], row[12].toBool()),
                          .caption = row[2].toString(),
                          .column = row[3].toString().trimmed(),
                          .hint = row[9].toString(),
                          .length = row[8].toInt(),
                          .line = lineOf(row[0]),
                          .step = row[1].toInt(),
                          .visible = row[12].toBool(),
                          .enabled = row[5].toBool(),
                          .advances = row.optional(13).toBool(),
                          .query = row[7].toString(),
                          .validation = row[6].toString()};
    if (field.type == FormSeleciona)
        field.visible = false;
    if (field.type == Integer)
        field.length = 0;
    if (field.type == Money)
        field.currency = field.query.left(5);

    // Column 12 is normally the visible flag but can hold the key of a CodigoExterno field. With
    // 57 there and a value in column 11, the key is 57; setCurrent() hides the field in any case.
    const bool keyInFlag = field.type == CodigoExterno && row[12].type() == db::Type::Integer && !row[11].isNull();
    setCurrent(field, row[11], keyInFlag ? row[12] : row[10],
               field.visible && reader == Reader::Record ? Truth::One : Truth::Word);
    // Replaces what setCurrent() has just read with the full stop as decimal mark, and with it the
    // zero put there for an unreadable amount, so it must come second.
    if (field.type == Money && field.visible)
        field.value = typedValue(Money, row[11], FullStop::ThousandsIfGrouped);
    return field;
}

FieldDefinition subFormRow(const db::Row& row)
{
    // Columns 10 and 11 are read with optional(), so a query may end at column 9. This layout has
    // no column for enabled, which keeps its default.
    FieldDefinition field{.type = fieldType(row[3].toString()),
                          .codigo = row.optional(11).toInt(),
                          .caption = row[0].toString(),
                          .column = row[4].toString().trimmed(),
                          .hint = row[2].toString(),
                          .length = row[5].toInt(),
                          .line = lineOf(row.optional(10)),
                          .visible = row[1].toBool(),
                          .query = row[6].toString(),
                          .validation = row[7].toString()};
    if (field.type == FormSeleciona)
        field.visible = false;
    // Column 9 has two uses: the length of a title or shape here, the key for the other types
    // below.
    if (field.type == Titulo || field.type == Shape)
        field.length = row[9].toInt();
    setCurrent(field, row[8], row[9], Truth::Word);
    return field;
}

QString namePrefix(FieldType type)
{
    switch (type) {
    case Integer:
        return "InfoTBLINT";
    case Float:
        return "edtFloatArray";
    case Money:
        return "edtMoneyArray";
    case Percent:
        return "edtPercentArray";
    case Date:
    case DateTime:
    case Time:
        return "mskdtPicker";
    case CheckBox:
        return "CheckBoxTBL";
    case Memo:
        return "MEMO";
    case ComboBox:
        return "COMBOBOX";
    case ComboColor:
        return "cmbCOLORArray";
    case ComboFontStyle:
        return "COMBO_FONTSTYLE";
    case ArqImg:
        return "CxBtnARQ_IMG";
    case ArqBlob:
        return "CxBtnARQ_BLOB";
    case Comment:
        return "htmlInfoTBL";
    case Shape:
        return "ShpResumo";
    default:
        return isLookup(type) || type == CepBusca ? "CxBtnEdit" : isGroup(type) ? "PanelGrupo" : "EdtTBPRO";
    }
}

// Gives an index into the items, or -1. With items (1, "Sim") and (2, "Não"), the value 2 and the
// text "Sim", ItemMatch::Key finds index 1 and ItemMatch::Text index 0; each falls back on the
// other. A null value gives -1 even when the text fits.
int itemOf(const FieldDefinition& field, ItemMatch match)
{
    const QString key = field.value.toString().simplified();
    const auto byKey = std::ranges::find_if(
        field.items, [&](const ComboItem& item) { return item.key.compare(key, Qt::CaseInsensitive) == 0; });
    const auto byText =
        field.text.isEmpty() ? field.items.end() : std::ranges::find(field.items, field.text, &ComboItem::text);
    const auto found = match == ItemMatch::Text ? (byText != field.items.end() ? byText : byKey)
                                                : (byKey != field.items.end() ? byKey : byText);
    return field.value.isNull() || found == field.items.end() ? -1 : int(found - field.items.begin());
}

} // namespace

void setCurrent(FieldDefinition& field, const db::Value& value, const db::Value& key, Truth truth)
{
    field.text = value.toString();
    // Tested before the branches by type, so that the marker is not parsed as a number or date.
    // Whatever its type was, the field starts with a null value.
    if (!field.visible && field.text == "@CODIGO_EXTERNO") {
        field.type = CodigoExterno;
        field.value = {};
    } else if (isLookup(field.type) || field.type == FormSeleciona) {
        field.value = typedValue(field.type, key);
        // Text without a key would look like a choice that has none behind it.
        if (key.isNull())
            field.text.clear();
    } else if (field.type == ComboBox || field.type == CodigoExterno) {
        field.value = typedValue(field.type, key.isNull() ? value : key);
    } else if (field.type == CheckBox) {
        field.value = checkBoxValue(value, truth);
        // Like a box that is not ticked, a hidden one that is not writes nothing: an insert leaves the column to its
        // default, and an update leaves it as it is.
        if (!field.visible && !field.value.toBool()) {
            field.value = {};
            field.omitWhenNull = true;
        }
    } else if (field.type == Senha) {
        // The stored text is not shown, and no value is set: unless something new is typed, the
        // field is left out of the write.
        field.text.clear();
        field.omitWhenNull = true;
    } else if (holdsValue(field.type) && !isFile(field.type)) {
        // "1.500" is read as 1500 in a hidden amount but as 1.5 in a visible one.
        const bool amount = field.type == Float || field.type == Money;
        field.value = typedValue(field.type, value, amount && !field.visible ? FullStop::Thousands : FullStop::Decimal);
        // An amount that the definition gives and that cannot be read is shown, and sent, as zero.
        if (amount && field.visible && !field.value.isNull() && field.value.type() != db::Type::Decimal)
            field.value = db::Decimal(0);
        if (field.type == Percent)
            field.value = percentToFraction(field.value);
    }
    // Comes last to cover both a field defined with this type and one that the marker above has
    // just changed.
    if (field.type == CodigoExterno)
        field.visible = false;
}

void nameControls(FieldDefinition& field, int position)
{
    // A memo in position 3 becomes "MEMO3", with the label "labelArray3".
    field.name = namePrefix(field.type) + QString::number(position);
    field.labelName = "labelArray" + QString::number(position);
}

QString tablePrefix(FieldType type, const TablePrefixes& own)
{
    // Not interchangeable with namePrefix(): Money is "edtFloatArray" here but "edtMoneyArray"
    // there.
    switch (type) {
    case Date:
    case DateTime:
        return "mskdtPicker";
    case Memo:
        return own.memo;
    case Money:
        return "edtFloatArray";
    case Integer:
        return "InfoTBLINT";
    case CheckBox:
        return "CheckBoxTBL";
    case ComboBox:
        return "COMBOBOX";
    case ComboSql:
    case FormBusca:
        return "CxBtnEdit";
    case Comment:
        return own.comment;
    case Titulo:
    case Label:
        return "labelArray";
    default:
        return "EdtTBL";
    }
}

QList<FieldDefinition> readDefinitions(const db::Rows& rows, RowLayout layout, Reader reader)
{
    QList<FieldDefinition> fields = rows.map([layout, reader](const db::Row& row) {
        return layout == RowLayout::SinglePage ? singlePageRow(row)
             : layout == RowLayout::Step       ? stepRow(row, reader)
                                               : subFormRow(row);
    });
    int position = 0;
    int entry = 0;
    for (FieldDefinition& field : fields) {
        ++position;
        // Two counts run side by side, as comments and end marks do not count as entries. After a
        // comment and a memo, a combo box is in position 3 but is entry 2, so it is named
        // "COMBOBOX2" while its label is "labelArray3".
        entry += field.type == Comment || field.type == FormEnd ? 0 : 1;
        nameControls(field, position);
        if (field.type == ComboBox || field.type == ComboColor)
            field.name = namePrefix(field.type) + QString::number(entry);
    }
    // Removed only now, because an end mark still takes up a position in the numbering above.
    fields.removeIf([](const FieldDefinition& field) { return field.type == FormEnd; });
    return fields;
}

QList<FieldDefinition> loadDefinitions(db::Connection& db, const db::Rows& rows, RowLayout layout, Reader reader,
                                       db::Connection::Caller caller)
{
    QList<FieldDefinition> fields = readDefinitions(rows, layout, reader);
    loadItems(db, fields, 1, reader == Reader::GroupRow ? ItemMatch::Text : ItemMatch::Key, caller);
    return fields;
}

void loadItems(db::Connection& db, QList<FieldDefinition>& fields, int keyColumn, ItemMatch match,
               db::Connection::Caller caller)
{
    for (FieldDefinition& field : fields) {
        // A hidden combo box needs no list, so its query is not run.
        if (field.type != ComboBox || !field.visible)
            continue;
        try {
            // The text is taken from the column right after the key. Keys are simplified here
            // because itemOf() compares them with a simplified value.
            field.items = db.query({.sql = field.query, .supplied = true}, caller).map([keyColumn](const db::Row& row) {
                return ComboItem{row[keyColumn].toString().simplified(), row[keyColumn + 1].toString()};
            });
        } catch (const db::Error& error) {
            field.itemsError = error.what(); // The other fields still work, and this one keeps its value.
        }
        // Also runs after a failed query: with no items to search, the result is -1.
        field.item = itemOf(field, match);
    }
}

void startAtZero(QList<FieldDefinition>& fields)
{
    for (FieldDefinition& field : fields) {
        // An amount that already has a value is left alone, and so are empty fields of other
        // types, such as Integer and Percent.
        if (field.visible && field.value.isNull() && (field.type == Float || field.type == Money))
            field.value = db::Decimal();
    }
}

} // namespace quorvan::fieldform
