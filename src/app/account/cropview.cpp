/*
 * Draws a picture fitted into a fixed area and lets the mouse mark a rectangle on it. The
 * selection is kept in the picture's own pixels; pictureToView() maps it for painting, and its
 * inverse maps the mouse back.
 */
#include "app/account/cropview.h"

#include "ui/theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorvan::app {

namespace {

constexpr QSize viewSize(428, 346);

} // namespace

CropView::CropView(const QString& objectName)
{
    setObjectName(objectName);
    setFixedSize(viewSize);
    setCursor(Qt::CrossCursor);
}

void CropView::setPicture(const QImage& picture)
{
    m_picture = picture;
    // Scaled to physical pixels so that it stays sharp on dense screens: at a ratio of 2 the box
    // is 856 by 692.
    m_fitted = QPixmap::fromImage(
        picture.scaled(viewSize * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_selection = {0, 0, picture.width() / 2, picture.height() / 2};
    update();
}

QTransform CropView::pictureToView() const
{
    // Without a picture the scale below would divide by zero.
    if (m_picture.isNull())
        return {};
    // A picture of 4000 by 3000 is shown as 428 by 321, at a scale of 0.107 and 12.5 down from the
    // top.
    const QSizeF shown = QSizeF(m_picture.size()).scaled(viewSize, Qt::KeepAspectRatio);
    const qreal scale = shown.width() / m_picture.width();
    return QTransform::fromTranslate((width() - shown.width()) / 2, (height() - shown.height()) / 2)
        .scale(scale, scale);
}

QPoint CropView::picturePoint(QPointF position) const
{
    const QPoint point = pictureToView().inverted().map(position).toPoint();
    // The full width and height are allowed, since a point marks an edge between pixels; otherwise
    // the last column and row could not be selected.
    return {std::clamp(point.x(), 0, m_picture.width()), std::clamp(point.y(), 0, m_picture.height())};
}

void CropView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::color::surface);
    const QRect shown = pictureToView().mapRect(m_picture.rect());
    painter.drawPixmap(shown, m_fitted);
    painter.setPen(ui::color::line);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_selection.isEmpty())
        return;

    const QRect selected = pictureToView().mapRect(m_selection);
    for (const QRect& outside : QRegion(shown).subtracted(selected))
        painter.fillRect(outside, QColor(0, 0, 0, 90));
    painter.setPen(QPen(ui::color::accent, 2));
    painter.drawRect(selected.adjusted(1, 1, -1, -1));
}

void CropView::mousePressEvent(QMouseEvent* event)
{
    m_anchor = picturePoint(event->position());
    // A selection of the whole picture has no room to move, so a press there starts a new one.
    m_moving = m_selection.contains(m_anchor) && m_selection != m_picture.rect();
    if (m_moving)
        m_anchor -= m_selection.topLeft();
    else
        m_selection = {};
    update();
}

void CropView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = picturePoint(event->position());
    const QPoint span = point - m_anchor;
    if (m_moving) {
        // With the selection at (100, 50), a press at (130, 70) leaves the anchor at (30, 20);
        // moving to (200, 90) then puts the corner at (170, 70).
        m_selection.moveTo(std::clamp(span.x(), 0, m_picture.width() - m_selection.width()),
                           std::clamp(span.y(), 0, m_picture.height() - m_selection.height()));
    } else {
        // Taking minimum and absolute value lets the drag go in any direction.
        m_selection = {std::min(point.x(), m_anchor.x()), std::min(point.y(), m_anchor.y()), std::abs(span.x()),
                       std::abs(span.y())};
    }
    update();
}

} // namespace quorvan::app
