#include "caseentries/stopwatch.h"

#include "caseentries/editor.h"
#include "search/lookupfield.h"
#include "search/requests.h"
#include "shared/backgroundfile.h"
#include "shared/formats.h"
#include "shared/messages.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "ui/commandbar.h"
#include "ui/inputs/numberedits.h"
#include "ui/widgets.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSaveFile>

#include <QLineEdit>

namespace quorvan::caseentries {

namespace {

constexpr auto topico = "Cronometro Honorario";
constexpr auto perguntaParar = "O cronometro esta ativo, deseja parar?";
constexpr int segundo = 1000;
/// The strip shows no total until the first one is summed.
constexpr auto totalDoInicio = "R$ 00,00";

/// The running measurement, which the file keeps for one case at a time.
struct Medicao {
    QString codigoPasta; ///< As the window shows it: the file belongs to the case whose code it equals.
    Tempo tempo;
    QString valorHora;
    int codTipo = 0;
    QString tipo;
};

/// One line per key: a text that breaks lines would start a key of its own.
QString umaLinha(QString texto)
{
    texto.replace(QRegularExpression("[\\r\\n]+"), " ");
    return texto;
}

/// A plain INI file: the section "TEMPO" and its five keys, in this order.
QByteArray textoDoArquivo(const Medicao& medicao)
{
    QString texto = "[TEMPO]\n";
    for (const auto& [chave, valor] : {std::pair<QString, QString>{"CODPASTA", medicao.codigoPasta},
                                       {"TEMPO", medicao.tempo.texto()},
                                       {"VLRHORA", medicao.valorHora},
                                       {"CODTPLCTO", QString::number(medicao.codTipo)},
                                       {"TPLCTO", medicao.tipo}})
        texto += chave + u'=' + umaLinha(valor) + u'\n';
    return texto.toUtf8();
}

/// What the file holds, keys missing from it taking their defaults; none without the file or its section, or when a
/// time, a key or an hourly value in it does not read, since anything may have written it.
std::optional<Medicao> leMedicao(const background::OrderedFile& arquivo)
{
    const std::optional<QByteArray> bytes = arquivo.read();
    if (!bytes)
        return std::nullopt;
    QString texto = QString::fromUtf8(*bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    QMap<QString, QString> valores;
    bool naSecao = false;
    bool temSecao = false;
    for (const QString& bruta : texto.split(u'\n')) {
        const QString linha = bruta.trimmed();
        if (linha.startsWith(u'[')) {
            naSecao = linha.compare("[TEMPO]", Qt::CaseInsensitive) == 0;
            temSecao = temSecao || naSecao;
        } else if (const qsizetype igual = linha.indexOf(u'='); naSecao && igual > 0) {
            valores.insert(linha.left(igual).trimmed().toUpper(), linha.mid(igual + 1).trimmed());
        }
    }
    const std::optional<Tempo> tempo = Tempo::de(valores.value("TEMPO", "00:00:00"));
    bool tipoLido = false;
    const int codTipo = valores.value("CODTPLCTO", "0").toInt(&tipoLido);
    const QString valorHora = valores.value("VLRHORA", "R$ 0,00");
    const std::optional<Decimal> valorLido = parseDecimal(valorHora);
    if (!temSecao || !tempo || !tipoLido || codTipo < 0
        || (!valorHora.isEmpty() && (!valorLido || valorLido->isNegative())))
        return std::nullopt;
    return Medicao{.codigoPasta = valores.value("CODPASTA"),
                   .tempo = *tempo,
                   .valorHora = valorHora,
                   .codTipo = codTipo,
                   .tipo = valores.value("TPLCTO")};
}

/// Written on workers in the order asked, so that a write asked later is never undone by one that ran late; one
/// opened meanwhile reads the newest measurement, or none after its removal. A write replaces the whole file, never
/// leaving it half written nor missing. A failed write is not told: the measurement goes on, and the next minute
/// writes it again.
std::shared_ptr<background::OrderedFile> arquivoDaMedicao()
{
    return background::OrderedFile::of(TFrmCronometroHonorario::arquivo(), [](const QString& caminho,
                                                                              const QByteArray& bytes) {
        QSaveFile file(caminho);
        return file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(bytes) == bytes.size() && file.commit();
    });
}

TFrmCronometroHonorario* existente()
{
    for (ui::Window* window : ui::Window::all()) {
        if (auto* cronometro = qobject_cast<TFrmCronometroHonorario*>(window))
            return cronometro;
    }
    return nullptr;
}

} // namespace

QString TFrmCronometroHonorario::arquivo()
{
    return userTempFolder(Session::current().usuario().login) + "/cronometro.ini";
}

void TFrmCronometroHonorario::abre(const records::Caso& caso, QWidget* opener)
{
    TFrmCronometroHonorario* cronometro = existente();
    if (!cronometro)
        cronometro = new TFrmCronometroHonorario();
    cronometro->prepara(caso);
    cronometro->showCentred(opener);
}

void TFrmCronometroHonorario::registrado()
{
    if (TFrmCronometroHonorario* cronometro = existente()) {
        // Started again while the fee was being registered, it would write the measurement back as it goes.
        cronometro->para();
        cronometro->finish();
    }
    arquivoDaMedicao()->write(std::nullopt);
}

TFrmCronometroHonorario::TFrmCronometroHonorario()
    : Window("FrmCronometroHonorario", ui::WindowButtons::Close, ui::WindowKind::Main)
    , m_timer(ui::named<QTimer>("TmCronometro", this))
    , m_codPasta(ui::named<QLineEdit>("EdtCodPasta"))
    , m_identificacao(ui::named<QLineEdit>("MmIdentificacao"))
    , m_relogio(ui::label("LBlTimer", "00:00:00", "clock"))
    , m_valorHora(new ui::MoneyEdit("EdtValorHora"))
    , m_total(ui::named<QLineEdit>("EdtTotal"))
    , m_tipo(new search::LookupField("BtnEdtTpHonorario", {.fonte = search::BuscaRapida("cod_TpLancamento"),
                                                           .contexto =
                                                               [this] {
                                                                   return search::Contexto{.codPasta = m_caso.codPasta,
                                                                                           .codCarteira =
                                                                                               m_caso.codCarteira,
                                                                                           .codModulo = 1};
                                                               },
                                                           .tpBusca = "Tp. do Honorario",
                                                           .minimo = 3,
                                                           .minimoComMarca = true,
                                                           .botao = search::LookupField::Botao::Proprio}))
    , m_relogioMini(ui::label("LblTimerMin", "00:00:00", "clockSmall"))
    , m_totalMini(ui::label("lblTotal", totalDoInicio))
{
    setTitle("Cronometro de Honorario");
    for (QLineEdit* edit : {m_codPasta, m_identificacao, m_total})
        edit->setReadOnly(true);
    // An amount, typed as one: digits and the decimal comma, edited without its thousands dots.
    m_valorHora->filterKeys(",");
    m_valorHora->setBareWhileEditing(true);
    m_relogio->setAlignment(Qt::AlignCenter);

    auto* comandos = new ui::CommandBar("PnlComandos");
    m_startPause = comandos->addCommand("LblBtnStartPause", "play", "Iniciar", [this] { iniciaOuPausa(); });
    comandos->addCommand("BtnZerar", "refresh", "Zerar", [this] { zera(); });
    comandos->addCommand("BtnCadastrar", "add", "Cadastrar", [this] { cadastra(); });
    comandos->addCommand("BtnEncolher", "minimize", "Reduzir", [this] { encolhe(true); });

    m_corpo = ui::panel(ui::column(
        {ui::row({ui::captioned("Cod. Pasta", m_codPasta), {ui::captioned("Identificação", m_identificacao), 1}}, 12),
         m_relogio, ui::captioned("Tp. do Honorario", m_tipo),
         ui::row({{ui::captioned("Valor Hora", m_valorHora), 1}, {ui::captioned("Total", m_total), 1}}, 12),
         ui::stretch},
        12, 12));
    m_comandos = comandos;

    auto* mini = new ui::CommandBar("PnlComandosMin");
    m_startPauseMini = mini->addCommand("ImgBtnStartPauseMin", "play", "", [this] { iniciaOuPausa(); });
    mini->addCommand("BtnCadastrarMin", "add", "", [this] { cadastra(); });
    mini->addCommand("BtnVoltar", "maximize", "", [this] { encolhe(false); });
    m_mini = ui::panel(ui::row({m_relogioMini, m_totalMini, ui::stretch, mini}, 12, 6));
    m_mini->setObjectName("PnlMinCronometro");
    m_mini->hide();
    setBody(ui::column({{m_corpo, 1}, m_mini, comandos}, 0));
    resize(543, 484);

    m_timer->setInterval(segundo);
    connect(m_timer, &QTimer::timeout, this, &TFrmCronometroHonorario::tick);
    connect(m_valorHora, &QLineEdit::textChanged, this, &TFrmCronometroHonorario::somaTotal);
    connect(m_tipo, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { m_codTpLcto = escolha.codigo; });
    connect(m_tipo, &ui::ButtonEdit::buttonClicked, this, &TFrmCronometroHonorario::escolheNaJanela);
}

void TFrmCronometroHonorario::prepara(const records::Caso& caso)
{
    // The seconds since the last full minute are kept too, for this case to take back.
    if (m_tempo != m_tempoGuardado)
        salvaTempo();
    limpaCampos();
    m_caso = caso;
    m_codPasta->setText(caso.codigoPasta.toUpper());
    m_identificacao->setText(caso.identificacao);
    restaura();
}

void TFrmCronometroHonorario::limpaCampos()
{
    m_direitos.cancel();
    para();
    m_tempo = {};
    m_tempoGuardado = {};
    mostraTempo();
    m_valorHora->setValue(db::Decimal());
    m_tipo->load();
    m_codTpLcto = 0;
    somaTotal();
    m_totalMini->setText(totalDoInicio);
}

bool TFrmCronometroHonorario::restaura()
{
    // The file of another case stays as it is.
    const std::optional<Medicao> guardada = leMedicao(*arquivoDaMedicao());
    if (!guardada || guardada->codigoPasta != m_codPasta->text())
        return false;
    m_tempo = guardada->tempo;
    m_tempoGuardado = m_tempo;
    mostraTempo();
    m_valorHora->setValue(guardada->valorHora);
    m_codTpLcto = guardada->codTipo;
    m_tipo->load(m_codTpLcto, guardada->tipo);
    somaTotal();
    return true;
}

void TFrmCronometroHonorario::salvaTempo()
{
    m_tempoGuardado = m_tempo;
    arquivoDaMedicao()->write(
        textoDoArquivo({.codigoPasta = m_codPasta->text(),
                        .tempo = m_tempo,
                        // As the user sees it, behind its "R$".
                        .valorHora = m_valorHora->text().isEmpty() ? QString() : "R$ " + m_valorHora->text(),
                        .codTipo = m_codTpLcto,
                        .tipo = m_tipo->text()}));
}

void TFrmCronometroHonorario::tick()
{
    m_tempo = m_tempo.seguinte();
    mostraTempo();
    if (m_tempo.s == 0) {
        salvaTempo();
        somaTotal();
    }
}

void TFrmCronometroHonorario::mostraTempo()
{
    m_relogio->setText(m_tempo.texto());
    m_relogioMini->setText(m_tempo.texto());
}

void TFrmCronometroHonorario::somaTotal()
{
    // An empty hourly value counts as none; one that does not read leaves the total as it was.
    const std::optional<db::Decimal> valor = m_valorHora->isEmpty() ? db::Decimal() : m_valorHora->decimal();
    if (!valor)
        return;
    QString texto;
    try {
        texto = formatMoney(totalDoHonorario(m_tempo.h, m_tempo.m, *valor));
    } catch (const std::overflow_error&) {
        return;
    }
    m_total->setText(texto);
    m_totalMini->setText(texto);
}

void TFrmCronometroHonorario::iniciaOuPausa()
{
    if (isRunning()) {
        para();
        return;
    }
    m_direitos.cancel(); // The fee that "Cadastrar" measured goes on.
    m_timer->start();
    for (QToolButton* botao : {m_startPause, m_startPauseMini})
        botao->setIcon(ui::icon("pause", Qt::white));
    m_startPause->setText("Pausar");
}

void TFrmCronometroHonorario::para()
{
    m_timer->stop();
    for (QToolButton* botao : {m_startPause, m_startPauseMini})
        botao->setIcon(ui::icon("play", Qt::white));
    m_startPause->setText("Iniciar");
}

void TFrmCronometroHonorario::zera()
{
    // Enter keeps what the running stopwatch has measured.
    if (isRunning() && !messages::confirmDiscard(topico, perguntaParar))
        return;
    m_direitos.cancel();
    para();
    m_tempo = {};
    mostraTempo();
    somaTotal();
}

void TFrmCronometroHonorario::cadastra()
{
    if (isRunning() && !messages::confirm(topico, perguntaParar))
        return;
    para();
    // The fee is the one measured at the click; the editor opens once the right has come from the worker.
    const TFrmInfLancamento::Pedido pedido{.codPasta = m_caso.codPasta,
                                           .cronometro = TFrmInfLancamento::Cronometro{.horas = m_tempo.h,
                                                                                       .minutos = m_tempo.m,
                                                                                       .valorHora = m_valorHora->text(),
                                                                                       .codTipo = m_codTpLcto,
                                                                                       .tipo = m_tipo->argumento()}};
    m_direitos.pede({regraUsuario(Regra::AdicionarLancamento, m_caso.codPasta)},
                    [this, pedido] { ui::fresh<TFrmInfLancamento>(pedido)->showCentred(this); });
}

void TFrmCronometroHonorario::encolhe(bool mini)
{
    m_corpo->setVisible(!mini);
    m_comandos->setVisible(!mini);
    m_mini->setVisible(mini);
    titleBar()->setVisible(!mini);
    // The window's least height follows what it shows only once its layouts have taken the change in.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    resize(width(), mini ? minimumSizeHint().height() : 484);
}

void TFrmCronometroHonorario::escolheNaJanela()
{
    search::abre(
        search::Pesquisa{.chave = ".Cod_TpLancamento.TimeSheet",
                         .contexto = {.codPasta = m_caso.codPasta, .codCarteira = m_caso.codCarteira, .codModulo = 1},
                         .argumento = m_tipo->argumento(),
                         .tpBusca = "Tp. do Honorario",
                         .escolheu = {this,
                                      [this](const QList<search::Escolha>& escolhas) {
                                          const search::Escolha& escolha = escolhas.first();
                                          m_tipo->load(escolha.codigo, escolha.texto);
                                          m_codTpLcto = escolha.codigo;
                                          if (escolha.linha)
                                              m_valorHora->setValue((*escolha.linha)["Vlr_Hora_Hide"]);
                                      }}},
        this);
}

bool TFrmCronometroHonorario::mayClose()
{
    // Closing only hides it, the one stopwatch, and a running one goes on counting and saving. What it measured is
    // written to the second, so that the next opening of its case, which clears it, takes all of it back.
    if (m_tempo != m_tempoGuardado)
        salvaTempo();
    hide();
    return false;
}

} // namespace quorvan::caseentries
