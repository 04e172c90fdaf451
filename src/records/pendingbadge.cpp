#include "records/pendingbadge.h"

#include "records/pendingcounts.h"
#include "ui/widgets.h"

namespace quorvan::records {

PendingBadge::PendingBadge(Kind kind)
    : m_kind(kind)
    , m_label(ui::label(kind == Kind::Tarefas ? "LblTarefaPendente" : "LblKolmAprovacao", {}, "count"))
{
    const bool tarefas = kind == Kind::Tarefas;
    setObjectName(tarefas ? "PnlTarefaPendente" : "PnlKolmAprovacao");
    setIcon(ui::icon(tarefas ? "bell" : "approval", ui::color::blue));
    setToolTip(tarefas ? "Tarefas pendentes" : "Aprovações financeiras pendentes");
    setAccessibleName(toolTip());
    setFixedSize(44, 36);
    setIconSize({22, 22});
    setFocusPolicy(Qt::TabFocus);
    m_label->setParent(this);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(&PendingCounts::current(), &PendingCounts::changed, this, &PendingBadge::showCount);
    PendingCounts::current().start();
    showCount();
}

void PendingBadge::showCount()
{
    const Pendencias counts = PendingCounts::current().counts();
    const int count = m_kind == Kind::Tarefas ? counts.tarefas : counts.aprovacoes;
    m_label->setNum(count);
    m_label->adjustSize();
    m_label->move(std::min(width() / 2 + 2, width() - m_label->width()), 1);
    m_label->setVisible(count > 0);
}

} // namespace quorvan::records
