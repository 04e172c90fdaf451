/*
 * Runs the decision dashboard window, where one user code and one indicator code drive what is
 * shown. Setting the user starts two separate loads, one for the tiles and one for the score card.
 * The tiles' answer selects the first indicator, and that selection, like a click on a tile,
 * starts a third load for the chart definitions and periods. The chart rows are then made together
 * and filled one chart per turn of the event loop. A generation counter links those turns to the
 * chart area they were planned for, so emptying the area ends a chain still under way.
 */
#include "indicators/dashboard.h"

#include "indicators/chartpanel.h"
#include "indicators/rules.h"
#include "shared/navigation.h"
#include "shared/session.h"
#include "ui/doubleclick.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>

namespace quorvan::indicators {

namespace {

constexpr QColor selecionado{0x15, 0x87, 0xAC};
constexpr QColor apagado{0x6A, 0x6A, 0x6A};
// The height at which a chart row starts, between the minimum of 160 and the maximum of 480 that
// mostraCharts() sets on each row.
constexpr int alturaDaLinha = 290;

/// The value of an indicator, from 0 to 100, on a ring in its colour.
class Anel : public QWidget {
public:
    Anel(int valor, QColor cor, QWidget* parent)
        : QWidget(parent)
        , m_valor(valor)
        , m_cor(cor.isValid() ? cor : ui::color::muted)
    {
        setObjectName("AnelIndicador");
        setFixedSize(96, 84);
    }

    int valor() const { return m_valor; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 9-pixel pen reaches 4.5 pixels to either side of the ellipse, so the 12 pixels taken
        // off keep the ring from being cut at the edge. For 96 by 84 the side is 72 and the square
        // starts at (12, 6).
        const int lado = std::min(width(), height()) - 12;
        const QRectF anel((width() - lado) / 2.0, (height() - lado) / 2.0, lado, lado);
        painter.setPen(QPen(QColor(0xD6, 0xD6, 0xD6), 9, Qt::SolidLine, Qt::FlatCap));
        painter.drawEllipse(anel);
        painter.setPen(QPen(m_cor, 9, Qt::SolidLine, Qt::FlatCap));
        // Qt counts arc angles in sixteenths of a degree from three o'clock, so 90 * 16 starts at
        // the top and a negative span runs clockwise. A value of 25 gives -25 * 360 * 16 / 100 =
        // -1440, a quarter turn. Multiplying before dividing keeps the integer arithmetic from
        // losing the fraction.
        painter.drawArc(anel, 90 * 16, -m_valor * 360 * 16 / 100);
        QFont font = painter.font();
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_valor));
    }

private:
    int m_valor;
    QColor m_cor;
};

// A clickable tile with an indicator's ring, title and selection bar. It keeps the indicator's
// code and a callback, and does not select itself: a press reports the code, and the dashboard
// then calls marca() on every tile.
class Tile : public QFrame {
public:
    /// Made inside the strip, and its parts inside it: each part styles itself with a sheet of its own, which a move
    /// into another parent would work out again.
    Tile(const Indicador& indicador, std::function<void(int)> clicado, QWidget* parent)
        : QFrame(parent)
        , m_codigo(indicador.codigo)
        , m_clicado(std::move(clicado))
        , m_titulo(ui::label("MmTituloIndicador", indicador.titulo))
        , m_barra(new QWidget(this))
    {
        m_titulo->setParent(this);
        setObjectName("PanelINDI" + QString::number(indicador.codigo));
        setFixedSize(125, 123);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QString("%1: %2").arg(indicador.titulo).arg(indicador.valor));
        m_titulo->setAlignment(Qt::AlignCenter);
        m_titulo->setWordWrap(true);
        m_barra->setObjectName("SelIndicador" + QString::number(indicador.codigo));
        m_barra->setFixedHeight(3);
        m_barra->setAutoFillBackground(true);
        m_barra->setStyleSheet(QString("background: %1;").arg(selecionado.name()));
        m_barra->setAttribute(Qt::WA_NoMousePropagation); // The selection bar alone does not select the tile.
        setLayout(ui::column({{new Anel(indicador.valor, indicador.cor, this), 0}, {m_titulo, 1}, m_barra}, 0, 0));
        layout()->setAlignment(Qt::AlignHCenter);
        marca(false);
    }

    int codigo() const { return m_codigo; }

    // A hidden widget takes no room in a box layout, so the 3 pixels of the bar go back to the
    // other parts when the tile is not selected.
    void marca(bool ativo)
    {
        m_barra->setVisible(ativo);
        m_titulo->setStyleSheet(QString("color: %1; font-size: 13px; %2")
                                    .arg((ativo ? selecionado : apagado).name(), ativo ? "font-weight: 600;" : ""));
    }

