#pragma once

#include "db/rows.h"
#include "ui/grid/gridtypes.h"

#include <QMap>

namespace quorvan::ui {

enum class ColumnRole { Offered, Hidden, Level };

ColumnRole columnRole(const QString& name, const GridOptions& options);
bool isNumeric(const db::Column& column);
QStringList columnNames(const db::Rows& rows);

/// Widths for columns that want `wanted` in a grid `available` wide. Spare room goes to them in proportion to what they
/// want. Where they do not fit, each first takes what most of its cells need (`typical`, by default all that it
/// wants), and what is left goes to those cut, in proportion to what they lack; where even that is too wide, the
/// widest give way first, none below its `least`. Where even that is too wide, each takes its `least`, and the grid
/// scrolls as little as it can.
QList<int> fitWidths(const QList<int>& wanted, const QList<int>& least, int available, const QList<int>& typical = {});

/// Which rows are shown, and in what order.
struct RowLayout {
    QMap<int, GridFilter> filters;
    QList<int> groups; ///< Outermost first.
    int sortColumn = -1;
    bool descending = false;

    bool operator==(const RowLayout&) const = default;
};

/// All that the user can arrange in a grid. It belongs to results with exactly these columns.
struct GridLayout {
    QStringList columns;
    QList<int> order;  ///< Every column, from left to right.
    QList<int> widths; ///< Empty until the user sizes a column; so long they fit their content and fill the grid.
    QList<int> putAway;
    QList<int> sums;
    RowLayout rows;

    static GridLayout initial(const db::Rows& result, const GridOptions& options);

    /// Without the filters, which quote the records.
    QByteArray toJson() const;

    /// Nothing for a text that is no sound layout.
    static std::optional<GridLayout> fromJson(const QByteArray& json);
};

} // namespace quorvan::ui
