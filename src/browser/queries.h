#pragma once

#include "db/connection.h"

#include <optional>

namespace quorvan::browser {

/// What the office database read in a court page: the first rows of its two answers.
struct PaginaLida {
    /// Portfolio, field configuration and the case fields found; none when the page was not recognised.
    std::optional<db::Row> campos;
    /// Party roles and the parties found; none without a portfolio.
    std::optional<db::Row> partes;
    /// The portfolio that the parties were read for: the chosen one, or else the one that the page showed.
    std::optional<int> carteira;
};

/// Hands the page's source to the database, for the portfolio chosen (none: the page's own) and the user.
PaginaLida lePagina(db::Connection& db, std::optional<int> carteira, int usuario, const QString& html);

/// The court's web address that a typed text designates, or "GOOGLE" for a web search of it.
QString linkTribunal(db::Connection& db, const QString& texto);

} // namespace quorvan::browser
