#pragma once

#include "ui/cards/card.h"

#include <QAbstractListModel>

namespace quorvan::ui {

/// The cards of a CardList as flat rows, with their selection and expansion. Below the expanded card come its
/// children, or one row that says why there are none.
class CardModel : public QAbstractListModel {
    Q_OBJECT

public:
    /// Valid until the model changes.
    struct Row {
        const Card* card = nullptr; ///< Null for the row that stands in for children.
        CardRef ref;
        bool selectable = false;
        bool selected = false;
        bool expandable = false;
        bool expanded = false;
    };

    enum class ChildState { Loading, Loaded, Failed };

    CardModel(bool grouped, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Row at(int row) const;
    QModelIndex indexOf(const CardRef& ref) const;

    const QList<Card>& cards() const { return m_cards; }
    const QList<Card>& childCards() const { return m_children; }
    std::optional<CardRef> find(int key) const;
    std::optional<CardRef> findChild(int key) const;
    CardRef cardRef(int index) const { return {m_cards[index].key, index}; }
    CardRef childRef(int index) const { return {m_children[index].key, index, m_cards[m_expanded].key}; }

    void setCards(QList<Card> cards);
    void updateCard(const Card& card);
    void updateChild(const Card& card);

    void expand(const CardRef& ref);
    void collapse();
    std::optional<int> expandedKey() const;
    void setChildren(QList<Card> children);
    void setChildrenError(const QString& text);
    void setChildTexts(const QString& loading, const QString& empty);
    ChildState childState() const { return m_childState; }

    /// Selects the card alone, or expands it if it is a group.
    void choose(const CardRef& ref);

    /// Adds the card to the selection or takes it out. A selection in the other level is replaced.
    void toggle(const CardRef& ref);

    void clearSelection() { setSelection({}); }
    const QList<CardRef>& selection() const { return m_selection; }

signals:
    void selectionChanged();
    void childrenRequested(int parentKey);

private:
    int childRowCount() const;
    QString childStateText() const;
    void removeChildRows();
    void setSelection(QList<CardRef> selection);

    const bool m_grouped;
    QList<Card> m_cards;
    QList<Card> m_children;
    int m_expanded = -1;
    ChildState m_childState = ChildState::Loading;
    QString m_loadingText = "Carregando, aguarde...";
    QString m_emptyText = "Nenhum Registro Encontrado";
    QString m_errorText;
    QList<CardRef> m_selection;
};

} // namespace quorvan::ui
