/*
 * Runs a field form whose commit passes definitions and values to a callback instead of writing
 * them.
 */
#include "recordgroups/rowform.h"

#include "recordgroups/cepfield.h"

namespace quorvan::recordgroups {

using namespace fieldform;

QList<FieldDefinition> definicoes(const FieldPanel& campos)
{
    QList<FieldDefinition> lista;
    for (const Field* field : campos.fields())
        lista.append(field->definition());
    return lista;
}

RowForm::RowForm(Origem origem, Valores anteriores, Grava grava, const QString& objectName)
    : TFrmCampos(std::move(origem), objectName)
    , m_anteriores(std::move(anteriores))
    , m_grava(std::move(grava))
{
    // Connected before atualizaPanelCampos(), so that a panel built during that call is not
    // missed. Qt runs the slots in this order: values are restored before the CEP fields are
    // linked.
    connect(this, &TFrmCampos::built, this, &RowForm::mostraAnteriores);
    connect(this, &TFrmCampos::built, this, [this] { ligaCamposCep(campos()); });
    atualizaPanelCampos();
}

void RowForm::mostraAnteriores()
{
    campos()->restore(m_anteriores);
    // Drops what a field has just taken, so that a later build does not restore it over the user's
    // input.
    m_anteriores.removeIf(
        [this](const FieldValue& valor) { return valor.column.isEmpty() || campos()->field(valor.column); });
}

void RowForm::rotinaCommit(std::function<void(bool)> fim)
{
    fim(m_grava(definicoes(*campos()), valores()));
}

} // namespace quorvan::recordgroups
