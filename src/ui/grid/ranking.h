#pragma once

#include "db/rows.h"

namespace quorvan::ui {

/// How finely dates are told apart: sorting is exact, filters go by day, groups by month.
enum class Grain { Exact, Day, Month };

/// The values of one column as small numbers in their order, so that sorting, grouping and filtering compare no cells.
/// Blanks come first. Text is ordered without regard to accents, and is equal without regard to case.
struct Ranking {
    std::vector<int> rankOfRow;
    std::vector<int> rowOfRank; ///< One row for each distinct value.

    static Ranking of(const db::Rows& rows, int column, Grain grain);

    /// Stable, and in linear time.
    void sort(QList<int>& rows, bool descending) const;
};

bool hasDates(const db::Column& column);

/// The value as the user reads it at that grain, on one line.
QString grainText(const db::Value& value, Grain grain);

/// In lower case and without accents.
QString foldedText(const QString& text);

} // namespace quorvan::ui
