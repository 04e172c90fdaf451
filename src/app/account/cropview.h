#pragma once

#include <QImage>
#include <QWidget>

namespace quorvan::app {

/// Shows a picture fitted to its size. The mouse draws a rectangle on it, or moves the one that is there.
class CropView : public QWidget {
    Q_OBJECT

public:
    explicit CropView(const QString& objectName);

    const QImage& picture() const { return m_picture; }

    /// Selects the picture's top left quarter.
    void setPicture(const QImage& picture);

    /// In the picture's pixels; empty when there is none.
    QRect selection() const { return m_selection; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QTransform pictureToView() const;
    QPoint picturePoint(QPointF position) const;

    QImage m_picture;
    QPixmap m_fitted; ///< A camera's picture is too large to scale at every move of the mouse.
    QRect m_selection;
    QPoint m_anchor; ///< Where the press was: in the picture, or in the selection while that is moved.
    bool m_moving = false;
};

} // namespace quorvan::app
