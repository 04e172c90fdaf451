#pragma once

#include <QColor>
#include <QContextMenuEvent>
#include <QWidget>

#include <functional>

class QAbstractButton;

/// Drives real windows as a user would. A helper that cannot do its part fails the test and ends the program.
namespace quorvan::test {

/// Fails the running test from any depth; Qt Test then ends the program.
[[noreturn]] void abortTest(const QString& reason);

/// Handles events until the condition holds.
void waitFor(const std::function<bool()>& condition, const QString& what = "a condition");

/// Handles events until no background work is left and closed windows are destroyed.
void settle();

/// Destroys every window, as the program does as it ends; what they send as they go is the program's, held to the rule
/// of the main thread (support/mainthread.h).
void destroyWindows();

/// The visible window of that name, or null.
QWidget* findWindow(const QString& name);

/// Waits for the window of that name to be shown and to finish loading.
QWidget* window(const QString& name);

/// The control of that name; of several, a visible one.
template <typename Widget = QWidget>
Widget* child(const QWidget* parent, const QString& name)
{
    const QList<Widget*> found = parent->findChildren<Widget*>(name);
    if (found.isEmpty())
        abortTest("No control named " + name);
    const auto visible = std::ranges::find_if(found, &QWidget::isVisible);
    return visible == found.end() ? found.first() : *visible;
}

/// These need the control to be visible and enabled. click() and press() settle() afterwards.
void click(QWidget* control);
void click(const QWidget* parent, const QString& name);
void press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Replaces the control's text by typing.
void type(QWidget* control, const QString& text);
void type(const QWidget* parent, const QString& name, const QString& text);

/// Opens the context menu at that point of the widget and chooses the enabled command of that text, which may stand
/// in a submenu; "Submenu > command" names the one of that submenu. Opened from the keyboard, as the menu key does,
/// the menu leaves the selection as it stands.
void chooseInMenu(QWidget* target, QPoint position, const QString& command,
                  QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse);

/// Handles events until the condition holds, as waitFor() does or in another way.
using Wait = std::function<void(const std::function<bool()>& condition)>;

/// The same, waiting with `wait` while the menu fills in what it lists, and settling nothing afterwards: for a caller
/// that times the choice and must not sleep through it, as waitFor() does between its looks.
void startChoiceInMenu(QWidget* target, QPoint position, const QString& command, const Wait& wait,
                       QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse);

/// Whether the button wears that picture of ours in that tint, as it is drawn.
bool wears(const QAbstractButton* button, const QString& picture, QColor tint);

/// The controls whose text or tool tip would render that markup.
QStringList rendering(const QString& markup);

/// Saves a picture of the widget as <name>.png in $QUORVAN_SCREENSHOTS.
void screenshot(QWidget* widget, const QString& name);
/// The same drawn at 100 % and at 200 %, as <name>-100.png and <name>-200.png, whatever the screen's own scale.
void screenshotAtBothScales(QWidget* widget, const QString& name);

/// What the labels under a widget showed on screen while it lives: a label's text each time that it was painted, in
/// order. A text set and replaced before the next paint is never seen.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(const QWidget* root);
    ~PaintedTexts() override;

    QStringList take() { return std::exchange(m_texts, {}); }
    const QStringList& texts() const { return m_texts; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget* m_root;
    QStringList m_texts;
};

} // namespace quorvan::test
