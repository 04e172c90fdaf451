#pragma once

#include "ui/gridmodulewindow.h"
#include "ui/widgets.h"

#include <QTabBar>

namespace quorvan::ui {

/// A grid module whose tabs come from the office database: their strip spans the window under the title bar, and a
/// tab that becomes current, by a click or as the tabs come, runs abreAba(). `Tab` is the module's description of a
/// tab, captioned by its `nome`.
template <typename Tab>
class TabbedGridModuleWindow : public GridModuleWindow {
public:
    /// Reads the tabs on a worker, and goes to the first one; a failure shows in the grid's pane.
    void carregaMenu()
    {
        menuCarregando();
        m_menu.start(
            m_leitura, [this](const QList<Tab>& abas) { mostraAbas(abas); },
            [this](const QString& error) { showFailure("Ocorreu um erro ao carregar o menu " + error); });
    }

protected:
    using Leitura = QList<Tab> (*)(db::Connection& db);

    TabbedGridModuleWindow(const QString& objectName, const Options& options, Leitura leitura)
        : GridModuleWindow(objectName, options)
        , m_abas(named<QTabBar>("ScrollTopMenu"))
        , m_leitura(leitura)
    {
        m_abas->setExpanding(false);
        m_abas->setDrawBase(false);
        connect(m_abas, &QTabBar::currentChanged, this, [this](int index) { trocaAba(index); });
    }

    /// The strip, for the banner of setAreas().
    QWidget* faixaDeAbas() { return panel(row({m_abas, stretch}, 0, 0), "toolbar"); }

    /// The tab shown; null before the tabs have come.
    const Tab* abaAtual() const
    {
        return m_abaAtual >= 0 && m_abaAtual < m_listaAbas.size() ? &m_listaAbas[m_abaAtual] : nullptr;
    }

    /// A tab became current, whose caption the grid's title shows already.
    virtual void abreAba(const Tab& aba) = 0;
    /// Whether the tab shown may give way to another; false keeps it current.
    virtual bool deixaAba() { return true; }
    /// What the window shows while the tabs are read.
    virtual void menuCarregando() {}

private:
    void mostraAbas(const QList<Tab>& abas)
    {
        QStringList nomes;
        for (const Tab& aba : abas)
            nomes << aba.nome;
        replaceTabs(m_abas, nomes);
        m_listaAbas = abas;
        m_abaAtual = -1;
        if (!abas.isEmpty())
            trocaAba(0);
    }

    void trocaAba(int index)
    {
        if (index < 0 || index >= m_listaAbas.size())
            return;
        if (index != m_abaAtual && m_abaAtual >= 0 && !deixaAba()) {
            const QSignalBlocker blocker(m_abas);
            m_abas->setCurrentIndex(m_abaAtual);
            return;
        }
        m_abaAtual = index;
        setGridTitle(m_listaAbas[index].nome);
        abreAba(m_listaAbas[index]);
    }

    QTabBar* m_abas;
    Leitura m_leitura;
    QList<Tab> m_listaAbas;
    int m_abaAtual = -1;
    Loader m_menu;
};

/// The opening of a tabbed grid module: one that is visible is reused, and brought up with its tabs read again;
/// otherwise the module is built. A module is freed as it closes, so the next opening builds it afresh.
template <typename Module>
void abreModulo(QObject* opener)
{
    if (auto* modulo = existing<Module>(); modulo && modulo->isVisible()) {
        modulo->carregaMenu();
        modulo->showCentred(opener);
    } else {
        fresh<Module>()->showCentred(opener);
    }
}

} // namespace quorvan::ui
