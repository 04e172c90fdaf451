/*
 * Holds the small building blocks that the publication window is made of: date boxes, lists,
 * cards, titled sections, the scrolling column and the text box. A section is made either in one
 * call or in two steps, where preencheSecao() takes the title's object name from the panel that
 * secao() has named.
 */
#include "publications/widgets.h"

#include "shared/formats.h"
#include "shared/messages.h"
#include "shared/text.h"
#include "ui/cards/cardlist.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace quorvan::publications {

QLineEdit* campoDeData(const QString& name)
{
    auto* edit = ui::named<QLineEdit>(name);
    // The mask's slashes are part of the text even when nothing has been typed, which is why
    // leData() looks for digits instead of an empty text.
    edit->setInputMask("99/99/9999;_");
    edit->setFixedWidth(110);
    return edit;
}

std::optional<std::optional<QDate>> leData(const QLineEdit* edit)
{
    // The outer value is present and the inner one empty: a blank box is a valid answer.
    if (SomenteNumero(edit->text()).isEmpty())
        return std::optional<QDate>();
    // The failure is returned as an explicit nullopt, since wrapping an empty date would make it
    // look like a blank box.
    const std::optional<QDate> data = parseDate(edit->text());
    return data ? std::optional<std::optional<QDate>>(data) : std::nullopt;
}

QCheckBox* chave(const QString& name, const QString& caption)
{
    return ui::named<QCheckBox>(name, caption);
}

ui::CardList* lista(const QString& name, int cartoes, int vazia, QWidget* parent)
{
    auto* list = new ui::CardList(name, ui::CardList::Levels::Records, parent);
    list->setRoomFor(cartoes, vazia);
    return list;
}

ui::Card cartao(int key, const QString& legenda1, const QString& valor1, const QString& legenda2, const QString& valor2)
{
    const auto linha = [](const QString& legenda, const QString& valor) {
        return ui::CardLine{.label = ui::CardText::strong(legenda), .value = ui::CardText::plain(emUmaLinha(valor))};
    };
    return {.key = key, .lines = {linha(legenda1, valor1), linha(legenda2, valor2)}};
}

int escolhido(const ui::CardList* list)
{
    const std::optional<ui::CardRef> card = list->current();
    return card ? card->index : -1;
}

void mostraAgora(QLabel* status, const QString& texto)
{
    status->setText(texto);
    // setText() only schedules a paint, which would wait for the event loop and so for the end of
    // the step.
    status->repaint();
}

QWidget* secao(QWidget* parent, const QString& name, const QString& titulo, QLayout* conteudo)
{
    QWidget* panel = secao(parent, name);
    preencheSecao(panel, titulo, conteudo);
    return panel;
}

QWidget* secao(QWidget* parent, const QString& name)
{
    QWidget* panel = ui::panelIn(parent, "panel");
    panel->setObjectName(name);
    return panel;
}

void preencheSecao(QWidget* secao, const QString& titulo, QLayout* conteudo)
{
    // A panel named "PnlTarefa" gets a title label named "LblPnlTarefa", so the panel needs its
    // name before it is filled.
    secao->setLayout(ui::column({ui::label("Lbl" + secao->objectName(), titulo, "heading"), {conteudo, 1}}));
}

void Coluna::place()
{
    // With an area 500 high, content that needs 700 gets 700 and scrolls, and content that needs
    // 300 gets 500.
    widget()->resize(viewport()->width(), std::max(viewport()->height(), widget()->minimumSizeHint().height()));
}

TextoPublicacao::TextoPublicacao(std::function<void(QPoint)> menu, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_menu(std::move(menu))
{
    setObjectName("MmPublicacao");
    setTabChangesFocus(true);
    setPlaceholderText("O texto da publicação aparece aqui.");
}

bool TextoPublicacao::selecionaNulo()
{
    const qsizetype nulo = toPlainText().indexOf(QChar(0));
    if (nulo < 0)
        return false;
    QTextCursor cursor = textCursor();
    // The first call moves the anchor along, the second leaves it behind, so exactly the one
    // character is selected.
    cursor.setPosition(int(nulo));
    cursor.setPosition(int(nulo) + 1, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return true;
}

void TextoPublicacao::contextMenuEvent(QContextMenuEvent* event)
{
    // The base class is not called, so the box's standard menu does not appear.
    m_menu(event->globalPos());
}

void aviso(const QString& texto, QWidget* foco)
{
    messages::warn(topico, texto);
    if (foco)
        foco->setFocus();
}

} // namespace quorvan::publications
