/*
 * Searches users when Enter or the button is pressed and offers the names found in a drop-down
 * list. Highlighting a row only previews its name; choosing one keeps the record, and leaving the
 * list brings back the text it was offered for.
 */
#include "scanner/userfield.h"

#include "ui/droplist.h"

namespace quorvan::scanner {

UserField::UserField(const db::Parameters& database)
    : ButtonEdit("BtnEdtUser")
    , m_pool(std::make_shared<db::Pool>(database))
    , m_lista(this, [this](ui::DropList* lista) {
        connect(lista, &ui::DropList::highlighted, this, &QLineEdit::setText);
        for (const auto closed : {&ui::DropList::escaped, &ui::DropList::left})
            connect(lista, closed, this, [this] { setText(m_ultTexto); });
        connect(lista, &ui::DropList::chosen, this, [this](int row) {
            m_escolhido = m_encontrados.value(row);
            setText(m_escolhido->nome);
        });
    })
{
    setPlaceholderText("Usuário");
    connect(this, &QLineEdit::returnPressed, this, &UserField::pesquisa);
    connect(this, &ButtonEdit::buttonClicked, this, &UserField::pesquisa);
    // Qt emits textEdited for the user's typing but not for setText(), so a preview from the list
    // leaves a search alone.
    connect(this, &QLineEdit::textEdited, this, [this] { m_busca.cancel(); });
}

void UserField::pesquisa()
{
    m_busca.startOn(
        m_pool, [argumento = text()](db::Connection& db) { return pesquisaUsuarios(db, argumento); },
        [this](QList<Usuario> usuarios) { oferece(std::move(usuarios)); });
}

void UserField::oferece(QList<Usuario> usuarios)
{
    // An empty answer, or one that reaches a disabled field, leaves the earlier matches as they
    // were.
    if (usuarios.isEmpty() || !isEnabled())
        return;
    m_encontrados = std::move(usuarios);
    m_ultTexto = text();
    QStringList nomes;
    for (const Usuario& usuario : std::as_const(m_encontrados))
        nomes << usuario.nome;
    m_lista.offer(nomes);
}

} // namespace quorvan::scanner
