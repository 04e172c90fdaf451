#include "ui/window.h"

#include "shared/background.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace quorvan::ui {

namespace {

QList<Window*> openWindows;
QList<Window*> closedWindows; ///< Waiting to be destroyed.

/// Once the main thread has deleted the windows and their children. Qt's style sheet keeps what it worked out for some
/// widgets after they are destroyed (a list's viewport, a drop-down's list), so it is told to forget all it keeps and
/// works it out again as the windows left paint. It then makes its images anew (a drop-down's arrow), and the pixmaps
/// drawn of the old ones would stay in Qt's pixmap cache under keys that nothing asks for again, a few KiB for each
/// window closed, so that cache is emptied too. Then the heap gives back the pages of what the windows held.
void cleanUpAfterWindows()
{
    static bool posted = false;
    if (posted || !QCoreApplication::instance())
        return;
    posted = true;
    background::post([] {
        posted = false;
        QApplication::style()->unpolish(qApp);
        // That forgets the parsed sheet too, which the next window to open would parse again as it is built; a widget
        // styled here, and gone at once, has it parsed now, while nothing waits.
        QWidget().ensurePolished();
        QPixmapCache::clear();
        background::returnFreeMemory();
    });
}

/// An invisible band along an edge or corner, by which the window is resized.
class Grip final : public QWidget {
public:
    Grip(Qt::Edges edges, Qt::CursorShape cursor, QWidget* window)
        : QWidget(window)
        , m_edges(edges)
    {
        setCursor(cursor);
    }

    void follow()
    {
        static constexpr int band = 4;
        const auto span = [](bool atStart, bool atEnd, int length) {
            return atStart ? std::pair(0, band)
                 : atEnd   ? std::pair(length - band, band)
                           : std::pair(band, length - 2 * band);
        };
        const QWidget* owner = parentWidget();
        const auto [x, width] = span(m_edges & Qt::LeftEdge, m_edges & Qt::RightEdge, owner->width());
        const auto [y, height] = span(m_edges & Qt::TopEdge, m_edges & Qt::BottomEdge, owner->height());
        setGeometry(x, y, width, height);
        setVisible(!owner->isMaximized() && owner->minimumSize() != owner->maximumSize());
        raise();
    }

protected:
    void mousePressEvent(QMouseEvent*) override { window()->windowHandle()->startSystemResize(m_edges); }

private:
    Qt::Edges m_edges;
};

void collectControls(QLayout* layout, QList<QWidget*>& controls);

void collectControls(QWidget* widget, QList<QWidget*>& controls)
{
    // A scroll area holds the controls of its content; one whose content takes no focus, such as a document's view,
    // is a control itself.
    if (auto* area = qobject_cast<QScrollArea*>(widget); area && area->widget()) {
        const qsizetype before = controls.size();
        collectControls(area->widget(), controls);
        if (controls.size() == before && (area->focusPolicy() & Qt::TabFocus))
            controls.append(area);
        return;
    }
    if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
        return controls.append(widget);
    // A widget that hands its focus to a part of itself, as a card list to its view, is ordered whole: else it keeps
    // the place where it was made, and Tab stops there to jump to that part, past the controls in between.
    if (const QWidget* part = widget->focusProxy();
        part && widget->isAncestorOf(part) && (part->focusPolicy() & Qt::TabFocus))
        return controls.append(widget);
    if (widget->layout())
        return collectControls(widget->layout(), controls);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            collectControls(child, controls);
    }
}

void collectControls(QLayout* layout, QList<QWidget*>& controls)
{
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayoutItem* item = layout->itemAt(i); item->widget())
            collectControls(item->widget(), controls);
        else if (item->layout())
            collectControls(item->layout(), controls);
    }
}

} // namespace

/// The scroll area around a window's body. It asks for the body's room while the screen has it, and for no more than
/// the screen has, so that a body that cannot shrink scrolls instead of pushing the window off the screen.
///
/// It sizes the body itself: a scroll area that does so would take the height that wrapped texts prefer for the
/// minimum, and scroll where the body could still shrink.
class WindowBody final : public SizingScrollArea {
public:
    explicit WindowBody(QWidget* window)
        : SizingScrollArea("PnlCorpo", nullptr, window)
    {
    }

    /// The most that the screen leaves for the body.
    void setRoom(QSize room)
    {
        if (std::exchange(m_room, room) != room)
            updateGeometry();
    }

