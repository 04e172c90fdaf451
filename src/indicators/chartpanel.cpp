#include "indicators/chartpanel.h"

#include "indicators/rules.h"
#include "platform/library.h"
#include "shared/background.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QScrollArea>

#include <atomic>

namespace quorvan::indicators {

namespace {

const QString carregando = "Pesquisando, aguarde...";

/// The module and the chart library that it brings are loaded at the first chart. Throws std::runtime_error when the
/// module is missing, and tries again on the next call.
QuorvanMakeChart* makeChart()
{
    static QuorvanMakeChart* const function =
        platform::moduleFunction<QuorvanMakeChart>(chartModuleFile, "quorvan_make_chart");
    return function;
}

} // namespace

void ChartPanel::carregaBibliotecaAoFundo()
{
    static std::atomic_flag pedido;
    if (pedido.test_and_set())
        return;
    // The application works its own path out on the main thread, before the worker asks for the program's folder.
    platform::codeFolder();
    background::run([] {
        try {
            makeChart();
        } catch (const std::runtime_error&) { // Told by the first drawing, which tries again.
        }
    });
}

ChartPanel::ChartPanel(DefinicaoChart definicao, int codUser, const QList<Periodo>& periodos, QWidget* parent)
    : QFrame(parent)
    , m_definicao(std::move(definicao))
    , m_codUser(codUser)
    , m_periodos(periodos)
    // Made where it stays: a drop-down box given another parent makes its list at once, which it otherwise makes
    // only as it first opens.
    , m_periodo(ui::named<QComboBox>("CategoriaPeriodo", this))
    // Made where they stay, as is what shows in the display: a styled tree that moves is styled all over again.
    , m_estado(new ui::StatePane("PnlEstadoChart", nullptr, this))
    , m_display(new QWidget(m_estado))
    , m_displayLayout(new QVBoxLayout(m_display))
{
    setObjectName("PanelRepChart" + QString::number(m_definicao.codigo));
    ui::setRole(this, "card");
    m_displayLayout->setContentsMargins(0, 0, 0, 0);
    m_estado->setContent(m_display);
    for (const Periodo& periodo : m_periodos)
        m_periodo->addItem(periodo.nome, periodo.codigo);
    m_periodo->setFixedWidth(168);
    m_periodo->setEnabled(!m_periodos.isEmpty());
    QLabel* titulo = ui::label("LblTituloChart", m_definicao.titulo, "heading");
    // A long title takes lines of its own rather than the period's room where the charts stand side by side.
    titulo->setWordWrap(true);
    auto* rule = ui::named<QFrame>("ShpRegua", this);
    rule->setFixedHeight(2);
    ui::setRole(rule, "divider");
    setLayout(ui::column({ui::row({{titulo, 1}, m_periodo}), rule, {m_estado, 1}}, 4, 8));
    connect(m_periodo, &QComboBox::activated, this, &ChartPanel::populaChart);
}

void ChartPanel::populaChart(int indexPeriodo)
{
    std::optional<int> codPeriodo;
    if (indexPeriodo >= 0 && indexPeriodo < m_periodos.size()) {
        m_periodo->setCurrentIndex(indexPeriodo);
        codPeriodo = m_periodos[indexPeriodo].codigo;
    }
    m_estado->showLoading(carregando);
    m_load.start([chart = m_definicao, codUser = m_codUser,
                  codPeriodo](db::Connection& db) { return carregaChart(db, chart, codUser, codPeriodo); },
                 [this](const db::Rows& rows) { desenha(rows); },
                 [](const QString&) {}); // A chart that fails keeps its caption, and the others go on.
}

void ChartPanel::desenha(const db::Rows& rows)
{
    const std::optional<TipoChart> tipo = tipoDoTexto(m_definicao.tipo);
    if (!tipo)
        return; // A kind that this program does not draw stays as it was.
    if (rows.isEmpty()) {
        m_estado->showEmpty("Nenhum Resultado Encontrado");
        return;
    }
    if (*tipo == TipoChart::Progresso) {
        m_dados = {.tipo = *tipo, .series = {{}}};
        for (const LinhaProgresso& linha : progressoDoResultado(rows)) {
            m_dados.categorias.append(linha.titulo);
            m_dados.series[0].valores.append(linha.posicao);
        }
        mostra(listaDeProgresso(rows));
        return;
    }
    const QColor aleatoria = corDaPaleta(int(QRandomGenerator::global()->bounded(tamanhoDaPaleta)));
    m_dados = dadosDoResultado(*tipo, rows, aleatoria);
    try {
        mostra(makeChart()(&m_dados, m_display));
    } catch (const std::exception& error) {
        m_estado->showError(QString("Os gráficos não puderam ser carregados: %1").arg(error.what()));
    }
}

QString ChartPanel::legenda() const
{
    return m_estado->text();
}

void ChartPanel::mostra(QWidget* display)
{
    while (QLayoutItem* item = m_displayLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_displayLayout->addWidget(display);
    m_estado->showContent();
}

QWidget* ChartPanel::listaDeProgresso(const db::Rows& rows)
{
    auto* lista = new QVBoxLayout;
    lista->setSpacing(2);
    for (const LinhaProgresso& linha : progressoDoResultado(rows)) {
        QLabel* titulo = ui::label("LblTituloProgresso", linha.titulo);
        titulo->setWordWrap(true);
        titulo->setStyleSheet("font-weight: 600;");
        auto* barra = ui::named<QProgressBar>("BarraProgresso");
        barra->setRange(0, 100);
        barra->setValue(linha.posicao);
        barra->setTextVisible(false);
        barra->setFixedHeight(10);
        barra->setStyleSheet(QString("QProgressBar { background: #EEEEEE; border: none; }"
                                     "QProgressBar::chunk { background: %1; }")
                                 .arg(linha.cor.name()));
        QLabel* valor = ui::label("LblValorProgresso", linha.valor, "caption");
        valor->setAlignment(Qt::AlignRight);
        lista->addWidget(titulo);
        lista->addWidget(barra);
        lista->addWidget(valor);
        lista->addSpacing(6);
    }
    lista->addStretch();
    auto* area = ui::named<QScrollArea>("ScrollProgresso", m_display);
    ui::setScrolledContent(area, lista);
    return area;
}

} // namespace quorvan::indicators
