#pragma once

#include "scanner/queries.h"
#include "shared/loader.h"
#include "ui/buttonedit.h"
#include "ui/droplist.h"

namespace quorvan::scanner {

/// Picks the user whom a private scan belongs to: Enter, or the button, lists those who match the text.
class UserField : public ui::ButtonEdit {
    Q_OBJECT

public:
    explicit UserField(const db::Parameters& database);

    /// The last one picked, whatever has been typed since.
    const std::optional<Usuario>& escolhido() const { return m_escolhido; }

private:
    void pesquisa();
    void oferece(QList<Usuario> usuarios);

    const std::shared_ptr<db::Pool> m_pool;
    ui::FieldDropList m_lista;
    QList<Usuario> m_encontrados;
    QString m_ultTexto;
    std::optional<Usuario> m_escolhido;
    Loader m_busca;
};

} // namespace quorvan::scanner
