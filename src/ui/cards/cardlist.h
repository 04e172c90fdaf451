#pragma once

#include "ui/cards/card.h"
#include "ui/statepane.h"

namespace quorvan::ui {

class CardModel;
class CardView;
class ScrollArrows;

/// A list of cards with its scroll arrows and its loading, empty and error states.
///
/// Cards may have children, which the host loads when asked. One card is expanded at a time, and the selection lies
/// in one level.
///
///     connect(m_cards, &CardList::childrenRequested, this, &Tab::loadEntries); // ends in setChildren()
///     connect(m_cards, &CardList::selectionChanged, this, [this] { showDetail(m_cards->current()); });
///     m_cards->setCards(cards, rememberedKey);
///
/// Keys: the arrows, Home, End and the page keys select, or with Ctrl only move; Ctrl+Space toggles; Right and Left
/// expand and fold; Enter activates.
class CardList : public QWidget {
    Q_OBJECT

public:
    enum class Levels {
        Records, ///< Every card can be selected; an expandable one opens by its arrow.
        Groups,  ///< The first level only groups: a click expands or folds, and only children are selected.
    };

    /// Given its parent, the list is styled where it stays.
    explicit CardList(const QString& objectName, Levels levels = Levels::Records, QWidget* parent = nullptr);

    /// Lets Ctrl add cards to the selection and take them out.
    void setMultiSelection(bool allowed);
    /// By default a card takes the mouse anywhere on it.
    void setReach(CardReach reach);
    void setEmptyText(const QString& text) { m_emptyText = text; }
    /// Takes the room that its first cards take, up to that many, so that they show whole, and never less than `least`
    /// pixels, so that it keeps its place while it lists none; more cards scroll. Its height is then its cards', not
    /// what a layout has to spare, and the list's own minimum height is to be left unset.
    void setRoomFor(int cards, int least = 0);
    void setChildTexts(const QString& loading, const QString& empty);

    /// Selects the card of that key, or expands it if it is a group; the first when the key is 0 or not listed.
    /// Without a key, none. No cards give the empty state.
    void setCards(QList<Card> cards, std::optional<int> selectKey = 0);

    /// Drops the first-level cards of those keys; the others keep their keys and their order. The selection goes, and
    /// no card left gives the empty state.
    void removeCards(const QList<int>& keys);

    /// These drop the cards and the selection.
    void showLoading(const QString& text = "Carregando, aguarde...");
    void showEmpty(const QString& text);
    void showError(const QString& text);

    /// Redraws the first-level card, or the child, of the same key, if there is one.
    void updateCard(const Card& card);
    void updateChild(const Card& card);

    /// Asks for the children with childrenRequested(), also when the card is expanded already.
    void expand(int key);
    void collapse();
    std::optional<int> expandedKey() const;

    /// The answers to childrenRequested(), ignored when that card is no longer expanded. Selects as setCards() does.
    void setChildren(int parentKey, QList<Card> children, std::optional<int> selectKey = 0);
    void setChildrenError(int parentKey, const QString& text);

    /// Selects that card alone and scrolls to it. False when it is not listed.
    bool select(int key);
    bool selectChild(int key);
    void clearSelection();
    void scrollToTop();

    /// In the order in which they were selected.
    QList<CardRef> selection() const;
    QList<int> selectedKeys() const;

    /// The card selected last: the one whose details are to be shown.
    std::optional<CardRef> current() const;

    const QList<Card>& cards() const;
    const QList<Card>& childCards() const;
    StatePane::State state() const { return m_state->state(); }
    QString stateText() const { return m_state->text(); }
    CardView* view() const { return m_view; }

signals:
    /// By the user or by a call above; also when the selected card is chosen again.
    void selectionChanged();

    void childrenRequested(int parentKey);

    /// A double click or Enter.
    void activated(const quorvan::ui::CardRef& card);

    void actionTriggered(const QString& name, const quorvan::ui::CardRef& card);

    /// The card under the pointer has been selected by then.
    void contextMenuRequested(const QPoint& globalPosition);

private:
    bool choose(const std::optional<CardRef>& card);
    void askRoom();

    CardModel* m_model;
    StatePane* m_state;
    ScrollArrows* m_arrows;
    CardView* m_view;
    QString m_emptyText = "Nenhum Registro Encontrado";
    int m_roomFor = 0;
    int m_leastRoom = 0;
};

} // namespace quorvan::ui
