/*
 * Keeps one permanent page for a message or blank space and at most one page with a frame. A
 * change of tab builds the new page first, makes it current, and only then discards the old one,
 * so the stack is not left bare in between.
 */
#include "case/framehost.h"

#include "ui/slide.h"
#include "ui/statepane.h"
#include "ui/widgets.h"
#include "ui/window.h"

namespace quorvan::cases {

FrameHost::FrameHost(QWidget* parent)
    : QStackedWidget(parent)
    , m_state(new ui::StatePane("PnlSemFrame", nullptr, this))
{
    setObjectName("PnlFrames");
    m_state->setContent(new QWidget(m_state));
    addWidget(m_state);
    showNoCase();
}

void FrameHost::criaFrameInfProcesso(const records::AbaDoCaso& aba, int position)
{
    auto* page = new ui::StatePane("pnlInfProcesso", nullptr, this);
    records::CaseFrame* frame = records::createFrame(aba, page);
    if (!frame) { // Withdrawn since its tab was enabled: the frame in place stays.
        delete page;
        return;
    }
    frame->populaCampos(); // Its statements run while it is being laid out.
    page->setContent(frame);
    connect(frame, &records::CaseFrame::refused, page, &ui::StatePane::showEmpty);
    // A tab further left goes in at index 0, any other at the end: from position 2 to 0, the new
    // page lands before the old one.
    insertWidget(position < m_position ? 0 : count(), page);

    if (m_page && position != m_position)
        ui::slideTo(this, page);
    else
        setCurrentWidget(page);
    // Must run before m_page and m_frame are set, since it discards whatever they hold.
    discardFrame();
    m_page = page;
    m_frame = frame;
    m_position = position;

    ui::followLayoutTabOrder(window());
}

void FrameHost::clear()
{
    m_state->showContent();
    setCurrentWidget(m_state);
    discardFrame();
}

void FrameHost::showNoCase()
{
    clear();
    m_state->showEmpty("Nenhum Processo Selecionado, Efetue uma Busca valida.");
}

void FrameHost::discardFrame()
{
    if (!m_page)
        return;
    std::exchange(m_frame, nullptr)->release();
    // removeWidget leaves the page alive, hence the discard after it.
    removeWidget(m_page);
    ui::discard(std::exchange(m_page, nullptr));
}

} // namespace quorvan::cases
