/*
 * Keeps row numbers filtered, sorted and cut into groups, while the rows themselves stay where
 * they are. arrange() filters first, then sorts, then collects the groups, which need equal values
 * side by side. All three steps work on ranks that ranking() makes once for a column and grain and
 * then keeps. caption() and identity() read the order that the last arrange() left.
 */
#include "ui/grid/arrangement.h"

#include <numeric>

namespace quorvan::ui {

Arrangement::Arrangement(db::Rows rows)
    : m_rows(std::move(rows))
    , m_order(m_rows.size())
{
    std::iota(m_order.begin(), m_order.end(), 0);
}

void Arrangement::arrange(const RowLayout& layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    // Starts again from all rows, since the last layout may have filtered some out.
    m_order.resize(m_rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    m_groups.clear();
    if (m_rows.isEmpty())
        return;

    for (const auto& [column, filter] : layout.filters.asKeyValueRange())
        applyFilter(column, caseFolded(filter));

    // The sorts are stable, so the last one decides: the outermost group.
    if (layout.sortColumn >= 0)
        ranking(layout.sortColumn, Grain::Exact).sort(m_order, layout.descending);
    // Grouped by A, then B, the rows are sorted by B first and A last, so rows of equal A keep
    // their order by B. A group runs descending only if its column is also the sort column.
    for (auto column = layout.groups.rbegin(); column != layout.groups.rend(); ++column)
        ranking(*column, Grain::Month).sort(m_order, *column == layout.sortColumn && layout.descending);
    collectGroups(0, 0, static_cast<int>(m_order.size()));
}

QString Arrangement::caption(const Group& group) const
{
    // The rows of a group share one rank, so the first speaks for all.
    const QString text = grainText(m_rows.cell(m_order[group.begin], group.column), Grain::Month);
    return text.isEmpty() ? "(Vazio)" : text;
}

// The ranks from the outermost group down to this one, as {2, 5} at the second level, tell apart
// equal values under different parents. They come from the rows, so another sort or filter does
// not change them.
QList<int> Arrangement::identity(const Group& group) const
{
    QList<int> ranks;
    for (int level = 0; level <= group.level; ++level)
        ranks.append(ranking(m_layout.groups[level], Grain::Month).rankOfRow[m_order[group.begin]]);
    return ranks;
}

// One text for each rank, in rank order and over all rows, filtered out or not. applyFilter()
// relies on the position being the rank.
QStringList Arrangement::filterValues(int column) const
{
    QStringList values;
    for (const int row : ranking(column, Grain::Day).rowOfRank)
        values.append(grainText(m_rows.cell(row, column), Grain::Day));
    return values;
}

const Ranking& Arrangement::ranking(int column, Grain grain) const
{
    // A column without dates has one ranking, shared by all grains.
    const std::pair key(column, hasDates(m_rows.columns()[column]) ? grain : Grain::Exact);
    auto found = m_rankings.find(key);
    if (found == m_rankings.end())
        found = m_rankings.emplace(key, Ranking::of(m_rows, column, key.second)).first;
    return found->second;
}

void Arrangement::applyFilter(int column, const GridFilter& filter)
{
    std::vector<bool> passes;
    // For values a, b, c and a filter of b, `passes` is false, true, false; with exclude it is
    // true, false, true. The filter's values must be case-folded already.
    for (const QString& value : filterValues(column))
        passes.push_back(filter.values.contains(value.toCaseFolded()) != filter.exclude);
    const std::vector<int>& ranks = ranking(column, Grain::Day).rankOfRow;
    m_order.removeIf([&](int row) { return !passes[ranks[row]]; });
}

void Arrangement::collectGroups(int level, int begin, int end)
{
    if (level == m_layout.groups.size())
        return;
    const int column = m_layout.groups.at(level);
    const std::vector<int>& ranks = ranking(column, Grain::Month).rankOfRow;
    while (begin < end) {
        int next = begin + 1;
        while (next < end && ranks[m_order.at(next)] == ranks[m_order.at(begin)])
            ++next;
        // Ranks 0 0 1 1 1 give the groups 0 to 2 and 2 to 5, the end not included. Each group is
        // added before those inside it.
        m_groups.push_back({column, level, begin, next});
        collectGroups(level + 1, begin, next);
        begin = next;
    }
}

GridFilter caseFolded(const GridFilter& filter)
{
    GridFilter folded{{}, filter.exclude};
    for (const QString& value : filter.values)
        folded.values.insert(value.simplified().toCaseFolded());
    return folded;
}

// The rows are numbers in the result itself, not positions in an arranged order.
db::Decimal sumOf(const db::Rows& result, int column, const QList<int>& rows)
{
    db::Decimal total;
    for (const int row : rows)
        total += result.cell(row, column).toDecimal();
    return total;
}

} // namespace quorvan::ui
