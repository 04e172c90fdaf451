#include "indicators/chartmodule.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPieSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTextDocument>
#include <QToolTip>
#include <QValueAxis>

#include <memory>
#include <vector>

using namespace quorvan::indicators;

namespace {

QFont fonte(int pointSize, bool bold = false)
{
    QFont font;
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

/// A number as the office reads it, with its thousands separated ("80.000"), behind "R$" for money.
QString numero(double valor, bool dinheiro, int decimais = 0)
{
    const QString texto = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', decimais);
    return dinheiro ? "R$ " + texto : texto;
}

/// The value under the pointer, while it stays on it.
void mostraValor(bool dentro, const QString& serie, const QString& categoria, double valor, bool dinheiro)
{
    if (dentro)
        QToolTip::showText(QCursor::pos(),
                           QString("%1, %2: %3").arg(serie, categoria, numero(valor, dinheiro, dinheiro ? 2 : 0)));
    else
        QToolTip::hideText();
}

/// A value as written over its bar or point: money with its cents, a count whole.
QString valorEscrito(double valor, bool dinheiro)
{
    return numero(valor, dinheiro, dinheiro || valor != std::floor(valor) ? 2 : 0);
}

/// The values written over a chart's bars or points. The library would write them bare ("80000"), so the chart writes
/// them itself, as the office writes numbers, and places them again whenever its plot area changes. Where one would be
/// wider than the room of its bar or point, none is written: they would run into each other, and the pointer tells
/// each value.
class Valores {
public:
    /// In the middle of their points, or that far above them.
    Valores(QChart* chart, QAbstractSeries* series, bool noMeio, qreal acima = 2)
        : m_chart(chart)
        , m_series(series)
        , m_noMeio(noMeio)
        , m_acima(acima)
    {
    }

    /// At that point of the series, with the room along its axis of categories.
    void adiciona(QPointF ponto, double valor, bool dinheiro, qreal largura)
    {
        if (valor == 0)
            return;
        auto* texto = new QGraphicsTextItem(valorEscrito(valor, dinheiro), m_chart);
        texto->setFont(fonte(8));
        texto->setDefaultTextColor(QColor(0x3B, 0x3B, 0x3B));
        texto->document()->setDocumentMargin(0);
        texto->setZValue(10);
        texto->setAcceptedMouseButtons(Qt::NoButton);
        texto->setAcceptHoverEvents(false);
        m_valores.append({texto, ponto, largura});
    }

    void setVisivel(bool visivel)
    {
        m_visivel = visivel;
        posiciona();
    }

    void posiciona()
    {
        bool cabem = m_visivel && m_chart->plotArea().width() > 0;
        for (const Valor& valor : std::as_const(m_valores)) {
            const QPointF meio = m_chart->mapToPosition(valor.ponto, m_series);
            const qreal sala = m_chart->mapToPosition(valor.ponto + QPointF(valor.largura, 0), m_series).x() - meio.x();
            const QRectF caixa = valor.texto->boundingRect();
            cabem = cabem && caixa.width() <= sala;
            valor.texto->setPos(meio.x() - caixa.width() / 2,
                                m_noMeio ? meio.y() - caixa.height() / 2 : meio.y() - caixa.height() - m_acima);
        }
        for (const Valor& valor : std::as_const(m_valores))
            valor.texto->setVisible(cabem);
    }

private:
    struct Valor {
        QGraphicsTextItem* texto;
        QPointF ponto;
        qreal largura;
    };

    QChart* m_chart;
    QAbstractSeries* m_series;
    bool m_noMeio;
    qreal m_acima;
    bool m_visivel = true;
    QList<Valor> m_valores;
};

/// A name in lines that each fit the room, broken between words, and a word longer than the room with a hyphen.
QString emLinhas(const QString& nome, const QFontMetrics& metrics, int largura)
{
    if (metrics.horizontalAdvance(nome) <= largura)
        return nome;
    QStringList linhas;
    for (QString palavra : nome.split(u' ', Qt::SkipEmptyParts)) {
        if (!linhas.isEmpty() && metrics.horizontalAdvance(linhas.last() + u' ' + palavra) <= largura) {
            linhas.last() += u' ' + palavra;
            continue;
        }
        while (palavra.size() > 2 && metrics.horizontalAdvance(palavra) > largura) {
            qsizetype corte = palavra.size() - 1;
            while (corte > 1 && metrics.horizontalAdvance(palavra.left(corte) + u'-') > largura)
                --corte;
            linhas.append(palavra.left(corte) + u'-');
            palavra = palavra.mid(corte);
        }
        linhas.append(palavra);
    }
    for (QString& linha : linhas)
        linha = linha.toHtmlEscaped();
    return linhas.size() > 1 ? linhas.join("<br>") : nome;
}

/// A chart whose texts are fitted again to each size of its view.
class VistaAjustada : public QChartView {
public:
    using QChartView::QChartView;

protected:
    virtual void ajusta() = 0;

    void resizeEvent(QResizeEvent* event) override
    {
        QChartView::resizeEvent(event);
        ajusta();
    }
};

/// The legend beside a ring writes each slice's name in lines that fit the room that the ring leaves it.
class VistaRosca : public VistaAjustada {
public:
    VistaRosca(QChart* chart, QPieSeries* series, QWidget* parent)
        : VistaAjustada(chart, parent)
        , m_series(series)
    {
        for (const QPieSlice* slice : series->slices())
            m_rotulos.append(slice->label());
    }

private:
    void ajusta() override
    {
        // The chart leaves its legend beside the ring about a quarter of its width for the names.
        const int largura = std::max(60, width() / 4);
        const QFontMetrics metrics(chart()->legend()->font());
        const QList<QPieSlice*> slices = m_series->slices();
        for (qsizetype i = 0; i < slices.size() && i < m_rotulos.size(); ++i) {
            if (const QString rotulo = emLinhas(m_rotulos[i], metrics, largura); slices[i]->label() != rotulo)
                slices[i]->setLabel(rotulo);
        }
    }

    QPieSeries* m_series;
    QStringList m_rotulos;
};

QChartView* donut(QChart* chart, const DadosChart& dados, QWidget* parent)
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
        slice->setLabel(
            QString("%1: %2").arg(dados.categorias.value(i), valorEscrito(valores.valores[i], dados.dinheiro)));
    }
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignRight);
    return new VistaRosca(chart, series, parent);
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

