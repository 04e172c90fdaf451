#pragma once

#include "db/rows.h"
#include "indicators/chartmodule.h"

#include <optional>

namespace quorvan::indicators {

/// Where a chart stands in the dashboard's rows.
struct Lugar {
    int linha = 0;
    enum Lado { Inteira, Esquerda, Direita } lado = Inteira;
    bool operator==(const Lugar&) const = default;
};

/// Fills the rows from the top: a whole-row chart takes the first empty row, a half-row chart the first row that is
/// empty or holds one half-row chart.
QList<Lugar> distribui(const QList<bool>& duplos);

/// The dashboard's palette. The series and the rows of a progress list take it from index 1, and beyond its end
/// start again at 1.
QColor corDaPaleta(int index);
inline constexpr int tamanhoDaPaleta = 19;

/// Which period a chart shows first, of so many: the second when there are two or more.
std::optional<int> periodoInicial(qsizetype periodos);

std::optional<TipoChart> tipoDoTexto(const QString& tipo);

/// A colour written "#RRGGBB". Throws std::runtime_error for any other text, a null included, so that the load that
/// reads it stops as when its query fails.
QColor corObrigatoria(const db::Value& value);

/// A donut: column 0 the category, column 1 the value, column 2 of the first row its colour; without one, the random
/// colour, and a text that is no colour throws std::runtime_error. Bars and lines: column 0 the category, every further
/// column a series named by its column.
DadosChart dadosDoResultado(TipoChart tipo, const db::Rows& rows, QColor corAleatoria = {});

struct LinhaProgresso {
    QString titulo;
    int posicao = 0;
    QString valor;
    QColor cor;
};

/// Column 0 the title, 3 the bar's position, 4 the value text.
QList<LinhaProgresso> progressoDoResultado(const db::Rows& rows);

} // namespace quorvan::indicators
