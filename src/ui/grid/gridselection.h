#pragma once

#include "ui/grid/gridmodel.h"

#include <QBitArray>

namespace quorvan::ui {

/// The selected rows and the cursor of a grid, kept by row so that they survive sorting and grouping.
/// QItemSelectionModel keeps ranges of lines, and is slow once a sort has scattered thousands of them.
class GridSelection : public QObject {
    Q_OBJECT

public:
    explicit GridSelection(GridModel* model);

    bool contains(int row) const { return row >= 0 && m_selected.testBit(row); }
    int count() const { return static_cast<int>(m_selected.count(true)); }
    QList<int> rows() const;
    /// In the order the user picked them; rows selected together, by a range or all at once, in the order shown.
    QList<int> rowsInPickOrder() const;

    int cursorLine() const { return m_cursorLine; }
    int focusedRow() const { return contains(m_cursor.row) ? m_cursor.row : -1; }
    const GridModel::Group* focusedGroup() const { return m_cursor.group; }

    /// Moves the cursor as a click would: Ctrl toggles the row, and Shift selects a range.
    void pick(int line, Qt::KeyboardModifiers modifiers = {});

    /// Moves the cursor and leaves the selection as it is.
    void moveCursor(int line);

    bool select(const QList<int>& rows);
    void selectAll();
    void clear();

    /// Tells what has changed since it last did.
    void announce();

signals:
    void changed();
    void focusChanged(int row);
    void cursorMoved(int line);

private:
    struct Cursor {
        int row = -1;
        const GridModel::Group* group = nullptr;
        bool operator==(const Cursor&) const = default;
    };

    QBitArray shownAmong(const QBitArray& rows) const;
    void forgetRows();
    void followArrangement();
    void findCursorLine();

    GridModel* m_model;
    QBitArray m_selected;
    Cursor m_cursor;
    int m_cursorLine = -1;
    int m_anchorRow = -1;
    QList<int> m_picked; ///< The rows as they were picked, also some no longer selected.

    QBitArray m_announcedSelection;
    Cursor m_announcedFocus;
};

} // namespace quorvan::ui
