/*
 * Translates the type words of the field rows into FieldType and sorts the types into lookups,
 * files and groups, from which holdsValue() tells who carries data.
 */
#include "fieldform/engine/definition.h"

#include <QHash>

namespace quorvan::fieldform {

using enum FieldType;

FieldType fieldType(const QString& word)
{
    // Keys must be in capitals, because the word is trimmed and upper-cased before the search: "
    // combo_sql " gives ComboSql. An empty or unlisted word gives Label.
    static const QHash<QString, FieldType> types{
        {"STRING", String},
        {"SENHA", Senha},
        {"CODIGOBARRA", CodigoBarra},
        {"CEP_BUSCA", CepBusca},
        {"MEMO", Memo},
        {"INTEGER", Integer},
        {"FLOAT", Float},
        {"MONEY", Money},
        {"PERCENT", Percent},
        {"DATE", Date},
        {"DATETIME", DateTime},
        {"TIME", Time},
        {"CHECKBOX", CheckBox},
        {"COMBOBOX", ComboBox},
        {"COMBO_COLOR", ComboColor},
        {"COMBO_FONTSTYLE", ComboFontStyle},
        {"COMBO_SQL", ComboSql},
        {"FORM_BUSCA", FormBusca},
        {"FORM_PESSOA", FormPessoa},
        {"ARQ_IMG", ArqImg},
        {"ARQ_BLOB", ArqBlob},
        {"SUBFORM", SubForm},
        {"FORMSELECIONA", FormSeleciona},
        {"FORMSTEP", FormStep},
        {"CODIGO_EXTERNO", CodigoExterno},
        {"COMMENT", Comment},
        {"TITULO", Titulo},
        {"SHAPE", Shape},
        {"FORMEND", FormEnd},
    };
    return types.value(word.trimmed().toUpper(), Label);
}

bool isLookup(FieldType type)
{
    return type == ComboSql || type == FormBusca || type == FormPessoa;
}

bool isFile(FieldType type)
{
    return type == ArqImg || type == ArqBlob;
}

bool isGroup(FieldType type)
{
    return type == SubForm || type == FormSeleciona || type == FormStep;
}

bool holdsValue(FieldType type)
{
    // Names the types without a value, so a type newly added to the enum counts as holding one
    // until it is excluded here. CodigoExterno holds one although it has no control.
    return !isGroup(type) && type != Comment && type != Titulo && type != Shape && type != FormEnd && type != Label;
}

} // namespace quorvan::fieldform
