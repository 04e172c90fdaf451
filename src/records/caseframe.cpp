/*
 * Ties a tab's frame to one case and to the tab state, which is the shared one until release().
 */
#include "records/caseframe.h"

namespace quorvan::records {

CaseFrame::CaseFrame(const QString& objectName, AbaDoCaso aba, QWidget* parent)
    : QWidget(parent)
    , m_aba(std::move(aba))
{
    setObjectName(objectName);
    // The signal also comes when another case is selected; the frame then keeps its own.
    connect(&CaseContext::current(), &CaseContext::casoChanged, this, [this] {
        if (const std::optional<Caso>& shown = CaseContext::current().caso();
            shown && shown->codPasta == caso().codPasta)
            m_aba.caso = *shown;
    });
}

EstadoAbas& CaseFrame::estado()
{
    return m_released ? *m_released : CaseContext::current().abas();
}

void CaseFrame::release()
{
    // Copied while estado() still returns the shared state; later writes stay in this copy.
    m_released = EstadoAbas(estado());
    m_direitos.cancel();
}

void CaseFrame::comDireitos(QList<Pergunta> perguntas, std::function<void()> comando)
{
    m_direitos.pede(std::move(perguntas), std::move(comando));
}

} // namespace quorvan::records
