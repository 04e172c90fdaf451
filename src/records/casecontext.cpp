/*
 * Keeps the shown case and the state of its tabs.
 */
#include "records/casecontext.h"

#include "shared/session.h"

namespace quorvan::records {

CaseContext& CaseContext::current()
{
    return Session::current().service<CaseContext>();
}

void CaseContext::setCaso(std::optional<Caso> caso)
{
    // The new case is stored before the signal, so listeners already read it; an equal one raises
    // no signal.
    if (std::exchange(m_caso, caso) != caso)
        emit casoChanged();
}

void CaseContext::reset()
{
    // Cleared first, so that listeners of casoChanged() find the defaults.
    m_abas = {};
    setCaso(std::nullopt);
}

} // namespace quorvan::records
