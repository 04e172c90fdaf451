#pragma once

#include "db/rows.h"
#include "db/statement.h"
#include "shared/loader.h"

#include <QColor>

#include <functional>

class QMenu;

namespace quorvan::ui {

class ResultGrid;

enum class RowColour { Font, Background };

/// The colour commands of a grid's context menu over the selected rows' records.
struct RowColourMenus {
    QString change = "Alterar Cor";
    QString remove = "Remove cor";
    bool changeEnabled = true; ///< Removing is offered whenever a record is selected.

    /// The record of a row.
    std::function<int(const db::Row& row)> key;

    /// Stores the colour, invalid for none, for all those records at once, on a worker of the loader, and then tells
    /// `done` on the main thread whether that stood, having told the user why not.
    using Write = std::function<void(const QList<int>& keys, RowColour which, const QColor& colour, Loader& loader,
                                     std::function<void(bool stood)> done)>;
    Write write;

    /// Told on the main thread once a stored colour has painted rows of the grid, as what their colours stand for
    /// may have changed.
    std::function<void()> painted;
};

/// Each command has "Fonte" and "Fundo". A stored colour paints the rows of those records once it stands; they are
/// found by key, since a search may have replaced the rows while the user chose the colour or the write travelled. A
/// failed write paints nothing. One write of a grid at a time: the grid's window goes on painting meanwhile, and a
/// command given then starts nothing.
void addRowColourMenus(QMenu* menu, ResultGrid* grid, const RowColourMenus& menus);

/// A RowColourMenus::write that runs the statement of each record in one transaction, the colour as "#RRGGBB" or
/// null, and reports a failure under the topic.
using ColourStatement = std::function<db::Statement(int key, RowColour which, const db::Value& colour)>;
RowColourMenus::Write writeColours(const QString& topic, ColourStatement statement);

} // namespace quorvan::ui
