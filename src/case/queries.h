#pragma once

// What the case window reads and writes.

#include "db/connection.h"
#include "records/casecontext.h"
#include "shared/styletext.h"
#include "ui/cards/card.h"
#include "ui/html/htmldetail.h"

namespace quorvan::cases {

inline constexpr int limiteDaBusca = 50;

/// The cases that a search found, and their cards in the same order.
struct Busca {
    QList<records::Caso> casos;
    QList<ui::Card> cards;
};

Busca pesquisaProcessos(db::Connection& db, const QString& argumento, AbreProcesso::Modo modo);

/// The one case of that key; nothing when it has been removed.
Busca releProcesso(db::Connection& db, int codPasta);

struct Aba {
    QString nome;
    QString caption;

    bool operator==(const Aba&) const = default;
};

QList<Aba> menuProcesso(db::Connection& db, int codCarteira);

struct Marcador {
    int codTpMarcador = 0;
    QString caption;
    QString hint;
    bool marcado = false;

    // Its look while the case carries it.
    QString fontName;
    int fontSize = 0;
    FontStyle fontStyle;
    QColor fontColor;
};

QList<Marcador> listaMarcadores(db::Connection& db, int codPasta);

/// Records the marker's state, and who switched it when.
void gravaMarcador(db::Connection& db, int codPasta, const Marcador& marcador);

db::Statement dadosProcesso(int codPasta);

std::optional<ui::HtmlDetail> resumoProcesso(db::Connection& db, int codPasta);

} // namespace quorvan::cases
