/*
 * Converts colours and font styles between Qt's types and text. One table pairs each style name
 * with its FontStyle member, and both StringToSet() and setToString() walk it, so a name added
 * there is read and written alike.
 */
#include "shared/styletext.h"

#include <QRegularExpression>

namespace quorvan {

namespace {

constexpr std::pair<const char*, bool FontStyle::*> styleNames[] = {
    {"fsBold", &FontStyle::bold},
    {"fsItalic", &FontStyle::italic},
    {"fsUnderline", &FontStyle::underline},
    {"fsStrikeOut", &FontStyle::strikeOut},
};

} // namespace

QString ColorToHtml2(const QColor& Clr)
{
    return Clr.name(QColor::HexRgb).toUpper();
}

QColor HtmlToColor(const QString& Color)
{
    // Whatever follows the sixth digit is ignored; "#FF80" leaves four digits and gives an invalid
    // colour.
    const QString digits = Color.mid(1, 6);
    return digits.size() == 6 ? QColor::fromString(QString('#' + digits)) : QColor();
}

QFont FontStyle::appliedTo(QFont font) const
{
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

FontStyle StringToSet(const QString& Values)
{
    // Brackets split off as empty names, which match nothing: "[fsBold]" gives "", "fsBold" and
    // "".
    static const QRegularExpression separators(R"(\W+)");
    const QStringList names = Values.split(separators);
    FontStyle style;
    for (const auto& [name, member] : styleNames)
        style.*member = names.contains(QLatin1String(name), Qt::CaseInsensitive);
    return style;
}

QString setToString(const FontStyle& style)
{
    QStringList names;
    for (const auto& [name, member] : styleNames) {
        if (style.*member)
            names << name;
    }
    return names.join(',');
}

} // namespace quorvan
