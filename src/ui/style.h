#pragma once

#include <QProxyStyle>

namespace quorvan::ui {

/// Fusion with the theme's check boxes, radio buttons and switches, and the check boxes of lists, painted rather than
/// drawn from pictures: a style sheet's `image:` is read through QIcon and QImageReader, which load Qt's image plugins
/// and its SVG icon engine as the first ticked box is laid out. The style sheet still gives the rest of those widgets'
/// look (the label's spacing and colour); resources/theme.qss has no `::indicator` rule for them.
class Style final : public QProxyStyle {
public:
    Style();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace quorvan::ui
