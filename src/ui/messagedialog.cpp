/*
 * Builds a frameless message box from a message and returns which button closed it. The
 * constructor stacks a title bar, a picture beside the texts, and the buttons, in a layout that
 * fixes the dialog at its own preferred size. Entry is through present(), which fits the box to
 * the screen, centres it, runs it modally and reads the answer from the members that the button
 * clicks and the check box leave behind. The texts sit in a scroll area, the one part that
 * fitScreen() shrinks when the box is too tall.
 */
#include "ui/messagedialog.h"

#include "ui/titlebar.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace quorvan::ui {

namespace {

constexpr int textWidth = 380;

/// A longer text would push the buttons off the screen, so the whole of it goes to the details.
constexpr qsizetype longestText = 900;

// None leaves the switch and gives an empty icon, so the picture label stays without a pixmap.
QIcon iconFor(messages::Icon kind)
{
    switch (kind) {
    case messages::Icon::Information:
        return icon("info", color::blue);
    case messages::Icon::Warning:
        return icon("alert", color::warning);
    case messages::Icon::Error:
        return icon("error", color::danger);
    case messages::Icon::Question:
        return icon("question", color::blue);
    case messages::Icon::None:
        break;
    }
    return {};
}

// The fixed width settles where the text wraps and so how high it is. An empty text is hidden, so
// that it takes no room in the column.
QLabel* paragraph(const QString& name, const QString& text, const char* role = nullptr)
{
    QLabel* result = label(name, text, role);
    result->setWordWrap(true);
    result->setFixedWidth(textWidth);
    result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (text.isEmpty())
        result->hide();
    return result;
}

/// Around the texts: as large as they are, unless the box must be smaller, and then with a bar beside them.
class TextArea final : public QScrollArea {
public:
    explicit TextArea(QLayout* texts)
    {
        setObjectName("ScrollTexto");
        setScrolledContent(this, texts);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The content exists only once setScrolledContent() has run, so the filter comes after it.
        widget()->installEventFilter(this);
    }

