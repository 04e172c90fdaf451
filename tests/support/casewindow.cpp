/*
 * Drives the case window by looking up its widgets by object name at each call and acting on them
 * through the GUI helpers. The constructor keeps a pointer to the window it finds, without owning
 * it. Reading methods query the live widgets, so their results hold for the moment of the call.
 */
#include "support/casewindow.h"

#include "platform/paths.h"
#include "shared/navigation.h"
#include "support/gui.h"

#include <QDir>
#include <QPropertyAnimation>
#include <QToolButton>

namespace quorvan::test {

CaseWindow::CaseWindow()
    : m_window(window("FrmModuloConsultaProcesso"))
{
}

CaseWindow CaseWindow::open(int codPasta, const QString& aba, const SelecaoProcesso& selecao)
{
    Navigation::open(AbreProcesso{.codPasta = codPasta, .aba = aba, .selecao = selecao});
    // Building the result runs the constructor, which waits for the window, so the request has to
    // go out first.
    return {};
}

void CaseWindow::forget()
{
    for (const char* file : {"ULTBusca.inf", "CacheDadosUser.inf"})
        QDir(platform::PastaTemporaria()).remove(file);
}

void CaseWindow::search(const QString& text) const
{
    type(m_window, "BtnEdtBusca", text);
    press(child(m_window, "BtnEdtBusca"), Qt::Key_Return);
}

void CaseWindow::clickTab(const QString& name) const
{
    click(child(m_window, "ScrollTopMenu"), name);
}

void CaseWindow::showDetails() const
{
    click(m_window, "PnlVoltaInfProcesso");
}

ui::CardList* CaseWindow::cards() const
{
    return child<ui::CardList>(m_window, "ScrollResultPesquisa");
}

QList<int> CaseWindow::listedKeys() const
{
    QList<int> keys;
    for (const ui::Card& card : cards()->cards())
        keys.append(card.key);
    return keys;
}

QTextEdit* CaseWindow::header() const
{
    return child<QTextEdit>(child(m_window, "PnlDados"), "HtmlDados");
}

QString CaseWindow::selectedTab() const
{
    for (const QToolButton* tab : child(m_window, "ScrollTopMenu")->findChildren<QToolButton*>()) {
        // A checked tab may be hidden, hence both tests; no match gives an empty name.
        if (tab->isChecked() && tab->isVisible())
            return tab->objectName();
    }
    return {};
}

records::CaseFrame* CaseWindow::frame() const
{
    const QList<records::CaseFrame*> frames = m_window->findChildren<records::CaseFrame*>();
    const auto shown = std::ranges::find_if(frames, &QWidget::isVisible);
    return shown == frames.end() ? nullptr : *shown;
}

QString CaseWindow::frameMessage() const
{
    // The cast is unchecked and holds while the current page is a StatePane, so call this when
    // frame() is null.
    return static_cast<ui::StatePane*>(child<QStackedWidget>(m_window, "PnlFrames")->currentWidget())->text();
}

void CaseWindow::screenshot(const QString& name) const
{
    // Jumping each slide to its end puts the widgets in their final places without waiting out the
    // duration.
    for (QPropertyAnimation* slide : m_window->findChildren<QPropertyAnimation*>())
        slide->setCurrentTime(slide->duration());
    settle();
    test::screenshot(m_window, name);
}

} // namespace quorvan::test
