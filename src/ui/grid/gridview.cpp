/*
 * Draws the model's lines, group rows and data rows alike, and turns mouse and keys into calls on
 * the model and the selection. QTableView paints the cells and scrolls; the cursor and the
 * selected rows live in GridSelection. Input is first resolved to a line, and the model tells
 * whether that line is a group or a data row. Changes come back as signals that repaint the
 * viewport or bring the cursor's line into view. Painting and mouse share pinnedLines(), so a
 * click reaches the group row that is drawn there.
 */
#include "ui/grid/gridview.h"

#include "shared/formats.h"
#include "ui/grid/gridheader.h"
#include "ui/grid/gridpainting.h"
#include "ui/theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace quorvan::ui {

namespace {

constexpr int indent = 20;

/// Where the arrow that opens and closes the group ends.
int arrowEnd(const GridModel::Group& group)
{
    // Level 0 gives 4 + 20 = 24 pixels and level 1 gives 44. Painting and the click test both use
    // this, so the arrow reacts where it is drawn.
    return 4 + indent * (group.level + 1);
}

} // namespace

GridView::GridView(GridModel* model, GridSelection* selection, QWidget* parent)
    : QTableView(parent)
    , m_model(model)
    , m_selection(selection)
    , m_expandedIcon(icon("chevron-down", color::blue))
    , m_collapsedIcon(icon("chevron-right", color::blue))
{
    // Made inside the view, as a styled widget given another parent is styled again.
    setHorizontalHeader(new GridHeader(model, this));
    setModel(model);
    setItemDelegate(new GridDelegate(model, selection));
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setShowGrid(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    // One fixed height for the lines lets paintEvent() work out from rowHeight(0) how many fit.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(lineHeight(*this));

    connect(model, &GridModel::rowsReplaced, this, [this] { verticalScrollBar()->setValue(0); });
    connect(model, &GridModel::looksChanged, viewport(), qOverload<>(&QWidget::update));
    connect(selection, &GridSelection::changed, viewport(), qOverload<>(&QWidget::update));
    connect(selection, &GridSelection::cursorMoved, this, &GridView::showLine);
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    if (m_model->rowCount() == 0) {
        painter.setPen(color::muted);
        painter.drawText(viewport()->rect(), Qt::AlignCenter, m_model->options().emptyText);
        return;
    }

    // The view's rowAt() takes pixels and gives a line; the model's takes a line and gives a data
    // row. The 2 extra lines are those cut off at the top and bottom: 100 pixels hold 4 whole
    // lines of 24, but can touch 6.
    const int end = std::min(m_model->rowCount(), rowAt(0) + viewport()->height() / rowHeight(0) + 2);
    for (int line = rowAt(0); line < end; ++line) {
        if (m_model->groupAt(line))
            paintGroup(painter, lineRect(line), line);
        // A row with colours of its own keeps them when selected, so the mark has to tell.
        const bool atCursor = line == m_selection->cursorLine();
        if (atCursor || m_selection->contains(m_model->rowAt(line)))
            painter.fillRect(0, rowViewportPosition(line), 3, rowHeight(line), atCursor ? color::accent : color::blue);
    }

    // Pinned group rows are painted last, over the lines and marks beneath them. One that stands
    // in its own place has been painted above.
    int covered = rowAt(0);
    for (const int line : pinnedLines()) {
        if (line != covered)
            paintGroup(painter, lineRect(covered), line);
        ++covered;
    }
}

void GridView::paintGroup(QPainter& painter, QRect rect, int line)
{
    // `line` has to be a group row, as the pointer is not checked. `rect` may be the place of
    // another line, over which the group is pinned.
    const GridModel::Group& group = *m_model->groupAt(line);
    const QColor resting = group.level == 0 ? color::hover : color::surface;
    painter.fillRect(rect, line == m_selection->cursorLine() ? color::selection : resting);
    painter.fillRect(rect.adjusted(0, rect.height() - 1, 0, 0), color::line);
    (m_model->isExpanded(group) ? m_expandedIcon : m_collapsedIcon)
        .paint(&painter, {arrowEnd(group) - 17, rect.top(), 14, rect.height()});

    rect.adjust(arrowEnd(group) + 2, 0, -cellPadding, -1);
    painter.setFont(emphasised(font()));
    painter.setPen(color::blue);
    ShapedTexts& texts = m_model->texts();
    rect.adjust(texts.drawElided(painter, rect, m_model->arrangement().caption(group)) + cellPadding, 0, 0, 0);

    QString summary = '(' + formatDecimal(Decimal(group.end - group.begin)) + ')';
    for (const int column : m_model->layout().sums)
        summary += "    " + m_model->layout().columns[column] + ": " + m_model->sumText(column, &group);
    painter.setFont(font());
    painter.setPen(color::muted);
    texts.drawElided(painter, rect, summary);
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    viewport()->update(); // Group rows and marks stay where they are while the columns scroll.
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    const int line = lineAt(event->pos());
    if (line < 0 || event->button() != Qt::LeftButton)
        return;
    const GridModel::Group* group = m_model->groupAt(line);
    if (group && event->pos().x() < arrowEnd(*group))
        m_model->setExpanded(*group, !m_model->isExpanded(*group));
    else
        m_selection->pick(line, event->modifiers());
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    const int line = lineAt(event->pos());
    // A drag starts from a selected data row under the cursor and extends as a click with Shift
    // does. Comparing with the cursor's line keeps small moves within it from picking again.
    const bool dragging = event->buttons() == Qt::LeftButton && !event->modifiers() && m_selection->focusedRow() >= 0;
    if (dragging && m_model->rowAt(line) >= 0 && line != m_selection->cursorLine())
        m_selection->pick(line, Qt::ShiftModifier);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int line = lineAt(event->pos());
    if (line < 0 || event->button() != Qt::LeftButton)
        return;
    if (const GridModel::Group* group = m_model->groupAt(line))
        return m_model->setExpanded(*group, !m_model->isExpanded(*group));
    // Qt sends a double click in place of the second press, so a quick second click with Ctrl or
    // Shift would be lost if it were not handled as a press.
    if (event->modifiers())
        return mousePressEvent(event);
    pointAt(line);
    if (m_selection->focusedRow() >= 0)
        emit rowActivated(m_selection->focusedRow());
}

void GridView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() != QContextMenuEvent::Mouse)
        return emit rowMenuRequested(
            viewport()->mapToGlobal(lineRect(std::max(m_selection->cursorLine(), 0)).center()));
    // mousePressEvent() passes over the right button, so the line is picked here, before the
    // signal, for a host that reads the selection.
    if (const int line = lineAt(event->pos()); line >= 0)
        pointAt(line);
    emit rowMenuRequested(event->globalPos());
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    // The base class is not called: a key without a use here is ignored explicitly, so that it
    // goes on to the parent widget. Ctrl with an arrow moves the cursor without picking.
    const std::optional<int> line = lineAfterKey(event->key());
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (line && arrow && event->modifiers() == Qt::ControlModifier && m_model->options().multiSelect)
        m_selection->moveCursor(*line);
    else if (line)
        m_selection->pick(*line, event->modifiers() & Qt::ShiftModifier);
    else if (event->matches(QKeySequence::SelectAll))
        m_selection->selectAll();
    else if (event->matches(QKeySequence::Copy))
        copySelection();
    else if (!actOnCursor(*event))
        event->ignore();
}

