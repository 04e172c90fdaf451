#pragma once

#include "ui/grid/resultgrid.h"

#include <QContextMenuEvent>

/// Drives a result grid by mouse. Rows and columns are positions in its result.
namespace quorvan::test {

void clickRow(ui::ResultGrid* grid, int row, Qt::KeyboardModifiers modifiers = {});
void doubleClickRow(ui::ResultGrid* grid, int row);

/// Clicks the line of the innermost group that holds the row.
void clickGroupOf(ui::ResultGrid* grid, int row, Qt::KeyboardModifiers modifiers = {});
void clickHeader(ui::ResultGrid* grid, int column);

/// These open the context menu of a row or a header and choose the command of that text.
void chooseInRowMenu(ui::ResultGrid* grid, int row, const QString& command,
                     QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse);
void chooseInHeaderMenu(ui::ResultGrid* grid, int column, const QString& command);

/// Opens the column's filter list and returns it.
QWidget* openFilter(ui::ResultGrid* grid, int column);

/// Leaves only those values checked in the column's filter list.
void filterByHeader(ui::ResultGrid* grid, int column, const QStringList& values);

/// From top to bottom: the column's text for a data row, "[caption]" for a group row.
QStringList gridLines(const ui::ResultGrid* grid, int column);

/// The column's texts, among its data rows, that its width cuts as a selected row paints them.
QStringList cutTexts(const ui::ResultGrid* grid, int column);

} // namespace quorvan::test
