#include "reports/rotinawindow.h"

#include "attachments/editorpanel.h"
#include "fieldform/engine/fieldpanel.h"
#include "files/downloads.h"
#include "files/uploads.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/questions.h"
#include "shared/requests/documentjobs.h"
#include "shared/runner.h"
#include "shared/session.h"
#include "ui/buttonedit.h"
#include "ui/cards/cardlist.h"
#include "ui/commandbar.h"
#include "ui/grid/resultgrid.h"
#include "ui/widgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QScrollArea>
#include <QToolButton>
#include <QUuid>

namespace quorvan::reports {

namespace {

QString topicoDoModo(ModoRotina modo)
{
    return "Modo " + palavraDoModo(modo);
}

QString deN(const QString& texto, int posicao, int total)
{
    return QString("%1%2 de %3").arg(texto).arg(posicao).arg(total);
}

/// Waits, handling events, until every job started under it has answered.
struct Espera {
    QEventLoop loop;
    qsizetype pendentes = 0;

    void inicia() { ++pendentes; }

    void terminou()
    {
        if (--pendentes == 0)
            loop.quit();
    }

    void aguarda()
    {
        if (pendentes > 0)
            loop.exec();
    }
};

} // namespace

/// The routine window's files: the editor shape, whose files wait for the run, and the models chosen in the
/// repository, which the run has made for each row that it processes.
class ArquivosDaRotina final : public attachments::EditorPanel {
public:
    explicit ArquivosDaRotina(attachments::Config config)
        : EditorPanel(std::move(config))
    {
        addButton(attachments::Acao::Repositorio, "AdvMetroButton3", "folder", "Repositorio de Arquivo(s)");
        // Beside the other buttons that add files, before the remove button.
        if (auto* repositorio = findChild<QToolButton*>("AdvMetroButton3")) {
            buttons()->removeWidget(repositorio);
            buttons()->insertWidget(buttons()->indexOf(findChild<QToolButton*>("BtnExcluirArq")), repositorio);
        }
    }

    /// Of a tile that stands for a model; null for a file.
    const ModeloEscolhido* modeloDe(const attachments::Anexo& anexo) const
    {
        const auto found = m_modelos.constFind(anexo.id);
        return found == m_modelos.constEnd() ? nullptr : &*found;
    }

    /// The repository's choice joins the files as one more tile.
    void adicionaModelo(const ModeloEscolhido& modelo)
    {
        addFile(modelo.caminho, {.codigo = 0, .nome = "Não informado"});
        m_modelos.insert(anexos().first().id, modelo);
    }

protected:
    void run(attachments::Acao acao) override
    {
        if (acao != attachments::Acao::Abrir)
            return EditorPanel::run(acao);
        // The files before a model are opened; a model has no document yet.
        for (const attachments::Anexo& anexo : selecionados()) {
            if (modeloDe(anexo))
                return messages::warn("Aviso", "Arquivo repositório ainda não criado.");
            files::abreArquivoLocal(anexo.caminho);
        }
    }

