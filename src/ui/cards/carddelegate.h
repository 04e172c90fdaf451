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
    Card standIn(const QModelIndex& index) const;
    void paintCard(QPainter* painter, const CardModel::Row& row, const QRect& rect) const;

    const CardModel* m_model;
    int m_width = 0;
    mutable CardFonts m_fonts;
    mutable QHash<int, int> m_heights; ///< Of first-level cards, by position: an expansion need not measure them again.
};

} // namespace quorvan::ui
