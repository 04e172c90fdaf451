/*
 * Draws the cells of data rows and supplies the font, alignment and fill that go with them. For
 * each cell the delegate asks the model for the row and its style, and the selection whether the
 * row is selected. It then paints in layers, fill, rule, frame, icon and text, each over the one
 * before. Group lines are left unpainted here.
 */
#include "ui/grid/gridpainting.h"

#include "ui/theme.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace quorvan::ui {

int lineHeight(const QWidget& widget)
{
    return widget.fontMetrics().height() + 12;
}

QFont emphasised(QFont font)
{
    // Takes the greater weight, so a font that is already bolder is not made lighter.
    font.setWeight(std::max(font.weight(), QFont::DemiBold));
    return font;
}

Qt::Alignment cellAlignment(const db::Column& column)
{
    return isNumeric(column) ? Qt::AlignRight : Qt::AlignLeft;
}

QColor cellBackground(const QColor& own, bool selected)
{
    // An invalid colour means that the row has none of its own.
    if (!own.isValid())
        return selected ? color::selection : QColor(Qt::transparent);
    if (!selected)
        return own;
    const auto half = [](int a, int b) { return (a + b) / 2; };
    return QColor(half(own.red(), color::selection.red()), half(own.green(), color::selection.green()),
                  half(own.blue(), color::selection.blue()));
}

GridDelegate::GridDelegate(GridModel* model, GridSelection* selection)
    : QStyledItemDelegate(model)
    , m_model(model)
    , m_selection(selection)
{
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = m_model->rowAt(index.row());
    if (row < 0)
        return;
    const bool selected = m_selection->contains(row);
    const CellStyle style = m_model->style(row, index.column(), selected ? emphasised(option.font) : option.font);

    painter->save();
    painter->fillRect(option.rect, cellBackground(style.background, selected));
    // The bottom pixel row is the rule between lines; the content below ends above it.
    painter->fillRect(option.rect.adjusted(0, option.rect.height() - 1, 0, 0), color::line);
    if (selected && style.background.isValid()) {
        // A row of its own colour keeps a hint of it, framed so that it reads as selected among its like.
        painter->fillRect(option.rect.adjusted(0, 0, 0, 2 - option.rect.height()), color::blue);
        // In a cell 30 high this fills pixel rows 27 and 28, next to the rule at 29.
        painter->fillRect(option.rect.adjusted(0, option.rect.height() - 3, 0, -1), color::blue);
    }

    QRect content = option.rect.adjusted(cellPadding, 0, -cellPadding, -1);
    if (!style.icon.isNull()) {
        constexpr int iconSize = 16;
        style.icon.paint(painter, {content.left(), content.top(), iconSize, content.height()});
        content.setLeft(content.left() + iconSize + 4);
    }
    painter->setFont(style.font);
    painter->setPen(style.color.isValid() ? style.color : color::text);
    m_model->texts().drawElided(*painter, content, style.text,
                                cellAlignment(m_model->rows().columns()[index.column()]));
    painter->restore();
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    const int row = m_model->rowAt(index.row());
    const QString text = row < 0 ? QString() : m_model->style(row, index.column(), option.font).text;
    // Measured in the bolder font of selected rows, so the tip does not depend on whether the row
    // is selected. On a group line the text is empty, counts as fitting and hides any tip.
    const bool fits =
        QFontMetrics(emphasised(option.font)).horizontalAdvance(text) <= option.rect.width() - 2 * cellPadding;
    // The paragraph tag makes Qt treat the tip as rich text, which wraps; the escaping keeps
    // markup in the data literal.
    QToolTip::showText(event->globalPos(), fits ? QString() : "<p>" + text.toHtmlEscaped(), view);
    return true;
}

} // namespace quorvan::ui
