/*
 * Runs a window of tabbed searches over financial entries, with a details pane and commands to
 * add, copy, edit, delete, e-mail and export them. Opening a tab loads its periods and searches
 * its default one at the same time; the rows are fetched and arranged in a background task, then
 * shown in the grid, whose focus signal fills the pane. Commands first take what they need from
 * the current row, the shown entry or a search pick, then ask for rights through one shared
 * member, and act when the answer comes. Moving to another row or opening another tab cancels a
 * pending answer. Edits and searches work from copied values, so a later change of the grid does
 * not redirect them.
 */
#include "kolm/module.h"

#include "files/mail/compose.h"
#include "kolm/editor.h"
#include "kolm/scripts.h"
#include "records/queries.h"
#include "search/export/exportwindow.h"
#include "search/queries.h"
#include "search/requests.h"
#include "shared/formats.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/documents.h"
#include "shared/requests/routines.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "ui/commandbar.h"
#include "ui/html/detailpane.h"
#include "ui/inputs/dateedits.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>

namespace quorvan::kolm {

namespace {

// The entry's key as the grid's rows name it. The table's own key column is Cod_Kolm, which the
// principal file and the removal use instead.
constexpr char chave[] = "Pk_codKolm";
constexpr char buscandoDatas[] = "Buscando datas, aguarde";

// Reads through optional() because the columns come from statements kept in the database, not from
// this code. Callers take a result of 0 or less as "no key".
int inteiro(const db::Row& row, const QString& column)
{
    return row.optional(column).toInt();
}

ui::GridOptions opcoesDaGrade()
{
    ui::GridOptions opcoes;
    opcoes.hideWords << "COD_";
    opcoes.copyCaptions = true;
    return opcoes;
}

} // namespace

// The period box and date edits are built in the initialisers because createCriteria() uses them
// in the body. The callbacks given to m_entrada capture the window and read its state when they
// run, not while it is being built.
TFrmModuloKolm::TFrmModuloKolm()
    : TabbedGridModuleWindow("FrmModuloKolm",
                             {.shortcut = modulo,
                              .gridName = "GridKolm",
                              .gridTitle = "Kolm",
                              .idleText = "<<Nenhum Pesquisa Realizada>>",
                              .counters = false,
                              .grid = opcoesDaGrade(),
                              .sumColumn = "campo_sum",
                              .sumTopic = "Fina"},
                             listaAbas)
    // Made where it stays: a drop-down box given another parent makes its list at once, not as it first opens.
    , m_periodo(ui::named<QComboBox>("CmbDtPeriodo", criteriaParent()))
    , m_inicio(new ui::DateEdit("EdtDtPeriodoIni"))
    , m_fim(new ui::DateEdit("EdtDtPeriodoFim"))
    , m_detail(new ui::DetailPane("PnlInformacao", "HtmlDados", detailParent()))
    , m_entrada({
          .janela = this,
          .detalhe = m_detail,
          // The entry's main file is its Cod_Arquivo.
          .arquivos = {.origem = [this] { return exibido(); },
                       .topico = topico,
                       // A drop and a removal need the entry's edit rule; the add button asks right 124 alone,
                       // and the principal file right 111 alone.
                       .comEdicao = {attachments::Acao::Soltar, attachments::Acao::Remover},
                       .direitos = {{attachments::Acao::Principal,
                                     {{Regra::EditarLancamentoKolm, attachments::Direito::Chave::Registro}}}},
                       .principal = attachments::Principal{.coluna = "Cod_Arquivo",
                                                           .colunaChave = "Cod_Kolm",
                                                           .legenda = "Definir principal",
                                                           .tabela = tabela,
                                                           .comVarios = attachments::Principal::ComVarios::Avisa},
                       .repositorio = [this] { return pedidoDeRepositorio(); }},
          .guarda = [this](QWidget* parte, int posicao) { holdInDetail(parte, posicao); },
          .chave = chave,
          .colunaDigi = "codigo_DigiLAncamento_Hide",
          .html = [](int codigo,
                     const db::Row& linha) { return detalheDoLancamento(codigo, linha.optional("cod_contafin_hide")); },
          .edita = [this] { editaLCTOKolm(false); },
          .deleta = [this] { deletaLancamento(); },
          .enviaEmail = [this] { enviaEmail(); },
      })
{
    setTitle("Módulo Gerenciavel de Finança(s)");
    setWindowTitle("Modulo Gerencial de Finança(s)");

    commands()->addCommand("PnlRoteiro", "list", "Roteiro", [this] { TFrmModuloRoteiro::abrePeloModulo(this); });
    commands()->addCommand("PnlOpcoes", "settings", "Opções", [this] { abreOpcoes(); });
    commands()->addCommand("PnlPagarReceber", "search", "Pagar Receber", [this] { pagarReceber(); });
    commands()->addCommand("PnlAdicionar", "add", "Adicionar Lançamento", [this] { novoLCTOKolm(); });
    commands()->addCommand("PnlUsarComoNovo", "copy", "Usar como novo", [this] { editaLCTOKolm(true); });
    commands()->addCommand("PnlExportar", "export", "Exportar", [this] { exporta("Efetue uma busca, exportar"); });

    detailParent()->setLayout(ui::column({{m_detail, 1}}, 0));
    setAreas(createCriteria(), detailParent(), faixaDeAbas());
    // The files and the entry's commands, hidden until an entry shows.
    buildAfterFirstPaint([this] {
        m_entrada.arquivos();
        m_entrada.comandos();
    });
    m_entrada.limpa("Carregando menu");

    // A filter change refreshes the pane just as a focus change does, since it can alter which
    // row, if any, has the focus.
    connect(grid(), &ui::ResultGrid::focusChanged, this, &TFrmModuloKolm::populaCamposInformacao);
    connect(grid(), &ui::ResultGrid::selectionChanged, this, &TFrmModuloKolm::updateSelectionTotals);
    connect(grid(), &ui::ResultGrid::filterChanged, this, &TFrmModuloKolm::populaCamposInformacao);
    connect(grid(), &ui::ResultGrid::menuRequested, this, &TFrmModuloKolm::fillMenu);
    // Comes last: the tabs it brings lead to abreAba(), which relies on the period bar, the pane
    // and the connections made above.
    carregaMenu();
}

QLayout* TFrmModuloKolm::createCriteria()
{
    QPushButton* pesquisar = ui::button("BtnPesqModoFin", "Pesquisar", "primary");
    connect(pesquisar, &QPushButton::clicked, this, [this] { buscaKolm(Modo::Busca); });
    // Enter in either date edit searches just as the button does, with the days typed in the bar.
    for (ui::DateEdit* edit : {m_inicio, m_fim}) {
        // Of the typed characters only the digits stay; the slashes stand where the mask has them.
        edit->filterKeys("/");
        connect(edit, &QLineEdit::returnPressed, this, [this] { buscaKolm(Modo::Busca); });
    }
    // Qt emits activated for a choice by the user, not for setCurrentIndex(). Selecting the tab's
    // default period from code therefore leaves the date edits as they are.
    connect(m_periodo, &QComboBox::activated, this, &TFrmModuloKolm::escolhePeriodo);
    m_periodo->addItem(buscandoDatas);
    m_periodo->setEnabled(false);
    m_periodo->setMinimumContentsLength(18);
    // Both ends start at today, so the bar holds a valid one-day period until a tab sets its own.
    const QDate hoje = QDate::currentDate();
    m_inicio->setValue(hoje);
    m_fim->setValue(hoje);
    setFocusProxy(m_inicio);
    return ui::row({ui::label("LblPeriodo", "Periodo"), m_periodo, m_inicio, ui::label("LblAte", "até"), m_fim,
                    pesquisar, ui::stretch});
}

// Goes by the row that the pane shows, not by the grid's focused row. The bounds check matters
// because the row number is kept apart from the rows: if row 7 was shown and the grid now has 3,
// the answer is an empty origin with key 0.
files::Origem TFrmModuloKolm::exibido() const
{
    if (m_entrada.linha() < 0 || m_entrada.linha() >= grid()->rows().size())
        return {};
    const db::Row linha = grid()->rows()[m_entrada.linha()];
    return {.tabela = tabela,
            .codigo = inteiro(linha, chave),
            .codTipo = inteiro(linha, "Fk_codRoteiro"),
            // A search that leaves out the routine's name still says where the file belongs.
            .nomeTipo = linha.has("tipo_origem_hide") ? linha["tipo_origem_hide"].toString() : "Módulo Kolm",
            .modulo = modulo};
}

// An entry must be shown for anything to be asked for, yet the keys come from the selection. Rows
// without a positive key are skipped: selected keys 12, 0 and 15 give 12 and 15.
AbreRepositorio TFrmModuloKolm::pedidoDeRepositorio() const
{
    if (exibido().codigo <= 0)
        return {};
    QList<int> codigos;
    for (const int row : grid()->selectedRows())
        if (const int codigo = inteiro(grid()->rows()[row], chave); codigo > 0)
            codigos << codigo;
    return {.listaCodigoOrigem = codigos, .modoOrigem = "FRMMODULOKOLM", .tabelaOrigem = tabela, .tipoOrigem = tabela};
}

void TFrmModuloKolm::menuCarregando()
{
    m_entrada.limpa("Carregando menu");
}

// The search does not wait for the periods, because the tab already carries its default days.
// buscaPeriodo() goes first and empties the box, so the search finds no item to select there;
// mostraPeriodos() selects it when the list arrives.
void TFrmModuloKolm::abreAba(const Aba& aba)
{
    m_direitos.cancel();
    buscaPeriodo(aba.codigo, aba.padrao.codigo);
    buscaKolm(Modo::Menu);
}

void TFrmModuloKolm::buscaPeriodo(int codMenu, int codPeriodo)
{
    // Emptied together with the box, so that no index can reach a period of the previous tab while
    // the new list loads.
    m_periodos.clear();
    m_periodo->clear();
    m_periodo->addItem(buscandoDatas);
    m_periodo->setEnabled(false);
    m_periodoLoader.start([codMenu](db::Connection& db) { return listaPeriodos(db, codMenu); },
                          [this, codPeriodo](const QList<Periodo>& periodos) { mostraPeriodos(periodos, codPeriodo); });
}

void TFrmModuloKolm::mostraPeriodos(const QList<Periodo>& periodos, int codPeriodo)
{
    // Without periods the bar keeps its placeholder, and the date edits still search.
    if (periodos.isEmpty())
        return;
    m_periodos = periodos;
    // Clearing and refilling the box changes its current index several times; the blocker keeps
    // those steps from being signalled.
    const QSignalBlocker blocker(m_periodo);
    m_periodo->clear();
    // Items are added in the order of m_periodos, and escolhePeriodo() depends on it: the box's
    // index is used directly as the list's index.
    for (const Periodo& periodo : periodos)
        m_periodo->addItem(periodo.nome, periodo.codigo);
    m_periodo->setEnabled(true);
    // If the tab's default is not among the periods, findData() gives -1 and the box shows no
    // choice. The date edits keep their days either way.
    m_periodo->setCurrentIndex(m_periodo->findData(codPeriodo));
}

// Fills in the days without searching; the user still presses the button or Enter. The bounds
// check also covers the placeholder item: it has index 0 while the list is empty, and 0 >= 0
// returns.
void TFrmModuloKolm::escolhePeriodo(int index)
{
    if (index < 0 || index >= m_periodos.size())
        return;
    m_inicio->setValue(m_periodos[index].inicio);
    m_fim->setValue(m_periodos[index].fim);
}

// Menu first puts the tab's default days into the bar, Busca takes the bar as it stands, and from
// there both run alike. Before the tabs have come there is no statement to run, so the call does
// nothing.
void TFrmModuloKolm::buscaKolm(Modo modo)
{
    if (!abaAtual())
        return;
    const Aba& aba = *abaAtual();
    if (modo == Modo::Menu) {
        m_inicio->setValue(aba.padrao.inicio);
        m_fim->setValue(aba.padrao.fim);
        // The item is missing while the periods are still loading, as they are when abreAba()
        // calls; the index is then left alone rather than set to -1.
        if (const int item = m_periodo->findData(aba.padrao.codigo); item >= 0)
            m_periodo->setCurrentIndex(item);
    }
    m_entrada.limpa("Pesquisando " + aba.nome + ", Aguarde...");
    showSearching("Pesquisando, aguarde");
    updateSelectionTotals();
    // A date edit that holds no real day counts as blank.
    m_pesquisa.startTask(
        [pool = Session::current().pool(), statement = buscaDaAba(aba.busca, m_inicio->date(), m_fim->date()),
         arrange = grid()->arranger()](std::stop_token stop) {
            // The stop token goes along with the connection, so that a search no longer wanted can
            // be stopped while it is under way.
            const db::Pool::Lease db = search::conecta(*pool, std::move(stop));
            try {
                // The rows are arranged inside the task too, which leaves the window with a
                // finished arrangement to show.
                return arrange(db->query(statement));
            } catch (const db::Error& error) {
                // The kind is passed on unchanged, so code that tells errors apart by kind still
                // can; the text alone gains a prefix.
                throw db::Error(error.kind(), QString("Ocorreu um erro ao consultar a(s) tarefa(s) ") + error.what());
            }
        },
        [this](ui::Arrangement linhas) { mostraLinhas(std::move(linhas)); },
        [this](const QString& error) {
            showFailure(error);
            m_entrada.limpa("Ocorreu um erro ao consultar a(s) tarefa(s)"); // a failed search is not an empty one
            updateSelectionTotals();
        });
}

// The order matters: retoma() is handed the grid and must find the new rows in it, not those of
// the previous search.
void TFrmModuloKolm::mostraLinhas(ui::Arrangement linhas)
{
    showResult(std::move(linhas));
    m_entrada.retoma(grid());
}

// Cancelling first keeps a command asked for on the previous row from starting once another row is
// current. With no focused row the text depends on the grid: no rows at all means that nothing was
// found, otherwise an entry is still to be picked.
void TFrmModuloKolm::populaCamposInformacao()
{
    m_direitos.cancel();
    const int row = grid()->focusedRow();
    if (row < 0)
        return m_entrada.limpa(grid()->rows().isEmpty() ? "Nenhum Registro Encontrado" : "Aguardando lançamento");
    m_entrada.mostra(grid()->rows(), row);
}

void TFrmModuloKolm::fillMenu(QMenu* menu)
{
    m_entrada.menuDeCores(menu, grid(), {.topico = topico, .alteraCor = alteraCor});
    m_entrada.exportaArquivos(menu, grid(), files::OrigemExportador::Kolm);
    m_entrada.geraFichas(menu, grid(), GeraFichasLancamentos::Origem::Kolm, {.semBusca = "ZUNT", .semSelecao = topico});
    menu->addAction("Exportar P/ Excel", this, [this] { exporta("Efetue uma busca, para exportar."); });
}

void TFrmModuloKolm::exporta(const QString& semBusca)
{
    search::exportaSelecionados(grid(), {.nomeSheet = abaAtual() ? abaAtual()->nome : modulo,
                                         .moduloOrigem = modulo,
                                         .topic = topico,
                                         .semBusca = semBusca});
}

// Requires a finished search, as the routines work on the grid itself. A missing tab is passed on
// as menu code 0.
void TFrmModuloKolm::abreOpcoes()
{
    if (!grid()->hasResult())
        return messages::warn(topico, "Efetue uma busca, para abrir as rotinas");
    // The callback may be called after this window has closed and been freed. QPointer turns null
    // at that moment, so the reload is skipped instead of reaching a dead object.
    Navigation::open(AbreRotinasKolm{.grid = grid(),
                                     .codMenu = abaAtual() ? abaAtual()->codigo : 0,
                                     .recarrega =
                                         [modulo = QPointer(this)] {
                                             if (modulo)
                                                 modulo->buscaKolm(Modo::Busca);
                                         }},
                     this);
}

// The key is noted before the search so that mostraLinhas() can return to it when the rows arrive.
// The search keeps the bar's days, so an entry outside them is not listed. A key of 0 or less just
// searches again.
void TFrmModuloKolm::mostraLancamento(int codKolm)
{
    if (codKolm > 0)
        m_entrada.rastreia(codKolm);
    buscaKolm(Modo::Busca);
}

// Returns a copy, so a command can go on using the row after the grid has changed. No focused row,
// or one beyond the rows, gives nullopt.
std::optional<db::Row> TFrmModuloKolm::linhaAtual() const
{
    const int row = grid()->focusedRow();
    if (row < 0 || row >= grid()->rows().size())
        return std::nullopt;
    return grid()->rows()[row];
}

const Aba* TFrmModuloKolm::abaDoComando() const
{
    const Aba* aba = abaAtual();
    if (!aba)
        messages::warn(topico, "Aguarde o carregamento do menu.");
    return aba;
}

// Of the current row a new entry takes the account alone, or 0 when there is no row; script, key
// and column values stay at their defaults. The request is complete before the rights are asked
// for and is captured by value.
void TFrmModuloKolm::novoLCTOKolm()
{
    const Aba* aba = abaDoComando();
    if (!aba)
        return;
    const std::optional<db::Row> linha = linhaAtual();
    const PedidoLancamento pedido{.codContaFin = linha ? inteiro(*linha, "Cod_ContaFinGrid") : 0,
                                  .definicao = aba->definicao};
    m_direitos.pede({regraUsuario(Regra::AdicionarLancamentoKolm)},
                    [this, pedido] { ui::fresh<TFrmInfKolm>(pedido)->showCentred(this); });
}

// Serves both editing and copying, which differ in the mode, the rights and the warning. A row
// without a positive key counts as no row. For a copy, codigoKolm is the entry copied from, not
// the one to be created.
void TFrmModuloKolm::editaLCTOKolm(bool copia)
{
    const std::optional<db::Row> linha = linhaAtual();
    if (!linha || inteiro(*linha, chave) <= 0) {
        return copia ? messages::warn("aviso", "Nenhum lançamento encontrado!")
                     : messages::warn(topico, "Nenhum lançamento selecionado, verifique!");
    }
    const int codigo = inteiro(*linha, chave);
    const Aba* aba = abaDoComando();
    if (!aba)
        return;
    const PedidoLancamento pedido{.modo = copia ? PedidoLancamento::Modo::Copia : PedidoLancamento::Modo::Edicao,
                                  .codigoKolm = codigo,
                                  .codigoRoteiro = inteiro(*linha, "Fk_codRoteiro"),
                                  .nomeRoteiro = linha->optional("CAMPO_Nm_RoteiroKolm").toString(),
                                  .codContaFin = inteiro(*linha, "Cod_ContaFinGrid"),
                                  .definicao = aba->definicao,
                                  .colunas = colunasDaLinha(*linha)};
    // A copy is a new entry, and asks what adding one asks.
    m_direitos.pede(copia ? QList{regraUsuario(Regra::AdicionarLancamentoKolm)}
                          : QList{regraEdicao(tabela, codigo), regraUsuario(Regra::EditarLancamentoKolm, codigo)},
                    [this, pedido] { ui::fresh<TFrmInfKolm>(pedido)->showCentred(this); });
}

void TFrmModuloKolm::pagarReceber()
{
    const Aba* aba = abaDoComando();
    if (!aba)
        return;
    // The tab's definition is taken now: the chosen entry is edited with it, whatever the grid shows by then.
    search::abre(
        search::Selecao{.fonte = search::BuscaRapida("PAGRECKOLM"),
                        .titulo = "Pesquisa de conta(s) a pagar/receber",
                        .edita = {this, [this, definicao = aba->definicao](
                                            const search::Escolha& escolha) { editaDaPesquisa(escolha, definicao); }}},
        this);
}

// Edits an entry picked in the payables search, which need not be in the grid at all. The choice
// may come without a row; the editor then gets the key, no script and an empty script name.
void TFrmModuloKolm::editaDaPesquisa(const search::Escolha& escolha, const QString& definicao)
{
    const int codigo = escolha.codigo;
    if (codigo <= 0)
        return;
    // The editor fills its fields from the chosen entry, never from the grid's current row.
    QHash<QString, db::Value> colunas = escolha.linha ? colunasDaLinha(*escolha.linha) : QHash<QString, db::Value>();
    // The search's rows name the script's columns differently from the grid's: Cod_Roteiro_Hide
    // and Roteiro here, Fk_codRoteiro and CAMPO_Nm_RoteiroKolm there.
    const int codRoteiro = escolha.linha ? inteiro(*escolha.linha, "Cod_Roteiro_Hide") : 0;
    // Inserted after the row's values so that these two replace any of the same name. The names
    // are in lower case because the editor's values are keyed that way.
    colunas.insert("pk_codkolm", codigo);
    colunas.insert("fk_codroteiro", db::keyOrNull(codRoteiro));
    const PedidoLancamento pedido{.modo = PedidoLancamento::Modo::Edicao,
                                  .codigoKolm = codigo,
                                  .codigoRoteiro = codRoteiro,
                                  .nomeRoteiro =
                                      escolha.linha ? escolha.linha->optional("Roteiro").toString() : QString(),
                                  .definicao = definicao,
                                  .colunas = colunas};
    m_direitos.pede({regraEdicao(tabela, codigo), regraUsuario(Regra::EditarLancamentoKolm, codigo)},
                    [this, pedido] { ui::fresh<TFrmInfKolm>(pedido)->showCentred(this); });
}

// Removes the entry shown in the pane. Its key is captured before the rights are asked for, so the
// question and the removal concern that entry whatever is shown by then.
void TFrmModuloKolm::deletaLancamento()
{
    const files::Origem registro = exibido();
    if (registro.codigo <= 0)
        return messages::warn(topico, "Nenhum lançamento selecionado, verifique!");
    const QList<Pergunta> direitos{regraEdicao(tabela, registro.codigo),
                                   regraUsuario(Regra::RemoverLancamentoKolm, registro.codigo)};
    m_direitos.pede(direitos, [this, codigo = registro.codigo] {
        if (!messages::confirm(topico, records::perguntaDeRemocao, messages::Icon::Question))
            return;
        // The entry and its files go together, or neither does. A commit that went unanswered may have removed it;
        // the search tells.
        removes(
            m_entrada.comandos(),
            [codigo](Loader& loader, std::function<void(TExecRaisErrorQuery::Answer)> done) {
                TExecRaisErrorQuery(topico).transaction(
                    loader,
                    [codigo](db::Connection& db) {
                        // Key column as the table names it; the grid's Pk_codKolm would not do
                        // here.
                        records::removeComArquivos(db, {tabela, "Cod_Kolm"}, codigo);
                    },
                    std::move(done));
            },
            [this] { buscaKolm(Modo::Busca); });
    });
}

// The right does not depend on an entry, so it is asked for first. The shown entry is read once
// the answer is in, and that is also when a missing one is reported.
void TFrmModuloKolm::enviaEmail()
{
    m_direitos.pede({regraUsuario(Regra::EnviarEmail)}, [this] {
        const files::Origem registro = exibido();
        if (registro.codigo <= 0)
            return messages::warn(topico, "Nenhum lançamento encontrado.");
        files::abreEmail(
            {.caption = "Email - Modulo de Consulta", .tabelaOrigem = tabela, .codOrigem = registro.codigo}, this);
    });
}

} // namespace quorvan::kolm
