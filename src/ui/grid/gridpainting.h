#pragma once

#include "ui/grid/gridselection.h"

#include <QStyledItemDelegate>

namespace quorvan::ui {

inline constexpr int cellPadding = 8;

int lineHeight(const QWidget& widget);
QFont emphasised(QFont font);
Qt::Alignment cellAlignment(const db::Column& column);

/// The fill of a cell: a row's own colour, half way to the selection colour while it is selected.
QColor cellBackground(const QColor& own, bool selected);

/// Paints the cells of data rows, and shows in a tool tip a text that does not fit.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridModel* model, GridSelection* selection);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    GridModel* m_model;
    GridSelection* m_selection;
};

} // namespace quorvan::ui
