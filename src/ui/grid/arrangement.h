#pragma once

#include "ui/grid/gridlayout.h"
#include "ui/grid/ranking.h"

#include <map>

namespace quorvan::ui {

/// The rows of a result filtered, sorted and grouped. A column is ranked when first needed, and only once.
class Arrangement {
public:
    /// A stretch of order().
    struct Group {
        int column = 0;
        int level = 0;
        int begin = 0;
        int end = 0;
    };

    explicit Arrangement(db::Rows rows = {});

    /// Costs nothing when the rows are in that layout already.
    void arrange(const RowLayout& layout);

    const db::Rows& rows() const { return m_rows; }
    const QList<int>& order() const { return m_order; }

    /// In the order shown, each before those inside it.
    const std::vector<Group>& groups() const { return m_groups; }

    QString caption(const Group& group) const;
    QList<int> rowsOf(const Group& group) const { return m_order.mid(group.begin, group.end - group.begin); }

    /// Tells the group from every other, whatever the sort and the filters.
    QList<int> identity(const Group& group) const;

    /// What a filter on that column can choose from, in order.
    QStringList filterValues(int column) const;

private:
    const Ranking& ranking(int column, Grain grain) const;
    void applyFilter(int column, const GridFilter& filter);
    void collectGroups(int level, int begin, int end);

    db::Rows m_rows;
    RowLayout m_layout;
    QList<int> m_order;
    std::vector<Group> m_groups;
    mutable std::map<std::pair<int, Grain>, Ranking> m_rankings;
};

/// Makes the arrangement of a result, on any thread.
using Arranger = std::function<Arrangement(db::Rows)>;

/// The same filter with its values in the form in which they are compared.
GridFilter caseFolded(const GridFilter& filter);

db::Decimal sumOf(const db::Rows& result, int column, const QList<int>& rows);

} // namespace quorvan::ui
