#include "support/look.h"

#include "support/gui.h"
#include "ui/commandbar.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace quorvan::test {

namespace {

QString described(const QWidget* widget)
{
    QStringList path;
    for (const QWidget* step = widget; step && !step->isWindow(); step = step->parentWidget())
        path.prepend(step->objectName().isEmpty() ? step->metaObject()->className() : step->objectName());
    return path.join(u'/');
}

bool holds(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && holds(item->layout(), widget)))
            return true;
    }
    return false;
}

/// Placed by its parent's layout, where the layout has given it room.
bool laidOut(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && holds(parent->layout(), widget);
}

/// Within a scroll area's viewport, which moves its content by design.
bool scrolled(const QWidget* widget)
{
    for (const QWidget* step = widget->parentWidget(); step && !step->isWindow(); step = step->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(step->parentWidget());
            area && area->viewport() == step)
            return true;
    }
    return false;
}

/// The caption that a one-line label or a button shows, where it is plain text of one line.
QString oneLine(const QWidget* widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget);
        label && !label->wordWrap() && label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text()))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    return text.contains(u'\n') ? QString() : text;
}

/// Ends every slide at once, as the user sees the window once nothing moves any more.
void finishSlides(const QWidget* window)
{
    for (QPropertyAnimation* slide : window->findChildren<QPropertyAnimation*>())
        slide->setCurrentTime(slide->duration());
    QCoreApplication::processEvents(); // Not settle(): the work that a stalled server holds up may still run.
}

} // namespace

void screenshotScreen(const QString& name, QWidget* front)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QImage shot(screen->geometry().size(), QImage::Format_RGB32);
    shot.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&shot);
    QList<QWidget*> windows = QApplication::topLevelWidgets();
    windows.removeIf([](const QWidget* window) { return !window->isVisible() || window->isMinimized(); });
    if (windows.removeOne(front))
        windows.append(front);
    for (const QWidget* window : std::as_const(windows))
        finishSlides(window);
    for (QWidget* window : std::as_const(windows))
        painter.drawPixmap(window->geometry().topLeft() - screen->geometry().topLeft(), window->grab());
    painter.end();
    if (const QString folder = qEnvironmentVariable("QUORVAN_SCREENSHOTS"); !folder.isEmpty() && QDir().mkpath(folder))
        shot.save(QDir(folder).filePath(name + ".png"));
}

void verifyFits(const QString& name)
{
    QWidget* window = test::window(name);
    test::settle();
    const QRect area = window->screen()->availableGeometry();
    const auto text = [](const QRect& rect) {
        return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };
    if (!area.contains(window->frameGeometry()))
        QFAIL(qPrintable(QString("%1 stands at %2 on %3").arg(name, text(window->frameGeometry()), text(area))));
    // Windows that hide their title bar show a close button of their own.
    QList<QWidget*> closes = window->findChildren<QWidget*>("PnlFechar");
    closes.removeIf([](const QWidget* close) { return !close->isVisible(); });
    QCOMPARE(closes.size(), 1);
    QCOMPARE(closes[0]->visibleRegion().boundingRect(), closes[0]->rect());
    QVERIFY(area.contains(QRect(closes[0]->mapToGlobal(QPoint()), closes[0]->size())));

    // Every bar of commands is whole, where the body cannot scroll it away or after it has been scrolled to, and shows
    // its last command, the one most used.
    for (ui::CommandBar* bar : window->findChildren<ui::CommandBar*>()) {
        if (!bar->isVisible())
            continue;
        const QString where = QString("%1's %2").arg(name, bar->objectName());
        // One within the body, as in a case's tab, is brought into view as the user would scroll to it.
        if (auto* body = window->findChild<QScrollArea*>("PnlCorpo"); body->isAncestorOf(bar)) {
            body->ensureWidgetVisible(bar, 0, 0);
            test::settle();
        }
        QVERIFY2(bar->visibleRegion().boundingRect() == bar->rect(), qPrintable(where + " is cut"));
        QList<QToolButton*> commands = bar->findChildren<QToolButton*>();
        commands.removeIf(
            [](const QToolButton* command) { return command->property("role") != "command" || !command->isVisible(); });
        QVERIFY2(!commands.isEmpty() && commands.last()->visibleRegion().boundingRect() == commands.last()->rect(),
                 qPrintable(where + "'s last command is out of sight"));
    }
}

