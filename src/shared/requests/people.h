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

/// Shows the people module to pick a person for a field.
struct EscolhePessoa {
    QString busca; ///< Searched for at once, unless it is blank.
    QString tabelaOrigem;
    Reply<int, const QString&> escolheu; ///< Gets the person's key and name.
};

} // namespace quorvan