    // A height capped below that of the content brings up the vertical bar. The hint widens by
    // that bar, which would otherwise take its width from the texts, as there is no horizontal
    // scrolling.
    QSize sizeHint() const override
    {
        QSize hint = widget()->sizeHint();
        if (hint.height() > maximumHeight())
            hint.rwidth() += verticalScrollBar()->sizeHint().width();
        return hint;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The content asks for a new layout when its texts change or the details open. Passing
        // that on makes the dialog's layout ask for sizeHint() again.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

} // namespace

MessageDialog::MessageDialog(const messages::Message& message)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_checkBox(named<QCheckBox>("ChkMensagem", message.checkBox))
{
    setObjectName("FrmMensagem");
    setWindowTitle(message.caption);
    setRole(this, "dialog");

    QHBoxLayout* heading = row({label("LblTitulo", message.caption), stretch, windowButtons(WindowButtons::Close)});
    heading->setContentsMargins(margin, 0, 0, 1);
    QWidget* bar = panel(heading, "titleBar");
    dragWindowBy(bar);

    QLabel* picture = label("ImgIcone");
    picture->setPixmap(iconFor(message.icon).pixmap(QSize(34, 34), devicePixelRatioF()));
    picture->setAlignment(Qt::AlignTop);

    QVBoxLayout* layout = column({bar, row({picture, createTexts(message)}, margin, margin + 4)}, 0, 1);
    layout->addWidget(panel(createButtons(message), message.commandLinks ? nullptr : "footer"));
    // The dialog follows its layout's size hint, so activating the layout in fitScreen() also
    // resizes the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);
    // The name is the one createButtons() gives by index, so defaultButton must be an index into
    // the buttons. The search finds only descendants, which the buttons become with setLayout().
    findChild<QPushButton*>(QString("BtnResposta%1").arg(message.defaultButton))->setFocus();
}

messages::Answer MessageDialog::present(const messages::Message& message)
{
    MessageDialog dialog(message);
    // The active window is not made the parent: it may be destroyed while the box is open.
    const QPointer active = QApplication::activeWindow();
    // Comes before the move, which centres the box by its final size.
    dialog.fitScreen();
    if (active)
        dialog.move(active->geometry().center() - dialog.rect().center());
    dialog.exec();
    if (active && active->isVisible() && !active->isMinimized()) { // A click beside the box may have buried it.
        active->raise();
        active->activateWindow();
    }
    // Where no answer button was clicked, m_pressed still holds Answer::dismissed.
    return {dialog.m_pressed, dialog.m_checkBox->isChecked()};
}

QLayout* MessageDialog::createTexts(const messages::Message& message)
{
    const bool tooLong = message.text.size() > longestText;
    QVBoxLayout* texts = column({paragraph("LblInstrucao", message.instruction, "heading"),
                                 paragraph("LblTexto", tooLong ? message.text.left(longestText) + "…" : message.text)});

    // A text of 1000 characters shows its first 900 and an ellipsis, and the details hold all
    // 1000, a blank line, then the message's own details. With neither a long text nor details, no
    // toggle is made.
    if (const QString details = (tooLong ? message.text + "\n\n" : QString()) + message.details; !details.isEmpty()) {
        auto* box = named<QPlainTextEdit>("MmDetalhes", details);
        box->setReadOnly(true);
        box->setFixedSize(textWidth, 140);
        box->hide();
        QPushButton* toggle = button("BtnDetalhes", "Mostrar detalhes", "link");
        connect(toggle, &QPushButton::clicked, this, [this, box, toggle] {
            // isHidden() tells the box's own state, whether or not the dialog is on screen. The
            // caption below is chosen after the flip, so it names what the next click does.
            box->setVisible(box->isHidden());
            toggle->setText(box->isHidden() ? "Mostrar detalhes" : "Esconder detalhes");
            fitScreen();
            keepOnScreen(this);
        });
        texts->addWidget(toggle, 0, Qt::AlignLeft);
        texts->addWidget(box);
    }

    if (message.checkBox.isEmpty())
        m_checkBox->hide();
    texts->addWidget(m_checkBox);
    m_texts = new TextArea(texts);
    return column({m_texts}, 0);
}

void MessageDialog::fitScreen()
{
    // The earlier cap is lifted first, so that the excess is measured from the full height and the
    // texts can grow again when the details close.
    m_texts->setMaximumHeight(QWIDGETSIZE_MAX);
    layout()->activate();
    if (const int excess = height() - screen()->availableGeometry().height(); excess > 0) {
        // With 900 pixels of box on a screen with 800 free, texts of 500 are capped at 400. They
        // keep at least four lines' height, even if the box then stays too tall.
        m_texts->setMaximumHeight(std::max(m_texts->sizeHint().height() - excess, 4 * fontMetrics().height()));
        m_texts->updateGeometry();
        layout()->activate();
    }
}

QLayout* MessageDialog::createButtons(const messages::Message& message)
{
    QBoxLayout* layout = message.commandLinks ? static_cast<QBoxLayout*>(column({})) : row({stretch}, spacing, 12);
    if (message.commandLinks)
        layout->setContentsMargins(margin + 4, 0, margin + 4, margin + 4);

    for (int index = 0; index < message.buttons.size(); ++index) {
        const bool isDefault = index == message.defaultButton;
        // Command links all look alike; the default one is still marked by setDefault() and takes
        // the focus.
        const char* role = message.commandLinks ? "choice" : isDefault ? "primary" : nullptr;
        QPushButton* answer = button(QString("BtnResposta%1").arg(index), message.buttons[index], role);
        answer->setMinimumWidth(84);
        answer->setDefault(isDefault);
        connect(answer, &QPushButton::clicked, this, [this, index] {
            m_pressed = index;
            accept();
        });
        layout->addWidget(answer);
    }
    return layout;
}

} // namespace quorvan::ui
