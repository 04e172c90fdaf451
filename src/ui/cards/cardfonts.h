#pragma once

#include "ui/cards/card.h"

#include <QFontMetricsF>

#include <array>
#include <map>

namespace quorvan::ui {

/// A font that measures by adding up remembered character widths. A list needs the height of every card before it
/// shows the first, and shaping all their text would take seconds.
class CardFont {
public:
    explicit CardFont(const QFont& font);

    const QFont& font() const { return m_font; }
    int width(QStringView text) const;

    /// Breaks at blanks, and inside a word that is too long, after a dash or slash of its own where it has one. When
    /// the lines run out the last ends in an ellipsis.
    QStringList wrap(const QString& text, int width, int maxLines) const;

private:
    qreal advance(QChar character) const;

    /// How many of the text's characters go on one line; at least one.
    qsizetype fitting(QStringView text, int width) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    mutable std::array<qreal, 256> m_latin1 = {};
};

/// The fonts of one list, made on first use.
class CardFonts {
public:
    const CardFont& of(const CardText& text, bool struckOut = false);
    const CardFont& badge();

private:
    std::map<std::pair<int, QString>, CardFont> m_fonts;
};

} // namespace quorvan::ui
