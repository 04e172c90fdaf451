#include "ui/cards/cardlist.h"

#include "shared/links.h"
#include "ui/cards/cardview.h"
#include "ui/scrollarrows.h"
#include "ui/widgets.h"

namespace quorvan::ui {

CardList::CardList(const QString& objectName, Levels levels, QWidget* parent)
    : QWidget(parent)
    , m_model(new CardModel(levels == Levels::Groups, this))
    , m_state(new StatePane(objectName + "Estado", nullptr, this))
    , m_arrows(new ScrollArrows(Qt::Vertical, m_state))
    , m_view(new CardView(m_model, m_arrows))
{
    // The view is made inside its arrows, and they inside the pane, where they stay; the arrows themselves come with
    // the first cards, since a list that opens loading or empty may never need them.
    m_arrows->hold(m_view);
    m_state->setContent(m_arrows);
    setObjectName(objectName);
    m_view->setObjectName(objectName + "Lista");
    setLayout(column({m_state}));
    // The list takes the focus for its view, so that the order of Tab moves them as one.
    setFocusPolicy(m_view->focusPolicy());
    setFocusProxy(m_view);

    connect(m_model, &CardModel::selectionChanged, this, &CardList::selectionChanged);
    connect(m_model, &CardModel::childrenRequested, this, &CardList::childrenRequested);
    connect(m_view, &CardView::cardActivated, this, &CardList::activated);
    connect(m_view, &CardView::actionTriggered, this, &CardList::actionTriggered);
    connect(m_view, &CardView::contextMenuRequested, this, &CardList::contextMenuRequested);
    connect(m_view, &CardView::linkActivated, this, [this](const QString& link) { RotinaDadosHTML(link, this); });
}

void CardList::setMultiSelection(bool allowed)
{
    m_view->setMultiSelection(allowed);
}

void CardList::setReach(CardReach reach)
{
    m_view->setReach(reach);
}

void CardList::setRoomFor(int cards, int least)
{
    m_leastRoom = least;
    // The room is asked again within the layout that gives the view a new width, also as its scroll bar comes and
    // goes, so that the list never stands at a height measured for another width while the window waits for a turn.
    if (std::exchange(m_roomFor, cards) == 0 && cards > 0)
        connect(m_view, &CardView::widthChanged, this, &CardList::askRoom);
    askRoom();
}

void CardList::askRoom()
{
    if (m_roomFor <= 0) {
        m_state->setMinimumHeight(m_leastRoom);
        m_state->setMaximumHeight(QWIDGETSIZE_MAX);
        return updateGeometry();
    }
    // The cards are measured at the width that a layout has given the view, which they wrap to, never at the one that
    // it was made with: the first resize asks again. When they all have room the view never shows a scroll bar, whose
    // coming would narrow them and make them taller than their room.
    const int rows = m_model->rowCount();
    if (rows > 0 && !m_view->hasWidth())
        return;
    m_view->setVerticalScrollBarPolicy(rows <= m_roomFor ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    int height = 0;
    for (int row = 0; row < std::min(m_roomFor, rows); ++row)
        height += m_view->sizeHintForRow(row);
    // Asked of the pane that holds the view, which places the view by hand; no more, so that what a layout has to
    // spare never goes to the list.
    m_state->setFixedHeight(std::max(m_leastRoom, height > 0 ? height + 2 * m_view->frameWidth() : 0));
    // The list's own layout would pass the new height up only once it is laid out, which Qt skips while the list is
    // hidden, as it is while a search runs; the layout that holds the list learns it now.
    updateGeometry();
    // Each layout above would pass it on a turn of the event loop later than the one below it, so that a column of
    // sections stood for several turns at the height that the list once needed, and was read, drawn and scrolled so.
    // They are laid out now, as they are when a widget is shown.
    for (QWidget* above = parentWidget(); above && above->isVisible() && above->layout();
         above = above->parentWidget()) {
        above->layout()->activate();
        if (above->isWindow())
            break;
    }
}

void CardList::setChildTexts(const QString& loading, const QString& empty)
{
    m_model->setChildTexts(loading, empty);
}

void CardList::setCards(QList<Card> cards, std::optional<int> selectKey)
{
    if (cards.isEmpty()) {
        showEmpty(m_emptyText);
        return;
    }
    m_arrows->makeArrows();
    m_state->showContent();
    m_view->scrollToTop();
    m_model->setCards(std::move(cards));
    askRoom();
    if (selectKey && (*selectKey == 0 || !select(*selectKey)))
        choose(m_model->cardRef(0));
}

void CardList::removeCards(const QList<int>& keys)
{
    QList<Card> left;
    for (const Card& card : m_model->cards()) {
        if (!keys.contains(card.key))
            left.append(card);
    }
    if (left.isEmpty())
        return showEmpty(m_emptyText);
    m_model->setCards(std::move(left));
    askRoom();
}

void CardList::showLoading(const QString& text)
{
    m_state->showLoading(text);
    m_model->setCards({});
    askRoom();
}

void CardList::showEmpty(const QString& text)
{
    m_state->showEmpty(text);
    m_model->setCards({});
    askRoom();
}

void CardList::showError(const QString& text)
{
    m_state->showError(text);
    m_model->setCards({});
    askRoom();
}

void CardList::updateCard(const Card& card)
{
    m_model->updateCard(card);
}

void CardList::updateChild(const Card& card)
{
    m_model->updateChild(card);
}

void CardList::expand(int key)
{
    if (const std::optional<CardRef> card = m_model->find(key)) {
        m_view->setCurrentIndex(m_model->indexOf(*card));
        m_model->expand(*card);
        m_view->revealCurrent();
    }
}

void CardList::collapse()
{
    m_model->collapse();
}

std::optional<int> CardList::expandedKey() const
{
    return m_model->expandedKey();
}

void CardList::setChildren(int parentKey, QList<Card> children, std::optional<int> selectKey)
{
    if (expandedKey() != parentKey)
        return;
    m_model->setChildren(std::move(children));
    if (selectKey && !childCards().isEmpty() && (*selectKey == 0 || !selectChild(*selectKey)))
        choose(m_model->childRef(0));
}

void CardList::setChildrenError(int parentKey, const QString& text)
{
    if (expandedKey() == parentKey)
        m_model->setChildrenError(text);
}

bool CardList::select(int key)
{
    return choose(m_model->find(key));
}

bool CardList::selectChild(int key)
{
    return choose(m_model->findChild(key));
}

void CardList::clearSelection()
{
    m_model->clearSelection();
}

void CardList::scrollToTop()
{
    m_view->scrollToTop();
}

QList<CardRef> CardList::selection() const
{
    return m_model->selection();
}

QList<int> CardList::selectedKeys() const
{
    QList<int> keys;
    for (const CardRef& card : m_model->selection())
        keys.append(card.key);
    return keys;
}

std::optional<CardRef> CardList::current() const
{
    return m_model->selection().isEmpty() ? std::nullopt : std::optional(m_model->selection().last());
}

const QList<Card>& CardList::cards() const
{
    return m_model->cards();
}

const QList<Card>& CardList::childCards() const
{
    return m_model->childCards();
}

bool CardList::choose(const std::optional<CardRef>& card)
{
    if (!card)
        return false;
    m_model->choose(*card); // First, so that the host's load runs while the view measures its cards.
    m_view->setCurrentIndex(m_model->indexOf(*card));
    m_view->revealCurrent();
    return true;
}

} // namespace quorvan::ui
