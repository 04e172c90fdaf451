#include "officedocs/workbookparts.h"

#include "shared/text.h"

#include <QLocale>
#include <QRegularExpression>

namespace quorvan::officedocs {

namespace detail {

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

QString serialOf(QDate date, QTime time)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    if (!time.isValid() || time.msecsSinceStartOfDay() == 0)
        return QString::number(days);
    return QString::number(double(days) + time.msecsSinceStartOfDay() / 86'400'000.0, 'g', 17);
}

QString cellLimit()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaxCellText);
}

QString cellContent(const QString& text, const QString& tooLong)
{
    const QString content = spreadsheetText(quebrasLf(text));
    if (content.size() > MaxCellText)
        throw CellTooLong(tooLong);
    return content;
}

} // namespace detail

using namespace detail;

std::optional<CellRef> parseCellRef(const QString& address)
{
    const QString text = address.trimmed().toUpper().remove(u'$');
    qsizetype i = 0;
    qint64 column = 0;
    for (; i < text.size() && text[i] >= u'A' && text[i] <= u'Z' && column <= MaxColumn; ++i)
        column = column * 26 + (text[i].unicode() - u'A' + 1);
    const qsizetype letters = i;
    qint64 row = 0;
    for (; i < text.size() && text[i].isDigit() && text[i] <= u'9' && row <= MaxRow; ++i)
        row = row * 10 + (text[i].unicode() - u'0');
    if (letters == 0 || i == letters || i != text.size() || text[letters] == u'0' || column > MaxColumn || row < 1
        || row > MaxRow)
        return std::nullopt;
    return CellRef{int(row), int(column)};
}

bool fitsInCell(const QString& cellText)
{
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
        if (c == u'_'
            && escape.match(whole, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                   .hasMatch())
            escaped += u"_x005F";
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
    return column.type == db::Type::Decimal && (column.scale == 2 || (column.scale == 4 && column.size >= 19));
}

} // namespace quorvan::officedocs
