#pragma once

#include "db/rows.h"
#include "db/statement.h"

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

    /// Stores the colour, invalid for none, for all those records at once, and answers whether that stood, having
    /// told the user why not.
    std::function<bool(const QList<int>& keys, RowColour which, const QColor& colour)> write;
};

/// Each command has "Fonte" and "Fundo". A stored colour paints the rows of those records at once; they are found by
/// key, since a search may have replaced the rows while the user chose the colour. A failed write paints nothing.
void addRowColourMenus(QMenu* menu, ResultGrid* grid, const RowColourMenus& menus);

/// A RowColourMenus::write that runs the statement of each record in one transaction, the colour as "#RRGGBB" or
/// null, and reports a failure under the topic.
using ColourStatement = std::function<db::Statement(int key, RowColour which, const db::Value& colour)>;
std::function<bool(const QList<int>&, RowColour, const QColor&)> writeColours(const QString& topic,
                                                                              ColourStatement statement);

} // namespace quorvan::ui
