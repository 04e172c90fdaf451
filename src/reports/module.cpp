/*
 * Runs a chosen report on a worker and shows its rows in a grid, with the focused row's details
 * and files beside it. buscaCombo() fills the chooser, buscaResultado() runs the report,
 * mostraLinhas() shows the rows, and selecionaDetalhes() follows the focus. m_exibida holds what
 * the focused row points to, and the file panel reads it through a callback. m_codFnBusca is the
 * report last searched, which the routines window is tied to. The comparison and routines windows
 * use this same grid, so they are finished before it goes.
 */
#include "reports/module.h"

#include "attachments/livepanel.h"
#include "reports/comparacao.h"
#include "reports/rotinapicker.h"
#include "search/export/exportwindow.h"
#include "search/queries.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/case.h"
#include "shared/requests/documents.h"
#include "shared/session.h"
#include "ui/commandbar.h"
#include "ui/html/detailpane.h"
#include "ui/inputs/dropdown.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace quorvan::reports {

namespace {

const QString semRelatorio = "Selecione um relatório para iniciar a pesquisa.";

} // namespace

TFrmModuloZunt::TFrmModuloZunt()
    : GridModuleWindow("FrmModuloZunt",
                       {.shortcut = modulo,
                        .gridName = "GridZunt",
                        .gridTitle = {},
                        .idleText = "<<Nenhuma Busca Realizada>>",
                        // A report colours its rows by these two columns alone, their names as written.
                        .grid = {.fontColorColumns = {"COLOR_FONT_HIDE"},
                                 .backColorColumns = {"COLOR_BACK_HIDE"},
                                 .colorColumnCase = Qt::CaseSensitive}})
    , m_relatorios(ui::dropDown("CmbComboRelatorio"))
    , m_descricao(ui::label("MmDescricaoRelatorio", {}, "muted"))
    , m_detail(new ui::DetailPane("PnlInformacao", "HtmlDados", detailParent()))
    , m_comparada(std::make_shared<ListaComparada>())
{
    setTitle("Modulo Gerencial de Processo");
    createCommands();
    detailParent()->setLayout(ui::column({{m_detail, 1}}, 0));
    setAreas(createCriteria(), detailParent());
    // Hidden until a row has files.
    buildAfterFirstPaint([this] { arquivos(); });
    m_detail->showEmpty("Aguardando relatorio");
    setFocusProxy(m_relatorios);

    // currentIndexChanged also fires when code moves the index, so it changes the description
    // alone. activated comes from the user's own choice, and that is what runs the report.
    connect(m_relatorios, &QComboBox::currentIndexChanged, this, &TFrmModuloZunt::alteraComboDetalhes);
    connect(m_relatorios, &QComboBox::activated, this, [this] {
        m_escolheu = true;
        buscaResultado();
    });
    // The list's popup is a window of its own, and eventFilter() watches it to learn when the list
    // opens and closes.
    m_relatorios->view()->window()->installEventFilter(this);
    connect(grid(), &ui::ResultGrid::focusChanged, this, &TFrmModuloZunt::selecionaDetalhes);
    connect(grid(), &ui::ResultGrid::activated, this, &TFrmModuloZunt::abreProcesso);
    connect(grid(), &ui::ResultGrid::menuRequested, this,
            [this](QMenu* menu) { menu->addAction("Exportar Selecionados", this, &TFrmModuloZunt::exporta); });
    buscaCombo();
}

attachments::LivePanel* TFrmModuloZunt::arquivos()
{
    // Built on the first call, whether that comes after the first paint or from a search or a
    // focus change before it. Code that may run early goes through this method and not through
    // m_arquivos.
    if (m_arquivos)
        return m_arquivos;
    // The panel asks its rights by number alone, and acts on the record whose files it shows.
    m_arquivos = new attachments::LivePanel({
                                                .origem = [this] { return m_exibida.origem; },
                                                .topico = topico,
                                                .precondicao =
                                                    [this](attachments::Acao acao) {
                                                        // Adding and dropping files need a report result.
                                                        // Other actions pass here without one.
                                                        const bool chega = acao == attachments::Acao::Adicionar
                                                                        || acao == attachments::Acao::Soltar;
                                                        if (chega && !grid()->hasResult()) {
                                                            messages::warn(topico, "Nenhum relatório encontado!");
                                                            return false;
                                                        }
                                                        return true;
                                                    },
                                                // Every row of the record's file list, removed files too.
                                                .contagem = attachments::Contagem::Todos,
                                                .areaDeSoltar = this,
                                                .topicoDoTamanho = "Arquivo",
                                                .avisoEmUso = "Arquivo esta aberto em outro processo, verifique!",
                                                .detalhe = m_detail,
                                            },
                                            detailParent());
    holdInDetail(m_arquivos, int(detailColumn()->count()));
    return m_arquivos;
}

