/*
 * Collects one set of values per picked record and hands them all over in a single call. The size
 * of m_prontos is also the index of the pick on screen, so it must grow before mostraEscolhido()
 * runs.
 */
#include "recordgroups/complementform.h"

#include "recordgroups/cepfield.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QPointer>

namespace quorvan::recordgroups {

using namespace fieldform;

ComplementForm::ComplementForm(Origem origem, QStringList escolhidos, Grava grava)
    : TFrmCampos(std::move(origem))
    , m_escolhidos(std::move(escolhidos))
    , m_grava(std::move(grava))
    , m_nome(ui::label("LblSelecionado", {}, "heading"))
    , m_contador(ui::label("LblTtlDados", {}, "muted"))
    , m_aplicarTodos(ui::named<QCheckBox>("ChkAplicarTodos", "Aplicar a todos"))
{
    m_nome->setWordWrap(true);
    QHBoxLayout* heading = ui::row({{m_nome, 1}, m_contador, m_aplicarTodos}, ui::margin);
    heading->setContentsMargins(ui::margin, 10, ui::margin, 10);
    addAbove(ui::panel(heading, "toolbar"));
    m_contador->setHidden(m_escolhidos.size() < 2);
    m_aplicarTodos->setHidden(m_escolhidos.size() < 2);

    // Connected before atualizaPanelCampos(), so that a panel built during that call is not
    // missed.
    connect(this, &TFrmCampos::built, this, [this] { ligaCamposCep(campos()); });
    mostraEscolhido();
    atualizaPanelCampos();
}

void ComplementForm::rotinaCommit(std::function<void(bool)> fim)
{
    // Works on a copy: if the write fails and the form stays open, m_prontos is unchanged and the
    // commit can be repeated. With 2 of 5 picks done, resize() gives 3 sets, or 5 when all are to
    // take the current values; the first two are kept.
    QList<RowForm::Valores> prontos = m_prontos;
    prontos.resize(m_aplicarTodos->isChecked() ? m_escolhidos.size() : prontos.size() + 1, campos()->values());
    if (prontos.size() == m_escolhidos.size())
        return m_grava(definicoes(*campos()), prontos, [self = QPointer(this), fim = std::move(fim)](bool fecha) {
            // The answer may come after the form is gone; it is then dropped.
            if (self)
                fim(fecha);
        });

    m_prontos = prontos;
    mostraEscolhido();
    limpaCampos();
    fim(false);
}

void ComplementForm::mostraEscolhido()
{
    m_nome->setText(m_escolhidos.value(m_prontos.size()));
    m_contador->setText(QString("%1 de %2").arg(m_prontos.size() + 1).arg(m_escolhidos.size()));
}

/// Dates are carried over to the next pick.
void ComplementForm::limpaCampos()
{
    using enum FieldType;
    for (Field* field : campos()->fields()) {
        const FieldType type = field->type();
        // Amounts restart from a default decimal, other inputs from null.
        if (field->isInput() && type != Date && type != DateTime)
            field->setValue(type == Float || type == Money ? db::Value(db::Decimal()) : db::Value());
    }
    campos()->focusFirst();
}

} // namespace quorvan::recordgroups
