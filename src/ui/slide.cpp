#include "ui/slide.h"

#include "ui/widgets.h"

#include <QPropertyAnimation>
#include <QStackedWidget>

namespace quorvan::ui {

void slideTo(QStackedWidget* stack, QWidget* page)
{
    constexpr int durationMs = 160;
    const QString coverName = "ImgDeslizando";

    QWidget* old = stack->currentWidget();
    if (old == page)
        return;
    delete stack->findChild<QLabel*>(coverName, Qt::FindDirectChildrenOnly);

    const bool forward = stack->indexOf(page) > stack->currentIndex();
    const QPixmap picture = stack->isVisible() ? old->grab() : QPixmap();
    stack->setCurrentWidget(page);
    if (picture.isNull())
        return;

    auto* cover = named<QLabel>(coverName, stack);
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->setPixmap(picture);
    cover->setGeometry(old->geometry());
    cover->show();

    auto* animation = new QPropertyAnimation(cover, "pos", cover);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(cover->pos() + QPoint(forward ? -stack->width() : stack->width(), 0));
    QObject::connect(animation, &QPropertyAnimation::finished, cover, &QObject::deleteLater);
    animation->start();
}

} // namespace quorvan::ui
