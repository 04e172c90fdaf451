/*
 * Translates between the database and the field form in both directions. camposDoLancamento turns
 * each definition row into a field with its starting value, and colunasDoLancamento turns the
 * values of the fields back into column assignments for the save.
 */
#include "kolm/campos.h"

#include "fieldform/engine/layouts.h"
#include "fieldform/engine/pending.h"
#include "fieldform/engine/values.h"

namespace quorvan::kolm {

using namespace fieldform;
using enum FieldType;

namespace {

// The type is settled first because it decides what several columns mean: column 6 is kept as a
// query just for lookups and combo boxes, and columns 8 and 9 hold either the current value and
// key or the look of a title or bar.
FieldDefinition campo(const db::Row& row, int numero)
{
    const FieldType type = fieldType(row[3].toString());
    const bool comConsulta = isLookup(type) || type == ComboBox;
    FieldDefinition field{.type = type,
                          .codigo = row[11].toInt(),
                          .caption = row[0].toString(),
                          .column = row[4].toString().simplified(),
                          .hint = row[2].toString(),
                          .length = row[5].toInt(),
                          .line = row[10].isNull() ? std::nullopt : std::optional(row[10].toInt()),
                          .visible = row[1].toBool(),
                          .query = comConsulta ? row[6].toString() : QString(),
                          // A check box's column 7 is its state, which is never run.
                          .validation = type == CheckBox ? QString() : row[7].toString()};
    if (type == Titulo || type == Shape) {
        field.text = row[8].toString();
        field.length = row[9].toInt();
        // A title or bar holds no data, so it must not name a column.
        field.column.clear();
    } else if (type == CheckBox && field.visible) {
        // Just a visible check box takes its state from column 7; a hidden one goes through
        // setCurrent with columns 8 and 9.
        field.value = checkBoxValue(row[7], Truth::Word);
    } else {
        setCurrent(field, row[8], row[9], Truth::Word);
        // An amount that the entry does not hold shows, and gives, 0,00.
        if (field.visible && (type == Float || type == Money) && field.value.isNull())
            field.value = db::Decimal();
    }
    // A hidden field without a value leaves its column alone.
    if (!field.visible && type != CheckBox)
        field.omitWhenNull = true;
    // Must run before the name is replaced below, or it could overwrite that name.
    nameControls(field, numero);
    if (type == String || type == CodigoBarra)
        field.name = "EdtKOLM" + QString::number(numero);
    return field;
}

} // namespace

QList<FieldDefinition> camposDoLancamento(const db::Rows& rows)
{
    QList<FieldDefinition> campos;
    // Numbers start at 1, so a text field in the first row is named "EdtKOLM1".
    for (int row = 0; row < rows.size(); ++row)
        campos.append(campo(rows[row], row + 1));
    return campos;
}

QList<db::Assignment> colunasDoLancamento(const QList<FieldValue>& valores, bool inclusao)
{
    PendingStatement registro{.kind = inclusao ? PendingStatement::Kind::Insert : PendingStatement::Kind::Update,
                              .values = valores};
    // The additional fields have to be gathered into the record before its assignments are asked
    // for.
    gatherAdditional(registro, TaggedAmount::Plain);
    return registro.assignments();
}

} // namespace quorvan::kolm