TFrmModuloZunt::~TFrmModuloZunt()
{
    // The comparison and the routines work on this grid, and go with it.
    if (m_comparador)
        m_comparador->finish();
    if (m_rotinas)
        m_rotinas->finish();
}

QLayout* TFrmModuloZunt::createCriteria()
{
    m_relatorios->setPlaceholderText("Buscando Relatorios, Aguarde");
    m_relatorios->setMinimumWidth(360);
    // The search picture, which the help beside it names ("clicar na lupa").
    QToolButton* atualiza = ui::iconButton("BtnEdtBuscaFuncao", "search", "Atualizar o relatório");
    connect(atualiza, &QToolButton::clicked, this, &TFrmModuloZunt::buscaResultado);
    m_descricao->setWordWrap(true);
    return ui::column({ui::label({}, "Painel de Busca", "caption"),
                       ui::row({ui::label({}, "Relatorio"), {m_relatorios, 1}, atualiza}), m_descricao},
                      4);
}

void TFrmModuloZunt::createCommands()
{
    ui::CommandBar* bar = commands();
    QToolButton* relatorio = bar->addCommand("BtnRelatorio", "report", "Relatório", [this] { abreRepositorio(); });
    // Asked once, as the button is made: a provider registered later would not enable it for this
    // window.
    relatorio->setEnabled(Navigation::canOpen<AbreRepositorio>());
    bar->addCommand("Panel1", "export", "Exportar", [this] { exporta(); });
    bar->addCommand("Panel3", "merge", "Comparar", [this] { abreComparacao(); });
    bar->addCommand("PnlBtnOpcoes", "settings", "Opções", [this] { abreRotinas(); });
}

void TFrmModuloZunt::abreRotinas()
{
    // Without a result there are no rows for a routine to work on.
    if (!grid()->hasResult())
        return messages::warn(topico, "Efetue uma busca, para abrir as rotinas");
    // The picker offers the routines of the report shown; it goes when another report runs.
    if (!m_rotinas) {
        m_rotinas = new TFrmZuntRotinas(
            {.modo = ModoRotina::Zunt, .grid = grid(), .codigo = m_codFnBusca, .modulo = modulo, .recarrega = [this] {
                 buscaResultado();
             }});
        // Remembers which report the picker was made for, so that buscaResultado() can finish it
        // when a different one runs and keep it when the same one is run again.
        m_rotinasDe = m_codFnBusca;
        m_rotinas->showCentred(this);
    } else {
        m_rotinas->bringToFront();
    }
    // The routines are fetched on each opening, also when the window was already there and has
    // just been raised.
    m_rotinas->buscaRotinas();
}

bool TFrmModuloZunt::eventFilter(QObject* watched, QEvent* event)
{
    // The chooser's list opens on the report chosen, or on the first; closed, with a choice or without, it runs the
    // report that it shows.
    if (watched == m_relatorios->view()->window()) {
        if (event->type() == QEvent::Show) {
            // Cleared on opening so that a choice made in an earlier opening does not count for
            // this one.
            m_escolheu = false;
            if (m_relatorios->currentIndex() < 0 && m_relatorios->count() > 0)
                m_relatorios->setCurrentIndex(0);
        } else if (event->type() == QEvent::Hide) {
            // After the choice, which the list reports once it has closed.
            QTimer::singleShot(0, this, [this] {
                // When m_escolheu is set, the activated handler has already run the report, and a
                // second search is skipped. Closing the list without a choice, as with Escape,
                // leaves it false, and the report shown is run here. The exchange resets the flag
                // either way.
                if (!std::exchange(m_escolheu, false) && m_relatorios->currentIndex() >= 0)
                    buscaResultado();
            });
        }
    }
    return GridModuleWindow::eventFilter(watched, event);
}

bool TFrmModuloZunt::mayClose()
{
    // A routine in progress works on this window's grid, so the window stays until it ends. A
    // picker with no routine, or with one that is not running, does not hold it.
    if (m_rotinas && m_rotinas->rotina() && m_rotinas->rotina()->isRunning()) {
        messages::warn(topico, "Aguarde o fim da rotina em execução.");
        return false;
    }
    return GridModuleWindow::mayClose();
}

