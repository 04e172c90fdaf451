/*
 * Sends synthetic mouse, key and menu events to Qt widgets and ends in abortTest() when a step
 * cannot be done. The mouse and key helpers first check that the control is visible and enabled;
 * click(), press() and chooseInMenu() then settle(), whereas type() and startChoiceInMenu() leave
 * that to the caller. Waiting rests on waitFor(), which keeps the event loop running, and on
 * background::isIdle(). Like widgets themselves, these helpers belong on the main thread.
 */
#include "support/gui.h"

#include "support/mainthread.h"

#include "shared/background.h"
#include "ui/theme.h"
#include "ui/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>

namespace quorvan::test {

namespace {

/// Generous, since the sanitizers and parallel tests slow everything down.
constexpr int patienceMs = 60'000;

void requireUsable(const QWidget* control)
{
    if (!control->isVisible() || !control->isEnabled())
        abortTest(control->objectName() + (control->isVisible() ? " is disabled" : " is not visible"));
}

void focus(QWidget* control)
{
    requireUsable(control);
    // setFocus() takes effect only once the window is active, so the activation gets a turn of the
    // event loop first.
    if (!control->isActiveWindow()) {
        control->activateWindow();
        QCoreApplication::processEvents();
    }
    control->setFocus();
}

} // namespace

void abortTest(const QString& reason)
{
    // qFail() records the failure and returns; the exception is what leaves the helper, however
    // deep the call.
    QTest::qFail(qUtf8Printable(reason), __FILE__, __LINE__);
    throw std::runtime_error(reason.toStdString());
}

void waitFor(const std::function<bool()>& condition, const QString& what)
{
    if (!QTest::qWaitFor(condition, patienceMs))
        abortTest("Timed out waiting for " + what);
}

void settle()
{
    // Handling events may start new work, so the round repeats until none runs after it.
    // processEvents() alone can leave objects passed to deleteLater() alive, hence the explicit
    // DeferredDelete.
    do {
        waitFor(background::isIdle, "background work to end");
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (!background::isIdle());
}

void destroyWindows()
{
    const mainthread::HandedOver handedOver;
    ui::Window::destroyAll();
}

QWidget* findWindow(const QString& name)
{
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate->objectName() == name && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

QWidget* window(const QString& name)
{
    waitFor([&] { return findWindow(name) != nullptr; }, "the window " + name);
    settle();
    // Settling may have closed the window or replaced it, so it is looked up afresh instead of
    // keeping an earlier pointer.
    if (!findWindow(name))
        abortTest(name + " has closed");
    return findWindow(name);
}

void click(QWidget* control)
{
    requireUsable(control);
    // A check box reacts only on its box and text, which may not reach its middle.
    const bool boxed = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
    // QTest takes a null QPoint as the middle. A check box 20 pixels high is clicked at (8, 10)
    // instead.
    QTest::mouseClick(control, Qt::LeftButton, {}, boxed ? QPoint(8, control->height() / 2) : QPoint());
    settle();
}

void click(const QWidget* parent, const QString& name)
{
    click(child(parent, name));
}

void press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    focus(control);
    QTest::keyClick(control, key, modifiers);
    settle();
}

// Sends one event per code point, so that an emoji, two QChars long, arrives whole. An empty text
// just clears the control.
void type(QWidget* control, const QString& text)
{
    focus(control);
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_Delete);
    // QTest::keyClicks() knows only ASCII.
    for (const char32_t code : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString::fromUcs4(&code, 1), {});
}

void type(const QWidget* parent, const QString& name, const QString& text)
{
    type(child(parent, name), text);
}

QStringList rendering(const QString& markup)
{
    QStringList names;
    for (const QWidget* widget : QApplication::allWidgets()) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (widget->toolTip().contains(markup)
            || (label && label->textFormat() != Qt::PlainText && label->text().contains(markup)))
            names << widget->objectName();
    }
    return names;
}

void screenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVAN_SCREENSHOTS");
    QCoreApplication::processEvents();
    if (!folder.isEmpty() && QDir().mkpath(folder))
        widget->grab().save(QDir(folder).filePath(name + ".png"));
}

void screenshotAtBothScales(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVAN_SCREENSHOTS");
    QCoreApplication::processEvents();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    for (const int scale : {1, 2}) {
        // At scale 2, a widget of 400 by 300 gets 800 by 600 pixels; the ratio keeps its logical
        // size, so render() fills the whole pixmap.
        QPixmap picture(widget->size() * scale);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        widget->render(&picture);
        picture.save(QDir(folder).filePath(name + "-" + QString::number(scale * 100) + ".png"));
    }
}

void chooseInMenu(QWidget* target, QPoint position, const QString& command, QContextMenuEvent::Reason reason)
{
    startChoiceInMenu(
        target, position, command,
        [](const std::function<bool()>& condition) { waitFor(condition, "the menu to list its commands"); }, reason);
    settle();
}

void startChoiceInMenu(QWidget* target, QPoint position, const QString& command, const Wait& wait,
                       QContextMenuEvent::Reason reason)
{
    QContextMenuEvent event(reason, position, target->mapToGlobal(position));
    QApplication::sendEvent(target, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        abortTest("No context menu opened");

    // "Submenu > command" chooses in that submenu alone.
    const qsizetype split = command.lastIndexOf(" > ");
    // "Export > PDF" splits at 6 into "Export" and "PDF". Without a separator the submenu stays
    // empty and the command may stand anywhere.
    const QString submenu = split < 0 ? QString() : command.left(split);
    const QString text = split < 0 ? command : command.mid(split + 3);
    const auto within = [&submenu](const QAction* action) {
        const auto* parent = qobject_cast<const QMenu*>(action->parent());
        return parent && parent->title() == submenu;
    };
    // A menu may fill in a submenu once what it lists has been read.
    const auto find = [&]() -> QAction* {
        QList<QAction*> actions = menu->actions();
        // Goes by index because the list grows meanwhile: a submenu's actions join at the end, so
        // the menu's own are tried first. An action that opens a submenu is never chosen itself.
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (const QMenu* nested = QMenu::menuInAction(actions[i]))
                actions += nested->actions();
            else if (actions[i]->text() == text && actions[i]->isEnabled() && (submenu.isEmpty() || within(actions[i])))
                return actions[i];
        }
        return nullptr;
    };
    QAction* action = nullptr;
    // Idle ends the wait too, so a missing or disabled command fails below without using up the
    // whole timeout.
    wait([&] { return (action = find()) != nullptr || background::isIdle(); });
    if (!action)
        abortTest("No enabled command " + command);
    menu->close();
    const mainthread::HandedOver handedOver;
    action->trigger();
}

bool wears(const QAbstractButton* button, const QString& picture, QColor tint)
{
    const QSize size = button->iconSize();
    // QIcon has no comparison by content, so both are drawn at the button's icon size and compared
    // as images.
    return button->icon().pixmap(size).toImage() == ui::icon(picture, tint).pixmap(size).toImage();
}

PaintedTexts::PaintedTexts(const QWidget* root)
    : m_root(root)
{
    qApp->installEventFilter(this);
}

PaintedTexts::~PaintedTexts()
{
    qApp->removeEventFilter(this);
}

// Sees the events of the whole application, hence the check against the root, which must outlive
// this object. Returning false lets the label still paint.
bool PaintedTexts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        const auto* label = qobject_cast<const QLabel*>(watched);
        if (label && m_root->isAncestorOf(label) && !label->text().isEmpty())
            m_texts.append(label->text());
    }
    return false;
}

} // namespace quorvan::test
