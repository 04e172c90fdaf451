/*
 * Shows one of the two pending counts over an icon button and opens the matching module on a
 * click. The figures are shared through PendingCounts, whose changed() signal makes each badge
 * read them again. The task module opens directly, while the finance one is handed a step that
 * checks the user's right and asks for confirmation first.
 */
#include "records/pendingbadge.h"

#include "records/pendingcounts.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/shortcuts.h"
#include "shared/rights.h"
#include "ui/widgets.h"

namespace quorvan::records {

namespace {

/// Once the database allows it, and the user still wants to. Asked for the badge, so that nothing follows once it is
/// gone, and a second click asks again in place of the first.
void podeAbrirKolm(QObject* badge, std::function<void()> abre)
{
    // The question waits for the answer about the right, and abre runs only after a Yes.
    direitosDe(badge).pede({regraUsuario(Regra::AbrirKolm, static_cast<int>(Modulo::Kolm))}, [abre = std::move(abre)] {
        if (messages::confirm("Aviso", "Você está acessando o módulo financeiro do escritório.\n"
                                       "Caso deseje acessar o módulo financeiro do Processo utilize o menu de "
                                       "Lançamentos.\nDeseja continuar?"))
            abre();
    });
}

} // namespace

PendingBadge::PendingBadge(Kind kind, QWidget* parent)
    : QToolButton(parent)
    , m_kind(kind)
    , m_label(
          ui::label(kind == Kind::Tarefas ? "LblTarefatFrmModuloconsultaProcesso" : "LblKolmAprovacao", {}, "count"))
{
    const bool tarefas = kind == Kind::Tarefas;
    setObjectName(tarefas ? "PnlTarefaFrmModuloconsultaProcesso" : "PnlKolmAprovacao");
    setIcon(ui::icon(tarefas ? "bell" : "approval", ui::color::blue));
    setToolTip(tarefas ? "Tarefas pendentes" : "Aprovações financeiras pendentes");
    setEnabled(tarefas ? Navigation::canOpen<AbreTarefasDoUsuario>() : Navigation::canOpen<AbreKolm>());
    connect(this, &QToolButton::clicked, this, [this, tarefas] {
        if (tarefas)
            Navigation::open(AbreTarefasDoUsuario{}, this);
        else
            Navigation::open(AbreKolm{[this](std::function<void()> abre) { podeAbrirKolm(this, std::move(abre)); }},
                             this);
    });
    setAccessibleName(toolTip());
    setFixedSize(44, 36);
    setIconSize({22, 22});
    setFocusPolicy(Qt::TabFocus);
    m_label->setParent(this);
    // The label lies over the button, so clicks on the number must pass through to it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    // When the timer already runs, start() counts nothing and changed() may be minutes away, so
    // showCount() is also called here to show the figures already held.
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
    // Starts just right of the centre, but moves left when the number would pass the edge. At
    // width 44, a label of 12 stays at 24, while one of 26 goes to 18.
    m_label->move(std::min(width() / 2 + 2, width() - m_label->width()), 1);
    m_label->setVisible(count > 0);
}

} // namespace quorvan::records
