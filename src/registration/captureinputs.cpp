/*
 * Input boxes that step in between the user's keys, pastes and clicks and the Qt text widgets
 * underneath. Two of them upper-case what is typed before the base class stores it, and one of
 * these also filters the characters. The other job is the context menu: one box puts its caller's
 * actions ahead of Qt's own, another builds a menu from callbacks. Those callbacks must be set
 * through setAcoes() before the menu or a double click uses them, since calling an empty
 * std::function throws.
 */
#include "registration/captureinputs.h"

#include "ui/widgets.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace quorvan::registration {

DigitalizacaoEdit::DigitalizacaoEdit(QWidget* parent)
    : ButtonEdit("BtnEdtDigitalizar", "search", "Buscar o registro deste número")
{
    setParent(parent);
    setPlaceholderText("Ex.: 12A34");
}

void DigitalizacaoEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text().toUpper();
    // Shortcuts, Backspace and Enter do not count as characters and reach the base class, which
    // pasting and returnPressed depend on.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool character = !shortcut && typed.size() == 1 && typed.at(0).isPrint();
    // The test runs on the upper-cased key: "a" goes in as "A", while "c" is swallowed without a
    // trace.
    if (character && !QStringLiteral("0123456789ABJLPRT").contains(typed.at(0)))
        return;
    if (character) {
        insert(typed);
        return;
    }
    ButtonEdit::keyPressEvent(event);
}

TextoCapturado::TextoCapturado(Destinos destinos, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_destinos(std::move(destinos))
{
    setObjectName("MmOCR");
    setTabChangesFocus(true);
    // One line, as the text that lands there is.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setPlaceholderText("Cole ou capture aqui o texto do documento e envie-o a um campo pelo menu.");
}

bool TextoCapturado::event(QEvent* event)
{
    // The base class goes first, so that the font and frame measured below are the new ones. Line
    // spacing 15, document margin 4 and frame 1 give a height of 15 + 8 + 2 = 25.
    const bool handled = QPlainTextEdit::event(event);
    // Its frame and padding are known once it is styled.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        setFixedHeight(fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) + 2 * frameWidth());
    return handled;
}

void TextoCapturado::keyPressEvent(QKeyEvent* event)
{
    const QString maiusculas = event->text().toUpper();
    if (maiusculas == event->text())
        return QPlainTextEdit::keyPressEvent(event);
    // A key event's text cannot be changed, so a copy carries the upper-case text, and its
    // accepted flag is handed back because Qt looks at the original.
    QKeyEvent digitado(event->type(), event->key(), event->modifiers(), maiusculas, event->isAutoRepeat(),
                       ushort(event->count()));
    QPlainTextEdit::keyPressEvent(&digitado);
    event->setAccepted(digitado.isAccepted());
}

void TextoCapturado::insertFromMimeData(const QMimeData* source)
{
    // Pastes and drops both arrive here; content without text is ignored.
    if (source->hasText())
        insertPlainText(source->text().toUpper());
}

void TextoCapturado::contextMenuEvent(QContextMenuEvent* event)
{
    const QString selecionado = textCursor().selectedText();
    QMenu* menu = createStandardContextMenu();
    menu->setObjectName("PopupMenu2");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The fields come first, the editing commands after them.
    const QList<QAction*> edicao = menu->actions();
    // removeAction() detaches an action without deleting it, so the same ones can be added back
    // below.
    for (QAction* action : edicao)
        menu->removeAction(action);
    // simplified() turns line breaks and runs of blanks into single spaces, which suits a one-line
    // field.
    m_destinos(*menu, (selecionado.isEmpty() ? toPlainText() : selecionado).simplified());
    menu->addSeparator();
    menu->addActions(edicao);
    menu->popup(event->globalPos());
}

BuscaEdit::BuscaEdit(QWidget* parent)
    : ButtonEdit("BtnEdtBusca", "search", "Pesquisar processo")
{
    setParent(parent);
}

void BuscaEdit::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = ui::named<QMenu>("PopMenuNProcesso", this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Read as the menu opens, so both paste commands use the clipboard of that moment.
    const QString colado = QGuiApplication::clipboard()->text();
    menu->addAction("Colar", this, [this, colado] { setText(colado); })->setObjectName("Coloar1");
    menu->addAction("Colar e Pesquisar", this,
                    [this, colado] {
                        setText(colado);
                        m_acoes.pesquisa();
                    })
        ->setObjectName("ColarePesquisar1");
    menu->addAction("Copiar", this, [this] { QGuiApplication::clipboard()->setText(text()); })->setObjectName("colar1");
    menu->addAction("Selecionar tudo", this, [this] { m_acoes.selecionaTudo(); })->setObjectName("SelecionarTudo1");
    menu->popup(event->globalPos());
}

void BuscaEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The callback runs for the left button only; when it returns false, the usual word selection
    // takes place.
    if (event->button() != Qt::LeftButton || !m_acoes.abreProcesso())
        ButtonEdit::mouseDoubleClickEvent(event);
}

} // namespace quorvan::registration
