#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QSet>
#include <QStringList>

#include <functional>

/// What a host and its ResultGrid tell each other. Rows and columns are positions in the db::Rows that it shows.
namespace quorvan::ui {

struct GridOptions {
    /// A column whose name holds one of these anywhere, in any case, is never shown, offered or exported.
    QStringList hideWords = {"HIDE", "PK_", "CAMPO_", "LINK", "INFO", "FORM"};
    bool multiSelect = true;
    bool groupByLevels = true;  ///< A column whose name holds "NIVEL" and "CAPTION" groups the rows.
    QStringList sumColumns;     ///< Summed in the footer and in group rows from the start; the user may add others.
    QStringList putAwayColumns; ///< Offered and exported, but put away until the user shows them.
    bool countFooter = false;   ///< The footer counts the rows even when it has no sum to show.
    bool copyCaptions = false;  ///< Copied rows come under a line of the captions of their columns.
    int minimumColumnWidth = 100;
    QString emptyText = "<Nenhum registro encontrado>";

    /// The columns whose values, "#RRGGBB", colour their row's text and background: the first of each list that the
    /// result has, its name compared in that case.
    QStringList fontColorColumns = {"COLOR_FONT_HIDE"};
    QStringList backColorColumns = {"COLOR_BACK_HIDE", "COLOR_BACKGROUND_HIDE"};
    Qt::CaseSensitivity colorColumnCase = Qt::CaseInsensitive;
};

/// Which values of a column pass. They are written as the grid shows them, dates without their time, in any case.
struct GridFilter {
    QSet<QString> values;
    bool exclude = false; ///< The listed values are the ones that do not pass.

    static GridFilter everything() { return {{}, true}; }
    bool operator==(const GridFilter&) const = default;
};

struct GridGroup {
    int column = -1;
    QString caption;
    QList<int> rows;
};

struct CellStyle {
    QString text;
    QFont font;
    QColor color;      ///< Invalid for the grid's own.
    QColor background; ///< Invalid for the grid's own.
    QIcon icon;
};

/// Called for each cell as it is painted, with the style that it would have.
using CellStyler = std::function<void(int row, int column, CellStyle& style)>;

} // namespace quorvan::ui
