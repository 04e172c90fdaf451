/*
 * Measures and wraps text by summing character widths, remembering those of Latin-1. wrap() asks
 * fitting() how many characters a line can hold, then looks for a better place to break.
 * CardFonts::of() hands out one font per look, so texts of the same look share its remembered
 * widths.
 */
#include "ui/cards/cardfonts.h"

#include <QFontDatabase>
#include <QtMath>

namespace quorvan::ui {

namespace {

constexpr QChar ellipsis = u'…';

QFont createFont(const FontStyle& style, const QString& family, int pixelSize)
{
    QFont font = style.appliedTo(QFont());
    if (style.bold)
        font.setWeight(QFont::DemiBold);
    if (!family.isEmpty() && QFontDatabase::hasFamily(family))
        font.setFamily(family);
    font.setPixelSize(pixelSize);
    font.setKerning(false); // So that it draws as it measures.
    return font;
}

} // namespace

CardFont::CardFont(const QFont& font)
    : m_font(font)
    , m_metrics(font)
{
}

int CardFont::width(QStringView text) const
{
    qreal sum = 0;
    for (const QChar character : text)
        sum += advance(character);
    return qCeil(sum);
}

QStringList CardFont::wrap(const QString& text, int width, int maxLines) const
{
    QStringList lines;
    for (QStringView rest = QStringView(text).trimmed(); !rest.isEmpty();) {
        const qsizetype count = fitting(rest, width);
        // The last allowed line is fitted again with room for the ellipsis; with maxLines of 1
        // that is already the first line.
        if (count < rest.size() && lines.size() + 1 >= maxLines) {
            lines.append(rest.first(fitting(rest, width - qCeil(advance(ellipsis)))).trimmed().toString() + ellipsis);
            break;
        }
        const bool cutsWord = count < rest.size() && !rest[count].isSpace();
        const qsizetype blank = cutsWord ? rest.first(count).lastIndexOf(u' ') : -1;
        // A word wider than the line, such as a case number, breaks after a dash or a slash of its own where it has
        // one.
        const auto joint = [&] {
            // With 10 characters fitting, "0001234-56.2020" breaks after the dash at index 7,
            // giving "0001234-" and leaving "56.2020".
            for (qsizetype i = count - 2; i > 0; --i) {
                if (rest[i] == u'-' || rest[i] == u'/')
                    return i + 1;
            }
            return count;
        };
        // end is at least 1 in every case, so rest shrinks each time and the loop ends.
        const qsizetype end = blank > 0 ? blank : cutsWord ? joint() : count;
        lines.append(rest.first(end).toString());
        rest = rest.sliced(end).trimmed();
    }
    return lines;
}

qreal CardFont::advance(QChar character) const
{
    if (character.unicode() >= m_latin1.size())
        return m_metrics.horizontalAdvance(character);
    qreal& known = m_latin1[character.unicode()];
    if (known == 0)
        known = m_metrics.horizontalAdvance(character);
    return known;
}

qsizetype CardFont::fitting(QStringView text, int width) const
{
    qreal used = 0;
    qsizetype count = 0;
    for (const QChar character : text) {
        used += advance(character);
        const bool ends = used > width || character == u'\n' || character == u'\r';
        // The first character is taken even when it is too wide, and a low surrogate stays with
        // the half before it, so that a pair is not split.
        if (ends && count > 0 && !character.isLowSurrogate())
            break;
        ++count;
    }
    return count;
}

const CardFont& CardFonts::of(const CardText& text, bool struckOut)
{
    FontStyle style = text.style;
    style.strikeOut |= struckOut;
    // Each flag has its own bit, so small bold text gives 1 + 16 = 17. Colour and link play no
    // part.
    const int look = style.bold | style.italic << 1 | style.underline << 2 | style.strikeOut << 3 | text.small << 4;
    const std::pair key(look, text.family);
    auto found = m_fonts.find(key);
    // std::map keeps its elements in place as others are added, which the font pointers in
    // CardLayout::Text rely on.
    if (found == m_fonts.end())
        found = m_fonts.emplace(key, createFont(style, text.family, text.small ? 12 : 13)).first;
    return found->second;
}

const CardFont& CardFonts::badge()
{
    return of({.style = {.bold = true}, .small = true});
}

} // namespace quorvan::ui
