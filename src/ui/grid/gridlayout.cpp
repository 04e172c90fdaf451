/*
 * Makes, stores and restores the arrangement of a grid's columns, and shares out its width among
 * them. A layout refers to its columns by their position in `columns`, so its lists mean nothing
 * beside another result. A first layout comes from the result's names and the options; a stored
 * one passes through JSON and is checked as a whole before anyone gets it. Fitting widths is plain
 * arithmetic on lists and touches no layout.
 */
#include "ui/grid/gridlayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <numeric>

namespace quorvan::ui {

namespace {

QList<int> positions(qsizetype count)
{
    QList<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

QJsonArray toArray(const QList<int>& numbers)
{
    QJsonArray array;
    std::ranges::copy(numbers, std::back_inserter(array));
    return array;
}

// An entry that is no integer becomes -1, which isSound() refuses as a column. A missing key reads
// as an empty list.
QList<int> toNumbers(const QJsonValue& array)
{
    QList<int> numbers;
    for (const QJsonValue number : array.toArray())
        numbers.append(number.toInt(-1));
    return numbers;
}

bool isSound(const GridLayout& layout)
{
    const qsizetype count = layout.columns.size();
    const auto isColumn = [count](int column) { return column >= 0 && column < count; };
    // The order must name each column exactly once: of three columns, {2, 0, 1} passes, while {0,
    // 0, 2} and {0, 1} fail.
    return count > 0 && std::ranges::is_permutation(layout.order, positions(count))
        && (layout.widths.isEmpty() || layout.widths.size() == count)
        && (layout.rows.sortColumn == -1 || isColumn(layout.rows.sortColumn))
        && std::ranges::all_of(layout.putAway + layout.sums + layout.rows.groups, isColumn);
}

} // namespace

ColumnRole columnRole(const QString& name, const GridOptions& options)
{
    const auto holds = [&name](const QString& word) { return name.contains(word, Qt::CaseInsensitive); };
    // Hiding is tested first, so a level column that also holds a hide word stays hidden and forms
    // no group.
    if (std::ranges::any_of(options.hideWords, holds))
        return ColumnRole::Hidden;
    return options.groupByLevels && holds("NIVEL") && holds("CAPTION") ? ColumnRole::Level : ColumnRole::Offered;
}

QList<int> fitWidths(const QList<int>& wanted, const QList<int>& least, int available, const QList<int>& typical)
{
    const int total = std::accumulate(wanted.begin(), wanted.end(), 0);
    QList<int> widths = wanted;
    if (wanted.isEmpty())
        return widths;
    // Each share is cut from what is still left, so rounding losses pass on to later columns and
    // the sum comes out exact. Wanting 100, 50 and 50 with 301 available, the columns get 150, 75
    // and 76. The test of `rest` also prevents a division by zero.
    if (total <= available) {
        int spare = available - total;
        int rest = total;
        for (qsizetype i = 0; i < widths.size() && rest > 0; ++i) {
            const int share = spare * wanted[i] / rest;
            widths[i] += share;
            spare -= share;
            rest -= wanted[i];
        }
        return widths;
    }
    // Where even the least widths are too wide, every column takes its least, so that the grid scrolls as little as
    // it can and the columns at its end, often its amounts and states, open in view or near it.
    int floor = 0;
    for (qsizetype i = 0; i < wanted.size(); ++i)
        floor += std::min(least.value(i), wanted[i]);
    if (floor > available) {
        for (qsizetype i = 0; i < widths.size(); ++i)
            widths[i] = std::min(least.value(i), wanted[i]);
        return widths;
    }

    // A column that one long cell makes wide gives way before one whose every cell is long.
    QList<int> needed(wanted.size());
    // The inner min() keeps the lower bound from exceeding the upper one, which std::clamp
    // requires. Without a typical width, the column needs all it wants.
    for (qsizetype i = 0; i < wanted.size(); ++i)
        needed[i] = std::clamp(typical.value(i, wanted[i]), std::min(least.value(i), wanted[i]), wanted[i]);
    // With 300 and 100 wanted, 100 and 80 needed and 250 available, the spare 70 is split 63 to 7,
    // giving 163 and 87. As the total did not fit, the spare room is less than what is lacking,
    // and no column passes what it wants.
    if (const int most = std::accumulate(needed.begin(), needed.end(), 0); most <= available) {
        int spare = available - most;
        int lacking = total - most;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const int lack = wanted[i] - needed[i];
            const int share = lacking > 0 ? int(qint64(spare) * lack / lacking) : 0;
            widths[i] = needed[i] + share;
            spare -= share;
            lacking -= lack;
        }
        return widths;
    }

