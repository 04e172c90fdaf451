#include "recordgroups/grupospanel.h"

#include "recordgroups/panelgrupo.h"
#include "recordgroups/queries.h"
#include "shared/runner.h"
#include "ui/widgets.h"
#include "ui/window.h"

namespace quorvan::recordgroups {

using namespace fieldform;

GruposPanel::GruposPanel()
{
    setLayout(ui::column({}, 10));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void GruposPanel::VerificaFormGroup(const QString& tabela, int codigo)
{
    MontaFormGroup([&](db::Connection& db) { return gruposDaTabela(db, tabela, codigo); });
    ui::followLayoutTabOrder(window());
}

void GruposPanel::load(const FieldDefinition& field, const FieldHost& owner)
{
    MontaFormGroup([&](db::Connection& db) { return gruposDoCampo(db, field, owner); });
}

void GruposPanel::MontaFormGroup(const std::function<QList<Grupo>(db::Connection&)>& le)
{
    while (const std::unique_ptr<QLayoutItem> item{layout()->takeAt(0)})
        ui::discard(item->widget());

    const std::optional<QList<Grupo>> grupos = readNow("Aviso", le);
    if (!grupos)
        return layout()->addWidget(ui::label("LblErroGrupo", "Não foi possível montar o grupo.", "error"));
    for (const Grupo& grupo : *grupos)
        layout()->addWidget(new TPanelGrupo(grupo));
}

QList<PendingStatement> GruposPanel::pending() const
{
    QList<PendingStatement> statements;
    for (int i = 0; i < layout()->count(); ++i) {
        if (const auto* grupo = qobject_cast<TPanelGrupo*>(layout()->itemAt(i)->widget()))
            statements += grupo->pending();
    }
    return statements;
}

} // namespace quorvan::recordgroups
