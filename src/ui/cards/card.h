#pragma once

#include "shared/styletext.h"

#include <QIcon>
#include <QList>

#include <optional>

namespace quorvan::ui {

/// A piece of plain text on a card. What is left unset takes the list's own look.
struct CardText {
    QString text;
    QColor color;
    FontStyle style;
    QString family; ///< Used when it is installed.
    bool small = false;
    QString link; ///< Followed on a double click: see RotinaDadosHTML().
    QString toolTip;

    static CardText plain(const QString& text, QColor color = {}) { return {.text = text, .color = color}; }
    static CardText strong(const QString& text, QColor color = {});
    static CardText note(const QString& text); ///< Small and grey.
};

/// `label   value, wrapped as needed   trailing`. Any of the three may be empty; a wholly empty line takes no room.
struct CardLine {
    CardText label;
    CardText value;
    CardText trailing; ///< At the right edge, such as a date or an amount.
    int maxLines = 6;  ///< Of the value, which then ends in an ellipsis.
};

/// A few letters on a coloured ground.
struct CardBadge {
    QString text;
    QColor background;
    QColor foreground;
    QString toolTip;
};

/// A small picture at the card's right edge, such as a paper clip. A double click on it is reported by its name.
struct CardAction {
    QString name;
    QIcon icon;
    QString toolTip;
};

/// What one card shows.
struct Card {
    int key = 0;
    std::optional<CardBadge> badge; ///< Left of the lines.
    QIcon icon;                     ///< There too, when there is no badge.
    QList<CardLine> lines;
    QList<CardBadge> tags; ///< In a row below the lines.
    QList<CardAction> actions;
    QColor marker; ///< A bar along the left edge while the card is not selected.
    bool struckOut = false;
    bool expandable = false; ///< It has children. Groups always have: see CardList::Levels.
    QString toolTip;

    /// All that it says, a line for each line.
    QString text() const;
};

/// What the mouse chooses a card by, in a list.
enum class CardReach {
    Card,  ///< Anywhere on it.
    Lines, ///< Its lines alone: a click or a double click on the room around and below them does nothing.
};

/// Names a card of a list.
struct CardRef {
    int key = 0;
    int index = 0;                ///< In the cards, or the children, as they were given.
    std::optional<int> parentKey; ///< Set for a child.

    bool isChild() const { return parentKey.has_value(); }
    bool operator==(const CardRef&) const = default;
};

} // namespace quorvan::ui
