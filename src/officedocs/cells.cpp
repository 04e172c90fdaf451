/*
 * Converts cell addresses, dates, formulas and texts to the forms that a workbook stores, and
 * reads addresses and texts back. movedFormula cuts a formula into tokens, recognises references
 * with parseCellRef and shifts them with movedPart, which writes columns with columnName. Texts go
 * through spreadsheetText before their length is held against MaxCellText, and readSpreadsheetText
 * undoes its escapes. No state lasts between calls but compiled patterns.
 */
#include "officedocs/workbookparts.h"

#include "shared/text.h"

#include <QLocale>
#include <QRegularExpression>

namespace quorvan::officedocs {

namespace detail {

// Base 26 without a zero digit, hence the 1 taken off before both the remainder and the division.
// Column 28 gives B (27 % 26 = 1), then 27 / 26 = 1 gives A, so "AB". A column of 0 or less gives
// an empty name.
QString columnName(int column)
{
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

QString reference(CellRef cell)
{
    return columnName(cell.column) + QString::number(cell.row);
}

QString serialOf(QDate date, QTime time, bool date1904)
{
    // The 1900 system counts a 29 February 1900 that never was. Starting at 30 December 1899 makes
    // up for it from 1 March 1900 on, which gives 61.
    const qint64 days = (date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30)).daysTo(date);
    if (!time.isValid() || time.msecsSinceStartOfDay() == 0)
        return QString::number(days);
    // Seventeen significant digits let the same double be read back; noon adds 0.5 to the day.
    return QString::number(double(days) + time.msecsSinceStartOfDay() / 86'400'000.0, 'g', 17);
}

namespace {

bool isNameCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.'
        || c == u'$' || c == u'\\' || c.unicode() > 0x7F;
}

/// The part of a reference that a copy moves, unless a "$" holds it: a column's letters or a row's number. Empty when
/// the move takes it off the sheet.
QString movedPart(const QString& part, bool isColumn, int by)
{
    // A part that does not move is returned as written, letter case included, while a moved column
    // comes out in capitals.
    if (part.startsWith(u'$') || by == 0)
        return part;
    if (isColumn) {
        // The added "1" makes the letters a whole address for parseCellRef. "C" moved by 2 is
        // column 5, "E"; "A" moved by -1 is column 0 and gives an empty text.
        const int column = parseCellRef(part + "1").value_or(CellRef{}).column + by;
        return column >= 1 && column <= MaxColumn ? columnName(column) : QString();
    }
    const qint64 row = part.toLongLong() + by;
    return row >= 1 && row <= MaxRow ? QString::number(row) : QString();
}

} // namespace

// Moved by one row and one column, "A1+$B2" becomes "B2+$B3": the "$" holds the column B while its
// row still moves.
QString movedFormula(const QString& formula, int rows, int columns)
{
    static const QRegularExpression cellPattern(R"(^(\$?[A-Za-z]{1,3})(\$?[0-9]{1,7})$)");
    static const QRegularExpression columnPattern(R"(^\$?[A-Za-z]{1,3}$)");
    static const QRegularExpression rowPattern(R"(^\$?[0-9]{1,7}$)");
    // The pattern has to be tested first: "A1" with a "1" added would otherwise parse as the cell
    // A11.
    const auto columnAt = [&](const QString& token) {
        return columnPattern.match(token).hasMatch() && parseCellRef(QString(token).remove(u'$') + "1");
    };
    const auto rowAt = [&](const QString& token) {
        return rowPattern.match(token).hasMatch() && parseCellRef("A" + QString(token).remove(u'$'));
    };

    // The formula as tokens: texts in quotes, sheet names in apostrophes and what stands in brackets are copied
    // whole; a run of name characters is a reference, a function's or a sheet's name, a number or a defined name.
    struct Token {
        QString text;
        bool isName = false;
    };
    QList<Token> tokens;
    for (qsizetype i = 0; i < formula.size();) {
        const QChar c = formula[i];
        qsizetype end = i + 1;
        if (c == u'"' || c == u'\'') {
            // A doubled quote inside the text stands for one quote and does not end it, so both
            // are stepped over. A text left open runs to the end of the formula.
            while (end < formula.size() && (formula[end] != c || (end + 1 < formula.size() && formula[end + 1] == c)))
                end += formula[end] == c ? 2 : 1;
            end = std::min(end + 1, formula.size());
        } else if (c == u'[') {
            // Brackets may nest, so the depth finds the one that closes the first.
            for (int depth = 1; end < formula.size() && depth > 0; ++end)
                depth += formula[end] == u'[' ? 1 : formula[end] == u']' ? -1 : 0;
        } else if (isNameCharacter(c)) {
            while (end < formula.size() && isNameCharacter(formula[end]))
                ++end;
        }
        // A token holds at least one character, which the call of front() in the loop below relies
        // on.
        tokens.append({formula.mid(i, end - i), isNameCharacter(c)});
        i = end;
    }

    QString moved;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const QString& text = tokens[k].text;
        const QChar next = k + 1 < tokens.size() ? tokens[k + 1].text.front() : QChar();
        const bool beforeColon = next == u':' && k + 2 < tokens.size();
        const bool afterColon = k >= 2 && tokens[k - 1].text == ":";
        // The other end of a range such as "A:C" or "3:5".
        const QString other = beforeColon ? tokens[k + 2].text : afterColon ? tokens[k - 2].text : QString();
        // A function's name stands before its parenthesis, a sheet's before its "!".
        if (!tokens[k].isName || next == u'(' || next == u'!') {
            moved += text;
            continue;
        }
        QString result = text;
        // parseCellRef turns down names that have the shape of a cell but lie past the sheet's
        // limits; they are copied unchanged.
        if (const QRegularExpressionMatch cell = cellPattern.match(text); cell.hasMatch() && parseCellRef(text)) {
            const QString column = movedPart(cell.captured(1), true, columns);
            const QString row = movedPart(cell.captured(2), false, rows);
            // Lone letters or digits move only when the other end of their range is of the same
            // kind. In "A:C" both ends are columns, while the 3 in "A1*3" has no other end and
            // stays a number.
            result = column.isEmpty() || row.isEmpty() ? QString() : column + row;
        } else if (columnAt(text) && !other.isEmpty() && columnAt(other)) {
            result = movedPart(text, true, columns);
        } else if (rowAt(text) && !other.isEmpty() && rowAt(other)) {
            result = movedPart(text, false, rows);
        }
        // Only a move off the sheet leaves the result empty. Losing either the row or the column
        // turns the whole cell into the error.
        moved += result.isEmpty() ? QStringLiteral("#REF!") : result;
    }
    return moved;
}

