/*
 * Builds cards from query rows whose column names say what each column is for. The columns are
 * sorted out once per result, and their positions then serve every row. Looks are layered: the
 * general look for labels or values is read from the row first, and a line's own columns are laid
 * over the value's.
 */
#include "ui/cards/labelcards.h"

#include "shared/formats.h"
#include "shared/text.h"

namespace quorvan::ui {

namespace {

/// Positions of the columns that dress a text; -1 for those that are absent.
struct LookColumns {
    LookColumns(const db::Rows& rows, const QString& prefix)
        : name(rows.indexOf(prefix + "_FONTNAME"))
        , color(rows.indexOf(prefix + "_FONTCOLOR"))
        , style(rows.indexOf(prefix + "_FONTSTYLE"))
    {
    }

    // Works on a copy and returns it, so calls can be layered. A blank family or an invalid colour
    // keeps what the text had, but a style column that exists replaces the style even when its
    // value is blank.
    CardText appliedTo(CardText text, const db::Row& row) const
    {
        if (const QString family = row.optional(name).toString().trimmed(); !family.isEmpty())
            text.family = family;
        if (const QColor given = HtmlToColor(row.optional(color).toString().trimmed()); given.isValid())
            text.color = given;
        if (style >= 0)
            text.style = StringToSet(row[style].toString());
        return text;
    }

    int name;
    int color;
    int style;
};

struct LineColumns {
    QString label;
    int value;
    int link;
    LookColumns look;
};

bool isLabelColumn(const QString& name)
{
    static const QStringList companions = {"_COMANDOEXECUTE", "_FONTNAME", "_FONTSTYLE", "_FONTCOLOR"};
    // The companions contain "LBL_" too, so LBL_Nome is a line but LBL_Nome_FONTCOLOR is not.
    return name.contains("LBL_") && std::ranges::none_of(companions, [&](const QString& word) {
               return name.contains(word, Qt::CaseInsensitive);
           });
}

QList<LineColumns> lineColumns(const db::Rows& rows)
{
    QList<LineColumns> lines;
    // Column 0 is passed over whichever column holds the key.
    for (int column = 1; column < rows.columnCount(); ++column) {
        const QString& name = rows.columns()[column].name;
        if (isLabelColumn(name)) {
            lines.append({QString(name).remove("LBL_", Qt::CaseInsensitive), column,
                          rows.indexOf(name + "_COMANDOEXECUTE"), LookColumns(rows, name)});
        }
    }
    return lines;
}

} // namespace

QList<Card> labelCards(const db::Rows& rows, int keyColumn)
{
    const QList<LineColumns> lines = lineColumns(rows);
    const LookColumns labels(rows, "Caption");
    const LookColumns values(rows, "INF");

    return rows.map([&](const db::Row& row) {
        // Read anew for each row, since the look is data in the row and may differ from card to
        // card.
        const CardText labelLook = labels.appliedTo({}, row);
        const CardText valueLook = values.appliedTo({}, row);
        Card card{.key = row[keyColumn].toInt()};
        for (const LineColumns& columns : lines) {
            CardLine line{labelLook, columns.look.appliedTo(valueLook, row)};
            line.label.text = columns.label;
            line.value.text = RemoveEspacos(displayText(row[columns.value])).trimmed();
            line.value.link = row.optional(columns.link).toString().trimmed();
            // A blank value drops its label as well, so cards of one result can differ in their
            // number of lines, down to none.
            if (!line.value.text.isEmpty())
                card.lines.append(std::move(line));
        }
        return card;
    });
}

} // namespace quorvan::ui
