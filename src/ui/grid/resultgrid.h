#pragma once

#include "ui/grid/arrangement.h"

#include <QHash>
#include <QWidget>

class QMenu;

namespace quorvan::ui {

class GridModel;
class GridSelection;
class GridView;

/// Shows a fetched result by the column conventions of the office database, and lets the user sort, group, filter
/// and arrange it. "COLOR_FONT_HIDE" and "COLOR_BACK_HIDE" (or "COLOR_BACKGROUND_HIDE") colour their row, as
/// GridOptions names them.
///
/// Every row and column number here is a position in rows(), however the user has arranged the grid.
///
///     m_grid->setRows(rows);
///     if (!m_grid->selectByKey("PK_cod_Tarefa_HIDE", m_codRastreio))
///         m_grid->selectFirst();
class ResultGrid : public QWidget {
    Q_OBJECT

public:
    /// Given its parent, the grid is styled where it stays. Its lines, headers and footers are made as it is first
    /// shown or given rows, by prepare(), or in a turn of their own once its window has first been painted: a grid
    /// that waits hidden, as behind a state pane, costs its window nothing to show, and its first result little.
    explicit ResultGrid(const QString& objectName, GridOptions options = {}, QWidget* parent = nullptr);

    /// Makes and styles the lines, headers and footers now, while nothing waits, such as once the window has painted.
    void prepare();

    /// Nothing is selected afterwards. With the same columns as before, the layout, sort and filters stay.
    void setRows(db::Rows rows);

    /// setRows() in two steps, for a result that may be large: the load's worker sorts, groups and filters it.
    Arranger arranger() const;
    void setArranged(Arrangement arranged);

    /// Drops the result, as a search starts or fails. The layout waits for the next one.
    void clear() { setRows({}); }

    const db::Rows& rows() const;

    /// Whether a search has answered, even with no row.
    bool hasResult() const { return rows().columnCount() > 0; }

    /// The rows that pass the filters, in the order shown; those of collapsed groups count.
    QList<int> shownRows() const;
    int shownCount() const;

    /// The columns that the conventions let the user see, also those that the user has put away, in the user's order.
    QList<int> offeredColumns() const;
    QList<int> visibleColumns() const;

    /// In the order shown. A row that a filter takes away is no longer selected.
    QList<int> selectedRows() const;
    /// In the order the user picked them, as with Ctrl; rows selected together, by a range or all, in the order shown.
    QList<int> selectedRowsInPickOrder() const;
    int selectedCount() const;
    /// The keys of the selected rows in that column, in the order shown; rows without a positive key are left out.
    QList<int> selectedKeys(QAnyStringView column) const;

    /// The selected row under the cursor; -1 on a group row, on a deselected row and with no cursor.
    int focusedRow() const;
    std::optional<db::Row> focusedRecord() const;
    std::optional<GridGroup> focusedGroup() const;

    /// These replace the selection and bring its first row into view. They answer false, and change nothing, when no
    /// such row is shown.
    bool selectRows(const QList<int>& rows);
    bool selectRow(int row) { return selectRows({row}); }
    bool selectFirst();
    bool selectByKey(QAnyStringView column, const db::Value& key); ///< Keys are compared as text.

    void selectAll();
    void clearSelection();

    /// Throws db::Error when the result has no such column.
    db::Decimal sum(QAnyStringView column, const QList<int>& rows) const;

    /// Column -1 restores the order of the database.
    void sortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);

    /// The user's groups, outermost first, inside those of the conventions. Dates group by month.
    void groupBy(const QList<int>& columns);

    void setFilter(int column, const GridFilter& filter);
    void clearFilters();
    bool isFiltered() const;

    void setColumnVisible(int column, bool visible);

    /// In place of the database's colours until the next setRows(). An invalid colour is the grid's own.
    void setRowFontColor(int row, QColor color);
    void setRowBackColor(int row, QColor color);
    /// The colours that those two have given, by row.
    QHash<int, QColor> rowFontColors() const;
    QHash<int, QColor> rowBackColors() const;
    void setCellStyler(CellStyler styler);

    /// How the cell is painted, apart from its selection.
    CellStyle cellStyle(int row, int column) const;

    /// Column order, widths and visibility, sort, groups and sums. A restored layout applies to the present or next
    /// result if that has the same columns, and leaves its filters alone; an unreadable one is ignored.
    QByteArray saveLayout() const;
    void restoreLayout(const QByteArray& saved);

    /// Forgets the user's arrangement and filters.
    void resetLayout();

signals:
    /// The cursor went to another row or group, by mouse, keyboard or code. The argument is focusedRow().
    void focusChanged(int row);
    void selectionChanged();

    /// After setRows() and after every change of the filters.
    void shownRowsChanged();
    void filterChanged();

    /// Double click or Enter on a data row.
    void activated(int row);

    /// The context menu of the rows is about to open: add commands to it. The row under the pointer is selected.
    void menuRequested(QMenu* menu);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    GridView* view();
    void showRowMenu(QPoint position);

    GridModel* m_model;
    GridSelection* m_selection;
    GridView* m_view = nullptr;
};

} // namespace quorvan::ui