    // Sets `widths` as well as returning their sum. The sum never shrinks as the cap grows, which
    // the search below relies on; at cap 0 it is `floor`, known to fit.
    const auto capped = [&](int cap) {
        for (qsizetype i = 0; i < widths.size(); ++i)
            widths[i] = std::max(std::min(needed[i], cap), std::min(least.value(i), needed[i]));
        return std::accumulate(widths.begin(), widths.end(), 0);
    };
    // The widest cap that fits: every column wider than it gives way down to it.
    int low = 0;
    int high = *std::ranges::max_element(needed);
    while (low < high) {
        // Rounded up, since with low 4 and high 5 a cap of 4 that fits would leave `low` where it
        // was, for ever.
        const int cap = (low + high + 1) / 2;
        capped(cap) <= available ? low = cap : high = cap - 1;
    }
    // The last cap tried may have been one too wide, so the widths are set again. Pixels too few
    // to raise the cap by one go to the first columns still short.
    int left = available - capped(low);
    for (qsizetype i = 0; i < widths.size() && left > 0; ++i) {
        if (widths[i] < needed[i]) {
            ++widths[i];
            --left;
        }
    }
    return widths;
}

bool isNumeric(const db::Column& column)
{
    return column.type == db::Type::Integer || column.type == db::Type::Decimal;
}

QStringList columnNames(const db::Rows& rows)
{
    QStringList names;
    for (const db::Column& column : rows.columns())
        names.append(column.name);
    return names;
}

GridLayout GridLayout::initial(const db::Rows& result, const GridOptions& options)
{
    GridLayout layout{columnNames(result), positions(result.columnCount())};
    // Runs in the order of the result, so its first level column becomes the outermost group.
    for (int column = 0; column < result.columnCount(); ++column) {
        if (columnRole(layout.columns[column], options) == ColumnRole::Level)
            layout.rows.groups.append(column);
        if (options.sumColumns.contains(layout.columns[column], Qt::CaseInsensitive))
            layout.sums.append(column);
        if (options.putAwayColumns.contains(layout.columns[column], Qt::CaseInsensitive))
            layout.putAway.append(column);
    }
    return layout;
}

QByteArray GridLayout::toJson() const
{
    const QJsonObject object{{"columns", QJsonArray::fromStringList(columns)},
                             {"order", toArray(order)},
                             {"widths", toArray(widths)},
                             {"putAway", toArray(putAway)},
                             {"sums", toArray(sums)},
                             {"groups", toArray(rows.groups)},
                             {"sortColumn", rows.sortColumn},
                             {"descending", rows.descending}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<GridLayout> GridLayout::fromJson(const QByteArray& json)
{
    // Text that does not parse yields an empty object, hence no columns, and isSound() turns it
    // down. The filters start empty, and a missing sort column means unsorted.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    const GridLayout layout{
        .columns = object["columns"].toVariant().toStringList(),
        .order = toNumbers(object["order"]),
        .widths = toNumbers(object["widths"]),
        .putAway = toNumbers(object["putAway"]),
        .sums = toNumbers(object["sums"]),
        .rows = {{}, toNumbers(object["groups"]), object["sortColumn"].toInt(-1), object["descending"].toBool()},
    };
    return isSound(layout) ? std::optional(layout) : std::nullopt;
}

} // namespace quorvan::ui