protected:
    // The callback runs inside the tile's own event handler, so it must not destroy the tile.
    // clicaIndicador() keeps to this: it restyles the tiles and rebuilds the charts, but leaves
    // the tiles in place.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_clicado(m_codigo);
    }

private:
    int m_codigo;
    std::function<void(int)> m_clicado;
    QLabel* m_titulo;
    QWidget* m_barra;
};

} // namespace

QIcon iconeDaTendencia(const QString& tendencia)
{
    if (tendencia == "UP")
        return ui::icon("chevron-up", ui::color::success);
    if (tendencia == "DOWN")
        return ui::icon("chevron-down", ui::color::danger);
    if (tendencia == "MIDDLE")
        return ui::icon("mark-dash", ui::color::warning);
    // The null icon is a signal to mostraNota(), which tests it with isNull() before it replaces
    // the picture. The comparisons above are case-sensitive, so "up" ends here too.
    return {};
}

QPixmap retrato(const QByteArray& jpeg, int size)
{
    QImage image;
    // Missing bytes and bytes that do not decode as JPEG take the same path, so the caller gets a
    // picture either way.
    if (jpeg.isEmpty() || !image.loadFromData(jpeg, "JPEG")) {
        image = QImage(size, size, QImage::Format_ARGB32);
        image.fill(ui::color::line);
        // This painter ends with the block, before the image is read by the second painter below.
        QPainter painter(&image);
        ui::icon("person", ui::color::muted).paint(&painter, image.rect().adjusted(8, 8, -8, -8));
    }
    QPixmap circulo(size, size);
    // A new pixmap has undefined contents. The corners outside the clipping circle are never
    // painted, so this fill is what makes them transparent.
    circulo.fill(Qt::transparent);
    QPainter painter(&circulo);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addEllipse(0, 0, size, size);
    painter.setClipPath(path);
    painter.drawImage(QRect(0, 0, size, size), image);
    return circulo;
}

// Builds the fixed frame once; later loads change the tiles, the chart rows and the texts inside
// it. The three state panes are assigned in the body because their parents are made there. Nothing
// is loaded until setUsuario() is called.
TFrmModuloKPI::TFrmModuloKPI()
    : ModuleWindow("FrmModuloKPI")
    , m_tiles(new QHBoxLayout)
    , m_foto(ui::label("ImgUser"))
    , m_nome(ui::label("LblApelidoUser", {}, "heading"))
    , m_grupo(ui::label("LblCargo", {}, "muted"))
    , m_tendencia(ui::label("ImgNota"))
    , m_nota(ui::label("LblNota"))
    , m_reguaNota(new QWidget)
    , m_linhas(ui::named<QSplitter>("ScrollChartFilho", Qt::Vertical))
{
    setTitle("Modulo de Tomada de Decisoes", "Modulo para tomada de decisoes");
    // The main window comes back beside the dashboard, which stays open.
    QLabel* atalho = ui::label("PnlAtalho", "KPI");
    atalho->setToolTip("Clique duas vezes para mostrar o menu principal");
    atalho->setStyleSheet(
        "background: #0F7686; color: white; font-weight: 600; padding: 4px 10px; border-radius: 3px;");
    ui::onDoubleClick(atalho, [this] { Navigation::open(MostraMenuPrincipal{.centrado = true}, this); });
    titleBar()->addWidget(atalho);

    // Each part is made where it stays: a styled tree that moves is styled all over again.
    QWidget* body = bodyParent();
    m_tiles->setSpacing(0);
    m_tiles->setContentsMargins(0, 0, 0, 0);
    auto* tiles = new QWidget;
    tiles->setLayout(m_tiles);
    ui::setRole(tiles, "panel");
    QWidget* indicadores = ui::panelIn(body, "card");
    m_estadoIndicadores = new ui::StatePane("PnlLoadIndicadores", nullptr, indicadores);
    auto* faixa = ui::named<QScrollArea>("ScrollIndicador", m_estadoIndicadores);
    ui::setScrolledContent(faixa, ui::row({tiles, ui::stretch}, 0));
    m_estadoIndicadores->setContent(faixa);
    indicadores->setLayout(ui::column({m_estadoIndicadores}, 0, 1));
    indicadores->setObjectName("PnlIndicadores");
    indicadores->setFixedHeight(128);

    m_foto->setFixedSize(64, 64);
    m_foto->setCursor(Qt::PointingHandCursor);
    m_nome->setWordWrap(true);
    m_tendencia->setFixedSize(24, 20);
    m_nota->setStyleSheet("font-size: 24px;");
    m_reguaNota->setObjectName("ShpTopNota");
    m_reguaNota->setFixedHeight(3);
    m_reguaNota->setAutoFillBackground(true);
    QWidget* nota = ui::panelIn(body, "card");
    m_estadoNota = new ui::StatePane("PnlLoadScore", nullptr, nota);
    QWidget* cartao = ui::panelIn(m_estadoNota, "panel");
    cartao->setLayout(ui::column({ui::row({m_foto, {ui::column({m_nome, m_grupo}, 2), 1}}),
                                  ui::row({ui::stretch, m_tendencia, m_nota, ui::stretch})},
                                 4, 8));
    m_estadoNota->setContent(cartao);
    nota->setLayout(ui::column({m_reguaNota, {m_estadoNota, 1}}, 0, 1));
    nota->setObjectName("PnlNota");
    nota->setFixedSize(231, 128);
    nota->setToolTip("Clique duas vezes para ver o score de outro usuário");
    ui::onDoubleClickOrKey(nota, [this] { abreUsuarios(); });
    // A mouse event goes first to the child under the pointer, so the parts of the card are given
    // the same action as the card itself.
    for (QWidget* alvo : std::initializer_list<QWidget*>{cartao, m_foto, m_nome, m_grupo, m_nota, m_tendencia})
        ui::onDoubleClick(alvo, [this] { abreUsuarios(); });

    // Without this a row could be dragged down to nothing; now its minimum height holds.
    m_linhas->setChildrenCollapsible(false);
    m_linhas->setHandleWidth(10);
    m_estadoCharts = new ui::StatePane("PnlEstadoCharts", nullptr, body);
    auto* charts = ui::named<QScrollArea>("PnlChartPai", m_estadoCharts);
    ui::setScrolledContent(charts, ui::column({m_linhas}, 0));
    m_estadoCharts->setContent(charts);

    setBody(ui::column({ui::row({{indicadores, 1}, nota}), {m_estadoCharts, 1}}, ui::spacing, ui::spacing));
    resize(1100, 820);
    // The charts come after two answers of the database, the tiles' and the charts' own: time enough for their library.
    ChartPanel::carregaBibliotecaAoFundo();
}