void verifyLaidOut(QWidget* window)
{
    settle();
    finishSlides(window);
    QStringList faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow() || !laidOut(widget) || scrolled(widget))
            continue;
        const QWidget* parent = widget->parentWidget();
        if (!parent->rect().contains(widget->geometry()))
            faults << described(widget) + " stands beyond its parent";
        for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != widget && sibling->isVisibleTo(window) && !sibling->isWindow() && laidOut(sibling)
                && widget->geometry().intersects(sibling->geometry()) && widget < sibling)
                faults << described(widget) + " overlaps " + sibling->objectName();
        }
        // A caption elided on purpose paints itself; any other is cut where its width is less than its text's.
        if (const QString text = oneLine(widget);
            !text.isEmpty() && widget->metaObject()->className() != QString("quorvan::ui::ElidedLabel")) {
            const int needed = qobject_cast<QLabel*>(widget)
                                 ? widget->fontMetrics().horizontalAdvance(QString(text).remove(u'&'))
                                 : widget->sizeHint().width();
            const int room = qobject_cast<QLabel*>(widget) ? widget->contentsRect().width() : widget->width();
            if (needed > room)
                faults
                    << QString("%1 shows \"%2\" in %3 of %4 pixels").arg(described(widget), text).arg(room).arg(needed);
        }
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(window->objectName() + ": " + faults.join("; ")));
}

namespace {

/// The controls that a round of Tab never reaches, and the way it went; fails the test where Tab leaves the window
/// or stays in a control.
QStringList missedByTab(QWidget* window)
{
    const auto fail = [](const QString& text) {
        QTest::qFail(qPrintable(text), __FILE__, __LINE__);
        return QStringList();
    };
    settle();
    QList<QWidget*> expected = window->findChildren<QWidget*>();
    expected.removeIf([&](const QWidget* widget) {
        return !(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(window) || !widget->isEnabled()
            || widget->focusProxy() || (widget->parentWidget() && widget->parentWidget()->focusProxy() == widget);
    });
    // The round starts at the control after the focused one, as the window's own idea of its focus may lag behind.
    if (QWidget* focused = QApplication::focusWidget(); focused && window->isAncestorOf(focused))
        QTest::keyClick(focused, Qt::Key_Tab);
    QWidget* first = QApplication::focusWidget();
    if (!(first && window->isAncestorOf(first)))
        return fail(QString("%1 has no focus, %2 has it")
                        .arg(window->objectName(),
                             first ? described(first) + " of " + first->window()->objectName() : "nothing"));
    QList<QWidget*> reached;
    QWidget* focused = first;
    for (qsizetype step = 0; step <= 2 * expected.size() + 2; ++step) {
        if (reached.contains(focused) && focused != first)
            return fail(window->objectName() + ": Tab stays in " + described(focused));
        reached.append(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (!(focused && window->isAncestorOf(focused)))
            return fail(window->objectName() + ": Tab left the window after " + described(reached.last()));
        if (focused == first)
            break;
    }
    // A control whose part takes the focus is reached there; of an exclusive group of buttons, Tab stops at the
    // checked one, and the arrows move within the group.
    const auto isReached = [&](const QWidget* widget) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
            button && !button->isChecked()
            && (button->autoExclusive() || (button->group() && button->group()->exclusive())))
            return true;
        return std::ranges::any_of(
            reached, [&](const QWidget* focused) { return focused == widget || widget->isAncestorOf(focused); });
    };
    QStringList missed;
    for (QWidget* widget : std::as_const(expected)) {
        if (!isReached(widget))
            missed << described(widget);
    }
    QStringList round;
    for (const QWidget* widget : std::as_const(reached))
        round << widget->objectName();
    if (!missed.isEmpty())
        missed << "while it goes " + round.join(" ");
    return missed;
}

} // namespace

void verifyTabOrder(QWidget* window)
{
    const QStringList missed = missedByTab(window);
    QVERIFY2(missed.isEmpty(), qPrintable(window->objectName() + ": Tab never reaches " + missed.join(", ")));
}

} // namespace quorvan::test
