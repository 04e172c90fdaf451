/*
 * Shows the model's rows through a delegate and translates mouse, keyboard and context menu input
 * into calls on the model or signals to the owner. Handlers look up a Row for the index concerned,
 * test the point against that card's layout, and then choose, toggle or expand. The current index
 * is only the keyboard's position; what is selected is held by the model. A Row's card pointer
 * goes stale once the model changes, so after such a call only its ref and flags are used.
 */
#include "ui/cards/cardview.h"

#include "ui/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>

namespace quorvan::ui {

CardView::CardView(CardModel* model, QWidget* parent)
    : QListView(parent)
    , m_model(model)
    , m_delegate(new CardDelegate(model, this))
{
    setModel(model);
    setItemDelegate(m_delegate);
    // Qt's own selection stays off because the model keeps one, which can also hold several cards.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setAutoScroll(false); // A card must not move away between the two clicks of a double click.
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(24);
    // Without tracking, moves arrive only while a button is held, and the pointer's shape would
    // not follow links and actions.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    m_delegate->setWidth(viewport()->width());
    // A change of selection emits no dataChanged, so the whole viewport is repainted instead.
    connect(model, &CardModel::selectionChanged, viewport(), qOverload<>(&QWidget::update));
}

void CardView::revealCurrent()
{
    // While hidden, the request is only noted; the next paint in viewportEvent carries it out.
    m_revealPending = !isVisible();
    if (isVisible())
        scrollTo(currentIndex());
}

CardLayout CardView::layoutOf(const CardRef& card) const
{
    return m_delegate->layout(rowOf(m_model->indexOf(card)), rectOf(card));
}

void CardView::mousePressEvent(QMouseEvent* event)
{
    m_expandedAt.reset();
    const CardModel::Row row = rowOf(indexAt(event->pos()));
    if (!row.card || event->button() != Qt::LeftButton || !reaches(row, event->pos()))
        return;

    setCurrentIndex(m_model->indexOf(row.ref));
    // A group cannot be selected, so a press on any point within its reach expands or folds it;
    // other cards need the press on their expander.
    if (!row.selectable || isOnExpander(row, event->pos())) {
        m_expandedAt = event->pos();
        toggleExpansion(row);
    } else {
        choose(row, event->modifiers());
    }
}

void CardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // After an expansion another card may lie under the pointer.
    if (m_expandedAt && (*m_expandedAt - event->pos()).manhattanLength() <= QApplication::startDragDistance())
        return;

    const CardModel::Row row = rowOf(indexAt(event->pos()));
    if (!row.card || event->button() != Qt::LeftButton || !reaches(row, event->pos()))
        return;
    // The second click counts as another press, so a double click with Ctrl toggles a card twice
    // where several may be selected.
    if (!row.selectable || event->modifiers() & Qt::ControlModifier) {
        mousePressEvent(event);
        return;
    }

    const CardLayout parts = layoutOf(row.ref);
    const CardText* text = parts.textAt(event->pos());
    const CardAction* action = parts.actionAt(event->pos());
    // Link and action name are taken before choose, which may fold another card and move the rows.
    // A link wins over an action, and an action over plain activation.
    const QString link = text ? text->link : QString();
    const QString actionName = action ? action->name : QString();
    if (!row.selected)
        m_model->choose(row.ref);

    if (!link.isEmpty())
        emit linkActivated(link);
    else if (!actionName.isEmpty())
        emit actionTriggered(actionName, row.ref);
    else
        emit cardActivated(row.ref);
}