void TFrmModuloKPI::setUsuario(int codUser)
{
    // This must come before the code changes. poeChart() reads m_codigoUsuario as it makes each
    // chart, so a chain left running would build the old user's charts with the new user's code.
    // For the same user the rows stay until the tiles' answer rebuilds them.
    if (codUser != m_codigoUsuario)
        limpaCharts(); // Nothing of another user's charts stays while this one's load.
    m_codigoUsuario = codUser;
    montaIndicador();
    montaNotaUsuario();
}

void TFrmModuloKPI::montaIndicador()
{
    m_estadoIndicadores->showLoading("Pesquisando indicadores...");
    // The charts depend on the first tile, so their pane waits from here on, although their own
    // load starts later.
    m_estadoCharts->showLoading("Pesquisando indicadores...");
    // takeAt() hands the layout item to the caller but leaves the widget it refers to alive, so
    // the two are disposed of separately. It returns null once the layout is empty, which ends the
    // loop.
    while (QLayoutItem* item = m_tiles->takeAt(0)) {
        ui::discard(item->widget());
        delete item;
    }
    // The user's code is captured by value, so the query keeps the user it was started for even if
    // the member changes meanwhile.
    m_indicadores.start([codUser = m_codigoUsuario](db::Connection& db) { return listaIndicadores(db, codUser); },
                        [this](const QList<Indicador>& indicadores) { mostraIndicadores(indicadores); },
                        [this](const QString& erro) {
                            m_estadoIndicadores->showError("Não foi possível carregar os indicadores.\n" + erro);
                            // With no tiles, montaChart() is not reached from here, and the chart
                            // pane would go on showing its loading message.
                            m_estadoCharts->showError("Sem indicadores, não há gráficos a mostrar.");
                        });
}

void TFrmModuloKPI::mostraIndicadores(const QList<Indicador>& indicadores)
{
    if (indicadores.isEmpty()) {
        m_estadoIndicadores->showEmpty("Indicadores não parametrizado para este usuario");
        m_codigoIndicador = 0;
        // A reload for the same user skips the emptying in setUsuario(), so rows of the previous
        // indicator may still be here.
        limpaCharts();
        m_estadoCharts->showEmpty("Nenhum indicador a mostrar");
        return;
    }
    for (const Indicador& indicador : indicadores)
        m_tiles->addWidget(new Tile(
            indicador, [this](int codigo) { clicaIndicador(codigo); }, m_tiles->parentWidget()));
    m_estadoIndicadores->showContent();
    clicaIndicador(indicadores.first().codigo);
}

