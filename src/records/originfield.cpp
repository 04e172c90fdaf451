/*
 * Keeps an entry's key and its read-only text in step: the picker's answer, Delete and the context
 * menu all go through load(), which sets both.
 */
#include "records/originfield.h"

#include "shared/navigation.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace quorvan::records {

OriginField::OriginField(const QString& objectName, std::function<EscolheAndamentoOrigem()> pedido)
    : ButtonEdit(objectName, "search", "Selecionar o andamento")
    , m_pedido(std::move(pedido))
{
    setReadOnly(true);
    setPlaceholderText("Nenhum Andamento Informado");
    button()->setEnabled(Navigation::canOpen<EscolheAndamentoOrigem>());
    connect(this, &ButtonEdit::buttonClicked, this, &OriginField::escolhe);
    connect(this, &QLineEdit::returnPressed, this, &OriginField::escolhe);
}

void OriginField::load(int codigo, const QString& texto)
{
    m_codigo = codigo;
    setText(texto);
    // The date and the group lead the text; a narrow field shows them first.
    setCursorPosition(0);
}

void OriginField::escolhe()
{
    EscolheAndamentoOrigem pedido = m_pedido();
    // Replaces whatever escolheu the request came with, so the choice lands in this field.
    pedido.escolheu = {this,
                       [this](const AbreAndamento::Salvo& andamento) { load(andamento.codigo, andamento.texto); }};
    Navigation::open(pedido, this);
}

void OriginField::keyPressEvent(QKeyEvent* event)
{
    // A read-only line edit does not delete by itself. load() without arguments leaves key 0 and
    // no text.
    if (event->key() == Qt::Key_Delete)
        load();
    else
        ButtonEdit::keyPressEvent(event);
}

void OriginField::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu frees itself on closing; otherwise they would pile up
    // under the field.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction("Limpar campo", this, [this] { load(); });
    menu->popup(event->globalPos());
}

} // namespace quorvan::records
