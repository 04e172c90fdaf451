#pragma once

#include <QCache>
#include <QFont>
#include <QRect>

class QPainter;
class QPaintDevice;

namespace quorvan::ui {

/// Lines of text as a grid paints them, laid out once for each text, font and width. Laying a text out (shaping it)
/// is most of the time that a cell takes to paint, and a page of cells is painted again at every change of the
/// selection, scroll or focus; the cells of a column also repeat their texts. The least used go first: a line takes
/// about 2 KiB.
class ShapedTexts {
public:
    explicit ShapedTexts(int capacity = 1500);
    ~ShapedTexts();
    ShapedTexts(const ShapedTexts&) = delete;
    ShapedTexts& operator=(const ShapedTexts&) = delete;

    /// As QPainter::drawText() with Qt::TextSingleLine and the alignment, of the text that
    /// QFontMetrics::elidedText() cuts to the width of the rectangle, centred in its height. Returns the width that
    /// it took.
    int drawElided(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment = Qt::AlignLeft);

    /// As QFontMetrics::horizontalAdvance() on that device.
    int width(const QString& text, const QFont& font, const QPaintDevice* device);

private:
    struct Key {
        QString text;
        QFont font;
        int dpi;
        Qt::LayoutDirection direction;
        int width; ///< That the text was cut to; -1 for the whole text.
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.font, key.dpi, key.direction, key.width);
        }
    };
    struct Shape;

    const Shape& shape(const QString& text, const QFont& font, const QPaintDevice* device,
                       Qt::LayoutDirection direction, int width);
    QString cut(const Shape& whole, const QString& text, const QFont& font, const QPaintDevice* device, int width);
    /// -1 where the font has no ellipsis of its own.
    qreal ellipsisWidth(const QFont& font, const QPaintDevice* device);

    QCache<Key, Shape> m_shapes;
    QHash<std::pair<QFont, int>, qreal> m_ellipses;
};

} // namespace quorvan::ui
