#pragma once

#include <QPointer>

#include <functional>

namespace quorvan::ui {
class ResultGrid;
}

/// What the finance modules ask of the batch routines.
namespace quorvan {

/// Opens the routine picker over the selected rows of the Kolm module's grid, with the routines of its menu tab.
struct AbreRotinasKolm {
    QPointer<ui::ResultGrid> grid;
    int codMenu = 0;
    std::function<void()> recarrega; ///< Searches the grid again after a run.
};

} // namespace quorvan
