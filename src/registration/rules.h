#pragma once

#include "registration/campos.h"

namespace quorvan::registration {

/// The mandatory fields that are blank, and the type that a typed other number lacks.
QList<Campo> camposFaltantes(const Configuracao& configuracao, const Valores& valores);

/// The procedure tells a blank number or amount from one that was not asked for: these are "" and 0,00, not null.
Valores comVazios(const Configuracao& configuracao, Valores valores);

struct Parte {
    db::Value pessoa;
    db::Value papel;
};
using Partes = std::array<Parte, camposDeParte.size()>;

/// The procedure's five parties, filled in the order of the rows that the portfolio shows. A pole without a person
/// keeps its place with nulls; the lawyer goes as person 0.
Partes partes(const Configuracao& configuracao, const Valores& valores);

/// The records that a digitization number can name, each by a letter of the number.
struct TabelaDigitalizada {
    QChar letra;
    QString tabela;
    QString chave;
    QString tipo; ///< The record's type column; empty for a table without one.
};

/// The first letter of A, L, B, P, R, T, F that the number holds decides, wherever it stands: "P1A2" is an entry's.
/// Letters count in upper case only. Empty when the number holds none of them.
std::optional<TabelaDigitalizada> tabelaDigitalizada(const QString& numero);

/// Reads the procedure's answer. What it does not name is 0 or empty.
ProcessoCadastrado ConsultaProcessoCad(const QString& RetornoBD);

} // namespace quorvan::registration
