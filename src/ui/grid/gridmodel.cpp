/*
 * Turns an arranged result into the flat list of lines that the views show, and applies every
 * change of layout to it. The small setters edit a copy of the layout and hand it to setLayout(),
 * which decides whether the lines must be rebuilt or just repainted. A rebuild runs inside
 * relist(): the change first, with arrange() where order, groups or filters are affected, then
 * listLines(). Sums are computed when asked for and kept until the next arrange().
 */
#include "ui/grid/gridmodel.h"

#include "shared/background.h"
#include "shared/formats.h"
#include "shared/styletext.h"

namespace quorvan::ui {

namespace {

// The order of `names` decides: a column matching the first name wins over one further left that
// matches the second.
int firstColumnOf(const db::Rows& result, const QStringList& names, Qt::CaseSensitivity sensitivity)
{
    for (const QString& name : names) {
        for (int column = 0; column < result.columnCount(); ++column) {
            if (result.columns()[column].name.compare(name, sensitivity) == 0)
                return column;
        }
    }
    return -1;
}

/// The user's layout holds for as long as the columns stay the same.
GridLayout layoutFor(const db::Rows& result, const GridLayout& kept, const GridOptions& options)
{
    // With no columns yet, the layout is kept, so one set before the first result waits for a
    // result it fits.
    return result.columnCount() == 0 || columnNames(result) == kept.columns ? kept
                                                                            : GridLayout::initial(result, options);
}

} // namespace

GridModel::GridModel(GridOptions options)
    : m_options(std::move(options))
{
}

GridModel::~GridModel()
{
    background::release(std::move(m_arrangement)); // A large result takes a while to free.
}

void GridModel::setRows(Arrangement arranged)
{
    relist([&] {
        // All that reads `result` stands before the exchange below, which moves `arranged` away.
        const db::Rows& result = arranged.rows();
        m_layout = layoutFor(result, m_layout, m_options);
        m_fontColorColumn = firstColumnOf(result, m_options.fontColorColumns, m_options.colorColumnCase);
        m_backColorColumn = firstColumnOf(result, m_options.backColorColumns, m_options.colorColumnCase);
        m_hostColors.clear();
        m_toggledGroups.clear();
        m_expandedByDefault = true;
        background::release(std::exchange(m_arrangement, std::move(arranged)));
        // Must come before arrange(): the selection drops its old rows here, and would otherwise
        // filter bits sized for the former result against the new order.
        emit rowsReplaced();
        arrange();
    });
    emit shownRowsChanged();
}

Arranger GridModel::arranger() const
{
    // Captures copies and not the model, so the function can run without touching it. It chooses
    // the layout by the same rule as setRows().
    return [kept = m_layout, options = m_options](const db::Rows& result) {
        Arrangement arranged(result);
        arranged.arrange(layoutFor(result, kept, options).rows);
        return arranged;
    };
}

void GridModel::setLayout(GridLayout layout)
{
    // A layout for other columns is ignored, as its positions would point at the wrong ones. While
    // there are no columns, any layout is taken.
    if (columnCount() > 0 && layout.columns != m_layout.columns)
        return;
    const RowLayout before = std::exchange(m_layout, std::move(layout)).rows;
    // Order, widths, put-away columns and sums do not affect the lines, so no reset is needed.
    if (before == m_layout.rows)
        return emit looksChanged();

    const bool filtered = before.filters != m_layout.rows.filters;
    relist([&] {
        // Toggled groups are forgotten when the grouping changes, but outlast a new sort or
        // filter.
        if (before.groups != m_layout.rows.groups) {
            m_toggledGroups.clear();
            m_expandedByDefault = true;
        }
        arrange();
    });
    if (filtered) {
        emit shownRowsChanged();
        emit filterChanged();
    }
}

void GridModel::changeLayout(const std::function<void(GridLayout&)>& change)
{
    GridLayout layout = m_layout;
    change(layout);
    setLayout(std::move(layout));
}

void GridModel::sortBy(int column, bool descending)
{
    changeLayout([=](GridLayout& layout) {
        // Any number that is no column of the layout, such as -1, removes the sort.
        layout.rows.sortColumn = layout.order.contains(column) ? column : -1;
        layout.rows.descending = descending;
    });
}

void GridModel::setFilter(int column, const GridFilter& filter)
{
    changeLayout([&](GridLayout& layout) {
        // A filter that lets everything through is not stored, so setting it on an unfiltered
        // column leaves the map equal and setLayout() reports no filter change.
        layout.rows.filters.remove(column);
        if (filter != GridFilter::everything() && layout.order.contains(column))
            layout.rows.filters.insert(column, filter);
    });
}

void GridModel::clearFilters()
{
    changeLayout([](GridLayout& layout) { layout.rows.filters.clear(); });
}

void GridModel::setColumnVisible(int column, bool visible)
{
    changeLayout([=](GridLayout& layout) {
        layout.putAway.removeAll(column);
        if (!visible && layout.order.contains(column))
            layout.putAway.append(column);
    });
}

QList<int> GridModel::offeredColumns() const
{
    QList<int> columns = m_layout.order;
    // The range is tested first because role() indexes the result's columns, and a layout can be
    // held before any result has come.
    columns.removeIf([this](int column) { return column >= columnCount() || role(column) != ColumnRole::Offered; });
    return columns;
}

QList<int> GridModel::visibleColumns() const
{
    QList<int> columns = offeredColumns();
    columns.removeIf([this](int column) { return m_layout.putAway.contains(column); });
    return columns;
}

int GridModel::rowAt(int line) const
{
    // Group entries are negative, such as -3 for group 2, and are all raised to -1.
    return std::max(m_lines.value(line, -1), -1);
}

const GridModel::Group* GridModel::groupAt(int line) const
{
    // A line out of range reads as 0, which is no group; group 0 itself is stored as ~0, that is
    // -1.
    const int entry = m_lines.value(line, 0);
    return entry < 0 ? &m_arrangement.groups()[~entry] : nullptr;
}

int GridModel::lineOf(int row) const
{
    // Without the test, row -1 would match the entry of group 0.
    return row < 0 ? -1 : static_cast<int>(m_lines.indexOf(row));
}

bool GridModel::isExpanded(const Group& group) const
{
    // The set holds the exceptions to the default: with groups expanded by default, a toggled one
    // is collapsed, and the other way round. An empty set spares working out the identity.
    const bool toggled = !m_toggledGroups.isEmpty() && m_toggledGroups.contains(m_arrangement.identity(group));
    return m_expandedByDefault != toggled;
}

void GridModel::setExpanded(const Group& group, bool expanded)
{
    if (expanded == isExpanded(group))
        return;
    relist([&] {
        if (const QList<int> identity = m_arrangement.identity(group); !m_toggledGroups.remove(identity))
            m_toggledGroups.insert(identity);
    });
}

void GridModel::setAllExpanded(bool expanded)
{
    relist([&] {
        m_expandedByDefault = expanded;
        m_toggledGroups.clear();
    });
}

void GridModel::reveal(int row)
{
    // Groups span positions in the arranged order, not rows. Expanding one rebuilds the lines but
    // not the groups, so the loop can go on over them.
    const qsizetype position = m_arrangement.order().indexOf(row);
    for (const Group& group : m_arrangement.groups()) {
        if (group.begin <= position && position < group.end)
            setExpanded(group, true);
    }
}

QString GridModel::sumText(int column, const Group* group) const
{
    // An empty text means not yet computed. The text for an overflow is kept too, so a sum that
    // failed is not tried again at each paint.
    QString& text = m_sums[{column, group}];
    if (text.isEmpty()) {
        try {
            text = formatDecimal(sumOf(rows(), column, group ? m_arrangement.rowsOf(*group) : m_arrangement.order()));
        } catch (const std::overflow_error&) {
            text = "Grande demais";
        }
    }
    return text;
}

void GridModel::setRowColor(int row, QPalette::ColorRole role, QColor color)
{
    // Stored even if invalid, and then it still takes precedence over the result's own colour
    // column. No signal is sent.
    m_hostColors[{row, role}] = color;
}

QHash<int, QColor> GridModel::rowColors(QPalette::ColorRole role) const
{
    QHash<int, QColor> colors;
    for (const auto& [set, color] : m_hostColors) {
        if (set.second == role)
            colors.insert(set.first, color);
    }
    return colors;
}

void GridModel::setStyler(CellStyler styler)
{
    m_styler = std::move(styler);
}

CellStyle GridModel::style(int row, int column, const QFont& font) const
{
    // No cell is wide enough for more, and a long text is slow to lay out.
    constexpr int longestText = 500;
    CellStyle style{displayText(rows().cell(row, column)).left(longestText).simplified(), font,
                    rowColor(row, QPalette::Text), rowColor(row, QPalette::Base)};
    // Runs last, so it can override the text, font and colours set above.
    if (m_styler)
        m_styler(row, column, style);
    return style;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows().columnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    if (const Group* group = groupAt(index.row()))
        return m_arrangement.caption(*group);
    return displayText(rows().cell(rowAt(index.row()), index.column()));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return rows().columns().value(section).name;
}

void GridModel::arrange()
{
    // The keys hold pointers to groups that the next line replaces, and the totals depend on the
    // filters.
    m_sums.clear();
    m_arrangement.arrange(m_layout.rows);
    emit rowsArranged();
}

// Relies on a group standing before those nested in it. If group 0 spans positions 0 to 5 (end
// excluded) and is collapsed, the inner groups at 0 and 2 are skipped, and the next one, at 5, is
// listed again. Rows are added under the innermost level alone, or they would appear once per
// level.
void GridModel::listLines()
{
    const std::vector<Group>& groups = m_arrangement.groups();
    m_lines = groups.empty() ? m_arrangement.order() : QList<int>();
    int collapsedUntil = 0;
    for (int number = 0; number < std::ssize(groups); ++number) {
        const Group& group = groups[number];
        if (group.begin < collapsedUntil)
            continue;
        m_lines.append(~number);
        if (!isExpanded(group))
            collapsedUntil = group.end;
        else if (group.level == m_layout.rows.groups.size() - 1)
            m_lines.append(m_arrangement.rowsOf(group));
    }
}

// The lines are rebuilt before the reset ends, because the selection looks up its cursor line as
// soon as modelReset arrives.
void GridModel::relist(const std::function<void()>& change)
{
    beginResetModel();
    change();
    listLines();
    endResetModel();
    emit looksChanged();
}

QColor GridModel::rowColor(int row, QPalette::ColorRole role) const
{
    if (const auto set = m_hostColors.find({row, role}); set != m_hostColors.end())
        return set->second;
    const int column = role == QPalette::Text ? m_fontColorColumn : m_backColorColumn;
    return column < 0 ? QColor() : HtmlToColor(rows().cell(row, column).toString());
}

} // namespace quorvan::ui
