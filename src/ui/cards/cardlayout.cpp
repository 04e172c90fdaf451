/*
 * Places all parts of a card while the constructor runs. Badge or icon, expander and actions first
 * narrow the room from the sides; the lines then stack downwards and the tags follow. addText()
 * records an entry for each wrapped line, and the point queries search these same entries. They
 * point to fonts as well as into the card, so the CardFonts must outlive the layout too.
 */
#include "ui/cards/cardlayout.h"

#include "ui/theme.h"

namespace quorvan::ui {

namespace {

constexpr QMargins padding(14, 9, 12, 9);
constexpr int lineHeight = 18;
constexpr int lineGap = 2;
constexpr int badgeSide = 30;
constexpr int pictureSide = 18;
constexpr int maxLabelWidth = 110;
constexpr int labelGap = 6; ///< Between a label and its value.

template <typename Part>
auto sourceAt(const QList<Part>& parts, QPoint point)
{
    const auto found = std::ranges::find_if(parts, [&](const Part& part) { return part.rect.contains(point); });
    return found == parts.end() ? nullptr : found->source;
}

} // namespace

CardLayout::CardLayout(const Card& card, bool expandable, const QRect& area, CardFonts& fonts)
    : m_card(card)
    , m_fonts(fonts)
{
    QRect body = area - padding;
    const int top = body.top();
    int bottom = top + lineHeight;

    if (card.badge || !card.icon.isNull()) {
        const QRect leading(body.left(), top + 2, badgeSide, badgeSide);
        if (card.badge)
            badges.append({leading, &*card.badge});
        else
            icon = leading.adjusted(3, 3, -3, -3);
        // right() is the last pixel inside, so 11 leaves a gap of 10: a leading square from 14 to
        // 43 puts the body at 54.
        body.setLeft(leading.right() + 11);
        bottom = leading.bottom() + 3;
    }
    if (expandable) {
        expander = QRect(body.right() - pictureSide + 1, top, pictureSide, pictureSide);
        body.setRight(expander.left() - spacing);
    }

    // The actions end the second line, under whatever trails the first.
    QRect beside = body;
    // Actions are placed from right to left, so the first one given stands at the edge.
    for (const CardAction& action : card.actions) {
        const QRect rect(beside.right() - pictureSide + 1, top + lineHeight + lineGap, pictureSide, pictureSide);
        actions.append({rect, &action});
        beside.setRight(rect.left() - 5);
        bottom = std::max(bottom, rect.bottom() + 1);
    }

    // All labels are measured before any line is placed, since addLine() sizes the label column by
    // the widest.
    for (const CardLine& line : card.lines) {
        if (!line.label.text.isEmpty())
            m_widestLabel = std::max(m_widestLabel, m_fonts.of(line.label).width(line.label.text));
    }
    int y = top;
    for (const CardLine& line : card.lines) {
        // y stays at top until a line takes room. That first line may run above the actions when
        // it has trailing text; other lines stop short of them.
        const bool isShortFirst = y == top && (!line.trailing.text.isEmpty() || actions.isEmpty());
        const QRect room(body.left(), y, (isShortFirst ? body : beside).width(), 0);
        const int used = addLine(line, room);
        if (used > 0)
            lines.append(room.adjusted(0, 0, 0, used));
        y += used > 0 ? used + lineGap : 0;
    }
    y += addTags(QRect(body.left(), y, beside.width(), 0));
    // y is already past the gap after the last line, which is taken off again. One plain line with
    // the area's top at 0 leaves y at 29, so the height is 27 + 9 = 36; a badge moves bottom to 43
    // and gives 52.
    height = std::max(bottom, y - lineGap) + padding.bottom() - area.top();
}

const CardText* CardLayout::textAt(QPoint point) const
{
    return sourceAt(texts, point);
}

const CardAction* CardLayout::actionAt(QPoint point) const
{
    return sourceAt(actions, point);
}

bool CardLayout::isOnLine(QPoint point) const
{
    return std::ranges::any_of(lines, [&](const QRect& line) { return line.contains(point); });
}

QString CardLayout::toolTipAt(QPoint point) const
{
    QString tip;
    if (const CardAction* action = actionAt(point))
        tip = action->toolTip;
    else if (const CardBadge* badge = sourceAt(badges, point))
        tip = badge->toolTip;
    else if (const CardText* text = textAt(point))
        tip = text->toolTip.isEmpty() && !text->link.isEmpty() ? "Clique duas vezes para abrir" : text->toolTip;
    return tip.isEmpty() ? m_card.toolTip : tip;
}

int CardLayout::addLine(const CardLine& line, const QRect& area)
{
    QRect rest = area;
    int used = 0;
    if (!line.trailing.text.isEmpty()) {
        const int width = std::min(m_fonts.of(line.trailing).width(line.trailing.text), area.width() / 2);
        used = addText(line.trailing, color::text, area.adjusted(area.width() - width, 0, 0, 0), 1);
        rest.setRight(area.right() - width - spacing);
    }
    if (!line.label.text.isEmpty()) {
        // The labels' column narrows with the card, but not below the widest of its labels while that leaves half the
        // line to the values, so that a label stays whole and the values stand in line.
        const int width = std::min(
            maxLabelWidth, std::max(area.width() * 3 / 10, std::min(m_widestLabel + labelGap, area.width() / 2)));
        // A widest label of 70 gives a column of 90 in an area 300 wide, where three tenths win,
        // and of 76 in one 200 wide. labelGap is then kept free of the label's text.
        used = std::max(used, addText(line.label, color::muted, {area.topLeft(), QSize(width - labelGap, 0)}, 2));
        rest.setLeft(area.left() + width);
    }
    const QColor valueColor = line.value.link.isEmpty() ? color::text : color::blue;
    return std::max(used, addText(line.value, valueColor, rest, line.maxLines));
}

int CardLayout::addText(const CardText& text, QColor defaultColor, const QRect& area, int maxLines)
{
    const CardFont& font = m_fonts.of(text, m_card.struckOut);
    const QColor ownColor = text.color.isValid() ? text.color : defaultColor;
    int used = 0;
    for (const QString& line : font.wrap(text.text, area.width(), maxLines)) {
        // The rectangle is only as wide as its text, so textAt() misses the blank room after it,
        // which isOnLine() still counts.
        const QRect rect(area.left(), area.top() + used, font.width(line), lineHeight);
        texts.append({rect, line, &font, m_card.struckOut ? color::muted : ownColor, &text});
        used += lineHeight;
    }
    return used;
}

int CardLayout::addTags(const QRect& area)
{
    constexpr int gap = 4;
    QPoint next = area.topLeft() + QPoint(0, lineGap);
    for (const CardBadge& tag : m_card.tags) {
        const int width = std::min(m_fonts.badge().width(tag.text) + 2 * spacing, area.width());
        // right() + 1 is the first pixel outside, so a tag that ends flush stays in the row: in
        // 200 pixels, after a tag of 100, the next starts at 104 and may be 96 wide.
        if (next.x() + width > area.right() + 1)
            next = {area.left(), next.y() + lineHeight + gap};
        badges.append({QRect(next, QSize(width, lineHeight)), &tag});
        next.rx() += width + gap;
    }
    return m_card.tags.isEmpty() ? 0 : next.y() + lineHeight + gap - area.top();
}

} // namespace quorvan::ui