/// Whole-number ticks from 0, a step of 1, 2 or 5 times a power of ten, so that every bar and point meets a
/// gridline at a number that the axis writes; the top leaves room for the values written above the tallest.
void escala(QCategoryAxis* axis, double maior, bool dinheiro)
{
    constexpr int divisoes = 5;
    const double topo = std::max(maior * 1.15, 1.0);
    double passo = 1;
    for (double potencia = 1; passo * divisoes < topo; potencia *= 10) {
        for (const double fator : {1.0, 2.0, 5.0}) {
            passo = fator * potencia;
            if (passo * divisoes >= topo)
                break;
        }
    }
    const int marcas = int(std::ceil(topo / passo));
    axis->setRange(0, marcas * passo);
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setTickCount(marcas + 1);
    axis->setMinorTickCount(0);
    // A value axis writes its numbers bare ("80000"): each tick is named as the office writes numbers instead.
    axis->setStartValue(0);
    for (int marca = 0; marca <= marcas; ++marca)
        axis->append(numero(marca * passo, dinheiro), marca * passo);
}

QCategoryAxis* eixoValores(QChart* chart)
{
    auto* axis = new QCategoryAxis;
    axis->setLineVisible(false);
    axis->setLabelsFont(fonte(8));
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(axis, Qt::AlignLeft);
    return axis;
}

