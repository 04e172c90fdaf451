/*
 * Hands TFrameMenuTopLancamento to the records module as its Lancamento tab.
 */
#include "caseentries/routes.h"

#include "caseentries/tab.h"

namespace quorvan::caseentries {

void registerRoutes()
{
    records::provideTab<TFrameMenuTopLancamento>(records::TipoAba::Lancamento);
}

} // namespace quorvan::caseentries
