#include "finance/module.h"

#include "fieldform/recordform.h"
#include "files/mail/compose.h"
#include "finance/forms.h"
#include "search/export/exportwindow.h"
#include "search/queries.h"
#include "shared/formats.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/case.h"
#include "shared/requests/documents.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "shared/session.h"
#include "ui/buttonedit.h"
#include "ui/commandbar.h"
#include "ui/grid/rowcolours.h"
#include "ui/html/detailpane.h"
#include "ui/widgets.h"

#include <QMenu>

namespace quorvan::finance {

namespace {

/// The background that the searches give a written-off entry that has no colour of its own.
constexpr auto corDeBaixado = "#E2ECDF";

int inteiro(const db::Row& row, const QString& column)
{
    return row.optional(column).toInt();
}

/// Says what the colours of the rows shown stand for; empty where they have none.
QString textoDaLegenda(bool baixados, bool escolhidas)
{
    QStringList partes;
    if (baixados)
        partes << QString("<span style=\"background:%1; border:1px solid #9DB59A\">&nbsp;&nbsp;&nbsp;&nbsp;</span> "
                          "Lançamento baixado")
                      .arg(corDeBaixado);
    if (escolhidas)
        partes << "<b style=\"color:#B42318\">A</b> Outras cores: as escolhidas em \"Alterar cor\" para o lançamento";
    return partes.join("&nbsp;&nbsp;&nbsp;&nbsp;");
}

} // namespace

TFrmModoFin::TFrmModoFin()
    : TabbedGridModuleWindow("FrmModoFin",
                             {.shortcut = modulo,
                              .gridName = "GridKolm",
                              .gridTitle = "Financeiro",
                              .idleText = "<<Nenhum Pesquisa Realizada>>",
                              .counters = false,
                              .sumColumn = "campo_sum",
                              .sumTopic = topico},
                             listaAbas)
    , m_busca(new ui::ButtonEdit("BtnPesqModoFin"))
    , m_detail(new ui::DetailPane("PnlInformacao", "HtmlDados", detailParent()))
    , m_entrada({
          .janela = this,
          .detalhe = m_detail,
          // An entry's guide is its Cod_Arquivo; receipts and batches have none.
          .arquivos = {.origem = [this] { return exibido(); },
                       .topico = topico,
                       .direitos = {{attachments::Acao::Principal,
                                     {{Regra::EditarAndamento, attachments::Direito::Chave::Registro}}}},
                       .principal = attachments::Principal{.coluna = "Cod_Arquivo",
                                                           .colunaChave = "Cod_Lancamento",
                                                           .legenda = "Definir como guia",
                                                           .tabela = "Db_Lancamento",
                                                           .comVarios = attachments::Principal::ComVarios::Avisa},
                       .topicoDoRenomear = "Andamento",
                       .digitalizaComTipo = false,
                       .repositorio = [this] { return pedidoDeRepositorio(); }},
          .guarda = [this](QWidget* parte, int posicao) { holdInDetail(parte, posicao); },
          .chave = "PK_COD_Lancamento",
          .colunaDigi = tipoDe(Modo::Lancamento).codigoDigi,
          .html = [](int codigo, const db::Row&) { return detalheDoLancamento(codigo); },
          .edita = [this] { editaLancamento(); },
          .deleta = [this] { deletaLancamento(); },
          .enviaEmail = [this] { enviaEmail(); },
          .limpou =
              [this] {
                  m_modo = Modo::Nenhum;
                  if (m_grupo)
                      m_grupo->hide();
              },
      })
{
    setTitle("Módulo Gerenciavel de Finança(s)", "Modulo Gerencial de Finança(s)");

    detailParent()->setLayout(ui::column({{m_detail, 1}}, 0));
    setAreas(createCriteria(), detailParent(), faixaDeAbas());
    // The files, the entry's commands and the legend of the rows' colours, hidden until an entry or a coloured result
    // shows.
    buildAfterFirstPaint([this] {
        legendaDasCores();
        m_entrada.arquivos();
        m_entrada.comandos();
    });
    m_entrada.limpa("Aguardando lançamento");
    setFocusProxy(m_busca);

    connect(m_busca, &ui::ButtonEdit::buttonClicked, this, &TFrmModoFin::pesquisa);
    connect(m_busca, &QLineEdit::returnPressed, this, &TFrmModoFin::pesquisa);
    connect(grid(), &ui::ResultGrid::focusChanged, this, &TFrmModoFin::populaCamposInformacao);
    connect(grid(), &ui::ResultGrid::selectionChanged, this, &TFrmModoFin::atualizaTotais);
    connect(grid(), &ui::ResultGrid::selectionChanged, this, [this] { m_direitos.cancel(); });
    connect(grid(), &ui::ResultGrid::activated, this, &TFrmModoFin::abreProcesso);
    connect(grid(), &ui::ResultGrid::filterChanged, this, [this] { m_entrada.limpa("Selecione um lançamento"); });
    connect(grid(), &ui::ResultGrid::menuRequested, this, &TFrmModoFin::fillMenu);
    // A command's form acts on this window's selection, and goes with it.
    connect(this, &Window::closed, this, [this] {
        m_direitos.cancel();
        m_legendaRefeita.cancel();
        m_acaoIncerta->execucao.cancel();
        if (m_form)
            m_form->finish();
    });
    carregaMenu();
}

QLayout* TFrmModoFin::createCriteria()
{
    m_busca->setPlaceholderText("Pasta, tipo, cliente ou descrição");
    return ui::row({ui::label("LblPesquisar", "Pesquisar por"), {m_busca, 1}});
}

ui::CommandBar* TFrmModoFin::comandosDoGrupo()
{
    // Built when the first receipt or batch shows, at the foot of the details.
    if (m_grupo)
        return m_grupo;
    m_grupo = new ui::CommandBar("PnlBtnLoteRecibo", detailParent());
    m_grupo->addCommand("PnlEditarGrupo", "edit", "Editar", [this] { editaGrupo(); });
    m_grupo->addCommand("PnlEmailGrupo", "mail", "E-Mail", [this] { enviaEmail(); });
    holdInDetail(m_grupo, int(detailColumn()->count()));
    return m_grupo;
}

files::Origem TFrmModoFin::exibido() const
{
    if (m_modo == Modo::Nenhum || m_entrada.linha() < 0 || m_entrada.linha() >= grid()->rows().size())
        return {};
    const Tipo tipo = tipoDe(m_modo);
    const db::Row linha = grid()->rows()[m_entrada.linha()];
    return {.tabela = tipo.tabela,
            .codigo = inteiro(linha, tipo.chave),
            .codTipo = inteiro(linha, tipo.colunaTipo),
            .nomeTipo = linha.optional(tipo.nomeTipo).toString(),
            .modulo = modulo};
}

AbreRepositorio TFrmModoFin::pedidoDeRepositorio() const
{
    // Every selected row of the kind shown, in the selection's order; the case is the shown entry's.
    const files::Origem origem = exibido();
    if (origem.codigo <= 0)
        return {};
    const Tipo tipo = tipoDe(m_modo);
    QList<int> codigos;
    for (const int row : grid()->selectedRows())
        if (const int codigo = inteiro(grid()->rows()[row], tipo.chave); codigo > 0)
            codigos << codigo;
    const QString tipos = m_modo == Modo::Lancamento ? "Tb_TpLancamento"
                        : m_modo == Modo::Recibo     ? "Tb_TpRecibo"
                                                     : "Vrel.sys_TpLotefin_fechado";
    return {.codPasta = m_modo == Modo::Lancamento ? inteiro(grid()->rows()[m_entrada.linha()], "PK_Cod_Pasta") : 0,
            .listaCodigoOrigem = codigos,
            .codTpOrigem = origem.codTipo,
            .modoOrigem = "FRMMODOFIN",
            .tabelaOrigem = origem.tabela,
            .tipoOrigem = tipos,
            .modulo = modulo};
}

void TFrmModoFin::menuCarregando()
{
    m_entrada.limpa("Carregando menu");
}

bool TFrmModoFin::fechaFormulario()
{
    if (!m_form)
        return true;
    if (!messages::confirm(m_modoForm, "Deseja Fechar esta janela de " + m_modoForm + "?"))
        return false;
    m_form->finish();
    return true;
}

bool TFrmModoFin::deixaAba()
{
    return fechaFormulario();
}

void TFrmModoFin::abreAba(const Aba& aba)
{
    loadButtons(aba.codigo);
    pesquisa();
}

void TFrmModoFin::loadButtons(int codMenu)
{
    qDeleteAll(std::exchange(m_botoes, {}));
    m_listaBotoes.clear();
    m_botoesLoader.start([codMenu](db::Connection& db) { return listaBotoes(db, codMenu); },
                         [this](const QList<Botao>& botoes) { mostraBotoes(botoes); },
                         [](const QString& error) {
                             messages::error(topico, "Ocorreu um erro ao carregar os comandos da aba " + error);
                         });
}

void TFrmModoFin::mostraBotoes(const QList<Botao>& botoes)
{
    m_listaBotoes = botoes;
    for (const Botao& botao : botoes) {
        QToolButton* button = commands()->addCommand("PnlBotao" + QString::number(botao.codigo), botao.imagem,
                                                     botao.nome, [this, botao] { executaComando(botao); });
        button->setToolTip(botao.dica);
        m_botoes.append(button);
    }
    ui::followLayoutTabOrder(this);
}

void TFrmModoFin::pesquisa()
{
    const Aba* aba = abaAtual();
    if (!aba)
        return;
    m_entrada.limpa("Pesquisando " + aba->nome + ", Aguarde...");
    showSearching("Pesquisando, aguarde");
    m_legendaRefeita.cancel();
    if (m_legenda)
        m_legenda->hide();
    atualizaTotais();
    // The whole result is read through one cursor, so rows that change meanwhile are neither skipped nor repeated.
    m_pesquisa.startTask(
        [pool = Session::current().pool(), statement = buscaDaAba(aba->busca, m_busca->text()),
         arrange = grid()->arranger()](std::stop_token stop) {
            const db::Pool::Lease db = search::conecta(*pool, std::move(stop)); // Which says when it cannot connect.
            try {
                ui::Arrangement linhas = arrange(db->query(statement));
                const Legenda legenda = legendaDe(linhas.rows());
                return std::pair{std::move(linhas), legenda};
            } catch (const db::Error& error) {
                throw db::Error(error.kind(), QString("Ocorreu um erro ao consultar lançamento(s) ") + error.what());
            }
        },
        [this](std::pair<ui::Arrangement, Legenda> busca) { mostraLinhas(std::move(busca.first), busca.second); },
        [this](const QString& error) {
            showFailure(error);
            m_entrada.limpa("Ocorreu um erro ao consultar lançamento(s)");
            atualizaTotais();
        });
}

void TFrmModoFin::mostraLinhas(ui::Arrangement linhas, Legenda legenda)
{
    showResult(std::move(linhas));
    mostraLegenda(legenda);
    m_entrada.retoma(grid());
    if (!grid()->rows().isEmpty())
        grid()->setFocus();
}

void TFrmModoFin::populaCamposInformacao()
{
    m_direitos.cancel();
    const int row = grid()->focusedRow();
    if (row < 0) {
        if (const std::optional<ui::GridGroup> grupo = grid()->focusedGroup())
            return mostraGrupo(*grupo);
        return m_entrada.limpa(grid()->rows().isEmpty() ? "Nenhum Registro Encontrado" : "Selecione um lançamento");
    }
    m_modo = Modo::Lancamento;
    if (m_grupo)
        m_grupo->hide();
    m_entrada.mostra(grid()->rows(), row);
}

void TFrmModoFin::mostraGrupo(const ui::GridGroup& grupo)
{
    m_entrada.limpa("Nenhuma informação encontrada.");
    if (grupo.rows.isEmpty() || grupo.column < 0)
        return;
    const db::Rows& rows = grid()->rows();
    const QString companheira = colunaDoGrupo(rows.columns()[grupo.column].name);
    const int coluna = rows.indexOf(companheira);
    const db::Value from = coluna < 0 ? db::Value() : rows.cell(grupo.rows.first(), coluna);
    const Modo modo = from.isNull() ? Modo::Nenhum : modoDoGrupo(from.toString());
    if (modo == Modo::Nenhum)
        return;
    m_modo = modo;
    m_entrada.setLinha(grupo.rows.first());
    m_detail->load(detalheDoGrupo(from.toString()));
    m_entrada.mostraArquivos(rows, m_entrada.linha(), tipoDe(modo).codigoDigi);
    comandosDoGrupo()->show();
}

TFrmModoFin::Legenda TFrmModoFin::legendaDe(const db::Rows& rows, const CoresDadas& dadas)
{
    // The written-off entries' own colour, and those chosen for an entry, as the rows are painted: a colour given
    // since the result came in place of the result's, an invalid one being none. The columns are found once, for
    // results of many rows.
    const auto celula = [&rows](int row, int coluna) {
        return coluna < 0 ? QString() : rows.cell(row, coluna).toString();
    };
    const auto cor = [&celula](int row, int coluna, const QHash<int, QColor>& dadasDaCor) {
        const auto dada = dadasDaCor.constFind(row);
        if (dada == dadasDaCor.cend())
            return celula(row, coluna);
        return dada->isValid() ? dada->name() : QString();
    };
    const int fundoCol = rows.indexOf("COLOR_BACKGROUND_HIDE");
    const int fonteCol = rows.indexOf("COLOR_FONT_HIDE");
    const int situacaoCol = rows.indexOf("Situação");
    Legenda legenda;
    for (int row = 0; row < rows.size() && !(legenda.baixados && legenda.escolhidas); ++row) {
        const QString fundo = cor(row, fundoCol, dadas.fundos);
        const bool baixado =
            celula(row, situacaoCol) == "Baixado" && fundo.compare(corDeBaixado, Qt::CaseInsensitive) == 0;
        legenda.baixados = legenda.baixados || baixado;
        legenda.escolhidas =
            legenda.escolhidas || !cor(row, fonteCol, dadas.fontes).isEmpty() || (!fundo.isEmpty() && !baixado);
    }
    return legenda;
}

void TFrmModoFin::mostraLegenda(Legenda legenda)
{
    const QString texto = textoDaLegenda(legenda.baixados, legenda.escolhidas);
    if (texto.isEmpty()) {
        if (m_legenda)
            m_legenda->hide();
        return;
    }
    legendaDasCores()->setText(texto);
    m_legenda->show();
}

void TFrmModoFin::refazLegenda()
{
    // Over every row again, off the main thread as for the search: the result may hold 100,000 of them.
    m_legendaRefeita.startTask(
        [rows = grid()->rows(), dadas = CoresDadas{grid()->rowFontColors(), grid()->rowBackColors()}](std::stop_token) {
            return legendaDe(rows, dadas);
        },
        [this](Legenda legenda) { mostraLegenda(legenda); });
}

QLabel* TFrmModoFin::legendaDasCores()
{
    if (m_legenda)
        return m_legenda;
    m_legenda = ui::label("LblLegendaCores", {}, "caption");
    m_legenda->setTextFormat(Qt::RichText);
    m_legenda->setContentsMargins(ui::margin, ui::spacing, ui::margin, ui::spacing);
    m_legenda->setWordWrap(true);
    m_legenda->hide();
    setGridFooter(m_legenda);
    m_legenda->ensurePolished();
    // Read and measured now, while it is hidden, as it reads for a result that holds rows of both kinds, as most
    // coloured results do: showing that result's legend then neither reads the text again nor loads its fonts, and
    // lays it out only for its width.
    m_legenda->setText(textoDaLegenda(true, true));
    static_cast<void>(m_legenda->minimumSizeHint());
    return m_legenda;
}

void TFrmModoFin::atualizaTotais()
{
    // A group row counts its entries, and sums nothing.
    if (grid()->selectedRows().isEmpty() && grid()->focusedGroup())
        return showSelectionTotals(int(grid()->focusedGroup()->rows.size()), {});
    updateSelectionTotals();
}

void TFrmModoFin::abreProcesso(int row)
{
    Navigation::open(AtualizaPendencias());
    const db::Row linha = grid()->rows()[row];
    const int codPasta = inteiro(linha, "PK_Cod_Pasta");
    if (codPasta <= 0) {
        if (messages::confirm("ZUNT", "Não foi possivel localizar o codigo de pasta.\n"
                                      "Deseja continuar e abrir o modulo de consulta?"))
            Navigation::open(AbreProcesso(), this);
        return;
    }
    AbreProcesso pedido{
        .codPasta = codPasta, .busca = linha.optional("Codigo_Pasta_hide").toString(), .aba = "Lancamento"};
    pedido.selecao.natureza = inteiro(linha, "PK_COD_Natureza");
    pedido.selecao.lancamento = inteiro(linha, "PK_COD_Lancamento");
    Navigation::open(pedido, this);
}

void TFrmModoFin::fillMenu(QMenu* menu)
{
    m_entrada.menuDeCores(
        menu, grid(),
        {.topico = topico, .mudaCor = m_modo == Modo::Lancamento, .alteraCor = alteraCor, .pintou = [this] {
             refazLegenda();
         }});
    m_entrada.geraFichas(menu, grid(), GeraFichasLancamentos::Origem::Financeiro,
                         {.semBusca = topico, .semSelecao = topico});
    menu->addAction("Exportar Selecionado(s)", this, [this] {
        search::exportaSelecionados(grid(), {.nomeSheet = abaAtual() ? abaAtual()->nome : modulo,
                                             .moduloOrigem = modulo,
                                             .topic = "Fina",
                                             .semBusca = "Efetue uma busca, exportar",
                                             .retira = "/-"});
    });
    m_entrada.exportaArquivos(menu, grid(), files::OrigemExportador::Financeiro);
}

bool TFrmModoFin::temMostraLog() const
{
    return grid()->rows().indexOf("Mostra_Log_Hide") >= 0;
}

void TFrmModoFin::executaComando(const Botao& botao)
{
    const QList<int> selecionadas = grid()->selectedRows();
    if (selecionadas.isEmpty())
        return messages::warn("Modo Financeiro", "Nenhum lançamento selecionado.");
    // One command at a time: the procedure that runs, or the question after one in doubt, holds the others.
    if (acaoEmCurso(janela()) || !fechaFormulario())
        return;
    const QString lista = listaChaves(grid()->rows(), selecionadas);
    const QString menu = abaAtual() ? abaAtual()->nome : QString();
    // A command whose commit went unanswered may have changed what the grid shows; the window is busy while the
    // database is asked. The form is for the entries chosen at the click; another choice meanwhile drops it.
    setCursor(Qt::BusyCursor);
    confereAcao(janela(), [this, botao, menu, lista](bool podeSeguir) {
        unsetCursor();
        if (!podeSeguir || listaChaves(grid()->rows(), grid()->selectedRows()) != lista)
            return;
        m_modoForm = botao.nome;
        abreAcao({.botao = botao, .menu = menu, .listaPK = lista}, janela(), m_direitos.leitura(),
                 [this](fieldform::RecordForm* form) { m_form = form; });
    });
}

Janela TFrmModoFin::janela()
{
    return {.janela = this,
            .temMostraLog = [this] { return temMostraLog(); },
            .pesquisa = [this] { pesquisa(); },
            .incerta = m_acaoIncerta};
}

void TFrmModoFin::editaLancamento()
{
    const int row = grid()->focusedRow();
    if (row < 0 || m_modo != Modo::Lancamento)
        return messages::warn("Modo Financeiro", "Nenhum lançamento selecionado.");
    m_direitos.pede(
        {regraUsuario(Regra::EditarLancamentoFinanceiro, inteiro(grid()->rows()[row], "PK_COD_Lancamento"))},
        [this] { editaForm(); });
}

void TFrmModoFin::editaGrupo()
{
    const files::Origem registro = exibido();
    if (registro.codigo <= 0)
        return messages::warn("Modo Financeiro", "Nenhum registro selecionado.");
    const QList<Pergunta> direitos =
        m_modo == Modo::Recibo
            ? QList{regraEdicao("Db_Recibo", registro.codigo), regraUsuario(Regra::EditarRecibo, registro.codigo)}
            : QList{regraEdicao("Db_LOTEFin", registro.codigo),
                    regraUsuario(Regra::EditarLoteFinanceiro, registro.codigo)};
    m_direitos.pede(direitos, [this] { editaForm(); });
}

void TFrmModoFin::editaForm()
{
    const files::Origem registro = exibido();
    if (registro.codigo <= 0 || !fechaFormulario())
        return;
    m_modoForm = m_modo == Modo::Lancamento ? "Edição de Lançamento"
               : m_modo == Modo::Recibo     ? "Edição de Recibo"
                                            : "Edição de Lote";
    abreEdicao(m_modo, registro.codigo, janela(), m_direitos.leitura(),
               [this](fieldform::RecordForm* form) { m_form = form; });
}

void TFrmModoFin::deletaLancamento()
{
    const int row = grid()->focusedRow();
    if (row < 0 || m_modo != Modo::Lancamento)
        return messages::warn("Modo Financeiro", "Nenhum lançamento selecionado.");
    const int codigo = inteiro(grid()->rows()[row], "PK_COD_Lancamento");
    m_direitos.pede({regraUsuario(Regra::RemoverLancamentoFinanceiro, codigo)}, [this, codigo] {
        if (!messages::confirm("Aviso", records::perguntaDeRemocao, messages::Icon::Question))
            return;
        // The row stays until the next search.
        removes(m_entrada.comandos(), [codigo](Loader& loader, std::function<void(TExecRaisErrorQuery::Answer)> done) {
            TExecRaisErrorQuery("FINA").executaQuery(loader, desativaLancamento(codigo), std::move(done));
        });
    });
}

void TFrmModoFin::enviaEmail()
{
    const files::Origem registro = exibido();
    if (registro.codigo <= 0)
        return messages::warn("Modo Financeiro", "Nenhum registro selecionado.");
    const Tipo tipo = tipoDe(m_modo);
    const db::Row linha = grid()->rows()[m_entrada.linha()];
    const files::NovoEmail email{.caption = "Email - FINA",
                                 .assunto = linha.optional(tipo.assunto).toString(),
                                 .mensagem = linha.optional(tipo.descricao).toString(),
                                 .tabelaOrigem = tipo.tabela,
                                 .codOrigem = registro.codigo,
                                 .codPasta = inteiro(linha, "PK_Cod_Pasta")};
    m_direitos.pede({regraUsuario(Regra::EnviarEmail)}, [this, email] { files::abreEmail(email, this); });
}

} // namespace quorvan::finance
