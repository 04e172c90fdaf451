#include "ui/grid/gridlayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    return count > 0 && std::ranges::is_permutation(layout.order, positions(count))
        && (layout.widths.isEmpty() || layout.widths.size() == count)
        && (layout.rows.sortColumn == -1 || isColumn(layout.rows.sortColumn))
        && std::ranges::all_of(layout.putAway + layout.sums + layout.rows.groups, isColumn);
}

} // namespace

ColumnRole columnRole(const QString& name, const GridOptions& options)
{
    const auto holds = [&name](const QString& word) { return name.contains(word, Qt::CaseInsensitive); };
    if (std::ranges::any_of(options.hideWords, holds))
        return ColumnRole::Hidden;
    return options.groupByLevels && holds("NIVEL") && holds("CAPTION") ? ColumnRole::Level : ColumnRole::Offered;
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
    for (int column = 0; column < result.columnCount(); ++column) {
        if (columnRole(layout.columns[column], options) == ColumnRole::Level)
            layout.rows.groups.append(column);
        if (options.sumColumns.contains(layout.columns[column], Qt::CaseInsensitive))
            layout.sums.append(column);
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