QString cellLimit()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaxCellText);
}

QString cellContent(const QString& text, const QString& tooLong)
{
    // The length is taken after escaping, because one control character grows to the seven of
    // "_x0001_".
    const QString content = spreadsheetText(quebrasLf(text));
    if (content.size() > MaxCellText)
        throw CellTooLong(tooLong);
    return content;
}

} // namespace detail

using namespace detail;

std::optional<CellRef> parseCellRef(const QString& address)
{
    // Dollar signs are dropped wherever they stand, so " $b$7 " reads as B7.
    const QString text = address.trimmed().toUpper().remove(u'$');
    qsizetype i = 0;
    qint64 column = 0;
    // The limit in the condition ends the loop soon after it is passed, so a long run of letters
    // cannot overflow the number; the row's loop does the same. "AB12" gives column 1 * 26 + 2 =
    // 28 and row 12.
    for (; i < text.size() && text[i] >= u'A' && text[i] <= u'Z' && column <= MaxColumn; ++i)
        column = column * 26 + (text[i].unicode() - u'A' + 1);
    const qsizetype letters = i;
    qint64 row = 0;
    for (; i < text.size() && text[i].isDigit() && text[i] <= u'9' && row <= MaxRow; ++i)
        row = row * 10 + (text[i].unicode() - u'0');
    // The order of the tests matters: text[letters] is read only once a digit is known to stand
    // there. A row with a leading zero, as in "A01", is refused.
    if (letters == 0 || i == letters || i != text.size() || text[letters] == u'0' || column > MaxColumn || row < 1
        || row > MaxRow)
        return std::nullopt;
    return CellRef{int(row), int(column)};
}

bool fitsInCell(const QString& cellText)
{
    // The plain size is tested first, which spares escaping a text that is already too long.
    return cellText.size() <= MaxCellText && spreadsheetText(cellText).size() <= MaxCellText;
}

QString tooLongForACell(const QString& column)
{
    return QString("A coluna \"%1\" tem um texto maior do que cabe em uma célula (%2 caracteres).")
        .arg(column)
        .arg(cellLimit());
}

QString spreadsheetText(const QString& text)
{
    static const QRegularExpression escape("_x[0-9A-Fa-f]{4}_");
    const QString whole = db::withoutLoneSurrogates(text);
    QString escaped;
    escaped.reserve(whole.size());
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const char16_t c = whole[i].unicode();
        // A text that already looks like an escape has its underscore escaped: "_x0041_" is stored
        // as "_x005F_x0041_", or reading it back would give "A".
        if (c == u'_'
            && escape.match(whole, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                   .hasMatch())
            escaped += u"_x005F";
        // Both halves of a surrogate pair lie within this range, so a pair is copied half by half
        // and stays whole.
        const bool allowed = c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c <= 0xFFFD);
        if (allowed)
            escaped += whole[i];
        else
            escaped += QString("_x%1_").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
    }
    return escaped;
}

QString readSpreadsheetText(const QString& text)
{
    static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
    QString read;
    qsizetype from = 0;
    // Matches do not overlap, which is what undoes a doubled escape. In "_x005F_x0041_" the first
    // match takes the underscore that the second would need, so the result is "_x0041_" and not
    // "A".
    for (QRegularExpressionMatchIterator it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        read += QStringView(text).mid(from, match.capturedStart() - from);
        read += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    read += QStringView(text).mid(from);
    return read;
}

bool isCurrencyColumn(const db::Column& column)
{
    // Two decimals are enough at any size, but four count only from size 19 on: size 10 with scale
    // 4 is a plain number.
    return column.type == db::Type::Decimal && (column.scale == 2 || (column.scale == 4 && column.size >= 19));
}

} // namespace quorvan::officedocs