/// A bar chart writes each name under its bars in as many lines as the room of a bar lets it.
class VistaBarras : public QChartView {
public:
    VistaBarras(QChart* chart, QBarCategoryAxis* eixo, QStringList categorias, std::unique_ptr<Valores> valores,
                QWidget* parent)
        : QChartView(chart, parent)
        , m_eixo(eixo)
        , m_categorias(std::move(categorias))
        , m_valores(std::move(valores))
    {
        connect(chart, &QChart::plotAreaChanged, this, &VistaBarras::ajusta);
    }

private:
    void ajusta(const QRectF& area)
    {
        if (m_categorias.isEmpty() || area.width() <= 0)
            return;
        // The axis cuts no label (see barras()), so each has the room of its category, less the margins of a label of
        // several lines, which is laid out as a document.
        const int largura = std::max(20, int(area.width() / qreal(m_categorias.size())) - 12);
        const QFontMetrics metrics(m_eixo->labelsFont());
        QStringList rotulos;
        for (const QString& categoria : std::as_const(m_categorias))
            rotulos.append(emLinhas(categoria, metrics, largura));
        if (rotulos != m_eixo->categories()) {
            m_eixo->clear();
            m_eixo->append(rotulos);
        }
        m_valores->posiciona();
    }

    QBarCategoryAxis* m_eixo;
    QStringList m_categorias;
    std::unique_ptr<Valores> m_valores;
};

QChartView* barras(QChart* chart, const DadosChart& dados, QWidget* parent)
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
    // A stacked segment too thin for its value's text would write it over its neighbours': then values are told under
    // the pointer alone.
    double pilha = 0, menor = std::numeric_limits<double>::max();
    for (int i = 0; i < dados.categorias.size(); ++i) {
        double soma = 0;
        for (const SerieChart& serie : dados.series) {
            soma += serie.valores.value(i);
            if (serie.valores.value(i) > 0)
                menor = std::min(menor, serie.valores.value(i));
        }
        pilha = std::max(pilha, soma);
    }
    QObject::connect(series, &QAbstractBarSeries::hovered, series,
                     [categorias = dados.categorias, dinheiro = dados.dinheiro](bool dentro, int indice, QBarSet* set) {
                         mostraValor(dentro, set->label(), categorias.value(indice), set->at(indice), dinheiro);
                     });
    const bool empilhadas = dados.tipo == TipoChart::BarrasEmpilhadas;
    series->setBarWidth(empilhadas ? 0.5 : 0.8);
    chart->addSeries(series);
    QBarCategoryAxis* categorias = eixoCategorias(chart, dados);
    // Its names are made to fit their room instead.
    categorias->setTruncateLabels(false);
    series->attachAxis(categorias);
    QCategoryAxis* valores = eixoValores(chart);
    series->attachAxis(valores);
    escala(valores, empilhadas ? pilha : maior, dados.dinheiro);

    // Each value over its bar, or in the middle of its segment of a stack; a bar of a group of n takes an n-th of the
    // group's width, centred on its category.
    auto escritos = std::make_unique<Valores>(chart, series, empilhadas);
    const qreal grupo = series->barWidth();
    const qsizetype conjuntos = std::max<qsizetype>(dados.series.size(), 1);
    for (int i = 0; i < dados.categorias.size(); ++i) {
        double base = 0;
        for (qsizetype j = 0; j < dados.series.size(); ++j) {
            const double valor = dados.series[j].valores.value(i);
            if (empilhadas)
                escritos->adiciona({qreal(i), base + valor / 2}, valor, dados.dinheiro, grupo);
            else
                escritos->adiciona({i - grupo / 2 + grupo * (qreal(j) + 0.5) / qreal(conjuntos), valor}, valor,
                                   dados.dinheiro, grupo / qreal(conjuntos));
            base += valor;
        }
    }
    escritos->setVisivel(!empilhadas || menor >= pilha * 0.08);
    return new VistaBarras(chart, categorias, dados.categorias, std::move(escritos), parent);
}

