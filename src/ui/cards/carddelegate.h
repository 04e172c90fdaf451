#pragma once

#include "ui/cards/cardlayout.h"
#include "ui/cards/cardmodel.h"

#include <QAbstractItemDelegate>

namespace quorvan::ui {

/// Measures and paints the rows of a CardModel.
class CardDelegate : public QAbstractItemDelegate {
public:
    CardDelegate(const CardModel* model, QObject* parent);

    void setWidth(int width);

    /// Of a row that has a card and lies in that rectangle.
    CardLayout layout(const CardModel::Row& row, const QRect& rect) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int& heightOf(const CardRef& card) const;
    Card standIn(const QModelIndex& index) const;
    void paintCard(QPainter* painter, const CardModel::Row& row, const QRect& rect) const;

    const CardModel* m_model;
    int m_width = 0;
    mutable CardFonts m_fonts;

    /// By position, so that an expansion need not measure every card again. 0 for one not measured yet.
    mutable QHash<int, int> m_heights;
    mutable QHash<int, int> m_childHeights;
};

} // namespace quorvan::ui
