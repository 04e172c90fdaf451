/*
 * Changes the page of a stack at once and slides a picture of one eighth of the old page off over
 * the new one.
 */
#include "ui/slide.h"

#include "ui/widgets.h"

#include <QPropertyAnimation>
#include <QStackedWidget>

namespace quorvan::ui {

void slideTo(QStackedWidget* stack, QWidget* page)
{
    constexpr int durationMs = 80;
    const QString coverName = "ImgDeslizando";

    QWidget* old = stack->currentWidget();
    if (old == page)
        return;
    // Removes a cover still sliding from an earlier call, along with its animation, which is its
    // child.
    delete stack->findChild<QLabel*>(coverName, Qt::FindDirectChildrenOnly);

    const bool forward = stack->indexOf(page) > stack->currentIndex();
    const int stretch = old->width() / 8;
    // Going forward from a page 800 wide, the picture is of x 700 to 799, starts at 0 and ends at
    // -100. Going back, it is of the first 100, from 700 to 800.
    const QRect lastStretch(forward ? old->width() - stretch : 0, 0, stretch, old->height());
    const QPixmap picture = stack->isVisible() ? old->grab(lastStretch) : QPixmap();
    stack->setCurrentWidget(page);
    if (picture.isNull())
        return;

    auto* cover = named<QLabel>(coverName, stack);
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->setPixmap(picture);
    cover->setGeometry(old->x() + (forward ? 0 : old->width() - stretch), old->y(), stretch, old->height());
    cover->show();

    auto* animation = new QPropertyAnimation(cover, "pos", cover);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(cover->pos() + QPoint(forward ? -stretch : stretch, 0));
    QObject::connect(animation, &QPropertyAnimation::finished, cover, &QObject::deleteLater);
    animation->start();
}

} // namespace quorvan::ui
