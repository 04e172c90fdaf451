#pragma once

#include "ui/cards/cardfonts.h"

#include <QRect>

namespace quorvan::ui {

/// Where each part of a card lies, for painting it and for knowing what is under the pointer. It points into the card.
class CardLayout {
public:
    struct Text {
        QRect rect;
        QString line;
        const CardFont* font;
        QColor color;
        const CardText* source;
    };

    struct Badge {
        QRect rect;
        const CardBadge* source;
    };

    struct Action {
        QRect rect;
        const CardAction* source;
    };

    /// The area's height is not read.
    CardLayout(const Card& card, bool expandable, const QRect& area, CardFonts& fonts);

    const CardText* textAt(QPoint point) const;
    const CardAction* actionAt(QPoint point) const;
    /// Whether the point lies on one of the card's lines, across their whole width, rather than on the room around
    /// them.
    bool isOnLine(QPoint point) const;
    QString toolTipAt(QPoint point) const;

    QList<Text> texts;
    QList<Badge> badges;
    QList<Action> actions;
    QList<QRect> lines;
    QRect icon;
    QRect expander;
    int height = 0;

private:
    int addLine(const CardLine& line, const QRect& area);
    int addText(const CardText& text, QColor defaultColor, const QRect& area, int maxLines);
    int addTags(const QRect& area);

    const Card& m_card;
    CardFonts& m_fonts;
    int m_widestLabel = 0;
};

} // namespace quorvan::ui
