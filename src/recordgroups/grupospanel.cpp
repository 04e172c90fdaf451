/*
 * Stacks one TPanelGrupo for each group definition and gathers their pending statements. Both
 * entry points pass a reading function to montaFormGroup(), which empties the panel, shows a
 * waiting label and fills the layout when the definitions arrive. The layout is the only list of
 * sections, so pending() walks it.
 */
#include "recordgroups/grupospanel.h"

#include "recordgroups/groupsection.h"
#include "recordgroups/queries.h"
#include "shared/messages.h"
#include "ui/widgets.h"
#include "ui/window.h"

namespace quorvan::recordgroups {

using namespace fieldform;

GruposPanel::GruposPanel()
{
    setLayout(ui::column({}, 10));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void GruposPanel::verificaFormGroup(const QString& tabela, int codigo)
{
    // The arguments are copied because the reading runs after this call has returned.
    montaFormGroup([tabela, codigo](db::Connection& db) { return gruposDaTabela(db, tabela, codigo); });
}

void GruposPanel::load(const FieldDefinition& field, const FieldHost& owner)
{
    montaFormGroup([field, owner](db::Connection& db) { return gruposDoCampo(db, field, owner); });
}

void GruposPanel::montaFormGroup(std::function<QList<Grupo>(db::Connection&)> le)
{
    // Unsaved rows of the former groups go with their sections.
    limpa();
    layout()->addWidget(ui::label("LblCarregandoGrupo", "Carregando grupos...", "muted"));
    m_grupos.start(
        std::move(le),
        [this](const QList<Grupo>& grupos) {
            limpa();
            for (const Grupo& grupo : grupos)
                layout()->addWidget(new TPanelGrupo(grupo));
            // The sections were created after the window, so the tab order is set again once they
            // are in place.
            ui::followLayoutTabOrder(window());
        },
        [this](const QString& error) {
            limpa();
            messages::error("Aviso", error);
            layout()->addWidget(ui::label("LblErroGrupo", "Não foi possível montar o grupo.", "error"));
        });
}

void GruposPanel::limpa()
{
    // takeAt() gives up ownership of the item and returns null when the layout is empty, which
    // ends the loop. Deleting a layout item does not delete its widget, hence the separate
    // discard.
    while (const std::unique_ptr<QLayoutItem> item{layout()->takeAt(0)})
        ui::discard(item->widget());
}

QList<PendingStatement> GruposPanel::pending() const
{
    QList<PendingStatement> statements;
    for (int i = 0; i < layout()->count(); ++i) {
        // The cast skips the waiting and error labels, so the result is empty until groups are
        // shown.
        if (const auto* grupo = qobject_cast<TPanelGrupo*>(layout()->itemAt(i)->widget()))
            statements += grupo->pending();
    }
    return statements;
}

} // namespace quorvan::recordgroups
