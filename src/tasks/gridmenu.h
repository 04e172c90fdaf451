#pragma once

class QMenu;

namespace quorvan::ui {
class ResultGrid;
}

namespace quorvan::tasks {

/// The context menu of the module's grid: the colours, the export and the reports of the selected tasks.
void fillGridMenu(QMenu* menu, ui::ResultGrid* grid);

} // namespace quorvan::tasks
