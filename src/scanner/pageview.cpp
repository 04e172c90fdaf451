/*
 * Lays the pages out as a wrapping grid of thumbnails, where a delegate gives the size and paints
 * the image that the model supplies for the decoration role.
 */
#include "scanner/pageview.h"

#include "scanner/pagefiles.h"
#include "ui/theme.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace quorvan::scanner {

namespace {

constexpr QMargins around(10, 10, 10, 10);

class Thumbnail final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return tamanhoMiniatura.grownBy(around);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto image = index.data(Qt::DecorationRole).value<QImage>();
        const bool selected = option.state & QStyle::State_Selected;
        // The image keeps its proportions and is centred: in a box of 100 by 100, one of 200 by
        // 400 is drawn at 50 by 100.
        const QRect page = QStyle::alignedRect(option.direction, Qt::AlignCenter,
                                               image.size().scaled(tamanhoMiniatura, Qt::KeepAspectRatio), option.rect);
        painter->save();
        if (selected)
            painter->fillRect(option.rect, ui::color::selection);
        // Filled one pixel beyond the image on each side before the image covers it, which leaves
        // a thin frame.
        painter->fillRect(page.adjusted(-1, -1, 1, 1), selected ? ui::color::blue : ui::color::disabled);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(page, image);
        painter->restore();
    }
};

} // namespace

PageView::PageView(QAbstractItemModel& model)
{
    setObjectName("JVImageList");
    setModel(&model);
    setItemDelegate(new Thumbnail(this));
    setViewMode(IconMode);
    setMovement(Static);
    setResizeMode(Adjust);
    setSpacing(4);
    // Holds because sizeHint ignores the index; a size that depended on the page would break the
    // layout.
    setUniformItemSizes(true);
    setSelectionMode(ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace quorvan::scanner