    QList<attachments::Anexo> paraArrastar() const override
    {
        const QList<attachments::Anexo> anexos = selecionados();
        if (std::ranges::any_of(anexos, [this](const attachments::Anexo& anexo) { return modeloDe(anexo); })) {
            // Captioned in lower case, unlike the refusal to open it.
            messages::show({.caption = "quorvan - Aviso", .text = "Arquivo de repositorio ainda não criado."});
            return {};
        }
        return anexos;
    }

private:
    QHash<int, ModeloEscolhido> m_modelos; ///< By the tile's id.
};

// ---- The picker ----------------------------------------------------------------------------------------------------

TFrmZuntRotinas::TFrmZuntRotinas(Chamador chamador)
    : Window("FrmZuntRotinas")
    , m_chamador(std::move(chamador))
    , m_busca(new ui::ButtonEdit("BtnEdtBuscaRotina"))
    , m_cards(new ui::CardList("ScrollGridRotina"))
{
    const QString palavra = m_chamador.modo == ModoRotina::Zunt ? "ZUNT" : "Kolm";
    setTitle(palavra + " Rotinas", palavra + " - Rotinas");
    m_busca->setPlaceholderText("Pesquisa");
    m_cards->setEmptyText("Nenhuma Rotina encontrada");

    auto* commands = new ui::CommandBar("PnlSalvar");
    m_selecionar = commands->addCommand("Panel3", "check", "Selecionar", [this] { DblClickPanelRotina(); });
    setBody(ui::column({ui::column({ui::label("LblTituloAcao", "Pesquisa", "caption"),
                                    m_busca,
                                    ui::label("Label2", "Rotina(s)", "caption"),
                                    {m_cards, 1}},
                                   ui::spacing, ui::margin),
                        commands},
                       0));
    resize(340, 523);
    setFocusProxy(m_busca);

    connect(m_busca, &ui::ButtonEdit::buttonClicked, this, &TFrmZuntRotinas::buscaRotinas);
    connect(m_busca, &QLineEdit::returnPressed, this, &TFrmZuntRotinas::buscaRotinas);
    connect(m_cards, &ui::CardList::activated, this, [this] { DblClickPanelRotina(); });
    connect(this, &Window::closed, this, [this] {
        if (m_rotina)
            m_rotina->finish();
    });
}

void TFrmZuntRotinas::buscaRotinas()
{
    m_campos.cancel();
    m_rotinas.clear();
    m_cards->showLoading("Pesquisando Aguarde...");
    m_buscaRotina.start(
        [modo = m_chamador.modo, busca = m_busca->text(), codigo = m_chamador.codigo](db::Connection& db) {
            return listaRotinas(db, modo, busca, codigo);
        },
        [this](QList<Rotina> rotinas) {
            m_rotinas = std::move(rotinas);
            QList<ui::Card> cards;
            for (const Rotina& rotina : std::as_const(m_rotinas)) {
                cards.append({.key = rotina.codigo,
                              .lines = {{.value = ui::CardText::strong(rotina.nome)},
                                        {.value = ui::CardText::plain(rotina.descricao)}},
                              .marker = rotina.cor});
            }
            m_cards->setCards(cards);
        },
        [this](const QString& error) { m_cards->showError("Não foi possível pesquisar as rotinas.\n" + error); });
}

bool TFrmZuntRotinas::mayClose()
{
    hide();
    return false;
}

const Rotina* TFrmZuntRotinas::escolhida() const
{
    const std::optional<ui::CardRef> card = m_cards->current();
    return card && card->index < m_rotinas.size() ? &m_rotinas[card->index] : nullptr;
}

void TFrmZuntRotinas::DblClickPanelRotina()
{
    if (!m_chamador.grid || m_chamador.grid->selectedCount() == 0)
        return messages::warn(topicoDoModo(m_chamador.modo), "Nenhuma informação Selecionada");
    const Rotina* rotina = escolhida();
    if (!rotina)
        return messages::warn("Rotinas", "Nenhuma rotina selecionada");
    if (m_rotina && m_rotina->isRunning())
        return messages::warn(topicoDoModo(m_chamador.modo), "Aguarde o fim da rotina em execução.");

    std::optional<db::Row> focada;
    if (m_chamador.modo == ModoRotina::Kolm)
        focada = m_chamador.grid->focusedRecord();
    m_selecionar->setEnabled(false);
    m_campos.start([modo = m_chamador.modo, rotina = *rotina, focada](
                       db::Connection& db) { return leParametros(db, db.query(camposDaRotina(modo, rotina, focada))); },
                   [this, rotina = *rotina](Parametros parametros) {
                       m_selecionar->setEnabled(true);
                       if (parametros.campos.isEmpty()) {
                           return messages::warn("Modo rotina", "Não foi possivel popular os campos para esta rotina.\n"
                                                                "Nenhum campo encontrado para esta rotina.");
                       }
                       // The window of another routine goes whole, with its files: nothing of it is kept for this one.
                       if (m_rotina)
                           m_rotina->finish();
                       m_rotina = new TFrmZUNTCamposRotina(m_chamador, rotina, std::move(parametros));
                       m_rotina->showCentred(this);
                       hide();
                   },
                   [this](const QString& error) {
                       m_selecionar->setEnabled(true);
                       messages::warn("Modo rotina", "Não foi possivel popular os campos para esta rotina.\n" + error);
                   });
}

// ---- The routine window --------------------------------------------------------------------------------------------

/// What one run holds. The rows are taken when it starts, so a later change of the grid's selection moves nothing.
struct TFrmZUNTCamposRotina::Execucao {
    struct Guardado {
        QString caminho;
        int codTpArquivo = 0;
    };

