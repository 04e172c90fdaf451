#pragma once

#include "db/rows.h"

namespace quorvan::ui {

/// What every detail function of the database answers.
struct HtmlDetail {
    QString html;
    QString queryHeadPrint; ///< SQL whose first cell is the HTML above each printed page. Blank or "NULL" for none.

    /// Columns 0 and 1 of the first row; nothing when there is no row.
    static std::optional<HtmlDetail> fromRows(const db::Rows& rows)
    {
        if (rows.isEmpty())
            return std::nullopt;
        return HtmlDetail{rows.scalar().toString(), rows.first().optional(1).toString()};
    }
};

} // namespace quorvan::ui
