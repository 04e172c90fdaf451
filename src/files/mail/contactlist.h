#pragma once

#include "files/mail/queries.h"
#include "shared/loader.h"

#include <QWidget>

class QLineEdit;

namespace quorvan::ui {
class CardList;
}

namespace quorvan::files {

/// The recipients that the composer offers, under a filter.
class ContactList : public QWidget {
    Q_OBJECT

public:
    explicit ContactList(int codPasta);

signals:
    /// By a double click, or Enter.
    void chosen(const QString& email);

private:
    void mostraContatos();

    std::optional<QList<Contato>> m_contatos; ///< Once they are loaded.
    QLineEdit* m_filter;
    ui::CardList* m_cards;
    Loader m_loader;
};

} // namespace quorvan::files
