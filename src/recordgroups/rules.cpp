/*
 * Turns the values of a form into the command that stores them, and fills empty definitions from a
 * grid row. A subform row passes through comandoDoFormulario and then gains its stamp and display
 * texts; a row of the other kinds keeps its values as they are and gains at most the picked
 * record's key.
 */
#include "recordgroups/rules.h"

#include "fieldform/engine/layouts.h"
#include "fieldform/engine/taggedtext.h"
#include "fieldform/engine/values.h"
#include "shared/formats.h"
#include "shared/text.h"

namespace quorvan::recordgroups {

using namespace fieldform;

PendingStatement comandoDoFormulario(const QList<FieldValue>& valores)
{
    PendingStatement comando;
    for (const FieldValue& valor : valores) {
        if (valor.type == FieldType::CodigoExterno && !valor.value.isNull() && !isAdditional(valor.column))
            comando.fixed.append({valor.column, valor.value}); // It may be another key than the owner's.
        else
            comando.values.append(valor);
    }
    // An external code without a column has nothing to be assigned to, so it leaves the command.
    comando.fixed.removeIf([](const db::Assignment& fixo) { return fixo.column.isEmpty(); });
    gatherAdditional(comando, fieldform::TaggedAmount::AsShown);
    return comando;
}

Edicao edicaoDoSubForm(const QList<FieldValue>& valores, bool nova, int codUser, const QDateTime& agora)
{
    // The command is built before the loop below rewrites texts, so those changes reach
    // edicao.valores alone.
    Edicao edicao{valores, comandoDoFormulario(valores)};
    edicao.comando.fixed.append({nova ? "Dt_Cadastro" : "dt_alterado", agora});
    edicao.comando.fixed.append({nova ? "Cod_UserCadastro" : "cod_USerAlterado", codUser});
    for (FieldValue& valor : edicao.valores) {
        if (valor.type == FieldType::CheckBox)
            valor.text = valor.value.toBool() ? "SIM" : "NÃO";
        else if (valor.type == FieldType::Money && valor.value.type() == db::Type::Decimal)
            valor.text = formatMoney(valor.value.toDecimal());
    }
    return edicao;
}

Edicao edicaoDaLinha(const QList<FieldDefinition>& campos, const QList<FieldValue>& valores, bool nova,
                     int codEscolhido)
{
    Edicao edicao{valores, {.values = valores, .audited = nova}};
    const auto selecao = std::ranges::find(campos, FieldType::FormSeleciona, &FieldDefinition::type);
    if (nova && selecao != campos.end() && !selecao->column.isEmpty()) {
        // With codEscolhido 12 the key is 12; with 0 it is the definition's own value, and if that
        // is null nothing is added.
        if (const db::Value chave = codEscolhido > 0 ? codEscolhido : selecao->value; !chave.isNull())
            edicao.comando.fixed.append({selecao->column, chave});
    }
    return edicao;
}

void completaPelaGrade(QList<FieldDefinition>& campos, const db::Row& linha)
{
    for (FieldDefinition& campo : campos) {
        const db::Value mostrado = linha.optional(campo.caption);
        // The grid only fills gaps: a field that already has a value keeps it.
        if (!campo.visible || !holdsValue(campo.type) || !campo.value.isNull() || mostrado.isNull())
            continue;
        if (campo.type == FieldType::CheckBox) {
            // Only a true answer is copied; otherwise the box stays null rather than false.
            if (checkBoxValue(mostrado, Truth::SimInAnyCase).toBool())
                campo.value = true;
        } else if (campo.type == FieldType::ComboBox) {
            // The grid shows an item's text, so its key is looked up here. A text that matches no
            // item leaves the field empty.
            const auto item = std::ranges::find(campo.items, mostrado.toString(), &ComboItem::text);
            if (item != campo.items.end())
                setCurrent(campo, item->text, item->key);
        } else {
            // The key, if the grid has one, sits beside the shown text: for the caption "Cliente"
            // it is read from "FK_Cliente".
            setCurrent(campo, mostrado, linha.optional("FK_" + campo.caption));
        }
    }
}

QString formataCep(const QString& texto)
{
    // Digits past the eighth are cut. The hyphen comes in from the sixth on: 013101 becomes
    // 01310-1, while 01310 stays as it is.
    QString digitos = SomenteNumero(texto).left(8);
    return digitos.size() > 5 ? digitos.insert(5, u'-') : digitos;
}

} // namespace quorvan::recordgroups
