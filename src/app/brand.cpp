#include "app/brand.h"

#include "shared/navigation.h"
#include "shared/requests/account.h"
#include "ui/theme.h"
#include "ui/titlebar.h"
#include "ui/widgets.h"

#include <QPainter>
#include <QSvgRenderer>

namespace quorvan::app {

BrandPanel::BrandPanel(int width, QLayout* content)
    : m_art(std::make_unique<QSvgRenderer>(QString(":/art/brand.svg")))
{
    QLabel* logo = ui::label({});
    logo->setPixmap(ui::picture(":/art/logo.svg").pixmap(34));
    setLayout(ui::column({ui::row({logo, {ui::label({}, "Quorvan", "brandName"), 1}}, 10), {content, 1}}, 0, 28));
    setFixedWidth(width);
    ui::dragWindowBy(this);
}

BrandPanel::~BrandPanel() = default;

void BrandPanel::paintEvent(QPaintEvent*)
{
    // The art is square: a sky, and at its foot a picture that begins this far down and stands on a ground that is as
    // wide as the art.
    static constexpr qreal pictureTop = 405.0 / 600;
    static constexpr qreal groundHeight = 13.0 / 600;
    static constexpr QColor skyTop{0x2A, 0x57, 0x9A}, skyFoot{0x17, 0x33, 0x5F}, ground{0x4F, 0x79, 0xB8};

    // It covers the panel, with its sides cut off. Where the panel is too short for the picture to stand below the
    // texts, as on a small screen, the art is smaller, at the panel's foot, and its sky and its ground go on around it.
    const int room = height() - childrenRect().bottom() - ui::spacing;
    const int side = std::clamp(int(room / (1 - pictureTop)), 0, height());
    QPainter painter(this);
    if (side < height()) {
        QLinearGradient sky(0, height() - side, 0, height());
        sky.setColorAt(0, skyTop);
        sky.setColorAt(1, skyFoot);
        painter.fillRect(rect(), sky);
        painter.fillRect(QRectF(0, height() - side * groundHeight, width(), side * groundHeight), ground);
    }
    m_art->render(&painter, QRect((width() - side) / 2, height() - side, side, side));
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