void TFrmModuloZunt::buscaCombo()
{
    // Read before clear(), which drops the index to -1. With nothing chosen, the code kept from
    // before stays as it is.
    if (m_relatorios->currentIndex() >= 0)
        m_escolhido = m_relatorios->currentData().toInt();
    m_relatorios->setEnabled(false);
    m_relatorios->clear();
    m_relatorios->setPlaceholderText("Buscando Relatorios, Aguarde");
    m_descricao->setText("Buscando todos os relatorios que o seu usuario tem permissão para visualizar.");
    m_combo.start(
        [](db::Connection& db) { return listaRelatorios(db); },
        [this](const QList<Relatorio>& relatorios) { mostraRelatorios(relatorios); },
        [this](const QString& error) { m_descricao->setText("Não foi possível buscar os relatórios.\n" + error); });
}

void TFrmModuloZunt::mostraRelatorios(const QList<Relatorio>& relatorios)
{
    // Kept in the order of the chooser's items, because alteraComboDetalhes() and buscaResultado()
    // use the chooser's index to look up this list.
    m_lista = relatorios;
    // Filling the chooser would otherwise report passing index changes. The last line of this
    // method makes the one update that matters by hand.
    const QSignalBlocker blocker(m_relatorios);
    for (const Relatorio& relatorio : relatorios)
        m_relatorios->addItem(relatorio.nome, relatorio.codigo);
    // A reopened window keeps its result, and the report that it came from stays chosen.
    m_relatorios->setCurrentIndex(m_relatorios->findData(m_escolhido));
    m_relatorios->setPlaceholderText(semRelatorio);
    m_relatorios->setEnabled(true);
    m_descricao->setText("Clique na seta para baixo para visualizar o(s) relatório(s) disponiveis para seu usuario.\n"
                         "Após a seleção, para atualizar o relatorio basta clicar na lupa.");
    // With a report chosen, its description replaces the help text just set. With index -1 the
    // call does nothing and the help stays.
    alteraComboDetalhes(m_relatorios->currentIndex());
}

void TFrmModuloZunt::alteraComboDetalhes(int index)
{
    if (index >= 0 && index < m_lista.size())
        m_descricao->setText(m_lista[index].descricao);
}

void TFrmModuloZunt::buscaResultado()
{
    const int index = m_relatorios->currentIndex();
    // Also covers the time while the list of reports loads, when the chooser is empty and its
    // index is -1.
    if (index < 0 || index >= m_lista.size()) {
        messages::show({.icon = messages::Icon::Error, .caption = topico, .text = "Nenhum relatório selecionado!"});
        m_relatorios->setFocus();
        return;
    }
    m_codFnBusca = m_lista[index].codigo;
    // The routines of another report would run over rows that they do not know.
    if (m_rotinas && m_rotinasDe != m_codFnBusca)
        std::exchange(m_rotinas, nullptr)->finish();
    showSearching("Buscando relatório");
    // Forgets the old row before the search starts, so that the file panel's callback does not go
    // on naming a record of the former result.
    m_exibida = {};
    arquivos()->hide();
    m_detail->showEmpty("Aguardando relatório");
    // The task captures the pool, the code and the arranger here and never `this`, so the worker
    // does not reach into the window.
    m_busca.startTask(
        [pool = Session::current().pool(), codigo = m_codFnBusca, arrange = grid()->arranger()](std::stop_token stop) {
            // The stop token is handed over with the connection, as the task does not check it
            // itself.
            const db::Pool::Lease db = search::conecta(*pool, std::move(stop));
            const Definicao definicao = definicaoDoRelatorio(*db, codigo);
            // The rows and the name of their detail function travel together, so m_funcaoDados
            // changes when the new rows arrive and not while the search is still running.
            return std::pair(arrange(db->query(linhasDoRelatorio(definicao.funcao, codigo))), definicao.funcaoDados);
        },
        [this](std::pair<ui::Arrangement, QString> resultado) {
            mostraLinhas(std::move(resultado.first), resultado.second);
        },
        [this](const QString&) {
            showFailure("Erro ao buscar relatorio, tente novamente!");
            m_detail->showEmpty("Aguardando relatório");
        });
}

void TFrmModuloZunt::mostraLinhas(ui::Arrangement linhas, const QString& dados)
{
    // Set before the rows are shown, since selecting the first one can bring selecionaDetalhes(),
    // which reads it.
    m_funcaoDados = dados;
    showResult(std::move(linhas));
    // With no row to select, the details are refreshed by hand, so that the waiting text gives way
    // to the empty message.
    if (!grid()->selectFirst())
        selecionaDetalhes();
    else
        grid()->setFocus();
}

