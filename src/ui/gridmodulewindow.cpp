#include "ui/gridmodulewindow.h"

#include "shared/navigation.h"
#include "ui/commandbar.h"
#include "ui/detailsplitter.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

namespace quorvan::ui {

GridModuleWindow::GridModuleWindow(const QString& objectName, const Options& options)
    : ModuleWindow(objectName)
    , m_grid(new ResultGrid(options.gridName, options.grid))
    , m_state(new StatePane("PnlGrid", m_grid))
    , m_gridTitle(label("LblMenuSel", options.gridTitle, "heading"))
    , m_commands(new CommandBar("PnlBtnBusca"))
{
    m_state->showEmpty(options.idleText);
    if (!options.shortcut.isEmpty())
        addShortcut(options.shortcut);
    if (options.counters)
        addCounters();
    resize(1340, 700);
}

void GridModuleWindow::setAreas(QLayout* criteria, QWidget* detail, QWidget* banner)
{
    QWidget* top = panel(column({criteria}), "toolbar");
    top->layout()->setContentsMargins(margin, spacing, margin, spacing + 2);
    m_gridTitle->setContentsMargins(margin, spacing, margin, spacing);
    QWidget* list = panel(column({top, m_gridTitle, {m_state, 1}, m_commands}, 0), "panel");
    setGridTitle(m_gridTitle->text());

    QVBoxLayout* body = column({{new DetailSplitter(list, detail), 1}}, 0);
    if (banner)
        body->insertWidget(0, banner);
    setBody(body);
}

void GridModuleWindow::setGridTitle(const QString& title)
{
    m_gridTitle->setText(title);
    if (m_gridTitle->parentWidget())
        m_gridTitle->setHidden(title.isEmpty());
}

void GridModuleWindow::showSearching(const QString& text)
{
    m_state->showLoading(text);
    m_grid->clear();
}

void GridModuleWindow::showResult(Arrangement arranged)
{
    if (arranged.rows().isEmpty())
        m_state->showEmpty("Nenhum Registro Encontrado");
    else
        m_state->showContent();
    m_grid->setArranged(std::move(arranged));
}

void GridModuleWindow::showFailure(const QString& text)
{
    m_state->showError(text);
    m_grid->clear();
}

void GridModuleWindow::addCounters()
{
    QLabel* found = label("LBlTTLEncontrado", "0", "commandValue");
    QLabel* selected = label("LBlTTLSelecionado", "0", "commandValue");
    m_commands->addLeading(
        panel(column({stretch, row({label({}, "Registro(s) encontrado(s):", "commandText"), {found, 1}}),
                      row({label({}, "Registro(s) selecionado(s)", "commandText"), {selected, 1}}), stretch},
                     2)));
    connect(m_grid, &ResultGrid::shownRowsChanged, this, [=, this] { found->setNum(m_grid->shownCount()); });
    connect(m_grid, &ResultGrid::selectionChanged, this, [=, this] { selected->setNum(m_grid->selectedCount()); });
}

} // namespace quorvan::ui