/// A line chart names as many of its categories as its width lets it, evenly spaced, and writes the values over its
/// points while they have room; a point tells its value under the pointer.
class VistaLinhas : public VistaAjustada {
public:
    VistaLinhas(QChart* chart, QStringList categorias, std::vector<std::unique_ptr<Valores>> valores, QWidget* parent)
        : VistaAjustada(chart, parent)
        , m_categorias(std::move(categorias))
        , m_valores(std::move(valores))
        , m_eixo(new QCategoryAxis)
    {
        m_eixo->setLinePenColor(QColor(0xD3, 0xD3, 0xD3));
        m_eixo->setGridLineVisible(false);
        m_eixo->setLabelsFont(fonte(8));
        m_eixo->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        m_eixo->setRange(-0.5, std::max<qsizetype>(m_categorias.size(), 1) - 0.5);
        chart->addAxis(m_eixo, Qt::AlignBottom);
        for (QAbstractSeries* series : chart->series())
            series->attachAxis(m_eixo);
        connect(chart, &QChart::plotAreaChanged, this, [this] {
            for (const auto& valores : m_valores)
                valores->posiciona();
        });
    }

private:
    void ajusta() override
    {
        const qsizetype total = m_categorias.size();
        if (total == 0)
            return;
        const QFontMetrics metrics(m_eixo->labelsFont());
        int largura = 0;
        for (const QString& categoria : std::as_const(m_categorias))
            largura = std::max(largura, metrics.horizontalAdvance(categoria));
        // The plot area is not laid out before the first paint; the view's width less the value axis is near it.
        const qreal area = std::max<qreal>(chart()->plotArea().width(), width() - 70);
        const qreal porPonto = area / qreal(total);
        const int passo = std::max(1, int(std::ceil((largura + 12) / std::max<qreal>(porPonto, 1))));
        for (const QString& rotulo : m_eixo->categoriesLabels())
            m_eixo->remove(rotulo);
        for (qsizetype i = 0; i < total; i += passo)
            m_eixo->append(m_categorias[i], qreal(i));
        for (const auto& valores : m_valores)
            valores->setVisivel(porPonto >= 40);
    }

    QStringList m_categorias;
    std::vector<std::unique_ptr<Valores>> m_valores;
    QCategoryAxis* m_eixo;
};

QChartView* linhas(QChart* chart, const DadosChart& dados, QWidget* parent)
{
    QCategoryAxis* valores = eixoValores(chart);
    std::vector<std::unique_ptr<Valores>> escritos;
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
        QObject::connect(marcas, &QScatterSeries::hovered, marcas,
                         [nome = serie.nome, categorias = dados.categorias,
                          dinheiro = dados.dinheiro](const QPointF& ponto, bool dentro) {
                             mostraValor(dentro, nome, categorias.value(int(ponto.x())), ponto.y(), dinheiro);
                         });
        for (QXYSeries* series : std::initializer_list<QXYSeries*>{linha, marcas}) {
            chart->addSeries(series);
            series->attachAxis(valores);
        }
        for (QLegendMarker* marker : chart->legend()->markers(marcas))
            marker->setVisible(false);
        auto& sobre = escritos.emplace_back(std::make_unique<Valores>(chart, linha, false, 7));
        for (int i = 0; i < serie.valores.size(); ++i)
            sobre->adiciona({qreal(i), serie.valores[i]}, serie.valores[i], dados.dinheiro, 1);
    }
    escala(valores, maior, dados.dinheiro);
    return new VistaLinhas(chart, dados.categorias, std::move(escritos), parent);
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
    QChartView* view = nullptr;
    switch (dados->tipo) {
    case TipoChart::Donut:
        view = donut(chart, *dados, parent);
        break;
    case TipoChart::Linhas:
        view = linhas(chart, *dados, parent);
        break;
    default:
        view = barras(chart, *dados, parent);
        break;
    }
    if (!view)
        view = new QChartView(chart, parent);
    view->setObjectName("ChartView");
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}
