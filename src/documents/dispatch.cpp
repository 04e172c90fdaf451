/*
 * Translates a model's stored kind into a job and keeps the table of starters by job. The table is
 * consulted at each request, so a job that was never registered counts as unavailable and starts
 * nothing.
 */
#include "documents/dispatch.h"

#include <QMap>

namespace quorvan::documents {

namespace {

QMap<JobModelo, Starter>& starters()
{
    // Built at the first call, so the map exists whenever a registration comes.
    static QMap<JobModelo, Starter> registered;
    return registered;
}

} // namespace

std::optional<JobModelo> jobDoModelo(int codModelo)
{
    switch (codModelo) {
    case 0:
    case 2:
        return JobModelo::Word;
    case 1:
        return JobModelo::Pdf;
    case 3:
        return JobModelo::GuiaDeposito;
    case 4:
        return JobModelo::Excel;
    case 5:
        return JobModelo::Relatorio;
    default:
        return std::nullopt;
    }
}

void registraJob(JobModelo job, Starter starter)
{
    starters().insert(job, std::move(starter));
}

bool jobDisponivel(JobModelo job)
{
    // A missing key yields an empty function, which converts to false.
    return static_cast<bool>(starters().value(job));
}

int iniciaJobModelo(JobModelo job, const PedidoJob& pedido)
{
    const Starter starter = starters().value(job);
    return starter ? starter(pedido) : 0;
}

} // namespace quorvan::documents
