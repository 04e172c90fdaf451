/*
 * Loads the extra fields of a record's type with their current values, and asks the database
 * whether values are acceptable. loadExtraFields() works in layers whose order matters: the values
 * of the rows, the record's tagged items over them, the combo boxes' items, and last the
 * corrections that need those items. For a lookup that has a key but no text, textOfKey() runs the
 * field's own query.
 */
#include "fieldform/extra/queries.h"

#include "fieldform/engine/layouts.h"
#include "fieldform/engine/values.h"
#include "fieldform/extra/rules.h"
#include "search/queries.h"

namespace quorvan::fieldform {

using enum FieldType;

namespace {

// Cells are taken by position, so this depends on the column order that FN_SYS_InfoAdicionalCampos
// answers.
FieldDefinition extraRow(const db::Row& row)
{
    FieldDefinition field{.type = extraType(row[4].toString()),
                          .codigo = row[0].toInt(),
                          .caption = row[3].toString(),
                          .column = row[10].toString().trimmed(),
                          .hint = row[2].toString(),
                          .length = row[5].toInt(),
                          .query = row[11].toString()};
    if (field.type == CheckBox)
        field.line = row[6].toInt();
    setCurrent(field, row[14], field.type == ComboBox ? db::Value() : row[13], Truth::SimInAnyCase);
    // Must follow setCurrent(), whose value it replaces: a grouped "1.500" is 1500 here, and
    // "1500.50" is still 1500.5.
    if (field.type == Money)
        field.value = typedValue(Money, row[14], FullStop::ThousandsIfGrouped);
    return field;
}

} // namespace

QList<FieldDefinition> loadExtraFields(db::Connection& db, const QString& tabela, int codTipo, const FieldHost& host,
                                       const QList<TaggedItem>& stored)
{
    QList<FieldDefinition> fields =
        db.query(db::selectFrom("FN_SYS_InfoAdicionalCampos", {tabela, codTipo, db::keyOrNull(host.codAtual)},
                                "order by ordem"))
            .map(extraRow);
    nameExtraControls(fields);
    shareLines(fields);
    PopulaInfoAdicional(fields, stored);
    loadItems(db, fields, 0);

    for (FieldDefinition& field : fields) {
        // Tagged text holds the item's key, and the current value may be its text.
        if (field.type == ComboBox && field.item >= 0 && !hasItem(field))
            field.value = field.items[field.item].key;
        // Only text that is not a whole number is cleared: "Ativo" without an item goes, while
        // "17" stays even if no item has that key.
        if (field.type == ComboBox && field.value.type() == db::Type::Text && !hasItem(field)
            && typedValue(Integer, field.value).type() != db::Type::Integer)
            field.value = {}; // The text of an item that is gone is no code.
        // Only a positive key without a text is looked up, since each lookup costs one or two
        // queries.
        if (isLookup(field.type) && field.text.isEmpty() && field.value.toInt() > 0)
            field.text = textOfKey(db, field, fields, host);
    }
    return fields;
}

QString textOfKey(db::Connection& db, const FieldDefinition& field, const QList<FieldDefinition>& fields,
                  const FieldHost& host)
{
    search::Contexto contexto{.codPasta = host.codPasta, .codCarteira = host.codCarteira, .codAtual = host.codAtual};
    // The lookup's query may depend on other fields of the form, so their values go along under
    // their column names.
    for (const FieldDefinition& other : fields)
        contexto.colunas.append({other.column, other.value});

    // Runs the query without an argument first, then with the key as the argument, in case the
    // first list does not hold the key.
    for (const db::Value& argumento : {db::Value(), db::Value(field.value.toString())}) {
        const search::Fonte fonte{
            .sql = field.query,
            .valores = {{"ARGUMENTO", argumento}, {"CODIGO_HIDE", field.value}, {"COD_INFOADICIONAL", field.codigo}}};
        search::Resultado found = search::busca(db, fonte, contexto, {});
        // Without a Codigo_Hide column, the key and text are taken by their position in the row.
        found.porPosicao = found.linhas.indexOf("Codigo_Hide") < 0;
        if (const int row = found.indexOf(field.value.toInt()); row >= 0)
            return found.escolha(found.linhas[row]).texto;
    }
    // An unknown key gives an empty text and leaves the field's value as it is.
    return {};
}

std::optional<QString> refusalOf(db::Connection& db, int codInfoAdicional, const db::Value& value,
                                 const QString& tabela)
{
    // One value gives exactly one entry, refused or not, so first() has something to take.
    return refusalsOf(db, {{codInfoAdicional, value}}, tabela).first();
}

QList<std::optional<QString>> refusalsOf(db::Connection& db, const QList<ValorAJulgar>& valores, const QString& tabela)
{
    QList<std::optional<QString>> recusas;
    for (const ValorAJulgar& valor : valores) {
        const db::Rows rows = db.query(db::selectFrom("PCD_sys_validationpath", {tabela, valor.codigo, valor.valor}));
        // No row means accepted. In a row, the first cell tells whether the value is valid and the
        // second holds the message.
        const bool recusado = !rows.isEmpty() && !rows.first()[0].toBool();
        recusas.append(recusado ? std::optional(rows.first()[1].toString()) : std::nullopt);
        // The answer can be shorter than the input: with the second of three values refused it
        // holds an empty entry and the message, so callers go by its own size.
        if (recusado)
            break; // What follows a refused value is not judged.
    }
    return recusas;
}

} // namespace quorvan::fieldform
