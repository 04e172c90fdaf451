/*
 * Draws a label's text shortened to the present width at each painting, so text() stays whole.
 */
#include "ui/elidedlabel.h"

#include <QPainter>

namespace quorvan::ui {

ElidedLabel::ElidedLabel(const QString& objectName)
{
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    // Lets a layout make it narrower than its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter(this).drawText(contentsRect(), static_cast<int>(alignment()),
                            fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
}

} // namespace quorvan::ui
