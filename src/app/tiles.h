#pragma once

#include "shared/requests/modules.h"

#include <QWidget>

namespace quorvan::app {

/// The main window's menu: one tile for each module, in four groups. A module that this program lacks is disabled.
class TileMenu : public QWidget {
    Q_OBJECT

public:
    TileMenu();

signals:
    void chosen(quorvan::Modulo modulo);
};

/// The object name of the module's tile.
QString tileName(Modulo modulo);

} // namespace quorvan::app
