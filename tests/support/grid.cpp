/*
 * Works a result grid through mouse events on the viewports of its view and header, and reads the
 * texts from its model. Callers count rows of the result, while the model counts lines, which
 * include group lines; lineOf() translates. pointOfRow() and headerAt() scroll before a position
 * is measured, so a point holds just for that scroll state and is taken afresh for each click.
 * They abort the test if the grid, row or column is not shown.
 */
#include "support/grid.h"

#include "support/gui.h"
#include "ui/grid/gridheader.h"
#include "ui/grid/gridpainting.h"
#include "ui/grid/gridview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QTest>

namespace quorvan::test {

namespace {

ui::GridView* viewOf(const ui::ResultGrid* grid)
{
    return grid->findChild<ui::GridView*>();
}

ui::GridModel* modelOf(const ui::ResultGrid* grid)
{
    return grid->findChild<ui::GridModel*>();
}

QPoint pointOfRow(ui::ResultGrid* grid, int row)
{
    const QModelIndex index = modelOf(grid)->index(modelOf(grid)->lineOf(row), grid->visibleColumns().value(0));
    if (!grid->isVisible() || !index.isValid())
        abortTest(QString("Row %1 of %2 is not shown").arg(row).arg(grid->objectName()));
    // Group lines pinned at the top cover the topmost lines, even the middle one of a short grid.
    const bool pinsGroups = !modelOf(grid)->layout().rows.groups.isEmpty();
    viewOf(grid)->scrollTo(index, pinsGroups ? QTableView::PositionAtBottom : QTableView::EnsureVisible);
    return viewOf(grid)->visualRect(index).center();
}

/// Scrolled to that column.
ui::GridHeader* headerAt(ui::ResultGrid* grid, int column)
{
    if (!grid->isVisible() || !grid->visibleColumns().contains(column))
        abortTest(QString("Column %1 of %2 is not shown").arg(column).arg(grid->objectName()));
    // Aims at the cell in the topmost visible line, so the column comes into sight without moving
    // the rows.
    viewOf(grid)->scrollTo(modelOf(grid)->index(viewOf(grid)->rowAt(0), column));
    return grid->findChild<ui::GridHeader*>();
}

QPoint pointOfCaption(const ui::GridHeader* header, int column)
{
    // Counted from the column's left edge, so the point does not depend on the width; a column of
    // 12 pixels or less would be missed.
    return {header->sectionViewportPosition(column) + 12, header->height() / 2};
}

} // namespace

void clickRow(ui::ResultGrid* grid, int row, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(viewOf(grid)->viewport(), Qt::LeftButton, modifiers, pointOfRow(grid, row));
    settle();
}

void clickGroupOf(ui::ResultGrid* grid, int row, Qt::KeyboardModifiers modifiers)
{
    const ui::GridModel* model = modelOf(grid);
    int line = model->lineOf(row);
    while (line >= 0 && !model->groupAt(line))
        --line;
    if (line < 0)
        abortTest(QString("Row %1 of %2 is in no group").arg(row).arg(grid->objectName()));
    const QModelIndex index = model->index(line, grid->visibleColumns().value(0));
    // At the bottom edge the line lies away from the pinned group lines, which could cover it at
    // the top and take the click.
    viewOf(grid)->scrollTo(index, QTableView::PositionAtBottom);
    QTest::mouseClick(viewOf(grid)->viewport(), Qt::LeftButton, modifiers, viewOf(grid)->visualRect(index).center());
    settle();
}

void doubleClickRow(ui::ResultGrid* grid, int row)
{
    clickRow(grid, row);
    // The first click may scroll or change the grid, so the point is measured again.
    QTest::mouseDClick(viewOf(grid)->viewport(), Qt::LeftButton, {}, pointOfRow(grid, row));
    settle();
}

void clickHeader(ui::ResultGrid* grid, int column)
{
    const ui::GridHeader* header = headerAt(grid, column);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, pointOfCaption(header, column));
    settle();
}

void chooseInRowMenu(ui::ResultGrid* grid, int row, const QString& command, QContextMenuEvent::Reason reason)
{
    chooseInMenu(viewOf(grid)->viewport(), pointOfRow(grid, row), command, reason);
}

void chooseInHeaderMenu(ui::ResultGrid* grid, int column, const QString& command)
{
    const ui::GridHeader* header = headerAt(grid, column);
    chooseInMenu(header->viewport(), pointOfCaption(header, column), command);
}

QWidget* openFilter(ui::ResultGrid* grid, int column)
{
    const ui::GridHeader* header = headerAt(grid, column);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->filterButtonRect(column).center());
    return window("PopFiltro");
}

void filterByHeader(ui::ResultGrid* grid, int column, const QStringList& values)
{
    const QWidget* popup = openFilter(grid, column);
    QAbstractItemModel* list = child<QListView>(popup, "LstFiltro")->model();
    // Clearing row 0 has to clear the other values with it, as the loop below just adds checks; it
    // comes first so as not to undo them.
    list->setData(list->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    for (const QString& value : values) {
        // The match is exact, so "Ana" does not pick "Ana Paula". A missing value stops the test
        // before the filter is applied.
        const QModelIndexList found = list->match(list->index(0, 0), Qt::DisplayRole, value, 1, Qt::MatchExactly);
        if (found.isEmpty())
            abortTest("The filter does not offer " + value);
        list->setData(found.first(), Qt::Checked, Qt::CheckStateRole);
    }
    click(popup, "BtnAplicarFiltro");
}

QStringList gridLines(const ui::ResultGrid* grid, int column)
{
    const ui::GridModel* model = modelOf(grid);
    QStringList lines;
    for (int line = 0; line < model->rowCount(); ++line) {
        const QString text = model->index(line, column).data().toString();
        // A group "Open" with rows 7 and 8 reads "[Open]", "7", "8".
        lines.append(model->groupAt(line) ? '[' + text + ']' : text);
    }
    return lines;
}

QStringList cutTexts(const ui::ResultGrid* grid, int column)
{
    const ui::GridModel* model = modelOf(grid);
    const ui::GridView* view = viewOf(grid);
    // Measured in the emphasised font, which may run wider than the view's plain one; the plain
    // font could miss texts that are cut once selected.
    const QFontMetrics metrics(ui::emphasised(view->font()));
    // The padding comes off both sides: with a width of 100 and a padding of 4, a text of 92
    // pixels fits and one of 93 is cut.
    const int room = view->horizontalHeader()->sectionSize(column) - 2 * ui::cellPadding;
    QStringList cut;
    for (int line = 0; line < model->rowCount(); ++line) {
        const QString text = model->index(line, column).data().toString();
        if (!model->groupAt(line) && metrics.horizontalAdvance(text) > room)
            cut.append(text);
    }
    return cut;
}

} // namespace quorvan::test
