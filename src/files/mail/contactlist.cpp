#include "files/mail/contactlist.h"

#include "shared/text.h"
#include "ui/cards/cardlist.h"
#include "ui/widgets.h"

#include <QLineEdit>

namespace quorvan::files {

ContactList::ContactList(int codPasta)
    : m_filter(ui::named<QLineEdit>("EdtFiltroContato"))
    , m_cards(new ui::CardList("ScrollContato"))
{
    m_filter->setPlaceholderText("Filtrar");
    m_cards->setEmptyText("Nenhum contato encontrado");
    setLayout(ui::column({ui::captioned("Contatos (duplo clique para incluir)", m_filter),
                          {ui::panel(ui::column({m_cards}, 0, 1), "card"), 1}}));

    const auto choose = [this](const ui::CardRef& card) { emit chosen(m_contatos->at(card.key - 1).email); };
    connect(m_cards, &ui::CardList::activated, this, choose);
    connect(m_filter, &QLineEdit::textChanged, this, &ContactList::mostraContatos);
    connect(m_filter, &QLineEdit::returnPressed, this, [this, choose] {
        if (const auto card = m_cards->current())
            choose(*card);
    });

    m_cards->showLoading();
    m_loader.start([codPasta](db::Connection& db) { return listaContatos(db, codPasta); },
                   [this](QList<Contato> contatos) {
                       m_contatos = std::move(contatos);
                       mostraContatos();
                   },
                   [this](const QString& error) { m_cards->showError(error); });
}

void ContactList::mostraContatos()
{
    if (!m_contatos)
        return;
    const QString filtro = RemoveAcento(m_filter->text().trimmed());
    QList<ui::Card> cards;
    int key = 0;
    for (const auto& [tipo, nome, email] : std::as_const(*m_contatos)) {
        ++key;
        if (RemoveAcento(tipo + ' ' + nome + ' ' + email).contains(filtro, Qt::CaseInsensitive)) {
            cards.append({.key = key,
                          .lines = {{.value = ui::CardText::strong(nome), .trailing = ui::CardText::note(tipo)},
                                    {.value = ui::CardText::note(email)}}});
        }
    }
    m_cards->setCards(std::move(cards), filtro.isEmpty() ? std::nullopt : std::optional(0));
}

} // namespace quorvan::files
