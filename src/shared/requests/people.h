#pragma once

#include <QString>

#include <optional>

namespace quorvan {

/// Shows the people module.
struct AbrePessoa {
    std::optional<QString> busca; ///< Searched for, unless the search box already holds it.

    bool operator==(const AbrePessoa&) const = default;
};

} // namespace quorvan
