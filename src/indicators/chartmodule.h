#pragma once

// The one function of the module that draws charts. The module alone links the chart library, which is loaded with it
// the first time that the dashboard draws a chart.

#include <QColor>
#include <QList>
#include <QStringList>

class QWidget;

namespace quorvan::indicators {

enum class TipoChart { Donut = 1, Barras = 2, BarrasEmpilhadas = 3, Linhas = 4, Progresso = 5 };

/// One value for each category.
struct SerieChart {
    QString nome;
    QList<double> valores;
    QColor cor;
};

/// What a chart shows, read from its result. A donut has one series, whose colour its slices shade.
struct DadosChart {
    TipoChart tipo = TipoChart::Barras;
    QStringList categorias;
    QList<SerieChart> series;
    bool dinheiro = false; ///< Its values are amounts of money.
};

} // namespace quorvan::indicators

extern "C" {

/// A chart view of the data, a child of the parent. Never null.
using QuorvanMakeChart = QWidget*(const quorvan::indicators::DadosChart* dados, QWidget* parent);

QuorvanMakeChart quorvan_make_chart;
}

/// The module's file, beside the program's own code.
inline constexpr const char* chartModuleFile = "libquorvan_charts.so";
