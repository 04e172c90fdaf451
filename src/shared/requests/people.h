#pragma once

#include "shared/reply.h"

#include <QString>

#include <optional>

namespace quorvan {

/// Shows the people module.
struct AbrePessoa {
    std::optional<QString> busca; ///< Searched for, unless the search box already holds it.

    bool operator==(const AbrePessoa&) const = default;
};

/// Shows the people module as a picker, which closes after the pick. An open module is turned to the newest opener.
struct EscolhePessoa {
    QString busca;                       ///< Searched for at once, unless it is blank.
    QString tabelaOrigem;                ///< Lets the database narrow the search to whom that table may name.
    Reply<int, const QString&> escolheu; ///< Gets the person's key and display text.

    bool buscaEmBranco = false;  ///< A blank text is searched for too, which lists everybody.
    int codPessoa = 0;           ///< Lists this person alone; `busca` then only fills the search box.
    bool botaoSelecionar = true; ///< Without the button, only a double click picks.

    /// Gets the key and the name before `escolheu`, and only while that one's receiver lives. It may refuse the
    /// person, having told the user why; the picker then stays open.
    std::function<bool(int, const QString&)> aceita;
};

} // namespace quorvan
