#pragma once

#include "documents/dispatch.h"
#include "documents/queries.h"
#include "shared/requests/documents.h"

namespace quorvan::documents {

/// A tab of the repository window.
struct Aba {
    QString objectName; ///< As the case's menu names it, such as "PnlProcAndamento".
    QString caption;
    Escopo escopo;
};

/// Every tab, in the order shown.
const QList<Aba>& abasDoRepositorio();

/// Without a case, the models alone; with one, the tabs that its menu names, and always the models and the people.
QList<Aba> abasVisiveis(int codPasta, const QStringList& nomesDoMenu);

struct JobPlanejado {
    JobModelo job;
    PedidoJob pedido;
    QString titulo; ///< Of the model or file, to name it when its job is not available.
};

/// The jobs that a choice starts, in order. A model makes one document per record, model by model; a report model one
/// report of all the records; a file is linked to each record, record by record. A model of a kind that has no job
/// gives none.
QList<JobPlanejado> planoDosJobs(Escopo escopo, const QList<ItemRepositorio>& escolhidos, const AbreRepositorio& origem,
                                 const QString& nomeArquivoUnico);

} // namespace quorvan::documents