std::optional<int> GridView::lineAfterKey(int key) const
{
    const int last = m_model->rowCount() - 1;
    const int page = verticalScrollBar()->pageStep();
    const QHash<int, int> steps = {{Qt::Key_Up, -1},         {Qt::Key_Down, 1},     {Qt::Key_PageUp, -page},
                                   {Qt::Key_PageDown, page}, {Qt::Key_Home, -last}, {Qt::Key_End, last + 1}};
    if (last < 0 || !steps.contains(key))
        return std::nullopt;
    return std::clamp(m_selection->cursorLine() + steps[key], 0, last);
}

bool GridView::actOnCursor(const QKeyEvent& event)
{
    const GridModel::Group* group = m_selection->focusedGroup();
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool right = event.key() == Qt::Key_Right;
        if (group)
            m_model->setExpanded(*group, right);
        else
            horizontalScrollBar()->triggerAction(right ? QScrollBar::SliderSingleStepAdd
                                                       : QScrollBar::SliderSingleStepSub);
        return true;
    }
    case Qt::Key_Space:
        if (m_model->rowCount() > 0)
            m_selection->pick(std::max(m_selection->cursorLine(), 0), event.modifiers());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (group)
            m_model->setExpanded(*group, !m_model->isExpanded(*group));
        else if (m_selection->focusedRow() >= 0)
            emit rowActivated(m_selection->focusedRow());
        return true;
    default:
        return false;
    }
}

