#include "ui/statepane.h"

#include "shared/messages.h"
#include "ui/measuredlabel.h"
#include "ui/widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quorvan::ui {

namespace {

constexpr int pictureSize = 26;

/// Wrapped text that shows what its room holds: where that is too little, the text ends in an ellipsis, the tool tip
/// holds it whole, and a click, or Enter or Space once Tab has reached it, shows it whole in a box.
class FittedText final : public MeasuredLabel {
public:
    explicit FittedText(QWidget* parent)
        : MeasuredLabel(parent)
    {
        setObjectName("LblEstado");
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }

    bool cut() const { return text() != m_whole; }

    const QString& whole() const { return m_whole; }

    void setWhole(const QString& text)
    {
        m_whole = text;
        fit();
    }

    /// The height of the lines of the whole text at this width.
    int wholeHeight() const { return heightOf(m_whole, room().width()); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (cut() && event->button() == Qt::LeftButton)
            showWhole();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (cut() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space))
            return showWhole();
        QLabel::keyPressEvent(event);
    }

    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) // As its role restyles it.
            fit();
    }

private:
    QRect room() const { return contentsRect() - QMargins(1, 1, 1, 1) * margin(); }

    int heightOf(const QString& text, int width) const { return linesOf(text, width).height(); }

    void fit()
    {
        const QRect room = this->room();
        QString shown = m_whole;
        if (!m_whole.isEmpty() && heightOf(m_whole, room.width()) > room.height()) {
            // The longest beginning that fits with the ellipsis.
            const auto cut = [&](qsizetype length) { return m_whole.first(length).trimmed() + u'\u2026'; };
            qsizetype fits = 0;
            qsizetype fails = m_whole.size();
            while (fails - fits > 1) {
                const qsizetype middle = (fits + fails) / 2;
                (heightOf(cut(middle), room.width()) <= room.height() ? fits : fails) = middle;
            }
            shown = cut(fits);
        }
        if (text() != shown)
            setText(shown);
        setToolTip(cut() ? m_whole : QString());
        setCursor(cut() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(cut() ? Qt::StrongFocus : Qt::NoFocus);
    }

    void showWhole() const
    {
        messages::show({.icon = role() == "error" ? messages::Icon::Error : messages::Icon::Information,
                        .caption = messages::caption("Aviso"),
                        .text = m_whole});
    }

    QString role() const { return property("role").toString(); }

    QString m_whole;
};

} // namespace

StatePane::StatePane(const QString& objectName, QWidget* content, QWidget* parent)
    : QStackedWidget(parent)
    , m_page(panelIn(this, "panel"))
    , m_picture(named<QLabel>("ImgEstado", m_page))
    , m_text(new FittedText(m_page))
{
    setObjectName(objectName);
    m_picture->setAlignment(Qt::AlignCenter);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A long error must not enlarge the window; one line of it shows, however short the pane.
    m_text->setMinimumSize(1, m_text->fontMetrics().height());
    // The text takes nearly all the room below the picture, whatever the lines that it wraps into, rather than the
    // height of one line: a long error shows whole where the pane has the room.
    m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_page->setLayout(column({stretch, m_picture, {m_text, 8}}, spacing, spacing));
    m_page->installEventFilter(this);
    addWidget(m_page);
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

bool StatePane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page && event->type() == QEvent::Resize)
        placePicture();
    return QStackedWidget::eventFilter(watched, event);
}

void StatePane::placePicture()
{
    // A pane too short for the picture and the text gives the text the room. The text has eight ninths of what the
    // picture leaves.
    const QMargins around = m_page->layout()->contentsMargins() + m_page->contentsMargins();
    const int room = m_page->height() - around.top() - around.bottom() - pictureSize - spacing;
    const auto* text = static_cast<FittedText*>(m_text);
    const int needed = text->wholeHeight() + text->contentsMargins().top() + text->contentsMargins().bottom();
    m_picture->setVisible(room * 8 / 9 >= needed);
}

void StatePane::showContent()
{
    m_state = State::Content;
    m_contentWaits = false;
    static_cast<FittedText*>(m_text)->setWhole({});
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
    return static_cast<const FittedText*>(m_text)->whole();
}

void StatePane::showState(State state, const QString& text, const QIcon& picture)
{
    m_state = state;
    m_contentWaits = false;
    m_picture->setPixmap(picture.pixmap(QSize(pictureSize, pictureSize), devicePixelRatioF()));
    static_cast<FittedText*>(m_text)->setWhole(text);
    setRole(m_text, state == State::Error ? "error" : "muted");

    // The focus waits on the text, so that a reload does not send a keyboard user elsewhere.
    QWidget* focused = window()->focusWidget();
    const bool contentHasFocus = focused && (focused == widget(0) || widget(0)->isAncestorOf(focused));
    setCurrentIndex(1);
    if (contentHasFocus) {
        m_focused = focused;
        m_text->setFocus();
    }
    placePicture();
}

} // namespace quorvan::ui
