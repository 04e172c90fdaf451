#include "support/look.h"

#include "support/gui.h"
#include "ui/commandbar.h"

#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace quorvan::test {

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

} // namespace quorvan::test