void CardView::mouseMoveEvent(QMouseEvent* event)
{
    bool live = false;
    if (const CardModel::Row row = rowOf(indexAt(event->pos())); row.card) {
        const CardLayout parts = layoutOf(row.ref);
        const CardText* text = parts.textAt(event->pos());
        live = (text && !text->link.isEmpty()) || parts.actionAt(event->pos()) || isOnExpander(row, event->pos());
    }
    viewport()->setCursor(live ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CardView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // From the keyboard the menu belongs to the current card and opens at its centre, wherever the
    // pointer is.
    const QModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    const CardModel::Row row = rowOf(index);
    if (!row.selectable)
        return;

    const QPoint position = byMouse ? event->globalPos() : viewport()->mapToGlobal(visualRect(index).center());
    setCurrentIndex(index);
    // A card that is already selected is left alone, so the menu can serve a selection of several.
    if (!row.selected)
        m_model->choose(row.ref);
    emit contextMenuRequested(position);
}

void CardView::keyPressEvent(QKeyEvent* event)
{
    static const QHash<int, CursorAction> moves = {
        {Qt::Key_Up, MoveUp},   {Qt::Key_Down, MoveDown},     {Qt::Key_Home, MoveHome},
        {Qt::Key_End, MoveEnd}, {Qt::Key_PageUp, MovePageUp}, {Qt::Key_PageDown, MovePageDown},
    };
    if (moves.contains(event->key()))
        step(moves[event->key()], event->modifiers());
    else if (const CardModel::Row row = rowOf(currentIndex()); !row.card || !handleCommandKey(row, event))
        event->ignore();
}

void CardView::resizeEvent(QResizeEvent* event)
{
    const bool widthChanged = event->size().width() != event->oldSize().width();
    // Cards wrap to the width, so a change of height alone needs no new measuring.
    if (widthChanged) {
        m_hasWidth = true;
        m_delegate->setWidth(viewport()->width());
        scheduleDelayedItemsLayout();
    }
    QListView::resizeEvent(event);
    if (widthChanged)
        emit this->widthChanged();
}

bool CardView::viewportEvent(QEvent* event)
{
    // Only a list that is on screen knows how high its cards are.
    if (event->type() == QEvent::Paint && std::exchange(m_revealPending, false))
        QMetaObject::invokeMethod(
            this, [this] { scrollTo(currentIndex()); }, Qt::QueuedConnection);
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);

    const auto* help = static_cast<QHelpEvent*>(event);
    const CardModel::Row row = rowOf(indexAt(help->pos()));
    const QString tip = row.card ? layoutOf(row.ref).toolTipAt(help->pos()) : QString();
    // The conversion makes markup characters in a card's text show as they are and lets long tips
    // wrap; an empty tip hides the one on show.
    QToolTip::showText(help->globalPos(), tip.isEmpty() ? tip : Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal),
                       this);
    return true;
}

CardModel::Row CardView::rowOf(const QModelIndex& index) const
{
    return index.isValid() ? m_model->at(index.row()) : CardModel::Row();
}

bool CardView::isOnExpander(const CardModel::Row& row, QPoint point) const
{
    // The target is the expander widened by the spacing on all sides, which makes it easier to
    // hit.
    return row.expandable && (layoutOf(row.ref).expander + (QMargins() + ui::spacing)).contains(point);
}

bool CardView::reaches(const CardModel::Row& row, QPoint point) const
{
    return m_reach == CardReach::Card || isOnExpander(row, point) || layoutOf(row.ref).isOnLine(point);
}

void CardView::choose(const CardModel::Row& row, Qt::KeyboardModifiers modifiers)
{
    if (m_multiSelection && modifiers & Qt::ControlModifier)
        m_model->toggle(row.ref);
    else
        m_model->choose(row.ref);
}

void CardView::toggleExpansion(const CardModel::Row& row)
{
    if (row.expanded)
        m_model->collapse();
    else
        m_model->expand(row.ref);
    // The current index follows its card as rows come and go, so this brings the card back into
    // sight.
    scrollTo(currentIndex());
}

void CardView::step(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = moveCursor(action, {});
    // With card 2 expanded and still loading, Down from row 2 meets row 3 and goes on to 4, and Up
    // from 4 goes on to 2.
    if (next.isValid() && !rowOf(next).card) // The row that stands in for children is passed over.
        next = next.siblingAtRow(next.row() + (next.row() < currentIndex().row() ? -1 : 1));
    if (!next.isValid())
        return;

    const CardModel::Row row = rowOf(next);
    // At the end of the list the cursor may not move; choosing the same card again would emit
    // selectionChanged once more.
    const bool stays = next == currentIndex() && row.selected;
    setCurrentIndex(next);
    // Ctrl moves the cursor without selecting, so that Space can then add or remove single cards.
    if (row.selectable && !stays && !(modifiers & Qt::ControlModifier))
        m_model->choose(row.ref);
    scrollTo(currentIndex());
}

bool CardView::handleCommandKey(const CardModel::Row& row, const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        if (row.expandable && !row.expanded)
            toggleExpansion(row);
        return true;
    case Qt::Key_Left:
        // Moves to the parent before folding: child 1 of card 2 is at row 4, and 4 - 1 - 1 = 2.
        if (row.ref.isChild())
            setCurrentIndex(m_model->index(currentIndex().row() - row.ref.index - 1));
        if (row.ref.isChild() || row.expanded)
            toggleExpansion(rowOf(currentIndex()));
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!row.selectable)
            toggleExpansion(row);
        else if (event->key() == Qt::Key_Space || !row.selected)
            choose(row, event->modifiers());
        if (row.selectable && event->key() != Qt::Key_Space)
            emit cardActivated(row.ref);
        return true;
    default:
        return false;
    }
}

} // namespace quorvan::ui
