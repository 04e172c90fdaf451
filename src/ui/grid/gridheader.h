#pragma once

#include "ui/grid/gridmodel.h"

#include <QHeaderView>

class QMenu;

namespace quorvan::ui {

/// The column headers of a ResultGrid. They show the model's layout, and write into it what the user does to them:
/// a click sorts, the funnel filters, and the context menu groups, sums and chooses columns.
class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    GridHeader(GridModel* model, QWidget* parent);

    QRect filterButtonRect(int column) const;
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLayout();
    void applyWidths();
    /// Measured on a sample of the rows: all that the column's cells ask, and what most of them need.
    struct Fitted {
        int widest = 0;
        int typical = 0;
        int content = 0;   ///< The widest cell's room, whatever the caption.
        bool code = false; ///< Its cells are numbers or codes, one word with figures in it, which cut read as others.
    };
    const Fitted& fitted(int column) const;
    int fittedWidth(int column) const { return fitted(column).widest; }
    /// The least room of the column; a text's own caption may then be cut, or not.
    int leastWidth(int column, bool captionCut = false) const;
    void keepUserArrangement(bool widthsToo);
    void cycleSort(int column);
    void openFilter(int column);
    void addColumnCommands(QMenu* menu, int column);
    void addColumnChooser(QMenu* menu);

    GridModel* m_model;
    mutable QHash<int, Fitted> m_fitted;
    bool m_synchronising = false;
    QIcon m_filterIcon;
    QIcon m_activeFilterIcon;
    QIcon m_ascendingIcon;
    QIcon m_descendingIcon;
};

} // namespace quorvan::ui