    QSize sizeHint() const override { return widget()->sizeHint(); }
    QSize minimumSizeHint() const override { return needed().boundedTo(m_room); }
    bool hasHeightForWidth() const override { return widget()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return std::min(widget()->heightForWidth(width), m_room.height()); }

protected:
    /// Fills the view, and goes beyond it only where the body cannot shrink, leaving room for the bars that this takes.
    void place() override
    {
        const QSize full = maximumViewportSize();
        const QSize least = needed();
        const int barHeight = horizontalScrollBar()->sizeHint().height();
        const int barWidth = verticalScrollBar()->sizeHint().width();
        bool across = least.width() > full.width();
        const bool down = least.height() > full.height() - (across ? barHeight : 0);
        across = least.width() > full.width() - (down ? barWidth : 0);
        const QSize view(full.width() - (down ? barWidth : 0), full.height() - (across ? barHeight : 0));
        widget()->resize(view.expandedTo(least).boundedTo(widget()->maximumSize()));
    }

private:
    QSize needed() const { return widget()->minimumSizeHint().expandedTo(widget()->minimumSize()); }

    QSize m_room{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
};

Window::Window(const QString& objectName, WindowButtons buttons, WindowKind kind)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_kind(kind)
    , m_titleBar(new TitleBar(buttons, this))
    , m_layout(column({m_titleBar}, 0, 2))
{
    setObjectName(objectName);
    setLayout(m_layout);
    m_grips = {
        new Grip(Qt::LeftEdge, Qt::SizeHorCursor, this),
        new Grip(Qt::RightEdge, Qt::SizeHorCursor, this),
        new Grip(Qt::TopEdge, Qt::SizeVerCursor, this),
        new Grip(Qt::BottomEdge, Qt::SizeVerCursor, this),
        new Grip(Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor, this),
        new Grip(Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor, this),
        new Grip(Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor, this),
        new Grip(Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor, this),
    };
    openWindows.append(this);
}

Window::~Window()
{
    dismantle(); // When it was deleted by other means, it is at least no longer signalled to.
    openWindows.removeOne(this);
    closedWindows.removeOne(this);
    cleanUpAfterWindows();
}

QList<Window*> Window::all()
{
    return openWindows;
}

void Window::destroyAll()
{
    while (!openWindows.isEmpty() || !closedWindows.isEmpty()) {
        Window* window = (closedWindows.isEmpty() ? openWindows : closedWindows).last();
        window->dismantle();
        delete window;
    }
}

void Window::dismantle()
{
    if (std::exchange(m_dismantled, true))
        return;
    for (QObject* control : findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    hide();
}

void Window::setTitle(const QString& title, const QString& caption)
{
    m_titleBar->setTitle(title);
    setWindowTitle(caption.isEmpty() ? title : caption);
}

void Window::showCentred(const QObject* opener)
{
    if (std::exchange(m_showsLater, false)) {
        m_showPending = true;
        background::postInTurnOfItsOwn(this, [this, opener = QPointer<const QObject>(opener)] {
            m_showPending = false;
            if (m_dismantled || closedWindows.contains(this))
                return;
            showCentred(opener);
            // What the show asked to be painted reaches the window before the window system's first expose of it,
            // whose paint then takes it; handled after that paint, it would paint the whole window a second time.
            QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
            emit shownInItsTurn();
        });
    }
    if (m_showPending)
        return;
    const auto* widget = qobject_cast<const QWidget*>(opener);
    const QRect area = (widget ? widget->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    fitInto(area);
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    if (!isMaximized()) {
        resize(size().expandedTo(minimumSizeHint()).boundedTo(area.size()));
        move(area.topLeft() + QPoint(area.width() - width(), area.height() - height()) / 2);
    }
    bringToFront();
}

void Window::fitInto(const QRect& area)
{
    if (m_body && m_body->widget()->layout()) {
        const QMargins margins = m_layout->contentsMargins();
        QSize chrome(margins.left() + margins.right(), margins.top() + margins.bottom());
        for (const QWidget* band : {static_cast<QWidget*>(m_titleBar), m_commands}) {
            if (band && !band->isHidden())
                chrome.rheight() += band->sizeHint().expandedTo(band->minimumSize()).height() + m_layout->spacing();
        }
        m_body->setRoom(area.size() - chrome);
        // What the body holds now counts, although the request to lay it out again may still be on its way.
        m_body->widget()->layout()->activate();
        m_body->updateGeometry();
        m_layout->activate();
    }
    // A size that the window set for itself gives way too, and a fixed size stays fixed.
    const QSize most = area.size();
    if (minimumSize() == maximumSize())
        setFixedSize(minimumSize().boundedTo(most));
    else if (minimumSize().boundedTo(most) != minimumSize())
        setMinimumSize(minimumSize().boundedTo(most));
    if (testAttribute(Qt::WA_Resized) && !isMaximized() && size().boundedTo(most) != size())
        resize(size().boundedTo(most));
}

void Window::bringToFront()
{
    if (m_showPending)
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Window::finish()
{
    m_finishing = true;
    close();
}

void Window::setBody(QLayout* body)
{
    if (auto* column = qobject_cast<QBoxLayout*>(body); column && column->direction() == QBoxLayout::TopToBottom) {
        if (QLayoutItem* last = column->itemAt(column->count() - 1);
            last && last->widget()
            && (qobject_cast<CommandBar*>(last->widget()) || last->widget()->property("role") == "footer")) {
            m_commands = last->widget();
            column->removeWidget(m_commands);
        }
    }
    bodyParent()->setLayout(body);
    if (m_commands)
        m_layout->addWidget(m_commands);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        fitInto(primary->availableGeometry());
    followLayoutTabOrder(this);
}

QWidget* Window::bodyParent()
{
    if (!m_body) {
        m_body = new WindowBody(this);
        m_layout->addWidget(m_body, 1);
    }
    return m_body->widget();
}

bool Window::event(QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete)
        dismantle();
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        for (QWidget* grip : std::as_const(m_grips))
            static_cast<Grip*>(grip)->follow();
    }
    if (event->type() == QEvent::Show && m_layOutBeforeFirstPaint && !std::exchange(m_shown, true)) {
        // Every part has had its show event by now, and this handles the window's own; the paint comes later.
        const bool handled = QWidget::event(event);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return handled;
    }
    if (event->type() == QEvent::ScreenChangeInternal && screen())
        fitInto(screen()->availableGeometry());
    return QWidget::event(event);
}

bool Window::focusNextPrevChild(bool next)
{
    QWidget* first = focusProxy();
    if (!first)
        return QWidget::focusNextPrevChild(next);
    // Qt takes a window with a proxy for a control of its own, the first of its chain.
    setFocusProxy(nullptr);
    const bool moved = QWidget::focusNextPrevChild(next);
    setFocusProxy(first);
    return moved;
}

void Window::keyPressEvent(QKeyEvent* event)
{
    // Reaches the window only when no control took the key, as an open drop-down list does.
    if (m_kind == WindowKind::Dialog && event->matches(QKeySequence::Cancel))
        return void(close());
    QWidget::keyPressEvent(event);
}

void Window::closeEvent(QCloseEvent* event)
{
    if (!openWindows.contains(this))
        return;
    if (!m_finishing && !mayClose())
        return event->ignore();
    openWindows.removeOne(this);
    closedWindows.append(this);
    emit closed();
    messages::afterMessages(this, [this] {
        afterItsWork([window = QPointer(this)] {
            if (window)
                window->deleteLater();
        });
    });
}

void Window::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The white pixel left outside the line parts this window's blue bars from those of a window behind it.
    painter.setPen(QPen(color::blue, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

ModuleWindow::ModuleWindow(const QString& objectName)
    : Window(objectName, WindowButtons::All, WindowKind::Main)
{
    connect(this, &Window::closed, this, [this] {
        if (returnsToMenu())
            Navigation::open(MostraMenuPrincipal{}, this);
    });
}

void ModuleWindow::addShortcut(const QString& word)
{
    QToolButton* tile = iconButton("PnlAtalho", "grid", "Mostrar o menu principal");
    tile->setText(word);
    tile->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tile->setFocusPolicy(Qt::NoFocus);
    connect(tile, &QToolButton::clicked, this, [this] { Navigation::open(MostraMenuPrincipal{}, this); });
    titleBar()->addWidget(tile);
}

void keepOnScreen(QWidget* window)
{
    const QRect area = window->screen()->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room = area.size() - frame;
    // A layout that fixes the size at what it prefers, as that of Qt's colour dialog does, lets it shrink to the least
    // that the layout needs where the screen has less room.
    if (QLayout* layout = window->layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize
                                            && window->size().boundedTo(room) != window->size()) {
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout->activate();
    }
    // A least size of the style sheet gives way; one that the layout fixes cannot.
    if (window->minimumSize() != window->maximumSize())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(window->size().boundedTo(room));
    const QSize outer = window->size() + frame;
    const QPoint at = window->frameGeometry().topLeft();
    window->move(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                 std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
}

void discard(QWidget* widget)
{
    widget->hide();
    messages::afterMessages(widget, [widget] { widget->deleteLater(); });
}

void followLayoutTabOrder(QWidget* widget)
{
    QList<QWidget*> controls;
    collectControls(widget, controls);
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

} // namespace quorvan::ui
