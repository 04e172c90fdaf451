/*
 * Turns the values of a column into ranks, so that later sorting works on small numbers.
 * Ranking::of() chooses a key for the column's type, and rankBy() sorts the keys and numbers the
 * distinct ones; Ranking::sort() then orders any list of those rows by counting. The text
 * functions below supply the folded keys and the wording of a value at a grain.
 */
#include "ui/grid/ranking.h"

#include "shared/formats.h"

#include <QLocale>

#include <array>
#include <numeric>

namespace quorvan::ui {

namespace {

/// `compare` orders two keys three ways.
template <typename KeyOf, typename Compare = std::compare_three_way>
Ranking rankBy(const db::Rows& rows, int column, KeyOf keyOf, Compare compare = {})
{
    std::vector<std::invoke_result_t<KeyOf, const db::Value&>> keys;
    keys.reserve(rows.size());
    for (int row = 0; row < rows.size(); ++row)
        keys.push_back(keyOf(rows.cell(row, column)));

    std::vector<int> sorted(keys.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return compare(keys[a], keys[b]) < 0; });

    Ranking ranking{std::vector<int>(keys.size())};
    // Equal keys are now neighbours, so a new rank starts where the key changes. Keys 5, 3, 5 sort
    // as rows 1, 0, 2 and give rowOfRank {1, 0} and rankOfRow {1, 0, 1}. As the sort is stable, a
    // rank is represented by its first row.
    for (const int row : sorted) {
        if (ranking.rowOfRank.empty() || compare(keys[ranking.rowOfRank.back()], keys[row]) != 0)
            ranking.rowOfRank.push_back(row);
        ranking.rankOfRow[row] = static_cast<int>(ranking.rowOfRank.size()) - 1;
    }
    return ranking;
}

struct TextKey {
    QString folded;
    QString text;
};

TextKey textKey(const db::Value& value)
{
    const QString text = value.toString().trimmed();
    return {foldedText(text), text};
}

int compareTexts(const TextKey& a, const TextKey& b)
{
    if (const int order = a.folded.compare(b.folded))
        return order;
    // Accents only break ties: "cafe" and "café" fold alike and stand together, but get two ranks,
    // while "CAFÉ" and "café" share one.
    return a.text == b.text ? 0 : a.text.compare(b.text, Qt::CaseInsensitive);
}

qint64 momentKey(const db::Value& value, Grain grain)
{
    constexpr qint64 msecsPerDay = 86'400'000;
    // Below the key of midnight, which is 0, so that a blank time is not taken for one.
    if (value.isNull())
        return -1;
    const QDate date = value.toDate();
    const qint64 day = date.isValid() ? date.toJulianDay() : 0;
    if (grain == Grain::Exact || !date.isValid())
        return day * msecsPerDay + value.toTime().msecsSinceStartOfDay();
    // Less its day of the month, a date becomes the last day of the month before: 1 and 31 March
    // 2024 both give 29 February.
    return grain == Grain::Day ? day : day - date.day();
}

QChar foldedLetter(QChar letter)
{
    // Repeated because a letter may carry two marks: "ế" becomes "ê" and then "e".
    while (letter.decompositionTag() == QChar::Canonical)
        letter = letter.decomposition().front();
    return letter.toCaseFolded();
}

} // namespace

Ranking Ranking::of(const db::Rows& rows, int column, Grain grain)
{
    switch (rows.columns()[column].type) {
    case db::Type::Boolean:
    case db::Type::Integer:
        // The flag comes first in the pair, so nulls sort before negative numbers and stay apart
        // from zero.
        return rankBy(rows, column, [](const db::Value& value) { return std::pair(!value.isNull(), value.toInt64()); });
    case db::Type::Decimal:
        return rankBy(rows, column,
                      [](const db::Value& value) { return std::pair(!value.isNull(), value.toDecimal()); });
    case db::Type::Date:
    case db::Type::Time:
    case db::Type::DateTime:
        return rankBy(rows, column, [grain](const db::Value& value) { return momentKey(value, grain); });
    case db::Type::Binary:
        // Binary values all share one rank, so sorting by them leaves the rows as they were.
        return rankBy(rows, column, [](const db::Value&) { return 0; });
    default:
        return rankBy(rows, column, textKey, compareTexts);
    }
}

void Ranking::sort(QList<int>& rows, bool descending) const
{
    const int last = static_cast<int>(rowOfRank.size()) - 1;
    const auto place = [&](int row) { return descending ? last - rankOfRow[row] : rankOfRow[row]; };

    // Holds first the number of rows at each place, then, after the scan, the position where its
    // next row goes. With rankOfRow {1, 0, 1}, rows {0, 1, 2} become {1, 0, 2}, or {0, 2, 1} when
    // descending: the ranks are mirrored rather than the list reversed, so equal rows keep their
    // order.
    std::vector<int> next(rowOfRank.size());
    for (const int row : std::as_const(rows))
        ++next[place(row)];
    std::exclusive_scan(next.begin(), next.end(), next.begin(), 0);

    QList<int> sorted(rows.size());
    for (const int row : std::as_const(rows))
        sorted[next[place(row)]++] = row;
    rows = std::move(sorted);
}

bool hasDates(const db::Column& column)
{
    return column.type == db::Type::Date || column.type == db::Type::DateTime;
}

QString grainText(const db::Value& value, Grain grain)
{
    if (grain == Grain::Exact || (value.type() != db::Type::Date && value.type() != db::Type::DateTime))
        return displayText(value).simplified();
    if (grain == Grain::Day)
        return formatDate(value.toDate());
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value.toDate(), u"MMMM 'de' yyyy");
}

QString foldedText(const QString& text)
{
    // Asking Qt to decompose each letter allocates; a table serves the letters of Portuguese.
    static const auto latin = [] {
        std::array<QChar, 256> table;
        for (char16_t code = 0; code < table.size(); ++code)
            table[code] = foldedLetter(code);
        return table;
    }();

    QString folded = text;
    for (QChar& letter : folded)
        letter = letter.unicode() < latin.size() ? latin[letter.unicode()] : foldedLetter(letter);
    return folded;
}

} // namespace quorvan::ui
