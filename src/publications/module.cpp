#include "publications/module.h"

#include "files/inbox.h"
#include "files/mail/compose.h"
#include "files/publicacao.h"
#include "inbox/panel.h"
#include "inbox/viewer.h"
#include "platform/shell.h"
#include "publications/queries.h"
#include "publications/rules.h"
#include "search/lookupfield.h"
#include "shared/formats.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/case.h"
#include "shared/requests/modules.h"
#include "shared/requests/othernumbers.h"
#include "shared/rights.h"
#include "shared/session.h"
#include "shared/text.h"
#include "ui/buttonedit.h"
#include "ui/cards/cardlist.h"
#include "ui/cards/labelcards.h"
#include "ui/commandbar.h"
#include "ui/detailsplitter.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>

namespace quorvan::publications {

namespace {

const QString topico = "Publicação";
/// The questions of the side menu, whose boxes are captioned so, with no "Quorvan - " before it.
const QString legendaModulo = "Mod. Publicação";
/// What the other numbers say while no case is chosen, as after a search that found none.
const QString semProcesso = "Nenhum processo selecionado.";

constexpr int tarefaPadraoTipo = 196;
const QString tarefaPadraoNome = "CIENCIA DA PUBLICAÇÃO";
const QString tarefaPadraoDescricao =
    "Verifique a nova publicação cadastrada. Marque o prazo editando esta tarefa (não crie uma nova). Caso não haja "
    "providências a serem adotadas baixe a tarefa como nada a fazer justificando.\nVerifique se a solicitação de "
    "cópias foi feita e se está correta. Caso não tenha sido feita, crie uma tarefa";

QLineEdit* campoDeData(const QString& name)
{
    auto* edit = ui::named<QLineEdit>(name);
    edit->setInputMask("99/99/9999;_");
    edit->setFixedWidth(110);
    return edit;
}

/// Empty when the box holds no digit; no value when it holds some that are no date.
std::optional<std::optional<QDate>> leData(const QLineEdit* edit)
{
    if (SomenteNumero(edit->text()).isEmpty())
        return std::optional<QDate>();
    const std::optional<QDate> data = parseDate(edit->text());
    return data ? std::optional<std::optional<QDate>>(data) : std::nullopt;
}

/// An on/off switch of the window, such as "Cadastrar" of the task.
QCheckBox* chave(const QString& name, const QString& caption)
{
    return ui::named<QCheckBox>(name, caption);
}

/// A list with room for its first cards whole, and for one card while it is empty, so that it does not jump when a
/// search ends.
ui::CardList* lista(const QString& name, int cartoes, int vazia)
{
    auto* list = new ui::CardList(name);
    list->setRoomFor(cartoes, vazia);
    return list;
}

/// A card of two captioned lines, as the progress types and the other numbers show.
ui::Card cartao(int key, const QString& legenda1, const db::Value& valor1, const QString& legenda2,
                const db::Value& valor2)
{
    const auto linha = [](const QString& legenda, const db::Value& valor) {
        return ui::CardLine{.label = ui::CardText::strong(legenda),
                            .value = ui::CardText::plain(emUmaLinha(valor.toString()))};
    };
    return {.key = key, .lines = {linha(legenda1, valor1), linha(legenda2, valor2)}};
}

/// The index of the card picked in the list, -1 for none.
int escolhido(const ui::CardList* list)
{
    const std::optional<ui::CardRef> card = list->current();
    return card ? card->index : -1;
}

QWidget* secao(QWidget* parent, const QString& name, const QString& titulo, QLayout* conteudo)
{
    QWidget* panel = ui::panelIn(parent, "panel");
    panel->setObjectName(name);
    panel->setLayout(ui::column({ui::label("Lbl" + name, titulo, "heading"), {conteudo, 1}}));
    return panel;
}

/// A column that scrolls where the window is too short for it and otherwise fills the area: its height is always its
/// content's least or the area's, never what it once needed.
class Coluna final : public ui::SizingScrollArea {
public:
    using SizingScrollArea::SizingScrollArea;

protected:
    void place() override
    {
        widget()->resize(viewport()->width(), std::max(viewport()->height(), widget()->minimumSizeHint().height()));
    }
};

/// The publication's text, whose menu searches with the selection and teaches keywords.
class TextoPublicacao final : public QPlainTextEdit {
public:
    explicit TextoPublicacao(std::function<void(QPoint)> menu)
        : m_menu(std::move(menu))
    {
        setObjectName("MmPublicacao");
        setTabChangesFocus(true);
        setPlaceholderText("O texto da publicação aparece aqui.");
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override { m_menu(event->globalPos()); }

private:
    std::function<void(QPoint)> m_menu;
};

} // namespace

TFrmModuloPublicacao::TFrmModuloPublicacao()
    : ModuleWindow("FrmModuloPublicacao")
    , m_inbox(nullptr)
    , m_texto(new TextoPublicacao([this](QPoint onde) { menuPublicacao(onde, true); }))
    , m_smartSearch(ui::named<QCheckBox>("ChkSmartSearch", "Smart Search"))
    , m_buscaProcesso(new ui::ButtonEdit("BtnEdtBuscaProcesso", "search", "Pesquisar processo"))
    , m_statusProcesso(ui::label("PnlBuscaProcesso", {}, "muted"))
    , m_casos(lista("ScrollProcesso", 2, 120)) // a case's card has five lines, the others two
    , m_statusOutros(ui::label("PnlOutroCodigo", {}, "muted"))
    , m_outros(lista("ScrollOutroCodigo", 3, 56))
    , m_cadOutroNumero(chave("PnlCadOutNumero", "Cadastrar neste numero"))
    , m_buscaAndamento(new ui::ButtonEdit("BtnEdtAndamento", "search", "Pesquisar tipo de andamento"))
    , m_statusAndamento(ui::label("PnlBuscaAndamento", {}, "muted"))
    , m_tipos(lista("ScrollAndamento", 3, 56))
    , m_dtAndamento(campoDeData("EdtDtAndamento"))
    , m_cadTarefa(chave("PnlCadTarefa", "Cadastrar"))
    , m_tpTarefa(new search::LookupField("BtnEdtTpTarefa", {.fonte = search::BuscaRapida("Db_Tarefa.Cod_TpTarefa"),
                                                            .contexto = [this] { return contextoDaTarefa(); },
                                                            .tpBusca = "Tp. Tarefa",
                                                            .titulo = "Pesquisa de Tp. Tarefa",
                                                            .minimo = 3,
                                                            .escape = search::LookupField::Escape::Limpa}))
    , m_responsavel(
          new search::LookupField("BtnEdtREsponsavel", {.fonte = search::BuscaRapida("Db_Tarefa.Cod_UserResponsavel"),
                                                        .contexto = [this] { return contextoDaTarefa(); },
                                                        .tpBusca = "Responsavel",
                                                        .minimo = 3,
                                                        .escape = search::LookupField::Escape::Limpa}))
    , m_dtTarefa(campoDeData("EdtDtTarefa"))
    , m_descricao(ui::named<QPlainTextEdit>("MmDescricao"))
    , m_aProcessar(ui::label("LblQntAProcessar", "0"))
    , m_processados(ui::label("LblProcessado", "0"))
    , m_removidos(ui::label("LblRemovido", "0"))
{
    setTitle("Módulo de Cadastro de Publicação", "Pub - Publicação");
    addShortcut("Pub");
    m_smartSearch->setChecked(true);

    // Built where it stays, from the body down: each move of a styled tree styles all of it again. The parts have
    // sizes of their own, not of what they show, so that the window opens the same way every time; where the
    // publication and its filing do not fit side by side, as on a small screen, they take turns.
    auto* corpo = new ui::DetailSplitter(
        {.caption = "Processo e Andamento", .listMinimum = 480, .detailMinimum = 380, .detailWidth = 520},
        bodyParent());
    corpo->setObjectName("PnlCorpoPublicacao");
    QWidget* publicacao = areaPublicacao(corpo->partsParent());
    corpo->setParts(publicacao, areaProcesso(corpo->partsParent()));
    setBody(ui::column({{corpo, 1}, barraInferior()}, 0));
    resize(1280, 860);

    connect(m_inbox, &inbox::InboxPanel::arquivoMostrado, this, &TFrmModuloPublicacao::esquecePublicacao);
    connect(m_inbox, &inbox::InboxPanel::documentoAberto, this, &TFrmModuloPublicacao::lePublicacao);
    inbox::PdfViewer* viewer = m_inbox->viewer();
    viewer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(viewer, &QWidget::customContextMenuRequested, this,
            [this, viewer](QPoint onde) { menuPublicacao(viewer->viewport()->mapToGlobal(onde), false); });
    connect(m_inbox, &inbox::InboxPanel::arquivoRemovido, this, &TFrmModuloPublicacao::registraDescarte);
    connect(m_inbox, &inbox::InboxPanel::remocaoTerminada, this, &TFrmModuloPublicacao::descarteTerminado);
    connect(m_inbox, &inbox::InboxPanel::sincronizado, this, [this](int arquivos) {
        m_aProcessar->setText(QString::number(arquivos));
        confirmaDescartes();
    });
    ligaTarefa(false);
}

TFrmModuloPublicacao::~TFrmModuloPublicacao()
{
    // A discard already done is logged, also when the window closes at once.
    for (const std::shared_ptr<Loader>& registro : std::as_const(m_registros))
        registro->waitForWork();
}

void TFrmModuloPublicacao::menuPublicacao(QPoint onde, bool noTexto)
{
    auto* menu = new QMenu(this);
    menu->setObjectName("PopPubli");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction("Copiar", this,
                    [this, noTexto] {
                        QGuiApplication::clipboard()->setText(noTexto ? selecionado()
                                                                      : m_inbox->viewer()->trechoSelecionado());
                    })
        ->setObjectName("MnCopiar");
    if (noTexto) {
        // At the caret: a selection is not replaced.
        menu->addAction("Colar", this,
                        [this] {
                            QTextCursor cursor = m_texto->textCursor();
                            cursor.setPosition(cursor.position());
                            cursor.insertText(QGuiApplication::clipboard()->text());
                        })
            ->setObjectName("MnColar");
    }
    menu->addSeparator();
    menu->addAction("Pesquisar Processo", this,
                    [this] {
                        m_buscaProcesso->setText(selecionado());
                        buscaProcesso();
                    })
        ->setObjectName("MnPesquisarProcesso");
    QAction* outroCodigo = menu->addAction("Adicionar Outro Codigo", this, [this] { editaOutroNumero(true); });
    outroCodigo->setObjectName("MnAdicionarOutroCodigo");
    outroCodigo->setEnabled(Navigation::canOpen<EditaOutroNumero>());
    menu->addSeparator();
    for (const auto& [caption, name] : {std::pair{"Pesquisar Argumento Anda.", "MnPesquisarArgumentoAnda"},
                                        std::pair{"Pesquisar Palavra Chave", "MnPesquisarPalavraChave"}}) {
        menu->addAction(caption, this,
                        [this] {
                            m_buscaAndamento->setText(selecionado());
                            buscaAndamento();
                        })
            ->setObjectName(name);
    }
    menu->addAction("Adicionar Palavra Chave", this, &TFrmModuloPublicacao::adicionarPalavraChave)
        ->setObjectName("MnAdicionarPalavraChave");
    menu->popup(onde);
}

QWidget* TFrmModuloPublicacao::areaPublicacao(QWidget* parent)
{
    auto* area = ui::named<QWidget>("PnlArquivo", parent);
    inbox::Instancia instancia = inbox::Instancia::publicacao();
    instancia.podeAlterar = [this](const QString& nome) { return livre(nome); };
    m_inbox = new inbox::InboxPanel(std::move(instancia), area);

    auto* menu = new ui::CommandBar("catMenuItems");
    QToolButton* botaoEmail = menu->addCommand("BtnEmail", "mail", "E-mail", [this] { email(); });
    QToolButton* mover = menu->addCommand("BtnMoverCad", "back", "Mover P/ Cad.", [this] { moverParaCadastro(); });
    mover->setToolTip("Mover o arquivo para o módulo de cadastro");
    m_comandos << botaoEmail << mover;

    QToolButton* arruma = ui::iconButton("ImgArrumaMemo", "tidy", "Remover quebras de linha e espaços duplos.");
    connect(arruma, &QToolButton::clicked, this,
            [this] { m_texto->setPlainText(RemoveQuebra(RemoveEspacos(m_texto->toPlainText())).trimmed()); });

    // The document takes what the text's box leaves, whatever either shows.
    m_texto->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_texto->setMinimumHeight(72);
    m_inbox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_inbox->setMinimumHeight(120);
    area->setLayout(ui::column({menu,
                                {m_inbox, 3},
                                ui::row({ui::label("PnlMemo", "Campo Texto", "caption"), ui::stretch, arruma}),
                                {m_texto, 1}},
                               ui::spacing, ui::margin));
    return area;
}

QWidget* TFrmModuloPublicacao::areaProcesso(QWidget* parent)
{
    // One column with a margin, whose lists each show their cards whole; it scrolls where the window is too short.
    auto* area = new Coluna("PnlDireita", nullptr, parent);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* coluna = area->widget();
    connect(m_buscaProcesso, &ui::ButtonEdit::buttonClicked, this, &TFrmModuloPublicacao::buscaProcesso);
    connect(m_buscaProcesso, &QLineEdit::returnPressed, this, &TFrmModuloPublicacao::buscaProcesso);
    connect(m_buscaAndamento, &ui::ButtonEdit::buttonClicked, this, &TFrmModuloPublicacao::buscaAndamento);
    connect(m_buscaAndamento, &QLineEdit::returnPressed, this, &TFrmModuloPublicacao::buscaAndamento);
    connect(m_casos, &ui::CardList::selectionChanged, this, [this] { escolheCaso(escolhido(m_casos)); });
    connect(m_tipos, &ui::CardList::selectionChanged, this, [this] { escolheTipo(escolhido(m_tipos)); });
    connect(m_casos, &ui::CardList::activated, this, [this] {
        if (codPasta() > 0)
            Navigation::open(AbreProcesso{.codPasta = codPasta(), .busca = m_memProc[m_caso][2].toString()}, this);
    });
    m_casos->setToolTip("Clique duas vezes para abrir o processo");
    connect(m_outros, &ui::CardList::activated, this, [this](const ui::CardRef& numero) {
        if (codPasta() > 0)
            Navigation::open(AbreProcesso{.codPasta = codPasta(),
                                          .busca = m_memProc[m_caso][2].toString(),
                                          .selecao = {.outroCodigo = numero.key}},
                             this);
    });
    m_outros->setToolTip("Clique duas vezes para abrir o processo neste número");

    QToolButton* novoNumero = ui::iconButton("ImgADDOUTN", "add", "Cadastrar outro número");
    QToolButton* editaNumero = m_editaNumero = ui::iconButton("ImgEditOUTN", "edit", "Editar o outro número");
    connect(novoNumero, &QToolButton::clicked, this, [this] { editaOutroNumero(true); });
    connect(editaNumero, &QToolButton::clicked, this, [this] { editaOutroNumero(false); });
    for (QToolButton* button : {novoNumero, editaNumero})
        button->setEnabled(Navigation::canOpen<EditaOutroNumero>());

    QWidget* processo =
        secao(coluna, "PnlPesquisa", "Processo", ui::column({m_buscaProcesso, m_statusProcesso, {m_casos, 1}}));
    QWidget* outros = secao(
        coluna, "PnlOutNumero", "Outro(s) Numero(s)",
        ui::column({m_statusOutros, {m_outros, 1}, ui::row({m_cadOutroNumero, ui::stretch, novoNumero, editaNumero})}));
    QWidget* andamento = secao(coluna, "Panel2", "Andamento",
                               ui::column({m_buscaAndamento,
                                           m_statusAndamento,
                                           {m_tipos, 1},
                                           ui::row({ui::captioned("Dt. Andamento", m_dtAndamento), ui::stretch})}));
    QWidget* tarefa = secao(coluna, "PnlTarefa", "Tarefa", areaTarefa());

    coluna->setLayout(ui::column({processo, outros, andamento, {tarefa, 1}}, ui::spacing, ui::margin));
    return area;
}

QLayout* TFrmModuloPublicacao::areaTarefa()
{
    // Filing under another number of the case needs a case.
    connect(m_cadOutroNumero, &QCheckBox::clicked, this, [this] {
        if (m_memProc.isEmpty())
            m_cadOutroNumero->setChecked(false);
    });
    connect(m_cadTarefa, &QCheckBox::clicked, this, [this](bool ligada) {
        // No task without a case: the fields that the case would fill are cleared.
        if (m_memProc.isEmpty()) {
            m_dtTarefa->clear();
            m_codResponsavel = 0;
            m_responsavel->load(0, {});
            m_descricao->clear();
            ligada = false;
        }
        ligaTarefa(ligada);
    });
    connect(m_tpTarefa, &search::LookupField::chosen, this, [this](const search::Escolha& escolha) {
        m_codTpTarefa = escolha.codigo;
        buscaResponsavel();
    });
    connect(m_responsavel, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { m_codResponsavel = escolha.codigo; });
    m_descricao->setTabChangesFocus(true);
    m_descricao->setMinimumHeight(40);
    m_descricao->setMaximumHeight(80);
    return ui::column(
        {m_cadTarefa,
         ui::captioned("Tp. Tarefa", m_tpTarefa),
         ui::row({{ui::captioned("Responsavel", m_responsavel), 1}, ui::captioned("Dt. Limite", m_dtTarefa)}),
         {ui::captioned("Descrição", m_descricao), 1}});
}

QWidget* TFrmModuloPublicacao::barraInferior()
{
    QToolButton* botaoLink = ui::iconButton("PnlLink", "link", "Link: a página do tribunal do número selecionado");
    connect(botaoLink, &QToolButton::clicked, this, &TFrmModuloPublicacao::link);
    auto* botaoProcessar = ui::button("PnlProcessar", "Processar", "primary");
    connect(botaoProcessar, &QPushButton::clicked, this, &TFrmModuloPublicacao::processar);
    m_comandos << botaoProcessar;
    QWidget* barra = ui::panel(ui::row({ui::label("LblAProcessar", "A Processar:", "caption"), m_aProcessar,
                                        ui::label("LblProcessados", "Processados:", "caption"), m_processados,
                                        ui::label("LblDescartados", "Descartados:", "caption"), m_removidos,
                                        ui::stretch, m_smartSearch, botaoLink, botaoProcessar},
                                       ui::spacing, ui::margin),
                               "footer");
    barra->setObjectName("PnlMenuProcesso");
    return barra;
}

void TFrmModuloPublicacao::sincronizaArquivos()
{
    m_inbox->sincronizaArquivos();
}

TFrmModuloPublicacao::Exibicao TFrmModuloPublicacao::exibida() const
{
    return {m_inbox->atual(), m_exibicoes};
}

int TFrmModuloPublicacao::codPasta() const
{
    return m_caso >= 0 && m_caso < m_memProc.size() ? m_memProc[m_caso][0].toInt() : 0;
}

QString TFrmModuloPublicacao::selecionado() const
{
    // The box gives a selection over several lines with paragraph separators, which are line breaks here.
    const QString texto = m_texto->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
    return emUmaLinha(texto.isEmpty() ? m_inbox->viewer()->trechoSelecionado() : texto);
}

void TFrmModuloPublicacao::conta(QLabel* contador, int delta)
{
    contador->setText(QString::number(std::max(0, contador->text().toInt() + delta)));
}

void TFrmModuloPublicacao::limpaPropostas()
{
    m_buscaCasos.cancel();
    m_buscaTipos.cancel();
    m_buscaOutros.cancel();
    m_buscaResponsavel.cancel();
    m_memProc = {};
    m_memAndamento = {};
    m_caso = m_tipo = -1;
    m_codCarteira = 0;
    for (ui::CardList* list : {m_casos, m_tipos, m_outros}) {
        const QSignalBlocker blocker(list);
        list->setCards({});
    }
    for (QLabel* status : {m_statusProcesso, m_statusAndamento, m_statusOutros})
        status->clear();
    m_dtAndamento->clear();
    m_cadOutroNumero->setChecked(false);
}

void TFrmModuloPublicacao::esquecePublicacao()
{
    // Nothing of the previous publication may be filed with this one, also while this one is being read.
    ++m_exibicoes;
    m_texto->clear();
    limpaPropostas();
}

void TFrmModuloPublicacao::lePublicacao(const QString& nome)
{
    // Without "Smart Search" the user searches.
    if (nome.isEmpty() || nome != m_inbox->atual() || !m_smartSearch->isChecked())
        return;
    const inbox::PdfViewer* viewer = m_inbox->viewer();
    const int paginas = viewer->isOpen() ? viewer->pageCount() : 0;
    int lidas = paginas;
    if (paginas >= 4
        && !messages::confirm(topico, QString("Este Arquivo PDF contem %1 paginas.\nPara uma leitura rapida o sistema "
                                              "recomenda ler as 3 primeiras paginas\nDeseja ignorar a leitura rapida e "
                                              "ler todas as %1 paginas?")
                                          .arg(paginas)))
        lidas = 3;
    QStringList texto;
    for (int pagina = 0; pagina < lidas; ++pagina)
        texto << viewer->pageText(pagina);
    m_texto->setPlainText(texto.join('\n'));
    if (const std::optional<QString> diario = diarioDe(m_texto->toPlainText()))
        m_diario = *diario;
    buscaCasos(m_texto->toPlainText(), false);
    tarefaPadrao();
}

void TFrmModuloPublicacao::tarefaPadrao()
{
    m_codTpTarefa = tarefaPadraoTipo;
    m_tpTarefa->load(tarefaPadraoTipo, tarefaPadraoNome);
    m_codResponsavel = 0;
    m_responsavel->load(0, "Pesquise Um Processo Valido");
    m_descricao->setPlainText(tarefaPadraoDescricao);
    m_dtTarefa->clear();
    ligaTarefa(false);
    m_buscaPrazo.start([](db::Connection& db) { return prazoPadrao(db); },
                       [this](QDate prazo) { m_dtTarefa->setText(formatDate(prazo)); });
}

void TFrmModuloPublicacao::ligaTarefa(bool ligada)
{
    m_cadTarefa->setChecked(ligada);
    for (QWidget* campo : std::initializer_list<QWidget*>{m_tpTarefa, m_responsavel, m_dtTarefa, m_descricao})
        campo->setEnabled(ligada);
}

void TFrmModuloPublicacao::buscaProcesso()
{
    buscaCasos(m_buscaProcesso->text(), true);
}

void TFrmModuloPublicacao::buscaCasos(const QString& texto, bool digitado)
{
    m_casos->hide();
    m_statusProcesso->setText("Pesquisando, Aguarde...");
    m_outros->hide();
    m_statusOutros->setText("Pesquisando Processo, Aguarde...");
    m_buscaCasos.start(
        [texto, digitado](db::Connection& db) {
            return digitado ? casosDigitados(db, texto) : casosDaPublicacao(db, texto);
        },
        [this, digitado](const db::Rows& rows) { mostraCasos(rows, digitado); },
        [this](const QString& error) {
            m_statusProcesso->setText("A pesquisa de processos falhou: " + error);
            m_statusOutros->setText(semProcesso);
        });
}

void TFrmModuloPublicacao::mostraCasos(const db::Rows& rows, bool digitado)
{
    m_memProc = rows;
    m_caso = -1;
    if (rows.isEmpty()) {
        // A typed search that finds nothing leaves the progress types and the task as they were; reading a
        // publication proposes its progress types even for no case.
        m_codCarteira = 0;
        const QSignalBlocker blocker(m_casos);
        m_casos->setCards({});
        m_statusProcesso->setText("Nenhum processo encontrado!");
        m_statusOutros->setText(semProcesso);
        if (!digitado)
            buscaTipos(m_texto->toPlainText());
        return;
    }
    m_statusProcesso->clear();
    m_casos->show();
    ligaTarefa(true);
    m_casos->setCards(ui::labelCards(rows));
}

void TFrmModuloPublicacao::escolheCaso(int linha)
{
    if (linha < 0 || linha >= m_memProc.size() || linha == m_caso)
        return;
    m_caso = linha;
    m_codCarteira = m_memProc[linha][1].toInt();
    buscaOutrosNumeros();
    buscaTipos(m_texto->toPlainText());
}

void TFrmModuloPublicacao::buscaOutrosNumeros()
{
    const int caso = codPasta();
    m_outros->hide();
    m_statusOutros->setText("Atualizando outros numeros");
    m_cadOutroNumero->setChecked(false);
    m_buscaOutros.start(
        [caso](db::Connection& db) { return outrosNumeros(db, caso); },
        [this](const db::Rows& rows) {
            QList<ui::Card> cards;
            for (const db::Row& row : rows)
                cards << cartao(row["COD_OutroNumero"].toInt(), "Tp. Codigo:", row[3], "Codigo:", row[2]);
            m_outros->setCards(cards, m_codigoNumero);
            m_statusOutros->setText(rows.isEmpty() ? "Nenhum Numero Adicional Encontrado." : QString());
            m_outros->setVisible(!rows.isEmpty());
            m_editaNumero->setVisible(!rows.isEmpty()); // a case without numbers offers adding only
        },
        [this](const QString& error) { m_statusOutros->setText("Os outros números não vieram: " + error); });
}

void TFrmModuloPublicacao::editaOutroNumero(bool novo)
{
    const int caso = codPasta();
    if (caso <= 0)
        return messages::warn("Outro(s) Numero(s)", "Selecione o processo do número antes.");
    const int codNumero = !novo && m_outros->isVisible() && m_outros->current() ? m_outros->current()->key : 0;
    Navigation::open(EditaOutroNumero{.codPasta = caso,
                                      .codNumero = codNumero,
                                      .salvo = {this,
                                                [this, caso](int salvo) {
                                                    m_codigoNumero = salvo;
                                                    if (codPasta() == caso)
                                                        buscaOutrosNumeros();
                                                }}},
                     this);
}

void TFrmModuloPublicacao::buscaAndamento()
{
    buscaTipos(emUmaLinha(m_buscaAndamento->text()));
}

void TFrmModuloPublicacao::buscaTipos(const QString& texto)
{
    m_tipos->hide();
    m_statusAndamento->setText("Pesquisando, Aguarde...");
    m_dtAndamento->clear();
    const QString argumento = texto == m_texto->toPlainText() ? textoParaAndamento(texto) : texto;
    m_buscaTipos.start(
        [carteira = m_codCarteira, argumento, arquivo = m_inbox->atual()](db::Connection& db) {
            return tiposDeAndamento(db, carteira, argumento, arquivo);
        },
        [this](const db::Rows& rows) { mostraTipos(rows); },
        [this](const QString& error) { m_statusAndamento->setText("A pesquisa de andamentos falhou: " + error); });
}

void TFrmModuloPublicacao::mostraTipos(const db::Rows& rows)
{
    m_memAndamento = rows;
    m_tipo = -1;
    if (rows.isEmpty()) {
        const QSignalBlocker blocker(m_tipos);
        m_tipos->setCards({});
        m_statusAndamento->setText("Nenhum Andamento Encontrado");
        m_inbox->viewer()->setDestaques({});
        buscaResponsavel();
        return;
    }
    m_statusAndamento->clear();
    m_tipos->show();
    m_dtAndamento->setText(formatDate(rows.first()[9].toDate()));
    QList<ui::Card> cards;
    for (qsizetype i = 0; i < rows.size(); ++i)
        cards << cartao(int(i) + 1, "Tp. Andam.:", rows[i][3], "KeyWord:", rows[i][4]);
    m_tipos->setCards(cards);
}

void TFrmModuloPublicacao::escolheTipo(int linha)
{
    if (linha < 0 || linha >= m_memAndamento.size() || linha == m_tipo)
        return;
    m_tipo = linha;
    const db::Row row = m_memAndamento[linha];
    m_codTpTarefa = row[6].toInt();
    m_tpTarefa->load(m_codTpTarefa, row[7].toString());
    m_descricao->setPlainText(row[8].toString());
    m_dtTarefa->setText(formatDate(row[10].toDate()));
    m_inbox->viewer()->setDestaques({row[4].toString()});
    buscaResponsavel();
}

void TFrmModuloPublicacao::buscaResponsavel()
{
    m_buscaResponsavel.start(
        [tipo = m_codTpTarefa, caso = codPasta()](db::Connection& db) { return responsavelDaTarefa(db, tipo, caso); },
        [this](const Responsavel& responsavel) {
            m_codResponsavel = responsavel.codigo;
            m_responsavel->load(responsavel.codigo, responsavel.nome);
        });
}

void TFrmModuloPublicacao::link()
{
    m_buscaLink.start([numero = selecionado()](db::Connection& db) { return linkDoTribunal(db, numero); },
                      [](const QString& endereco) {
                          if (endereco.isEmpty() || endereco.compare("GOOGLE", Qt::CaseInsensitive) == 0)
                              return messages::warn(topico,
                                                    "Nenhuma página de tribunal conhecida para o número selecionado.");
                          if (!platform::shellOpen(QUrl(endereco)))
                              messages::warn(topico, "Não foi possível abrir " + endereco);
                      },
                      [](const QString& error) {
                          messages::warn(topico, "Não foi possível buscar a página do tribunal.\n" + error);
                      });
}

void TFrmModuloPublicacao::adicionarPalavraChave()
{
    const QString keyword = selecionado();
    if (m_tipo < 0 || m_tipo >= m_memAndamento.size()) {
        messages::warn(topico,
                       "Para adicionar um Argumento de Busca, Faça uma busca e Tp. Andamento e Selecione o tipo "
                       "Desejado.");
        return m_buscaAndamento->setFocus();
    }
    if (keyword.isEmpty())
        return messages::warn(topico, "Selecione no texto da publicação a palavra chave a adicionar.");
    // Written on a worker; then the progress types show what the new keyword finds.
    m_gravaPalavra.start(
        [tipo = m_memAndamento[m_tipo][0].toInt(), keyword, diario = m_diario](db::Connection& db) {
            insereKeyword(db, tipo, keyword, diario);
            return true;
        },
        [this, keyword](bool) {
            m_buscaAndamento->setText(keyword);
            buscaAndamento();
        },
        [](const QString& error) { messages::warn(topico, "A palavra chave não foi gravada.\n" + error); });
}

void TFrmModuloPublicacao::processar()
{
    comDireito(Regra::ProcessarPublicacao, [this](const QString& arquivo) { confereProcessamento(arquivo); });
}

void TFrmModuloPublicacao::comDireito(Regra regra, std::function<void(const QString& arquivo)> comando)
{
    esperaDireito(true);
    m_direitos.pede(
        {regraUsuario(regra)},
        [this, exibicao = exibida(), comando = std::move(comando)] {
            esperaDireito(false);
            // The command was for the publication that was on screen; another has been shown since.
            if (exibicao == exibida())
                comando(exibicao.arquivo);
        },
        [this] { esperaDireito(false); });
}

void TFrmModuloPublicacao::esperaDireito(bool esperando)
{
    for (QWidget* comando : std::as_const(m_comandos))
        comando->setEnabled(!esperando);
}

namespace {

void aviso(const QString& texto, QWidget* foco = nullptr)
{
    messages::warn(topico, texto);
    if (foco)
        foco->setFocus();
}

} // namespace

void TFrmModuloPublicacao::confereProcessamento(const QString& arquivo)
{
    if (arquivo.isEmpty())
        return aviso("Nenhum publicação encontrada, verifique!");
    if (codPasta() <= 0)
        return aviso("Pesquise e Selecione um Processo Valido para Processar esta publicação!", m_buscaProcesso);
    const std::optional<std::optional<QDate>> dtAndamento = leData(m_dtAndamento);
    if (!dtAndamento || !*dtAndamento)
        return aviso("Data do andamento invalida!", m_dtAndamento);
    if (m_tipo < 0 || m_tipo >= m_memAndamento.size())
        return aviso("Pesquise e Selecione um  Tp. de andamento Valido para Processar esta publicação!",
                     m_buscaProcesso);
    const std::optional<std::optional<QDate>> dtTarefa = leData(m_dtTarefa);
    if (!dtTarefa || !*dtTarefa)
        return aviso("Data da tarefa invalida!", m_dtTarefa);
    if (!livre(arquivo))
        return;

    Pedido pedido{
        .exibicao = exibida(),
        .codPasta = codPasta(),
        .data = **dtAndamento,
        .tipo = m_memAndamento[m_tipo],
        .codOutroNumero = m_cadOutroNumero->isChecked() && m_outros->current() ? m_outros->current()->key : 0,
    };
    if (!m_cadTarefa->isChecked())
        return processa(pedido);
    pedido.tarefa = files::TarefaDaPublicacao{.codTpTarefa = m_codTpTarefa,
                                              .limite = **dtTarefa,
                                              .codResponsavel = m_codResponsavel,
                                              .descricao = m_descricao->toPlainText()};
    // The task's user and type are looked up on a worker; meanwhile the commands wait.
    esperaDireito(true);
    m_direitos.leitura().start(
        [tarefa = *pedido.tarefa](db::Connection& db) {
            return std::pair(usuarioExiste(db, tarefa.codResponsavel), tipoDeTarefaExiste(db, tarefa.codTpTarefa));
        },
        [this, pedido](const std::pair<bool, bool>& existem) {
            esperaDireito(false);
            if (pedido.exibicao != exibida())
                return;
            if (!existem.first)
                return aviso("Responsavel invalido!", m_responsavel);
            if (!existem.second)
                return aviso("Tipo de Tarefa invalida!", m_responsavel);
            processa(pedido);
        },
        [this](const QString& error) {
            esperaDireito(false);
            messages::warn(topico, "Não foi possível conferir a tarefa.\n" + error);
        });
}

void TFrmModuloPublicacao::processa(const Pedido& pedido)
{
    if (!livre(pedido.exibicao.arquivo))
        return;
    const QString texto = m_texto->toPlainText();
    if (const qsizetype nulo = texto.indexOf(QChar(0)); nulo >= 0) {
        // The database holds no NUL, and the text box does not draw it: the user is shown where it is.
        QTextCursor cursor = m_texto->textCursor();
        cursor.setPosition(int(nulo));
        cursor.setPosition(int(nulo) + 1, QTextCursor::KeepAnchor);
        m_texto->setTextCursor(cursor);
        return aviso("O texto da publicação contém um caractere nulo, que não aparece na tela e não pode ser gravado.\n"
                     "Ele está selecionado no campo texto: apague-o e processe de novo.",
                     m_texto);
    }
    if (texto.trimmed().size() > 2000
        && !messages::confirm(topico, "O texto da publicação tem mais de 2000 caracteres.\nVocê pode editar o campo "
                                      "texto e gerar uma descrição de andamento mais concisa e objetiva.\nDeseja "
                                      "continuar e manter o texto como está?"))
        return m_texto->setFocus();
    const QString arquivo = pedido.exibicao.arquivo;
    if (pedido.exibicao != exibida() || !livre(arquivo))
        return;

    const files::Publicacao publicacao{
        .arquivo = arquivo,
        .texto = texto,
        .data = pedido.data,
        .codPasta = pedido.codPasta,
        .codTpAndamento = pedido.tipo[0].toInt(),
        .codTpArquivo = pedido.tipo[5].toInt(),
        .codOutroNumero = pedido.codOutroNumero,
        .tarefa = pedido.tarefa,
    };
    m_emAndamento << arquivo;
    files::ProcessaPublicacao(publicacao, {this, [this, arquivo](const files::Result& result) {
                                               m_emAndamento.remove(arquivo);
                                               if (!result)
                                                   return;
                                               m_inbox->saiuDaCaixa(arquivo);
                                               conta(m_aProcessar, -1);
                                               conta(m_processados, +1);
                                           }});
}

search::Contexto TFrmModuloPublicacao::contextoDaTarefa() const
{
    return {.codPasta = codPasta(), .codCarteira = m_codCarteira, .codModulo = int(Modulo::Publicacao)};
}

bool TFrmModuloPublicacao::livre(const QString& arquivo) const
{
    if (!m_emAndamento.contains(arquivo))
        return true;
    messages::warn(topico, "Publicação sendo processada, aguarde!");
    return false;
}

void TFrmModuloPublicacao::registraDescarte(const QString& nome)
{
    // An unreadable progress date, as every unmatched publication has, is logged as none.
    const std::optional<std::optional<QDate>> data = leData(m_dtAndamento);
    // The log holds what was shown, and a NUL is never shown.
    m_descartes.insert(nome, {m_texto->toPlainText().remove(QChar(0)), data ? *data : std::nullopt});
}

void TFrmModuloPublicacao::descarteTerminado(const QString& nome, bool removido)
{
    const std::optional<Descarte> descarte =
        m_descartes.contains(nome) ? std::optional(m_descartes.take(nome)) : std::nullopt;
    if (!descarte)
        return;
    if (!removido) {
        // The blob may be gone with only the answer lost: the next mirroring tells.
        m_descartesIncertos.insert(nome, *descarte);
        return;
    }
    conta(m_aProcessar, -1);
    registraRemocao(nome, *descarte);
}

void TFrmModuloPublicacao::confirmaDescartes()
{
    const QStringList naCaixa = m_inbox->arquivos();
    for (const auto& [nome, descarte] : std::exchange(m_descartesIncertos, {}).asKeyValueRange()) {
        if (!naCaixa.contains(nome))
            registraRemocao(nome, descarte);
    }
}

void TFrmModuloPublicacao::registraRemocao(const QString& nome, const Descarte& descarte)
{
    conta(m_removidos, +1);
    // Written on a worker, one load for each discard, so that one does not cancel another.
    auto registro = std::make_shared<Loader>();
    m_registros.append(registro);
    const auto termina = [this, registro = std::weak_ptr(registro)] { m_registros.removeOne(registro.lock()); };
    registro->start(
        [nome, descarte](db::Connection& db) {
            files::LogPublicacao(db, nome, descarte.texto, descarte.data, -1);
            return true;
        },
        [termina](bool) { termina(); },
        [termina](const QString& error) {
            termina();
            messages::warn(topico,
                           "A publicação foi descartada, mas o registro do descarte não foi gravado.\n" + error);
        });
}

void TFrmModuloPublicacao::moverParaCadastro()
{
    if (m_inbox->atual().isEmpty())
        return;
    comDireito(Regra::MoverPublicacaoParaCadastro, [this](const QString& arquivo) {
        if (!livre(arquivo))
            return;
        const Exibicao exibicao = exibida();
        const messages::Message pergunta{.caption = legendaModulo,
                                         .text = "Deseja mover esta publicação para o modulo de cadastro?",
                                         .buttons = {"Sim", "Não"}};
        if (messages::show(pergunta).button != 0 || exibicao != exibida() || !livre(arquivo))
            return;
        m_emAndamento << arquivo;
        files::moverarquivo({files::publicacao, arquivo}, files::digidocumento,
                            {this, [this, arquivo](const files::Result& result) {
                                 m_emAndamento.remove(arquivo);
                                 if (!result)
                                     return;
                                 m_inbox->saiuDaCaixa(arquivo);
                                 conta(m_removidos, +1);
                                 conta(m_aProcessar, -1);
                             }});
    });
}

void TFrmModuloPublicacao::email()
{
    if (m_inbox->atual().isEmpty())
        return;
    comDireito(Regra::EnviarEmail, [this](const QString& arquivo) {
        // The registration module's caption, as it stands: users know this composer by it.
        files::abreEmail({.caption = "Email - Modulo de Cadastro",
                          .assunto = "Modulo de Publicação",
                          .arquivoUnico = storage::BlobId{files::publicacao, arquivo}},
                         this);
    });
}

} // namespace quorvan::publications
