/*
 * Turns database rows into the field definitions that the script form is built from. A row is read
 * by column position and becomes one field, whose control number is the row's place and whose type
 * decides what the value columns mean. The mode then shapes the list: a copy drops the groups and
 * gains a reference to its original.
 */
#include "kolm/roteiros.h"

#include "fieldform/engine/layouts.h"

namespace quorvan::kolm {

using enum fieldform::FieldType;
using fieldform::FieldDefinition;

namespace {

FieldDefinition campo(const db::Row& row, int numero)
{
    FieldDefinition field{.type = fieldform::fieldType(row[3].toString()),
                          .caption = row[0].toString(),
                          .column = row[2].toString().simplified(),
                          .hint = row[1].toString(),
                          .length = row[4].toInt(),
                          .line = row[9].isNull() ? std::nullopt : std::optional(row[9].toInt()),
                          .query = row[5].toString(),
                          .validation = row[6].toString()};
    // An amount is shown as money.
    if (field.type == Float)
        field.type = Money;
    switch (field.type) {
    case Titulo:
    case Shape:
        field.text = row[7].toString().trimmed(); // its colour
        field.length = row[8].toInt();            // a title's points, a bar's height
        // Titles and bars keep neither a rule nor a column, even when their row carries one.
        field.validation.clear();
        field.column.clear();
        break;
    case SubForm:
        break;
    default:
        fieldform::setCurrent(field, row[7], row[8], fieldform::Truth::Word);
        break;
    }
    fieldform::nameControls(field, numero);
    // Set after nameControls, so that this name stands. QString::arg fills both %1 marks, so a bar
    // in row 3 becomes ShpResumo33.
    field.name = field.type == Shape ? QString("ShpResumo%1%1").arg(numero)
                                     : fieldform::tablePrefix(field.type, {.memo = "MEMO"}) + QString::number(numero);
    return field;
}

} // namespace

QList<FieldDefinition> camposDoFormulario(const db::Rows& rows, ModoRoteiro modo, int codOrigem)
{
    QList<FieldDefinition> fields;
    for (int row = 0; row < rows.size(); ++row) {
        // Numbers start at 1 and follow the rows, not the result: when a copy skips row 2, row 3
        // still gets number 3.
        FieldDefinition field = campo(rows[row], row + 1);
        if (modo == ModoRoteiro::Copia && fieldform::isGroup(field.type))
            continue;
        fields.append(std::move(field));
    }
    // An original of 0 or less adds no reference.
    if (modo == ModoRoteiro::Copia && codOrigem > 0) {
        fields.append({.type = Integer,
                       .name = "InfoTBLINTOrigem",
                       .column = "Cod_RoteiroOrigem",
                       .visible = false,
                       .value = codOrigem});
    }
    return fields;
}

} // namespace quorvan::kolm
