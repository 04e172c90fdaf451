#include "app/brand.h"

#include "shared/navigation.h"
#include "shared/requests/account.h"
#include "ui/titlebar.h"
#include "ui/widgets.h"

#include <QPainter>

namespace quorvan::app {

BrandPanel::BrandPanel(int width, QLayout* content)
    : m_art(":/art/brand.svg")
{
    QLabel* logo = ui::label({});
    logo->setPixmap(QIcon(":/art/logo.svg").pixmap(34));
    setLayout(ui::column({ui::row({logo, {ui::label({}, "Quorvan", "brandName"), 1}}, 10), {content, 1}}, 0, 28));
    setFixedWidth(width);
    ui::dragWindowBy(this);
}

void BrandPanel::paintEvent(QPaintEvent*)
{
    // The art is square and covers the panel, with its sides cut off.
    QPainter painter(this);
    m_art.paint(&painter, {(width() - height()) / 2, 0, height(), height()});
}

RoundPicture::RoundPicture(const QString& objectName, int diameter)
{
    setObjectName(objectName);
    setFixedSize(diameter, diameter);
}

void RoundPicture::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void RoundPicture::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    QBrush picture(m_picture.scaled(size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picture.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(picture);
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

QWidget* settingsButton(const QString& objectName)
{
    QToolButton* button = ui::iconButton(objectName, "settings", "Configurações");
    button->setEnabled(Navigation::canOpen<AbreConfiguracao>());
    QObject::connect(button, &QToolButton::clicked, button,
                     [button] { Navigation::open(AbreConfiguracao{}, button->window()); });
    return button;
}

} // namespace quorvan::app
