#pragma once

#include "ui/grid/arrangement.h"
#include "ui/grid/shapedtexts.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPalette>

namespace quorvan::ui {

/// The lines of a ResultGrid: a flat list of group rows and data rows, over the columns of the result.
/// A "line" is a position in that list, and a "row" a position in the result.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using Group = Arrangement::Group;

    explicit GridModel(GridOptions options);
    ~GridModel() override;

    const GridOptions& options() const { return m_options; }
    const Arrangement& arrangement() const { return m_arrangement; }
    const db::Rows& rows() const { return m_arrangement.rows(); }
    void setRows(Arrangement arranged);
    Arranger arranger() const;

    const GridLayout& layout() const { return m_layout; }
    void setLayout(GridLayout layout);
    void changeLayout(const std::function<void(GridLayout&)>& change);
    void resetLayout() { setLayout(GridLayout::initial(rows(), m_options)); }
    void sortBy(int column, bool descending);
    void setFilter(int column, const GridFilter& filter);
    void clearFilters();
    void setColumnVisible(int column, bool visible);

    ColumnRole role(int column) const { return columnRole(rows().columns()[column].name, m_options); }
    QList<int> offeredColumns() const;
    QList<int> visibleColumns() const;

    /// -1 and null for a line of the other kind, or for no line.
    int rowAt(int line) const;
    const Group* groupAt(int line) const;

    /// -1 for a row that is filtered out or inside a collapsed group.
    int lineOf(int row) const;

    bool isExpanded(const Group& group) const;
    void setExpanded(const Group& group, bool expanded);
    void setAllExpanded(bool expanded);

    /// Expands the groups around the row.
    void reveal(int row);

    /// The column's sum as text, over a group or else over all that is shown.
    QString sumText(int column, const Group* group = nullptr) const;

    void setRowColor(int row, QPalette::ColorRole role, QColor color);
    /// Those that setRowColor() has given since the rows came, by row.
    QHash<int, QColor> rowColors(QPalette::ColorRole role) const;
    void setStyler(CellStyler styler);
    CellStyle style(int row, int column, const QFont& font) const;

    /// The texts as the grid's parts paint them.
    ShapedTexts& texts() const { return m_texts; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    /// These two come in the middle of a reset, for the selection to follow. Hosts must not hear of them.
    void rowsReplaced();
    void rowsArranged();

    /// These come when everything is in place.
    void looksChanged();
    void shownRowsChanged();
    void filterChanged();

private:
    void arrange();
    void listLines();
    void relist(const std::function<void()>& change);
    QColor rowColor(int row, QPalette::ColorRole role) const;

    GridOptions m_options;
    GridLayout m_layout;
    Arrangement m_arrangement;
    QList<int> m_lines; ///< A row, or the complement (~) of a group's number.

    bool m_expandedByDefault = true;
    QSet<QList<int>> m_toggledGroups;

    int m_fontColorColumn = -1;
    int m_backColorColumn = -1;
    std::map<std::pair<int, QPalette::ColorRole>, QColor> m_hostColors;
    CellStyler m_styler;
    mutable std::map<std::pair<int, const Group*>, QString> m_sums;
    mutable ShapedTexts m_texts;
};

} // namespace quorvan::ui
