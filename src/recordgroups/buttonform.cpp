/*
 * Puts a heading above a RowForm and harvests its fields so that blank inputs are handed over as
 * false or empty text, not as null.
 */
#include "recordgroups/buttonform.h"

#include "shared/text.h"
#include "ui/widgets.h"

namespace quorvan::recordgroups {

using namespace fieldform;

TFrmBotaoCampo::TFrmBotaoCampo(const QString& acao, Origem origem, Valores anteriores, Grava grava)
    : RowForm(std::move(origem), std::move(anteriores), std::move(grava), "FrmBotaoCampo")
{
    QHBoxLayout* heading = ui::row({ui::label("LblTituloAcao", acao, "heading")});
    heading->setContentsMargins(ui::margin, ui::margin, ui::margin, 0);
    addAbove(ui::panel(heading, "panel"));
}

RowForm::Valores TFrmBotaoCampo::valores() const
{
    using enum FieldType;
    Valores valores;
    for (const Field* field : campos()->fields()) {
        if (!holdsValue(field->type()))
            continue;
        FieldValue& valor = valores.emplaceBack(field->harvest());
        // A changed memo takes its value from the harvested text, with CR LF line breaks.
        if (valor.type == Memo && field->isChanged() && !valor.value.isNull())
            valor.value = quebrasCrLf(valor.text);
        // An untouched null box stays null in a stored row, say codAtual 12, but becomes false in
        // a new one with codAtual 0. Blank dates and numbers stay null in both.
        if (!field->isInput() || !valor.value.isNull() || (origem().host.codAtual > 0 && !field->isChanged()))
            continue;
        if (valor.type == CheckBox)
            valor.value = false;
        else if (valor.type == String || valor.type == Memo || valor.type == CodigoBarra)
            valor.value = "";
    }
    return valores;
}

} // namespace quorvan::recordgroups
