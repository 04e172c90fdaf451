/*
 * Supplies two ready text looks and flattens a card to plain text: each line's label, value and
 * trailing text joined by single blanks, then the tags, with empty entries dropped.
 */
#include "ui/cards/card.h"

#include "ui/theme.h"

namespace quorvan::ui {

CardText CardText::strong(const QString& text, QColor color)
{
    return {.text = text, .color = color, .style = {.bold = true}};
}

CardText CardText::note(const QString& text)
{
    return {.text = text, .color = color::muted, .small = true};
}

QString Card::text() const
{
    QStringList all;
    for (const CardLine& line : lines)
        all.append((line.label.text + " " + line.value.text + " " + line.trailing.text).simplified());
    for (const CardBadge& tag : tags)
        all.append(tag.text);
    all.removeAll(QString());
    return all.join(u'\n');
}

} // namespace quorvan::ui
