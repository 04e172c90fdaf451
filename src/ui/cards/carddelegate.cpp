/*
 * Sizes and paints a list's rows through the same CardLayout computation. sizeHint() remembers
 * heights by card position, first-level cards apart from children, until a model signal or a new
 * width drops them. paint() lays the card out again in option.rect, so the width given to
 * setWidth() has to match the width painted in. A row without a card, which has only a message,
 * gets a temporary card and takes the same path.
 */
#include "ui/cards/carddelegate.h"

#include "ui/theme.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace quorvan::ui {

namespace {

constexpr int childIndent = 16;
constexpr int markerWidth = 4;
constexpr QColor selectedGround(0xFD, 0xEB, 0xD9);
constexpr QColor selectedMarker(0xF4, 0x8E, 0x33);
constexpr QColor expandedGround(0xE1, 0xEE, 0xFB);
constexpr QColor separator(0xE8, 0xEB, 0xF0);

// Measuring and painting both take the child's indent from here, so that its text wraps at the
// same width in both.
QRect cardRect(const CardModel::Row& row, const QRect& rect)
{
    return row.ref.isChild() ? rect.adjusted(childIndent, 0, 0, 0) : rect;
}

void paintGround(QPainter* painter, const CardModel::Row& row, const QStyleOptionViewItem& option)
{
    const QRect rect = cardRect(row, option.rect);
    QColor ground = option.state & QStyle::State_MouseOver ? color::surface : QColor(Qt::white);
    QColor marker = row.card->marker;
    // Selection wins over expansion, and either replaces the hover ground and the card's own
    // marker.
    if (row.selected || row.expanded) {
        ground = row.selected ? selectedGround : expandedGround;
        marker = row.selected ? selectedMarker : color::blue;
    }

    // The indent lies outside rect, so a child's whole row is filled first; its own ground then
    // covers all but the indent.
    if (row.ref.isChild()) {
        painter->fillRect(option.rect, expandedGround);
        painter->fillRect(QRect(option.rect.topLeft(), QSize(markerWidth, rect.height())), color::selection);
    }
    painter->fillRect(rect, ground);
    painter->fillRect(rect.adjusted(0, rect.height() - 1, 0, 0), separator);
    if (marker.isValid())
        painter->fillRect(QRect(rect.topLeft(), QSize(markerWidth, rect.height() - 1)), marker);

    // The keyboard's position needs a sign of its own only where no colour shows it.
    if (option.state & QStyle::State_HasFocus && !row.selected && !row.expanded) {
        painter->setPen(QPen(color::blue, 1, Qt::DotLine));
        // drawRect() reaches one pixel beyond the rectangle's width and height, so these offsets
        // leave one pixel free at the right and above the separator.
        painter->drawRect(rect.adjusted(1, 1, -2, -3));
    }
}

void paintBadge(QPainter* painter, const CardLayout::Badge& badge, const CardFont& font)
{
    const QColor ground = badge.source->background.isValid() ? badge.source->background : expandedGround;
    const QColor readable = qGray(ground.rgb()) > 150 ? color::text : QColor(Qt::white);
    const qreal radius = std::min(badge.rect.width(), badge.rect.height()) / 2.0;
    painter->setPen(Qt::NoPen);
    painter->setBrush(ground);
    painter->drawRoundedRect(badge.rect, radius, radius);

    // Three wide letters must still fit the circle.
    QFont fitted = font.font();
    // With 6 pixels to spare, text 30 wide in a badge 30 wide needs 36, so a 12 pixel font shrinks
    // to 12 * 30 / 36 = 10; it never goes below 8.
    const int needed = font.width(badge.source->text) + 6;
    if (needed > badge.rect.width())
        fitted.setPixelSize(std::max(8, fitted.pixelSize() * badge.rect.width() / needed));
    painter->setFont(fitted);
    painter->setPen(badge.source->foreground.isValid() ? badge.source->foreground : readable);
    painter->drawText(badge.rect, Qt::AlignCenter, badge.source->text);
}

} // namespace

CardDelegate::CardDelegate(const CardModel* model, QObject* parent)
    : QAbstractItemDelegate(parent)
    , m_model(model)
{
    // Positions get new meanings when the model changes, so heights are dropped in the signals
    // sent before it does, ahead of any size asked for afterwards. Inserted rows cost only the
    // children's heights.
    connect(model, &CardModel::modelAboutToBeReset, this, [this] { m_heights.clear(); });
    connect(model, &CardModel::rowsAboutToBeInserted, this, [this] { m_childHeights.clear(); });
    connect(model, &CardModel::dataChanged, this, [this](const QModelIndex& index) {
        // Zero marks the height as unmeasured, and must be set before sizeHintChanged() lets the
        // view ask again.
        heightOf(m_model->at(index.row()).ref) = 0;
        emit sizeHintChanged(index);
    });
}

void CardDelegate::setWidth(int width)
{
    if (std::exchange(m_width, width) == width)
        return;
    m_heights.clear();
    m_childHeights.clear();
}

// A missing entry is created as 0. The reference lasts only until its hash is next changed.
int& CardDelegate::heightOf(const CardRef& card) const
{
    return (card.isChild() ? m_childHeights : m_heights)[card.index];
}

CardLayout CardDelegate::layout(const CardModel::Row& row, const QRect& rect) const
{
    return {*row.card, row.expandable, cardRect(row, rect), m_fonts};
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const CardModel::Row row = m_model->at(index.row());
    const QRect rect(0, 0, m_width, 0);
    // A message row is measured anew each time; having a parentKey at all makes it count as a
    // child, hence the indent.
    if (!row.card) {
        const Card card = standIn(index);
        return {m_width, layout({.card = &card, .ref = {.parentKey = 0}}, rect).height};
    }

    int& height = heightOf(row.ref);
    if (height == 0)
        height = layout(row, rect).height;
    return {m_width, height};
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CardModel::Row row = m_model->at(index.row());
    // Declared out here because row points to it until painting is done.
    Card note;
    if (!row.card) {
        note = standIn(index);
        row = {.card = &note, .ref = {.parentKey = 0}};
    }
    painter->save();
    paintGround(painter, row, option);
    paintCard(painter, row, option.rect);
    painter->restore();
}

Card CardDelegate::standIn(const QModelIndex& index) const
{
    CardText text = CardText::note(index.data().toString());
    if (m_model->childState() == CardModel::ChildState::Failed)
        text.color = color::danger;
    return {.lines = {{.value = text}}};
}

void CardDelegate::paintCard(QPainter* painter, const CardModel::Row& row, const QRect& rect) const
{
    const CardLayout parts = layout(row, rect);
    painter->setRenderHint(QPainter::Antialiasing);
    for (const CardLayout::Text& text : parts.texts) {
        painter->setFont(text.font->font());
        painter->setPen(text.color);
        painter->drawText(text.rect, Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text.line);
    }
    for (const CardLayout::Badge& badge : parts.badges)
        paintBadge(painter, badge, m_fonts.badge());
    for (const CardLayout::Action& action : parts.actions)
        action.source->icon.paint(painter, action.rect);
    if (parts.icon.isValid())
        row.card->icon.paint(painter, parts.icon);
    if (row.expandable)
        icon(row.expanded ? "chevron-up" : "chevron-down", color::muted).paint(painter, parts.expander);
}

} // namespace quorvan::ui
