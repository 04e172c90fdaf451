#include "finance/rules.h"

#include "fieldform/engine/layouts.h"
#include "shared/text.h"

namespace quorvan::finance {

using enum fieldform::FieldType;
using fieldform::FieldDefinition;

Tipo tipoDe(Modo modo)
{
    switch (modo) {
    case Modo::Lancamento:
        return {"Db_Lancamento",        "PK_COD_Lancamento",          "Cod_TpLancamento_Hide",
                "tipo_origemLCTO_hide", "codigo_DigiLAncamento_Hide", "LCTO_Assunto_HIDE",
                "LCTO_Descricao_HIDE"};
    case Modo::Recibo:
        return {"Db_Recibo",
                "PK_COD_Recibo",
                "cod_TpRECIBO_hide",
                "tipo_origemRecibo_hide",
                "Codigo_DigiRecibo_Hide",
                "REC_Assunto_HIDE",
                "REC_Descricao_HIDE"};
    case Modo::Lote:
        return {"Db_LoteFin",           "PK_COD_LoteFin",    "cod_TpLotefin_hide", "tipo_origemLotefin_hide",
                "Codigo_DigiLote_Hide", "LOTE_Assunto_HIDE", "LOTE_Descricao_HIDE"};
    case Modo::Nenhum:
        break;
    }
    return {};
}

QString listaChaves(const db::Rows& rows, const QList<int>& selected)
{
    QList<int> colunas;
    for (int column = 0; column < rows.columnCount(); ++column) {
        if (rows.columns()[column].name.toUpper().contains("PK_COD_LANCAMENTO"))
            colunas.append(column);
    }
    QStringList chaves;
    for (const int row : selected) {
        for (const int column : colunas) {
            if (const db::Value cell = rows.cell(row, column); !cell.isNull())
                chaves.append(cell.toString().trimmed());
        }
    }
    return chaves.join('|');
}

QString colunaDoGrupo(const QString& colunaNivel)
{
    return QString(colunaNivel).replace("CAPTION", "FORM", Qt::CaseInsensitive);
}

Modo modoDoGrupo(const QString& fromText)
{
    const QString texto = fromText.toUpper();
    // The receipt's word is asked after the batch's, and so wins where a text names both.
    return texto.contains("RECIBO") ? Modo::Recibo : texto.contains("LOTE") ? Modo::Lote : Modo::Nenhum;
}

namespace {

/// The words that the finance forms lay out; FLOAT is an amount shown as money text.
bool conhecido(fieldform::FieldType type)
{
    switch (type) {
    case String:
    case Integer:
    case Float:
    case Memo:
    case Date:
    case DateTime:
    case CheckBox:
    case ComboSql:
    case FormBusca:
    case ComboBox:
    case Comment:
        return true;
    default:
        return false;
    }
}

bool exigido(const QString& regra)
{
    return regra.simplified().compare("NOT NULL", Qt::CaseInsensitive) == 0;
}

FieldDefinition campo(const db::Row& row, int numero, Formulario forma)
{
    const QString regra = row[6].toString();
    FieldDefinition field{.type = fieldform::fieldType(row[4].toString()),
                          .caption = row[2].toString(),
                          .column = row[3].toString().simplified(),
                          .hint = row[1].toString(),
                          .length = row[5].toInt(),
                          .query = row[10].toString(),
                          // A rule is "NOT NULL", or an action's value of a field without input. Only scripts and
                          // record groups run a validation query.
                          .validation = exigido(regra) ? regra : QString()};
    if (!conhecido(field.type)) {
        // A caption alone. A column of an action still reaches the procedure, with column 6 as its value.
        field.validation.clear();
        field.type = !field.column.isEmpty() && forma == Formulario::Acao ? String : Label;
        field.visible = field.type == Label;
        field.value = field.type == String ? db::Value(regra) : db::Value();
        field.text = regra;
        fieldform::nameControls(field, numero);
        return field;
    }
    if (field.type == Float)
        field.type = Money;
    // A postal code is written as its text, not as the key of a lookup.
    if (fieldform::isLookup(field.type) && field.caption == "CEP")
        field.type = String;
    if (field.type == CheckBox)
        field.line = row[7].isNull() ? std::nullopt : std::optional(row[7].toInt());
    if (field.type == Comment) {
        field.text = row[8].toString().toHtmlEscaped(); // A note, shown as it is written.
    } else {
        fieldform::setCurrent(field, row[8], row[9], fieldform::Truth::Word);
    }
    fieldform::nameControls(field, numero);
    field.name =
        fieldform::tablePrefix(field.type, {.memo = "MEMOTBL", .comment = "COMMENTTBL"}) + QString::number(numero);
    return field;
}

} // namespace

QList<FieldDefinition> camposFinanceiros(const db::Rows& rows, Formulario forma)
{
    QList<FieldDefinition> fields;
    for (int row = 0; row < rows.size(); ++row) {
        FieldDefinition field = campo(rows[row], row + 1, forma);
        // A word that these forms do not know still shows its caption above where its control would stand.
        if (!field.visible && !conhecido(fieldform::fieldType(rows[row][4].toString()))) {
            FieldDefinition legenda{.type = Label, .caption = field.caption};
            fieldform::nameControls(legenda, row + 1);
            fields.append(legenda);
        }
        fields.append(field);
    }
    return fields;
}

QString textoDoLog(const QString& log)
{
    QString texto = quebrasLf(log);
    while (texto.endsWith('\n'))
        texto.chop(1);
    return texto + "\n\n\nQuorvan - ZUNT";
}

} // namespace quorvan::finance
