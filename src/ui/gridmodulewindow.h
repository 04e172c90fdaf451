#pragma once

#include "ui/grid/resultgrid.h"
#include "ui/window.h"

namespace quorvan::ui {

class CommandBar;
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
    };

    ResultGrid* grid() const { return m_grid; }

protected:
    GridModuleWindow(const QString& objectName, const Options& options);

    /// The banner, such as a strip of tabs, spans the window under the title bar.
    void setAreas(QLayout* criteria, QWidget* detail, QWidget* banner = nullptr);

    CommandBar* commands() const { return m_commands; }
    void setGridTitle(const QString& title);

    /// The steps of a search. While it runs and after it fails the grid holds no row for a command to act on.
    void showSearching(const QString& text = "Pesquisando, aguarde...");
    void showResult(Arrangement arranged); ///< From the arranger() of grid().
    void showFailure(const QString& text);

private:
    void addCounters();

    ResultGrid* m_grid;
    StatePane* m_state;
    QLabel* m_gridTitle;
    CommandBar* m_commands;
};

} // namespace quorvan::ui
