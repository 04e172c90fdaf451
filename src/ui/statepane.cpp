#include "ui/statepane.h"

#include "ui/widgets.h"

namespace quorvan::ui {

StatePane::StatePane(const QString& objectName, QWidget* content, QWidget* parent)
    : QStackedWidget(parent)
    , m_picture(label("ImgEstado"))
    , m_text(label("LblEstado"))
{
    setObjectName(objectName);
    m_picture->setAlignment(Qt::AlignCenter);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setMinimumSize(1, 1); // A long error must not enlarge the window.
    // The text takes nearly all the room below the picture, whatever the lines that it wraps into, rather than the
    // height of one line: a long error shows whole where the pane has the room.
    m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    addWidget(panel(column({stretch, m_picture, {m_text, 8}}, spacing, spacing), "panel"));
    if (content)
        setContent(content);
}

void StatePane::setContent(QWidget* content)
{
    Q_ASSERT(count() == 1);
    // Put forward now, the content would be styled at once, and styled again wherever this pane is then placed.
    insertWidget(0, content);
    m_contentWaits = m_state == State::Content;
    if (m_contentWaits && isVisible()) // No show event is coming to put it forward.
        showContent();
}

void StatePane::showEvent(QShowEvent* event)
{
    if (std::exchange(m_contentWaits, false))
        setCurrentIndex(0);
    QStackedWidget::showEvent(event);
}

void StatePane::showContent()
{
    m_state = State::Content;
    m_contentWaits = false;
    m_text->clear();
    const bool giveFocusBack = window()->focusWidget() == m_text;
    setCurrentIndex(0);
    if (giveFocusBack && m_focused)
        m_focused->setFocus();
}

void StatePane::showLoading(const QString& text)
{
    showState(State::Loading, text, icon("clock", color::disabled));
}

void StatePane::showEmpty(const QString& text)
{
    showState(State::Empty, text, icon("info", color::disabled));
}

void StatePane::showError(const QString& text)
{
    showState(State::Error, text, icon("error", color::danger));
}

QString StatePane::text() const
{
    return m_text->text();
}

void StatePane::showState(State state, const QString& text, const QIcon& picture)
{
    m_state = state;
    m_contentWaits = false;
    m_picture->setPixmap(picture.pixmap(QSize(26, 26), devicePixelRatioF()));
    m_text->setText(text);
    setRole(m_text, state == State::Error ? "error" : "muted");

    // The focus waits on the text, so that a reload does not send a keyboard user elsewhere.
    QWidget* focused = window()->focusWidget();
    const bool contentHasFocus = focused && (focused == widget(0) || widget(0)->isAncestorOf(focused));
    setCurrentIndex(1);
    if (contentHasFocus) {
        m_focused = focused;
        m_text->setFocus();
    }
}

} // namespace quorvan::ui