    QList<db::Row> linhas;
    std::optional<db::Row> focada; ///< As the run began; empty for a group row.
    QList<db::Assignment> valores;
    QList<attachments::Anexo> anexos;
    struct Modelo {
        ModeloEscolhido modelo;
        int codTpArquivo = 0; ///< As the tile's type says; 0 until the user chooses one.
    };

    QList<Modelo> modelos;                    ///< Made for every row that succeeds.
    std::optional<QList<Guardado>> guardados; ///< Once the files have gone with the first row that succeeded.
    QString falhaEnvio;
    QStringList log;

    /// The row whose commit went unanswered, where the run stopped until the database tells what became of it.
    struct Incerta {
        int posicao = 0;
        Resposta resposta;
        TransacaoIncerta transacao;
    };
    std::optional<Incerta> incerta;
};

TFrmZUNTCamposRotina::TFrmZUNTCamposRotina(Chamador chamador, Rotina rotina, Parametros parametros)
    : Window("FrmZUNTCamposRotina")
    , m_chamador(std::move(chamador))
    , m_rotina(std::move(rotina))
    , m_parametros(std::move(parametros))
    , m_campos(new fieldform::FieldPanel("ScrollTBL"))
    , m_nomeArquivoUnico("Rotina" + QUuid::createUuid().toString(QUuid::Id128))
    , m_progresso(ui::label("LblrotinaBusca", {}, "muted"))
{
    setTitle(m_rotina.nome, (m_chamador.modo == ModoRotina::Zunt ? "Modo ZUNT - " : "Modo KOLM - ") + m_rotina.nome);

    fieldform::FieldHost host{.topico = "Aviso"};
    host.lookups.defined = false;
    host.lookups.listsGiveText = true;
    host.lookups.resolvesTyped = false; // Only a choice gives a lookup its key.
    host.lookups.notFound = " (Não Encontrado)";
    m_campos->build(m_parametros.campos, host);

    auto* area = ui::named<QScrollArea>("PnlCampos");
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    QVBoxLayout* campos = ui::column({m_campos, ui::stretch}, 0, ui::margin);
    area->setWidget(ui::panel(campos, "panel"));

    auto* commands = new ui::CommandBar("PnlSalvar");
    commands->addLeading(m_progresso);
    m_confirmar = commands->addCommand("Panel3", "check", "Confirmar", [this] { Label1Click(); });

    QLabel* titulo = ui::label("LblTituloAcao", "Campos - " + m_rotina.nome, "heading");
    titulo->setContentsMargins(ui::margin, ui::spacing, ui::margin, 0);
    QVBoxLayout* body = ui::column({titulo, {area, 1}}, 0);
    if (m_parametros.arquivos) {
        m_arquivos = new ArquivosDaRotina({
            .origem =
                [this] {
                    return files::Origem{
                        .tabela = m_parametros.tabelaArquivos, .codTipo = 0, .modulo = m_chamador.modulo};
                },
            .topico = "Andamento",
            .areaDeSoltar = this,
            .repositorio =
                [this] {
                    return AbreRepositorio{.modoOrigem = "FRMZUNTCAMPOSROTINA",
                                           .TAbelaORIGEM = "ROTINA_ZUNT",
                                           .modulo = m_chamador.modulo,
                                           .escolheModelo = {m_arquivos, [this](const ModeloEscolhido& modelo) {
                                                                 // The run has taken its files already.
                                                                 if (m_executando) {
                                                                     return messages::warn(
                                                                         topicoDoModo(m_chamador.modo),
                                                                         "Aguarde o fim da rotina em execução.");
                                                                 }
                                                                 m_arquivos->adicionaModelo(modelo);
                                                             }}};
                },
        });
        if (attachments::AttachmentPanel::crowdsAForm())
            campos->addWidget(m_arquivos);
        else
            body->addWidget(m_arquivos);
    }
    body->addWidget(commands);
    setBody(body);
    resize(600, m_parametros.arquivos ? 620 : 460);
    m_campos->focusFirst();
}

TFrmZUNTCamposRotina::~TFrmZUNTCamposRotina() = default;

attachments::EditorPanel* TFrmZUNTCamposRotina::arquivos() const
{
    return m_arquivos;
}

bool TFrmZUNTCamposRotina::mayClose()
{
    if (m_executando) {
        messages::warn(topicoDoModo(m_chamador.modo), "Aguarde o fim da rotina em execução.");
        return false;
    }
    // Asked under the report module's word in the finance module's mode too.
    if (!messages::confirm("ZUNT", "Deseja Fechar esta janela?"))
        return false;
    // A run that stopped at a row in doubt leaves its log too, which tells what became of each row.
    if (m_execucao && m_execucao->incerta) {
        const int posicao = m_execucao->incerta->posicao;
        const QString inicio = m_execucao->linhas[posicao].optional("Mostra_Log_Hide").toString();
        const std::optional<bool> gravada = confereIncerta();
        if (!gravada) {
            m_execucao->log.append(inicio
                                   + " - A conexão com o banco de dados foi perdida, e não foi possível "
                                     "confirmar a gravação.");
        } else if (!*gravada) {
            m_execucao->log.append(inicio + " - ERRO: a conexão com o banco de dados foi perdida antes da gravação.");
        }
        for (qsizetype resto = posicao + 1; resto < m_execucao->linhas.size(); ++resto)
            m_execucao->log.append(m_execucao->linhas[resto].optional("Mostra_Log_Hide").toString()
                                   + " - ERRO: não executada.");
        escreveLog(*m_execucao);
    }
    return true;
}

void TFrmZUNTCamposRotina::closeEvent(QCloseEvent* event)
{
    // A run that waits for its files has this window on its stack, and closes it itself when it ends; the picker or
    // the report that go meanwhile leave it to do so.
    if (m_executando)
        return event->ignore();
    Window::closeEvent(event);
}

bool TFrmZUNTCamposRotina::setadadosArray()
{
    return m_campos->ValidaCampos();
}

void TFrmZUNTCamposRotina::progresso(const QString& texto)
{
    m_progresso->setText(texto);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TFrmZUNTCamposRotina::Label1Click()
{
    if (m_executando)
        return false;
    if (m_execucao && m_execucao->incerta)
        return retoma();
    m_confirmar->setFocus(); // An input tidies its text when it is left.
    if (!setadadosArray())
        return false;

    ui::ResultGrid* grid = m_chamador.grid;
    const QList<int> selecionadas = grid ? grid->selectedRows() : QList<int>();
    if (selecionadas.isEmpty()) {
        messages::warn(topicoDoModo(m_chamador.modo), "Nenhuma informação Selecionada");
        return false;
    }
    if (grid->rows().indexOf("Mostra_Log_Hide") < 0) {
        messages::warn("Aviso", "Não foi possivel encontrar o campo MOSTRA_LOG_HIDE, verifique a função de busca.");
        return false;
    }

    Execucao execucao;
    for (const int row : selecionadas)
        execucao.linhas.append(grid->rows()[row]);
    execucao.focada = grid->focusedRecord();
    execucao.valores = valoresDaRotina(*m_campos);
    if (m_arquivos) {
        for (const attachments::Anexo& anexo : m_arquivos->anexos()) {
            if (!anexo.ativo || anexo.isGuardado())
                continue;
            // In the order in which they were added.
            if (const ModeloEscolhido* modelo = m_arquivos->modeloDe(anexo))
                execucao.modelos.prepend({*modelo, anexo.tipo.codigo});
            else
                execucao.anexos.prepend(anexo);
        }
    }

    m_executando = true;
    m_confirmar->setEnabled(false);
    m_campos->setEnabled(false);
    if (m_arquivos)
        m_arquivos->setEnabled(false);
    m_execucao = std::make_unique<Execucao>(std::move(execucao));
    progresso("Coletando informações, Aguarde...");
    return executa(0);
}

bool TFrmZUNTCamposRotina::executa(int desde)
{
    m_executando = true;
    m_confirmar->setEnabled(false);
    for (int posicao = desde; posicao < m_execucao->linhas.size(); ++posicao) {
        if (!executaLinha(*m_execucao, posicao)) {
            // The input stays locked: the run goes on from this row once the database tells.
            m_executando = false;
            m_confirmar->setEnabled(true);
            progresso(deN("alteração não confirmada, ", posicao + 1, int(m_execucao->linhas.size())));
            return TransacaoIncerta::avisa(topicoDoModo(m_chamador.modo), "Confirmar");
        }
    }
    termina(*m_execucao);
    return true;
}

std::optional<bool> TFrmZUNTCamposRotina::confereIncerta()
{
    Execucao::Incerta& incerta = *m_execucao->incerta;
    const std::optional<bool> gravada = incerta.transacao.confere(topicoDoModo(m_chamador.modo));
    if (gravada) {
        const Execucao::Incerta resolvida = std::move(*std::exchange(m_execucao->incerta, std::nullopt));
        if (*gravada)
            concluiLinha(*m_execucao, resolvida.posicao, resolvida.resposta);
    }
    return gravada;
}

bool TFrmZUNTCamposRotina::retoma()
{
    const int posicao = m_execucao->incerta->posicao;
    const std::optional<bool> gravada = confereIncerta();
    if (!gravada)
        return false;
    // A row that did not go through runs again.
    return executa(*gravada ? posicao + 1 : posicao);
}

bool TFrmZUNTCamposRotina::executaLinha(Execucao& execucao, int posicao)
{
    const int total = int(execucao.linhas.size());
    const db::Row& linha = execucao.linhas[posicao];
    progresso(deN("Executando Alteração(ões), ", posicao + 1, total));
    try {
        Resposta resposta;
        const db::Statement procedimento =
            procedimentoDaLinha(m_chamador.modo, m_rotina.procedimento, execucao.valores, linha, execucao.focada);
        TransacaoIncerta transacao;
        bool gravada = false;
        {
            const db::Pool::Lease db = Session::current().pool()->acquire();
            gravada = transacao.executa(*db, [&] {
                resposta = respostaDe(db->query(procedimento));
                const bool comArquivos = resposta.feita && (!execucao.anexos.isEmpty() || !execucao.modelos.isEmpty());
                if (comArquivos && (resposta.codigo <= 0 || !db::isIdentifier(resposta.tabela))) {
                    throw db::Error(db::Error::Kind::Contract,
                                    "A rotina não informou o registro que recebe os arquivos.");
                }
                // The files that went with an earlier row are filed under this one too, in the same transaction.
                if (comArquivos && execucao.guardados) {
                    for (const Execucao::Guardado& guardado : *execucao.guardados)
                        db->execute(
                            vinculoDeArquivo(m_chamador.modo, resposta, guardado.codTpArquivo, guardado.caminho));
                }
            });
        }
        // The routine answered before its commit went unanswered: the row is neither done nor refused yet.
        if (!gravada) {
            execucao.incerta.emplace(posicao, std::move(resposta), std::move(transacao));
            return false;
        }
        concluiLinha(execucao, posicao, resposta);
    } catch (const std::exception& error) {
        progresso(deN("erro na alteração, ", posicao + 1, total));
        execucao.log.append(linha.optional("Mostra_Log_Hide").toString()
                            + " - ERRO: " + QString::fromUtf8(error.what()).simplified());
    }
    return true;
}

/// After the row's transaction stands: its log line, and its files and models when the routine did its work.
void TFrmZUNTCamposRotina::concluiLinha(Execucao& execucao, int posicao, const Resposta& resposta)
{
    const int total = int(execucao.linhas.size());
    QString log = execucao.linhas[posicao].optional("Mostra_Log_Hide").toString() + " - " + resposta.mensagem;
    if (!resposta.feita) {
        progresso(deN("erro na alteração, ", posicao + 1, total));
    } else {
        progresso(deN("Alteração feita, ", posicao + 1, total));
        if (!execucao.anexos.isEmpty() && !execucao.guardados && !enviaArquivos(execucao, resposta))
            log += " - ERRO: " + execucao.falhaEnvio;
        if (const QStringList falhas = geraModelos(execucao, resposta); !falhas.isEmpty())
            log += " - ERRO: documento(s) não gerado(s): " + falhas.join(", ");
    }
    execucao.log.append(log);
}

/// Stores the files for the record of the first row that succeeded and waits for them, so that the later rows can
/// point at what was stored. A file that failed is named in the row's log and goes with no later row.
bool TFrmZUNTCamposRotina::enviaArquivos(Execucao& execucao, const Resposta& resposta)
{
    progresso("Aguardando rotina de arquivo ser concluida.");
    QList<Execucao::Guardado> guardados;
    QStringList falhas;
    Espera espera;
    const files::Origem origem{.tabela = resposta.tabela, .codigo = resposta.codigo, .modulo = m_chamador.modulo};
    for (const attachments::Anexo& anexo : std::as_const(execucao.anexos)) {
        espera.inicia();
        files::UploadFileComBD(
            {.origem = origem, .arquivo = anexo.caminho, .tipo = anexo.tipo, .principal = anexo.principal},
            {&espera.loop, [&, anexo](const files::Result& result) {
                 if (result)
                     guardados.append({result.caminho, anexo.tipo.codigo});
                 else
                     falhas.append(files::nomeDoArquivo(anexo.caminho));
                 espera.terminou();
             }});
    }
    espera.aguarda();
    execucao.guardados = guardados;
    if (falhas.isEmpty())
        return true;
    execucao.falhaEnvio = "arquivo(s) não enviado(s): " + falhas.join(", ");
    return false;
}

/// Has each model made for the row's record, and waits for the jobs so that the log tells which failed.
QStringList TFrmZUNTCamposRotina::geraModelos(const Execucao& execucao, const Resposta& resposta)
{
    if (execucao.modelos.isEmpty())
        return {};
    if (!Navigation::canOpen<GeraDocumentoDoModelo>()) {
        QStringList titulos;
        for (const Execucao::Modelo& modelo : execucao.modelos)
            titulos.append(modelo.modelo.titulo);
        return titulos;
    }
    progresso("Aguardando rotina de arquivo ser concluida.");
    QStringList falhas;
    Espera espera;
    for (const auto& [modelo, codTpArquivo] : execucao.modelos) {
        espera.inicia();
        Navigation::open(GeraDocumentoDoModelo{.modelo = modelo,
                                               .tabelaOrigem = resposta.tabela,
                                               .codigoOrigem = resposta.codigo,
                                               .codTpArquivo = codTpArquivo,
                                               .modulo = m_chamador.modulo,
                                               .nomeArquivoUnico = m_nomeArquivoUnico,
                                               .janela = this,
                                               .terminado = {&espera.loop,
                                                             [&, titulo = modelo.titulo](bool feito) {
                                                                 if (!feito)
                                                                     falhas.append(titulo);
                                                                 espera.terminou();
                                                             }}},
                         this);
    }
    espera.aguarda();
    return falhas;
}

void TFrmZUNTCamposRotina::escreveLog(const Execucao& execucao)
{
    progresso("Montando Log, aguarde...");
    const std::optional<QString> caminho = gravaLog(m_chamador.modo, execucao.log);
    m_progresso->clear();
    m_executando = false;
    if (caminho)
        rotinamensagemLOG(*caminho, palavraDoModo(m_chamador.modo));
}

void TFrmZUNTCamposRotina::termina(Execucao& execucao)
{
    escreveLog(execucao);
    const QString palavra = palavraDoModo(m_chamador.modo);
    // The report may have gone while the run waited for its files, and its grid with it.
    if (rotinaMensagemAttGrid(palavra) && m_chamador.grid && m_chamador.recarrega)
        m_chamador.recarrega();
    finish();
}

} // namespace quorvan::reports
