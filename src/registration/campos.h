#pragma once

// What a registration is made of: the fields that a portfolio asks for, and what the user has put in them.

#include "db/value.h"

#include <QMap>

#include <array>

namespace quorvan::registration {

/// In the order in which the save checks them.
enum class Campo {
    NrProcesso,
    Cliente,
    Juizo,
    Acao,
    Assunto,
    VlrCausa,
    DtInicio,
    Origem,
    TpOutroNumero,
    OutroNumero,
    PoloA,
    PoloB,
    PoloC,
    PoloD,
    AdvInterno,
};

inline constexpr std::array camposDeParte = {Campo::PoloA, Campo::PoloB, Campo::PoloC, Campo::PoloD, Campo::AdvInterno};

/// A record's key with its display text; key 0 is none.
struct Item {
    int codigo = 0;
    QString texto;
};

/// How a portfolio uses a field.
struct Uso {
    bool obrigatorio = false;
    Item padrao;
    Item papel; ///< Of a party: its role, whose text is the field's caption.
};

/// Only the fields that the portfolio shows.
using Configuracao = QMap<Campo, Uso>;

/// Keys, texts, the amount and the date. A field that is blank or not shown has no entry.
using Valores = QMap<Campo, db::Value>;

struct ProcessoCadastrado {
    int codPasta = 0;
    QString codigoPasta;
};

} // namespace quorvan::registration