void TFrmModuloZunt::selecionaDetalhes()
{
    const std::optional<db::Row> linha = grid()->focusedRecord();
    m_exibida = linha ? origemDaLinha(*linha) : OrigemDaLinha{};
    // A row without files leaves the panel with an empty origin, so it has no record of that row
    // to act on.
    if (!m_exibida.temArquivos)
        m_exibida.origem = {};
    // arquivos() builds the panel if need be, which is why the next two lines can use m_arquivos
    // directly.
    arquivos()->setVisible(m_exibida.temArquivos);
    m_arquivos->setCodDigi(m_exibida.codigoDigi);
    // Comes after m_exibida and the code are set, because the panel asks for its origin through
    // the callback. It also runs for a row without files, so the panel does not stay on the former
    // row.
    m_arquivos->load();

    // Tells an empty result from a result in which no row has the focus.
    if (!linha)
        return m_detail->showEmpty(grid()->rows().isEmpty() ? "Nenhum Registro Encontrado"
                                                            : "Nenhum Detalhe Encontrado");
    // A report may define no detail function; its rows then show a message in place of details.
    if (m_funcaoDados.trimmed().isEmpty())
        return m_detail->showEmpty("Nenhum Detalhe Encontrado");
    m_detail->load(detalheDaLinha(m_funcaoDados, *linha));
}

void TFrmModuloZunt::abreProcesso(int row)
{
    // Taken from the activated row, not from m_exibida. A code of 0 or less means that the row
    // names no case.
    const int codPasta = origemDaLinha(grid()->rows()[row]).codPasta;
    if (codPasta <= 0)
        return semProcesso();
    // The case window searches the key, and shows and remembers the folder code, as when other modules open a case.
    m_processo.start([codPasta](db::Connection& db) { return codigoDaPasta(db, codPasta); },
                     [this, codPasta](const QString& codigo) {
                         // An empty code means that the folder was not found, and ends in the same
                         // question as a failed lookup. codPasta is captured, so moving the focus
                         // during the lookup does not change which case opens.
                         if (codigo.isEmpty())
                             return semProcesso();
                         Navigation::open(AbreProcesso{.codPasta = codPasta, .busca = codigo}, this);
                     },
                     [this](const QString&) { semProcesso(); });
}

void TFrmModuloZunt::semProcesso()
{
    const bool continua = messages::confirm(topico, "Não foi possivel localizar o codigo de pasta.\n"
                                                    "Deseja continuar e abrir o modulo de consulta?");
    // The request carries no folder, so the case module opens without a case chosen.
    if (continua)
        Navigation::open(AbreProcesso{}, this);
}

void TFrmModuloZunt::exporta()
{
    // Serves both the command bar and the grid's menu. There is no check for a result here: the
    // text for that case goes along in semBusca.
    search::exportaSelecionados(grid(), {.nomeSheet = nomeDaPlanilha(m_relatorios->currentText()),
                                         .moduloOrigem = modulo,
                                         .topic = topico,
                                         .semBusca = "Efetue uma busca, para exportar."});
}

void TFrmModuloZunt::abreComparacao()
{
    if (!grid()->hasResult())
        return messages::warn(topico, "Efetue uma busca, para abrir a comparação");
    // The list lives in this module, not in the comparison window, so a window made later starts
    // with the values already pasted.
    if (!m_comparador)
        m_comparador = new TFrmZuntComparaInf(grid(), m_comparada);
    // Refreshed on each opening, as another report with other columns may have run since the last
    // one.
    m_comparador->buscaFieldGrid();
    m_comparador->showCentred(this);
}

void TFrmModuloZunt::abreRepositorio()
{
    if (!grid()->hasResult())
        return messages::warn("Aviso", "Nenhum relatório encontrado!");
    QList<db::Row> linhas;
    // In the order the user picked the rows.
    for (const int row : grid()->selectedRowsInPickOrder())
        linhas.append(grid()->rows()[row]);
    // No value means that the rows belong to different tables, while an empty code list means that
    // nothing was picked to open. The first test has to come before `codigos` is read. Rows picked
    // as 5, 2, 9 are handed over in that order.
    const std::optional<Registros> registros = registrosDe(linhas);
    if (!registros)
        return messages::warn(topico, "Os registros selecionados são de tabelas diferentes.\n"
                                      "Selecione registros de uma só tabela e tente novamente.");
    if (registros->codigos.isEmpty())
        return messages::warn(topico, "Nenhuma informação selecionada!");
    Navigation::open(AbreRepositorio{.listaCodigoOrigem = registros->codigos,
                                     .modoOrigem = "FRMMODULOZUNT",
                                     .tabelaOrigem = registros->tabela},
                     this);
}

} // namespace quorvan::reports
