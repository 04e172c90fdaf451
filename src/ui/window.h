#pragma once

#include "ui/titlebar.h"

#include <QList>

#include <functional>

class QVBoxLayout;

namespace quorvan::ui {

class WindowBody;

/// How a window stands among the others.
enum class WindowKind {
    /// An editor or a dialog: Escape closes it as its close button does.
    Dialog,
    /// A window of its own, such as the main window, the logon or a module: Escape leaves it open.
    Main,
};

/// The base of every window: borderless, with a title bar, resized by its edges, and with its own taskbar button.
///
/// A window is made with `new`, or through single(), and owns itself: closing it destroys it. Once its destruction
/// has begun, none of the handlers that it connected to its controls runs: a control that loses the focus as the
/// window goes, such as a box whose editingFinished the window handles, reaches nothing of it.
class Window : public QWidget {
    Q_OBJECT

public:
    explicit Window(const QString& objectName, WindowButtons buttons = WindowButtons::Close,
                    WindowKind kind = WindowKind::Dialog);
    ~Window() override;

    /// The open windows, oldest first.
    static QList<Window*> all();

    /// Destroys every window without asking, as the program ends.
    static void destroyAll();

    WindowKind kind() const { return m_kind; }

    /// The heading in the title bar, and the caption on the taskbar, which is the same unless given.
    void setTitle(const QString& title, const QString& caption = {});

    /// Centres the window on the opener's screen and brings it to the front. The window is never larger than the
    /// screen's free area: a body that needs more room scrolls, so that the title bar and its buttons stay in reach.
    void showCentred(const QObject* opener);

    /// Shows the window where it is, restored and focused.
    void bringToFront();

    /// Closes without asking mayClose(), as after a save.
    void finish();

    /// Before fresh() replaces the window: work that it has sent off, such as a save whose statements are running,
    /// gets its answer first, and the window may have closed itself by then.
    virtual void settle() {}

    /// Whether the window has been asked to show and waits for its turn to do so (showInTurnAfterBuild()).
    bool isShowPending() const { return m_showPending; }

signals:
    void closed();
    /// The show that the window waited for has come. It never comes for a window closed or destroyed meanwhile.
    void shownInItsTurn();

protected:
    TitleBar* titleBar() const { return m_titleBar; }

    /// Fills the window below the title bar. Tab order follows the order of the layouts.
    ///
    /// The body lies in a scroll area, `PnlCorpo`, which shows bars only where the screen leaves the body less room
    /// than it needs; a window whose content can shrink should let it, and scroll only a part that cannot. A bar of
    /// commands, or a footer, that ends the body stays below that area, in view.
    void setBody(QLayout* body);

    /// Has the window first painted laid out as it stays: what its parts ask for as they first show, such as a state
    /// pane that shows or hides its picture for the room that the first layout gave it, is laid out before that paint,
    /// which would otherwise be followed at once by a second one of the whole window. Only for a window whose parts do
    /// so: elsewhere it can bring a layout that would have come in a turn of its own into the opening's first stretch.
    void layOutBeforeFirstPaint() { m_layOutBeforeFirstPaint = true; }

    /// Has the first showCentred() show the window in a turn of its own after the one that built it: for a window whose
    /// building takes most of a frame, so that its show, first layout and first paint come apart from its building and
    /// the program takes input in between. Until that show the window is not visible, and a second showCentred() or a
    /// bringToFront() meanwhile leaves it to that show.
    void showInTurnAfterBuild() { m_showsLater = true; }

    /// What setBody() lays the body out on. Widgets built inside it before that call stay where they are: each move of
    /// a styled tree styles all of it again.
    QWidget* bodyParent();

    /// Asked when the user closes the window.
    virtual bool mayClose() { return true; }

    /// Runs the step once the work on a worker that uses the window's members, such as a save, has ended; a closed
    /// window is deleted then, hidden meanwhile, and the main thread never waits for the work's statements.
    virtual void afterItsWork(std::function<void()> step) { step(); }

    bool event(QEvent* event) override;
    /// A window's focus proxy is the control that has the focus as the window opens; Tab goes round all the controls
    /// in their order and does not jump back to it.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Before any part of the window is destroyed, while it is still whole: cuts what its controls would signal to
    /// it, and takes the focus away from them now, since losing it while they are destroyed would run their own
    /// handlers on what is left of the window.
    void dismantle();

    /// Keeps the window, its minimum and any fixed size within that free area of a screen.
    void fitInto(const QRect& area);

    WindowKind m_kind;
    TitleBar* m_titleBar;
    QVBoxLayout* m_layout;
    WindowBody* m_body = nullptr;
    QWidget* m_commands = nullptr;
    QList<QWidget*> m_grips;
    bool m_finishing = false;
    bool m_dismantled = false;
    bool m_layOutBeforeFirstPaint = false;
    bool m_shown = false;
    bool m_showsLater = false;
    bool m_showPending = false;
};

/// The window of a module. It brings the main window back when it closes.
class ModuleWindow : public Window {
    Q_OBJECT

public:
    explicit ModuleWindow(const QString& objectName);

protected:
    /// The module's short word at the left of the title bar, which brings the main window back.
    void addShortcut(const QString& word);

    /// Asked as it closes. A module that is serving another window has not taken the main window's place.
    virtual bool returnsToMenu() const { return true; }
};

/// The open window of that class, or null.
template <typename T>
T* existing()
{
    for (Window* window : Window::all()) {
        if (auto* found = qobject_cast<T*>(window))
            return found;
    }
    return nullptr;
}

/// The one window of that class, created when none is open.
template <typename T>
T* single()
{
    T* found = existing<T>();
    return found ? found : new T;
}

/// A new window in place of the open one of its class, so that nothing of the previous record is left.
template <typename T, typename... Arguments>
T* fresh(Arguments&&... arguments)
{
    if (T* previous = existing<T>())
        previous->settle();
    if (T* previous = existing<T>())
        previous->finish();
    return new T(std::forward<Arguments>(arguments)...);
}

/// Moves a window that is not a ui::Window, such as a dialog, wholly onto the free area of its screen, and shrinks it
/// to that area where its layout lets it.
void keepOnScreen(QWidget* window);

/// Hides the widget now, and destroys it once none of its code can be waiting for a message box.
void discard(QWidget* widget);

/// Makes the tab order of the widget's controls the order of its layouts. Call it again after adding controls.
void followLayoutTabOrder(QWidget* widget);

} // namespace quorvan::ui
