/*
 * Turns a list of cards, plus the children of at most one expanded card, into a single run of
 * rows, and translates between rows and card positions. The arithmetic rests on m_expanded, so
 * changes to it or to the number of children happen between Qt's begin and end calls. Expanding a
 * card asks for its children by signal, and the answer comes back through setChildren or
 * setChildrenError. The selection is kept here as refs, all of one level at a time.
 */
#include "ui/cards/cardmodel.h"

namespace quorvan::ui {

namespace {

int positionOf(const QList<Card>& cards, int key)
{
    const auto found = std::ranges::find(cards, key, &Card::key);
    return found == cards.end() ? -1 : static_cast<int>(found - cards.begin());
}

} // namespace

CardModel::CardModel(bool grouped, QObject* parent)
    : QAbstractListModel(parent)
    , m_grouped(grouped)
{
}

int CardModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_cards.size()) + childRowCount();
}

QVariant CardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const Card* card = at(index.row()).card;
    return card ? card->text() : childStateText();
}

CardModel::Row CardModel::at(int row) const
{
    // With card 2 expanded and three children, rows 3 to 5 are children 0 to 2, and row 6 is card
    // 6 - 3 = 3. With nothing expanded childRowCount is 0, so a row is its card's position.
    const int child = row - m_expanded - 1;
    if (child >= 0 && child < childRowCount()) {
        if (m_children.isEmpty())
            return {};
        const CardRef ref = childRef(child);
        return {.card = &m_children[child], .ref = ref, .selectable = true, .selected = m_selection.contains(ref)};
    }

    const CardRef ref = cardRef(child < 0 ? row : row - childRowCount());
    const Card& card = m_cards[ref.index];
    return {.card = &card,
            .ref = ref,
            .selectable = !m_grouped,
            .selected = m_selection.contains(ref),
            .expandable = m_grouped || card.expandable,
            .expanded = ref.index == m_expanded};
}

QModelIndex CardModel::indexOf(const CardRef& ref) const
{
    if (ref.isChild())
        return index(m_expanded + 1 + ref.index);
    // Only cards below the expanded one are pushed down; the expanded card keeps its own position
    // as its row.
    return index(ref.index + (ref.index > m_expanded ? childRowCount() : 0));
}

std::optional<CardRef> CardModel::find(int key) const
{
    const int position = positionOf(m_cards, key);
    return position < 0 ? std::nullopt : std::optional(cardRef(position));
}

std::optional<CardRef> CardModel::findChild(int key) const
{
    const int position = positionOf(m_children, key);
    return position < 0 ? std::nullopt : std::optional(childRef(position));
}

void CardModel::setCards(QList<Card> cards)
{
    beginResetModel();
    m_cards = std::move(cards);
    m_children.clear();
    m_expanded = -1;
    endResetModel();
    clearSelection();
}

void CardModel::updateCard(const Card& card)
{
    if (const std::optional<CardRef> ref = find(card.key)) {
        m_cards[ref->index] = card;
        emit dataChanged(indexOf(*ref), indexOf(*ref));
    }
}

void CardModel::updateChild(const Card& card)
{
    if (const std::optional<CardRef> ref = findChild(card.key)) {
        m_children[ref->index] = card;
        emit dataChanged(indexOf(*ref), indexOf(*ref));
    }
}

void CardModel::expand(const CardRef& ref)
{
    // Folding comes first because ref.index is a card position, which equals the row only while no
    // children are shown.
    removeChildRows();
    // One row is enough: the children are empty now, and childRowCount counts at least one row
    // while a card is expanded.
    beginInsertRows({}, ref.index + 1, ref.index + 1);
    m_expanded = ref.index;
    m_childState = ChildState::Loading;
    endInsertRows();
    setSelection(m_grouped ? QList<CardRef>() : QList{ref});
    // Emitted last, so a slot that answers at once with setChildren finds the card already
    // expanded.
    emit childrenRequested(ref.key);
}

void CardModel::collapse()
{
    const int parent = m_expanded;
    removeChildRows();
    // The first ref speaks for them all, since a selection never mixes levels. The parent takes
    // over from its vanished children, except in a grouped list, where cards cannot be selected.
    if (!m_selection.isEmpty() && m_selection.first().isChild())
        setSelection(m_grouped ? QList<CardRef>() : QList{cardRef(parent)});
}

std::optional<int> CardModel::expandedKey() const
{
    return m_expanded < 0 ? std::nullopt : std::optional(m_cards[m_expanded].key);
}

void CardModel::setChildren(QList<Card> children)
{
    const int parent = m_expanded;
    removeChildRows();
    // An empty list still inserts one row, for the text that replaces the children; three children
    // insert parent + 1 to parent + 3.
    beginInsertRows({}, parent + 1, parent + std::max(1, static_cast<int>(children.size())));
    m_expanded = parent;
    m_children = std::move(children);
    m_childState = ChildState::Loaded;
    endInsertRows();
    if (!m_selection.isEmpty() && m_selection.first().isChild())
        clearSelection();
}

void CardModel::setChildrenError(const QString& text)
{
    // Leaves one row in the Loaded state, so the text and state set afterwards need their own
    // dataChanged to be shown.
    setChildren({});
    m_errorText = text;
    m_childState = ChildState::Failed;
    emit dataChanged(index(m_expanded + 1), index(m_expanded + 1));
}

void CardModel::setChildTexts(const QString& loading, const QString& empty)
{
    m_loadingText = loading;
    m_emptyText = empty;
}

void CardModel::choose(const CardRef& ref)
{
    if (m_grouped && !ref.isChild()) {
        if (ref.index != m_expanded)
            expand(ref);
        return;
    }
    // Choosing a child, or the expanded card itself, leaves the children open.
    if (!ref.isChild() && ref.index != m_expanded)
        removeChildRows();
    m_selection = {ref};
    emit selectionChanged();
}

void CardModel::toggle(const CardRef& ref)
{
    QList<CardRef> selection = m_selection;
    selection.removeIf([&](const CardRef& other) { return other.isChild() != ref.isChild(); });
    if (!selection.removeOne(ref))
        selection.append(ref);
    setSelection(std::move(selection));
}

int CardModel::childRowCount() const
{
    return m_expanded < 0 ? 0 : std::max(1, static_cast<int>(m_children.size()));
}

QString CardModel::childStateText() const
{
    if (m_childState == ChildState::Failed)
        return m_errorText;
    return m_childState == ChildState::Loading ? m_loadingText : m_emptyText;
}

void CardModel::removeChildRows()
{
    if (m_expanded < 0)
        return;
    // The range has to be worked out before m_expanded is reset, as childRowCount drops to 0 with
    // it.
    beginRemoveRows({}, m_expanded + 1, m_expanded + childRowCount());
    m_expanded = -1;
    m_children.clear();
    endRemoveRows();
}

void CardModel::setSelection(QList<CardRef> selection)
{
    // The exchange returns the old selection, so an unchanged one emits nothing.
    if (std::exchange(m_selection, selection) != selection)
        emit selectionChanged();
}

} // namespace quorvan::ui
