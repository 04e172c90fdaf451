/*
 * Lays out a search window and moves it through its states. The constructor makes the list's
 * parts, setAreas() arranges them with the module's criteria and detail, and showSearching(), then
 * showResult() or showFailure(), switch the state pane and the grid together. Work that can wait
 * is put off until the first paint is over. Removals lock their command bar until answered, and
 * the selection totals are summed from the grid's selected rows.
 */
#include "ui/gridmodulewindow.h"

#include "db/error.h"
#include "shared/formats.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "ui/commandbar.h"
#include "ui/detailsplitter.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QBoxLayout>
#include <QTabBar>
#include <QTimer>

namespace quorvan::ui {

// Members are initialised in the order the class declares them, and it matters: the splitter
// parents the list, the list parents the state pane, and the pane parents the grid.
GridModuleWindow::GridModuleWindow(const QString& objectName, const Options& options)
    : ModuleWindow(objectName)
    // The list is made where it stays, beside the detail: a styled tree that moves is styled all over again.
    , m_splitter(new DetailSplitter(DetailSplitter::Options(), bodyParent()))
    , m_list(panelIn(m_splitter->partsParent(), "panel"))
    , m_state(new StatePane("PnlGrid", nullptr, m_list))
    , m_grid(new ResultGrid(options.gridName, options.grid, m_state))
    , m_gridTitle(label("LblMenuSel", options.gridTitle, "heading"))
    , m_commands(new CommandBar("PnlBtnBusca", m_list))
    , m_sumColumn(options.sumColumn)
    , m_sumTopic(options.sumTopic)
{
    m_state->setContent(m_grid);
    m_state->showEmpty(options.idleText);
    if (!options.shortcut.isEmpty())
        addShortcut(options.shortcut);
    if (options.counters)
        addCounters();
    if (!m_sumColumn.isEmpty())
        addSelectionTotals();
    resize(1340, 700);
}

void GridModuleWindow::setAreas(QLayout* criteria, QWidget* detail, QWidget* banner)
{
    QWidget* top = criteriaParent();
    top->setLayout(column({criteria}));
    top->layout()->setContentsMargins(margin, spacing, margin, spacing + 2);
    m_gridTitle->setContentsMargins(margin, spacing, margin, spacing);
    m_list->setLayout(column({top, m_gridTitle, {m_state, 1}, m_commands}, 0));
    // Applied again now that the heading has a parent, so that an empty title hides it.
    setGridTitle(m_gridTitle->text());
    m_splitter->setParts(m_list, detail);

    QVBoxLayout* body = column({{m_splitter, 1}}, 0);
    if (banner)
        body->insertWidget(0, banner);
    setBody(body);
}

void GridModuleWindow::setGridFooter(QWidget* footer)
{
    auto* layout = static_cast<QBoxLayout*>(m_list->layout());
    // Inserting at the index of the command bar pushes the bar down one place. The list gets this
    // layout in setAreas().
    layout->insertWidget(layout->indexOf(m_commands), footer);
}

QWidget* GridModuleWindow::criteriaParent()
{
    if (!m_criteriaParent)
        m_criteriaParent = panelIn(m_list, "toolbar");
    return m_criteriaParent;
}

QWidget* GridModuleWindow::detailParent()
{
    if (!m_detailParent)
        m_detailParent = panelIn(m_splitter->partsParent());
    return m_detailParent;
}

QBoxLayout* GridModuleWindow::detailColumn()
{
    return static_cast<QBoxLayout*>(detailParent()->layout());
}

// Hidden before it is inserted, so that it can't flash up in a visible column, and polished after,
// when the style it inherits from its new parents is known.
void GridModuleWindow::holdInDetail(QWidget* part, int position)
{
    part->hide();
    detailColumn()->insertWidget(position, part);
    part->ensurePolished();
}

// Work handed over after the turn that follows the first paint is kept but not run by the window.
void GridModuleWindow::buildAfterFirstPaint(std::function<void()> build)
{
    m_afterFirstPaint = std::move(build);
}

void GridModuleWindow::paintEvent(QPaintEvent* event)
{
    ModuleWindow::paintEvent(event);
    // The exchange yields false on the first paint alone, so later paints stop here.
    if (std::exchange(m_painted, true))
        return;
    // In a turn of its own once this paint has ended: a timer from the show comes due while the window is painted,
    // and runs in the same stretch. The grid waits hidden behind its state until the first result, which would make
    // its lines and headers as it shows them.
    QTimer::singleShot(1, this, [this] {
        m_grid->prepare();
        // A second timer gives the build its own turn after the grid's preparation; the exchange
        // empties the member, so the work can't run twice.
        if (m_afterFirstPaint)
            QTimer::singleShot(1, this, std::exchange(m_afterFirstPaint, {}));
    });
}

void GridModuleWindow::setGridTitle(const QString& title)
{
    m_gridTitle->setText(title);
    // Without a parent, setHidden(false) would open the label as a window of its own.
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
    // Each result may warn once about a missing sum column.
    m_warnedSum = false;
    // The rows are looked at before the move below gives them away.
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

// Nothing here follows the selection: the labels change only through updateSelectionTotals() and
// showSelectionTotals(), which need them made and so need a sum column.
void GridModuleWindow::addSelectionTotals()
{
    m_totalSel = label("lblTotalSel", "0", "commandValue");
    m_valorSel = label("lblVlrTotalSel", formatMoney({}), "commandValue");
    m_commands->addLeading(
        panel(column({stretch, row({label({}, "Total Selecionado", "commandText"), {m_totalSel, 1}}),
                      row({label({}, "Valor Selecionado", "commandText"), {m_valorSel, 1}}), stretch},
                     2)));
}

void GridModuleWindow::replaceTabs(QTabBar* tabs, const QStringList& names)
{
    // Removing and adding tabs emits currentChanged, which would send
    // TabbedGridModuleWindow::trocaAba() to its old list of tabs halfway through the change.
    const QSignalBlocker blocker(tabs);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    for (const QString& name : names)
        tabs->addTab(name);
    tabs->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

void GridModuleWindow::removes(CommandBar* bar, const Removal& removal, std::function<void()> removed)
{
    bar->setEnabled(false);
    // The removal must call its callback on every path, or the bar stays disabled.
    removal(m_removal, [bar, removed = std::move(removed)](const TExecRaisErrorQuery::Answer& answer) {
        // Enabled before `removed` runs, so that whatever the callback does to the bar is the last
        // word.
        bar->setEnabled(true);
        if (removed && (answer.outcome || answer.outcome.kind == Outcome::Kind::Unknown))
            removed();
    });
}

void GridModuleWindow::updateSelectionTotals()
{
    const QList<int> selected = m_grid->selectedRows();
    db::Decimal total;
    if (!selected.isEmpty()) {
        try {
            // If the sum throws, the total keeps its default value while the count is still shown.
            // Selecting one row and then three in a result without the column shows 1 and then 3,
            // with a warning only the first time.
            total = m_grid->sum(m_sumColumn, selected);
        } catch (const db::Error&) {
            if (!std::exchange(m_warnedSum, true))
                messages::warn(m_sumTopic, "Campo " + m_sumColumn + " não encontrado na função de busca, verique!");
        }
    }
    showSelectionTotals(int(selected.size()), total);
}

void GridModuleWindow::showSelectionTotals(int count, const db::Decimal& total)
{
    m_totalSel->setNum(count);
    m_valorSel->setText(formatMoney(total));
}

} // namespace quorvan::ui