// Nothing returns early for the indicator already selected, so clicking its tile again reloads its
// charts. The code is stored before montaChart(), which reads it from the member.
void TFrmModuloKPI::clicaIndicador(int codIndicador)
{
    for (int i = 0; i < m_tiles->count(); ++i) {
        if (auto* tile = dynamic_cast<Tile*>(m_tiles->itemAt(i)->widget()))
            tile->marca(tile->codigo() == codIndicador);
    }
    m_codigoIndicador = codIndicador;
    montaChart();
}

// The score has a loader and a pane of its own, so it can fail or be empty without touching the
// tiles or the charts.
void TFrmModuloKPI::montaNotaUsuario()
{
    m_estadoNota->showLoading("Pesquisando Score");
    m_score.start(
        [codUser = m_codigoUsuario](db::Connection& db) { return scoreDoUsuario(db, codUser); },
        [this](const std::optional<Score>& score) { mostraNota(score); },
        [this](const QString& erro) { m_estadoNota->showError("Não foi possível carregar o score.\n" + erro); });
}

void TFrmModuloKPI::mostraNota(const std::optional<Score>& score)
{
    if (!score) {
        m_estadoNota->showEmpty("Score não parametrizado");
        return;
    }
    m_foto->setPixmap(retrato(score->foto, 64));
    m_nome->setText(score->nome);
    m_grupo->setText(score->grupo);
    m_nota->setText(score->nota);
    // A trend of another word keeps the picture of the one before.
    m_tendencia->setVisible(score->tendencia.has_value());
    if (const QIcon tendencia = iconeDaTendencia(score->tendencia.value_or(QString())); !tendencia.isNull())
        m_tendencia->setPixmap(tendencia.pixmap(20, 20));
    // Without a trend the rule is grey and the score keeps the colour that it had.
    const bool comCor = score->tendencia && score->cor.isValid();
    // The score's own colour needs both a trend and a valid colour; a trend such as "UP" with an
    // invalid colour also gives the grey rule.
    const QColor cor = comCor ? score->cor : QColor(0x80, 0x80, 0x80);
    if (comCor)
        m_nota->setStyleSheet(QString("font-size: 24px; color: %1;").arg(cor.name()));
    m_reguaNota->setStyleSheet(QString("background: %1;").arg(cor.name()));
    m_estadoNota->showContent();
}

// Stops a build at whichever stage it has reached: cancel() deals with a load still to answer, and
// the new generation stops the chain of poeChart() turns already planned. Both must go with the
// rows, since a late turn would otherwise use a row that has been discarded.
void TFrmModuloKPI::limpaCharts()
{
    m_build.cancel();
    ++m_geracaoCharts;
    // The splitter's handles are direct children as well, so the rows are picked by the name
    // prefix that mostraCharts() gives them. The two must stay the same.
    for (QWidget* linha :
         m_linhas->findChildren<QWidget*>(QRegularExpression("^PanelRepChart"), Qt::FindDirectChildrenOnly))
        ui::discard(linha);
    m_linhas->setMinimumHeight(0);
}

void TFrmModuloKPI::montaChart()
{
    limpaCharts();
    m_estadoCharts->showLoading("Montando os gráficos...");
    m_build.start(
        [codIndicador = m_codigoIndicador, codUser = m_codigoUsuario](db::Connection& db) {
            // Definitions and periods come in one answer, because every chart needs the list of
            // periods when it is made.
            return std::pair(listaCharts(db, codIndicador, codUser), listaPeriodos(db));
        },
        [this](const std::pair<QList<DefinicaoChart>, QList<Periodo>>& build) {
            mostraCharts(build.first, build.second);
        },
        [this](const QString& erro) { m_estadoCharts->showError("Não foi possível carregar os gráficos.\n" + erro); });
}

/// The charts of one build, and where each goes.
struct TFrmModuloKPI::Montagem {
    // The value of m_geracaoCharts when the rows were made; poeChart() stops as soon as the two
    // differ.
    quint64 geracao;
    QList<DefinicaoChart> definicoes;
    QList<Periodo> periodos;
    // Runs parallel to definicoes: the place at an index belongs to the chart at that index.
    QList<Lugar> lugares;
    // The row widgets, indexed by Lugar::linha and not by chart, since two charts may share a row.
    QList<QWidget*> paineis;
};