QRect GridView::lineRect(int line) const
{
    return {0, rowViewportPosition(line), viewport()->width(), rowHeight(line)};
}

QList<int> GridView::pinnedLines() const
{
    const auto levelAt = [this](int line) {
        const GridModel::Group* group = m_model->groupAt(line);
        return group ? group->level : std::numeric_limits<int>::max();
    };
    QList<int> pinned;
    const int top = rowAt(0);
    for (int level = 0; top > 0 && level < m_model->layout().rows.groups.size(); ++level) {
        int line = top + level;
        while (line > 0 && levelAt(line) > level)
            --line;
        // A group of an outer level came first, so this place has no group of its own level to
        // show, and deeper levels have none either.
        if (levelAt(line) != level)
            break;
        pinned.append(line);
    }
    return pinned;
}

int GridView::lineAt(QPoint point) const
{
    const int line = rowAt(point.y());
    // Where a pinned row covers a line, the pinned one answers. Below the last line the result is
    // -1.
    return line < 0 ? line : pinnedLines().value(line - rowAt(0), line);
}

void GridView::showLine(int line)
{
    viewport()->update();
    if (line < 0)
        return;
    // The bar limits its value to its range, so pending layout has to be done first for the range
    // to fit the present lines.
    executeDelayedItemsLayout();
    updateGeometries();
    QScrollBar* bar = verticalScrollBar();
    const int fitting = std::max(viewport()->height() / rowHeight(line), 1);
    const GridModel::Group* group = m_model->groupAt(line);
    const int pinnedAbove = group ? group->level : static_cast<int>(m_model->layout().rows.groups.size());
    bar->setValue(std::clamp(bar->value(), line - fitting + 1, line - std::min(pinnedAbove, fitting - 1)));
}

/// Puts the cursor there, and keeps a selection that the line is part of.
void GridView::pointAt(int line)
{
    if (m_selection->contains(m_model->rowAt(line)))
        m_selection->moveCursor(line);
    else
        m_selection->pick(line);
}

void GridView::copySelection() const
{
    const QList<int> columns = m_model->visibleColumns();
    QStringList lines;
    for (const int row : m_selection->rows()) {
        QStringList cells;
        // grainText() turns tabs and line breaks within a value into single spaces, so a cell
        // cannot split the columns or lines of the copied text.
        for (const int column : columns)
            cells.append(grainText(m_model->rows().cell(row, column), Grain::Exact));
        lines.append(cells.join(u'\t'));
    }
    if (lines.isEmpty())
        return;
    if (m_model->options().copyCaptions) {
        QStringList captions;
        for (const int column : columns)
            captions.append(m_model->rows().columns()[column].name);
        lines.prepend(captions.join(u'\t'));
    }
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
}

} // namespace quorvan::ui
