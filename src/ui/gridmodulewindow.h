#pragma once

#include "shared/loader.h"
#include "ui/grid/resultgrid.h"
#include "ui/window.h"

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

    CommandBar* commands() const { return m_commands; }

    /// Puts a line, such as a legend of the rows' colours, between the grid and the commands. After setAreas().
    void setGridFooter(QWidget* footer);

    /// Puts those tabs in place of the strip's, the first current, without a signal of the change.
    static void replaceTabs(QTabBar* tabs, const QStringList& names);

    /// Reads the tabs, each with its `nome`, into the strip and hands them over; a failure shows in the grid's pane.
    template <typename Tab>
    void loadTabs(Loader& loader, QTabBar* strip, std::function<QList<Tab>(db::Connection&)> read,
                  std::function<void(const QList<Tab>&)> loaded)
    {
        loader.start(
            std::move(read),
            [strip, loaded = std::move(loaded)](const QList<Tab>& tabs) {
                QStringList names;
                for (const Tab& tab : tabs)
                    names << tab.nome;
                replaceTabs(strip, names);
                loaded(tabs);
            },
            [this](const QString& error) { showFailure("Ocorreu um erro ao carregar o menu " + error); });
    }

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
    StatePane* m_state;
    ResultGrid* m_grid;
    QLabel* m_gridTitle;
    CommandBar* m_commands;
    QString m_sumColumn;
    QString m_sumTopic;
    QLabel* m_totalSel = nullptr;
    QLabel* m_valorSel = nullptr;
    bool m_warnedSum = false;
};

} // namespace quorvan::ui
