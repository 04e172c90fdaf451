#pragma once

#include "ui/cards/carddelegate.h"

#include <QListView>

namespace quorvan::ui {

/// The scrolling part of a CardList: it turns clicks and keys into changes of the model.
class CardView : public QListView {
    Q_OBJECT

public:
    explicit CardView(CardModel* model, QWidget* parent = nullptr);

    void setMultiSelection(bool allowed) { m_multiSelection = allowed; }
    void setReach(CardReach reach) { m_reach = reach; }
    CardReach reach() const { return m_reach; }

    /// Scrolls to the keyboard's position, now or once the list is on screen.
    void revealCurrent();
    /// Whether the cards have been given a width by a layout, rather than the one that the view was made with.
    bool hasWidth() const { return m_hasWidth; }

    /// These are in the viewport's coordinates.
    QRect rectOf(const CardRef& card) const { return visualRect(m_model->indexOf(card)); }
    CardLayout layoutOf(const CardRef& card) const;

signals:
    void cardActivated(const quorvan::ui::CardRef& card);
    void actionTriggered(const QString& name, const quorvan::ui::CardRef& card);
    void linkActivated(const QString& link);
    void contextMenuRequested(const QPoint& globalPosition);
    /// The cards have been given the viewport's new width, which they wrap to, and measure anew.
    void widthChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    CardModel::Row rowOf(const QModelIndex& index) const;
    bool isOnExpander(const CardModel::Row& row, QPoint point) const;
    /// Whether a click at that point is one on the card, which the list's reach decides.
    bool reaches(const CardModel::Row& row, QPoint point) const;
    void choose(const CardModel::Row& row, Qt::KeyboardModifiers modifiers);
    void toggleExpansion(const CardModel::Row& row);
    void step(CursorAction action, Qt::KeyboardModifiers modifiers);
    bool handleCommandKey(const CardModel::Row& row, const QKeyEvent* event);

    CardModel* m_model;
    CardDelegate* m_delegate;
    bool m_multiSelection = false;
    CardReach m_reach = CardReach::Card;
    bool m_revealPending = false;
    bool m_hasWidth = false;
    std::optional<QPoint> m_expandedAt; ///< Where the last press expanded or folded a card.
};

} // namespace quorvan::ui
