/*
 * Keeps the selection as one bit per row of the result, with a cursor, an anchor for ranges and
 * the order of picking. Three model signals keep it in step during a reset: new rows empty it, a
 * new arrangement drops what is no longer shown, and the end of the reset finds the cursor's line
 * again. These steps send no signals; announce() compares the state with what was last told and
 * reports the difference.
 */
#include "ui/grid/gridselection.h"

namespace quorvan::ui {

GridSelection::GridSelection(GridModel* model)
    : QObject(model)
    , m_model(model)
{
    connect(model, &GridModel::rowsReplaced, this, &GridSelection::forgetRows);
    connect(model, &GridModel::rowsArranged, this, &GridSelection::followArrangement);
    connect(model, &GridModel::modelReset, this, &GridSelection::findCursorLine);
}

QList<int> GridSelection::rows() const
{
    QList<int> rows;
    std::ranges::copy_if(m_model->arrangement().order(), std::back_inserter(rows),
                         [this](int row) { return contains(row); });
    return rows;
}

QList<int> GridSelection::rowsInPickOrder() const
{
    QList<int> ordered;
    QBitArray taken(m_selected.size());
    // Skips rows no longer selected and repeats: picks of 4, 9 and 4 again give 4, 9. The second
    // loop adds rows selected without being picked, as selectAll() does.
    const auto take = [&](int row) {
        if (contains(row) && !taken.testBit(row)) {
            taken.setBit(row);
            ordered.append(row);
        }
    };
    for (const int row : m_picked)
        take(row);
    for (const int row : rows())
        take(row);
    return ordered;
}

void GridSelection::pick(int line, Qt::KeyboardModifiers modifiers)
{
    if (!m_model->options().multiSelect)
        modifiers = {};
    const int row = m_model->rowAt(line);
    // Looked up afresh, as sorting may have moved the anchor. If it has no line now, the click
    // counts as one without Shift.
    const int anchor = modifiers & Qt::ShiftModifier ? m_model->lineOf(m_anchorRow) : -1;
    if (!(modifiers & Qt::ControlModifier)) {
        m_selected.fill(false);
        m_picked.clear();
    }

    if (anchor >= 0) {
        for (int each = std::min(anchor, line); each <= std::max(anchor, line); ++each) {
            if (const int inRange = m_model->rowAt(each); inRange >= 0) {
                m_selected.setBit(inRange);
                m_picked.append(inRange);
            }
        }
    } else {
        m_anchorRow = row;
        if (row >= 0) {
            // Without Ctrl all bits were just cleared, so toggling selects the row.
            m_selected.toggleBit(row);
            m_picked.removeAll(row);
            if (m_selected.testBit(row))
                m_picked.append(row);
        }
    }
    moveCursor(line);
}

void GridSelection::moveCursor(int line)
{
    m_cursor = {m_model->rowAt(line), m_model->groupAt(line)};
    m_cursorLine = line;
    emit cursorMoved(line);
    announce();
}

bool GridSelection::select(const QList<int>& rows)
{
    QBitArray wanted(m_selected.size());
    for (const int row : rows) {
        if (row >= 0 && row < wanted.size())
            wanted.setBit(row);
    }
    // Rows that are filtered out drop away; if none is left, the selection stays as it was.
    wanted = shownAmong(wanted);
    const auto first =
        std::ranges::find_if(rows, [&](int row) { return row >= 0 && row < wanted.size() && wanted[row]; });
    if (first == rows.end())
        return false;

    // Must precede lineOf(), which finds no line for a row in a collapsed group.
    m_model->reveal(*first);
    if (!m_model->options().multiSelect) {
        pick(m_model->lineOf(*first));
        return true;
    }
    m_selected = wanted;
    m_picked = rows;
    m_anchorRow = *first;
    moveCursor(m_model->lineOf(*first));
    return true;
}

void GridSelection::selectAll()
{
    if (!m_model->options().multiSelect)
        return;
    m_selected = shownAmong(QBitArray(m_selected.size(), true));
    announce();
}

void GridSelection::clear()
{
    m_selected.fill(false);
    m_picked.clear();
    m_anchorRow = -1;
    moveCursor(-1);
}

void GridSelection::announce()
{
    // The new state is stored before the signal goes out, so a slot that calls back in here does
    // not set it off again.
    if (std::exchange(m_announcedSelection, m_selected) != m_selected)
        emit changed();
    const Cursor focus{focusedRow(), m_cursor.group};
    if (std::exchange(m_announcedFocus, focus) != focus)
        emit focusChanged(focus.row);
}

QBitArray GridSelection::shownAmong(const QBitArray& rows) const
{
    QBitArray shown(rows.size());
    for (const int row : m_model->arrangement().order())
        shown.setBit(row, rows[row]);
    return shown;
}

void GridSelection::forgetRows()
{
    // Sized for the new result, since the other methods index it by row.
    m_selected = QBitArray(m_model->rows().size());
    m_picked.clear();
    m_cursor = {};
    m_anchorRow = -1;
}

void GridSelection::followArrangement()
{
    // Pointed into the groups of the former arrangement.
    m_cursor.group = nullptr;
    if (count() == 0)
        return;

    // Read before the bits are filtered, because focusedRow() depends on them.
    const bool hadFocus = focusedRow() >= 0;
    m_selected = shownAmong(m_selected);
    const QList<int>& order = m_model->arrangement().order();
    // With rows 2, 5 and 7 selected and the focus on 5, a filter that leaves 7, 2 in that order
    // moves it to 7. If no selected row is left, the first one shown is selected.
    if (hadFocus && focusedRow() < 0 && !order.isEmpty()) {
        // The filter took the focused row away, and a detail pane needs another to show.
        m_anchorRow = m_cursor.row = rows().value(0, order.first());
        m_selected.setBit(m_cursor.row);
    }
}

void GridSelection::findCursorLine()
{
    // The row comes first; a group is searched for if the row has no line. With neither, the
    // cursor line is -1.
    m_cursorLine = m_model->lineOf(m_cursor.row);
    for (int line = 0; m_cursor.group && m_cursorLine < 0 && line < m_model->rowCount(); ++line) {
        if (m_model->groupAt(line) == m_cursor.group)
            m_cursorLine = line;
    }
}

} // namespace quorvan::ui
