#pragma once

#include "records/caseframe.h"
#include "ui/cards/cardlist.h"

#include <QTextEdit>

namespace quorvan::test {

/// The open case window, as a user sees and drives it. Every action settles.
///
///     const auto consulta = test::CaseWindow::open(3, "Tarefa");
///     test::click(consulta.frame(), "BtnNovo");
class CaseWindow {
public:
    /// Waits for the window.
    CaseWindow();

    /// Opens the case as another module would, on the tab whose name contains that text.
    static CaseWindow open(int codPasta, const QString& aba = "Processo", const SelecaoProcesso& selecao = {});

    /// Forgets the last search and the last tab, which otherwise reach the program's next test.
    static void forget();

    operator QWidget*() const { return m_window; }
    QWidget* operator->() const { return m_window; }

    void search(const QString& text) const;
    void clickTab(const QString& name) const;

    /// Turns the left half from the result to the selected case's details.
    void showDetails() const;

    ui::CardList* cards() const;
    QList<int> listedKeys() const;
    QTextEdit* header() const;
    QString selectedTab() const;

    /// Null when no frame is shown.
    records::CaseFrame* frame() const;

    /// What stands in place of a frame.
    QString frameMessage() const;

    /// Saves a screenshot once nothing slides any more.
    void screenshot(const QString& name) const;

private:
    QWidget* m_window;
};

} // namespace quorvan::test
