#include "indicators/chartmodule.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

using namespace quorvan::indicators;

namespace {

QFont fonte(int pointSize, bool bold = false)
{
    QFont font;
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void donut(QChart* chart, const DadosChart& dados)
{
    auto* series = new QPieSeries;
    series->setHoleSize(0.45);
    series->setPieSize(0.8);
    const SerieChart& valores = dados.series.value(0);
    const int count = int(valores.valores.size());
    for (int i = 0; i < count; ++i) {
        QPieSlice* slice = series->append(dados.categorias.value(i), valores.valores[i]);
        // One colour for the chart; its slices go from dark to light so that they stay apart.
        slice->setColor(valores.cor.lighter(100 + 120 * i / std::max(count, 1)));
        slice->setBorderColor(Qt::white);
        // The legend beside the ring names every slice with its value; labels around it would collide.
        slice->setLabel(QString("%1: %2").arg(dados.categorias.value(i)).arg(valores.valores[i]));
    }
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignRight);
}

QBarCategoryAxis* eixoCategorias(QChart* chart, const DadosChart& dados)
{
    auto* axis = new QBarCategoryAxis;
    axis->append(dados.categorias);
    axis->setLinePenColor(QColor(0xD3, 0xD3, 0xD3));
    axis->setGridLineVisible(false);
    axis->setLabelsFont(fonte(8));
    chart->addAxis(axis, Qt::AlignBottom);
    return axis;
}

QValueAxis* eixoValores(QChart* chart)
{
    auto* axis = new QValueAxis;
    axis->setLineVisible(false);
    axis->setLabelsFont(fonte(8));
    axis->setLabelFormat("%.0f");
    chart->addAxis(axis, Qt::AlignLeft);
    return axis;
}

void barras(QChart* chart, const DadosChart& dados)
{
    QAbstractBarSeries* series = dados.tipo == TipoChart::BarrasEmpilhadas
                                   ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                   : new QBarSeries;
    double maior = 0;
    for (const SerieChart& serie : dados.series) {
        auto* set = new QBarSet(serie.nome);
        for (const double valor : serie.valores)
            *set << valor;
        set->setColor(serie.cor);
        set->setBorderColor(serie.cor);
        set->setLabelColor(QColor(0x3B, 0x3B, 0x3B));
        series->append(set);
        for (const double valor : serie.valores)
            maior = std::max(maior, valor);
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(dados.tipo == TipoChart::BarrasEmpilhadas ? QAbstractBarSeries::LabelsCenter
                                                                        : QAbstractBarSeries::LabelsOutsideEnd);
    series->setBarWidth(dados.tipo == TipoChart::BarrasEmpilhadas ? 0.5 : 0.8);
    chart->addSeries(series);
    series->attachAxis(eixoCategorias(chart, dados));
    QValueAxis* valores = eixoValores(chart);
    series->attachAxis(valores);
    if (dados.tipo == TipoChart::Barras)
        valores->setRange(0, maior * 1.15 + 1); // Room for the labels above the tallest bar.
    else
        valores->applyNiceNumbers();
}

void linhas(QChart* chart, const DadosChart& dados)
{
    QBarCategoryAxis* categorias = eixoCategorias(chart, dados);
    QValueAxis* valores = eixoValores(chart);
    double maior = 0;
    for (const SerieChart& serie : dados.series) {
        auto* linha = new QLineSeries;
        auto* marcas = new QScatterSeries;
        linha->setName(serie.nome);
        linha->setPen(QPen(serie.cor, 3));
        marcas->setMarkerSize(9);
        marcas->setColor(Qt::white);
        marcas->setBorderColor(serie.cor);
        marcas->setPen(QPen(serie.cor, 3));
        for (int i = 0; i < serie.valores.size(); ++i) {
            linha->append(i, serie.valores[i]);
            marcas->append(i, serie.valores[i]);
            maior = std::max(maior, serie.valores[i]);
        }
        linha->setPointLabelsVisible(true);
        linha->setPointLabelsFormat("@yPoint");
        linha->setPointLabelsFont(fonte(8));
        linha->setPointLabelsClipping(false);
        for (QXYSeries* series : std::initializer_list<QXYSeries*>{linha, marcas}) {
            chart->addSeries(series);
            series->attachAxis(categorias);
            series->attachAxis(valores);
        }
        for (QLegendMarker* marker : chart->legend()->markers(marcas))
            marker->setVisible(false);
    }
    valores->setRange(0, maior * 1.15 + 1);
    valores->applyNiceNumbers();
    if (dados.categorias.size() > 12)
        categorias->setLabelsAngle(-60);
}

} // namespace

extern "C" __attribute__((visibility("default"))) QWidget* quorvan_make_chart(const DadosChart* dados, QWidget* parent)
{
    auto* chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setFont(fonte(8));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setAnimationOptions(QChart::NoAnimation);
    switch (dados->tipo) {
    case TipoChart::Donut:
        donut(chart, *dados);
        break;
    case TipoChart::Linhas:
        linhas(chart, *dados);
        break;
    default:
        barras(chart, *dados);
        break;
    }
    auto* view = new QChartView(chart, parent);
    view->setObjectName("ChartView");
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}