void TFrmModuloKPI::mostraCharts(const QList<DefinicaoChart>& definicoes, const QList<Periodo>& periodos)
{
    QList<bool> duplos;
    for (const DefinicaoChart& definicao : definicoes)
        duplos.append(definicao.duplo);
    // The plan outlives this call: each waiting timer holds a share of it, and it is freed when
    // the last one lets go. It therefore holds copies of the lists, not references to the
    // arguments.
    auto montagem = std::make_shared<Montagem>(Montagem{
        .geracao = m_geracaoCharts, .definicoes = definicoes, .periodos = periodos, .lugares = distribui(duplos)});
    // Each row and chart is made where it stays: a styled tree that moves is styled all over again. The rows come
    // first, empty: the splitter measures every row that it holds as it takes another.
    for (const Lugar& lugar : std::as_const(montagem->lugares)) {
        // Makes rows until the one asked for exists. With one row made and a place in row 2, rows
        // 1 and 2 are added; a second chart in row 0 adds none.
        while (montagem->paineis.size() <= lugar.linha) {
            auto* linha = new QWidget(m_linhas);
            linha->setObjectName("PanelRepChart" + QString::number(montagem->paineis.size()));
            linha->setMinimumHeight(160);
            linha->setMaximumHeight(480);
            linha->setLayout(ui::row({}, ui::spacing));
            m_linhas->addWidget(linha);
            montagem->paineis.append(linha);
        }
    }
    const auto linhas = int(montagem->paineis.size());
    // Gives each row its full height plus a handle, so that the scroll area scrolls instead of
    // squeezing the rows. Three rows need 3 * (290 + 10) = 900 pixels; no rows give 0.
    m_linhas->setMinimumHeight(linhas * (alturaDaLinha + m_linhas->handleWidth()));
    if (definicoes.isEmpty())
        m_estadoCharts->showEmpty("Nenhum gráfico neste indicador");
    else
        m_estadoCharts->showContent();
    m_linhas->setSizes(QList<int>(linhas, alturaDaLinha));
    // The charts come one a turn, each laid out and painted in its place: made all at once, they held the window as
    // long as all of them took. Each shows that it is loading until its drawing comes, which takes a round trip.
    if (!definicoes.isEmpty())
        poeChart(montagem, 0);
}

void TFrmModuloKPI::poeChart(const std::shared_ptr<const Montagem>& montagem, qsizetype indice)
{
    if (montagem->geracao != m_geracaoCharts)
        return; // The area was emptied since, and its rows with it.
    const Lugar& lugar = montagem->lugares[indice];
    const DefinicaoChart& definicao = montagem->definicoes[indice];
    QWidget* painel = montagem->paineis[lugar.linha];
    // The cast is unchecked and relies on the row's layout, made by ui::row() in mostraCharts(),
    // being a QHBoxLayout.
    auto* linha = static_cast<QHBoxLayout*>(painel->layout());
    auto* chart = new ChartPanel(definicao, m_codigoUsuario, montagem->periodos, painel);
    // A right-hand chart that is first in its row gets an empty stretch before it, which holds the
    // left half open.
    if (lugar.lado == Lugar::Direita && linha->count() == 0)
        linha->addStretch(1);
    linha->addWidget(chart, 1);
    // A half-row chart alone keeps half of its row.
    const auto naLinha =
        std::ranges::count_if(montagem->lugares, [&](const Lugar& l) { return l.linha == lugar.linha; });
    if (naLinha == 1 && lugar.lado != Lugar::Direita && !definicao.duplo)
        linha->addStretch(1);
    // Without an initial period the chart is given -1.
    chart->populaChart(periodoInicial(montagem->periodos.size()).value_or(-1));
    // The timer is bound to this window, so a turn still waiting is dropped if the window is
    // destroyed. The check stops the chain after the last definition.
    if (indice + 1 < montagem->definicoes.size())
        QTimer::singleShot(1, this, [this, montagem, indice] { poeChart(montagem, indice + 1); });
}

// While a build is under way this returns just the charts placed so far. isHidden() tells of the
// chart itself, so one inside a hidden parent still counts.
QList<ChartPanel*> TFrmModuloKPI::charts() const
{
    QList<ChartPanel*> charts;
    for (ChartPanel* chart : m_linhas->findChildren<ChartPanel*>()) {
        if (!chart->isHidden())
            charts.append(chart);
    }
    return charts;
}

void TFrmModuloKPI::abreUsuarios()
{
    auto* picker = ui::single<TFrmKPIUsuarios>();
    picker->showCentred(this);
    // Passes the user now shown, to be highlighted in the list; before any setUsuario() this is 0.
    picker->populaUsuarios(this, m_codigoUsuario);
}

} // namespace quorvan::indicators
