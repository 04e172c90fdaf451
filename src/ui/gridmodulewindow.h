#pragma once

#include "shared/loader.h"
#include "shared/runner.h"
#include "ui/grid/resultgrid.h"
#include "ui/window.h"

#include <functional>

class QBoxLayout;
class QTabBar;

namespace quorvan::ui {

class CommandBar;
class DetailSplitter;
class StatePane;

/// The shell of the modules that search into a grid: criteria on top, the grid, a command bar with the counters, and
/// the detail of the focused row at the side. A module calls setAreas() once, and adds its commands.
class GridModuleWindow : public ModuleWindow {
    Q_OBJECT

public:
    struct Options {
        QString shortcut;  ///< The module's short word, on the tile that brings up the main window.
        QString gridName;  ///< The grid's object name.
        QString gridTitle; ///< The heading above the grid.
        QString idleText = "Nenhuma Consulta Efetuada.";
        bool counters = true; ///< Rows found and selected, at the left of the command bar.
        GridOptions grid;
        /// With it, "Total Selecionado" and "Valor Selecionado" count the selected rows and sum this column of theirs.
        QString sumColumn;
        QString sumTopic; ///< Of the warning that a result lacks that column.
    };

    ResultGrid* grid() const { return m_grid; }

protected:
    GridModuleWindow(const QString& objectName, const Options& options);

    /// The banner, such as a strip of tabs, spans the window under the title bar.
    void setAreas(QLayout* criteria, QWidget* detail, QWidget* banner = nullptr);

    /// A plain widget above the grid, for the criteria that setAreas() takes, made where it stays as detailParent() is.
    QWidget* criteriaParent();

    /// A plain widget beside the list, for the detail that setAreas() takes. What is made inside it is styled where it
    /// stays, whereas a styled tree that is given another parent is styled all over again.
    QWidget* detailParent();

    /// The column that the module lays detailParent() out in.
    QBoxLayout* detailColumn();

    /// Puts a part in that column at the position, hidden until a record shows it, and styles it now rather than as it
    /// first shows.
    void holdInDetail(QWidget* part, int position);

    /// What the detail hides until a record shows it, such as its files: made once the window has first been painted,
    /// rather than as it opens or with the first result, whose grid is painted then. Once; the work must also make the
    /// part when a record needs it sooner.
    void buildAfterFirstPaint(std::function<void()> build);

    void paintEvent(QPaintEvent* event) override;

    CommandBar* commands() const { return m_commands; }

    /// Puts a line, such as a legend of the rows' colours, between the grid and the commands. After setAreas().
    void setGridFooter(QWidget* footer);

    /// Puts those tabs in place of the strip's, the first current, without a signal of the change.
    static void replaceTabs(QTabBar* tabs, const QStringList& names);

    /// A removal by a command of the bar, on a worker: `removal` sends its statements through the loader that it is
    /// given and hands their answer on. The bar takes nothing until the answer has come; `removed` runs then, when
    /// the removal stands or may stand (its commit went unanswered).
    using Removal = std::function<void(Loader& loader, std::function<void(TExecRaisErrorQuery::Answer)> done)>;
    void removes(CommandBar* bar, const Removal& removal, std::function<void()> removed = {});

    /// The selection totals of Options::sumColumn. A result without the column is told once, and sums nothing.
    void updateSelectionTotals();
    void showSelectionTotals(int count, const db::Decimal& total);
    void setGridTitle(const QString& title);

    /// The steps of a search. While it runs and after it fails the grid holds no row for a command to act on.
    void showSearching(const QString& text = "Pesquisando, aguarde...");
    void showResult(Arrangement arranged); ///< From the arranger() of grid().
    void showFailure(const QString& text);

private:
    void addCounters();
    void addSelectionTotals();

    DetailSplitter* m_splitter;
    QWidget* m_list; ///< The criteria, the grid and the commands.
    QWidget* m_criteriaParent = nullptr;
    QWidget* m_detailParent = nullptr;
    std::function<void()> m_afterFirstPaint;
    bool m_painted = false;
    StatePane* m_state;
    ResultGrid* m_grid;
    QLabel* m_gridTitle;
    CommandBar* m_commands;
    QString m_sumColumn;
    QString m_sumTopic;
    QLabel* m_totalSel = nullptr;
    QLabel* m_valorSel = nullptr;
    bool m_warnedSum = false;
    Loader m_removal;
};

} // namespace quorvan::ui
