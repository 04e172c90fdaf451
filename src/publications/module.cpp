/*
 * Takes a publication from the inbox to its filing: reads its text, proposes a case, a progress
 * type and a task, and then processes, moves or discards the file. A new document first clears
 * everything of the one before; reading it starts the case search, the chosen case starts the type
 * search, and the chosen type fills the task and starts the search of who is responsible. Each
 * showing has a number, and commands that waited for an answer go on only if the same showing is
 * still on screen. Files being written are held in m_emAndamento, which livre() consults, until
 * their result comes. The three counters follow the results.
 */
#include "publications/module.h"

#include "files/inbox.h"
#include "files/mail/compose.h"
#include "files/publicacao.h"
#include "inbox/panel.h"
#include "inbox/viewer.h"
#include "platform/shell.h"
#include "publications/casearea.h"
#include "publications/discards.h"
#include "publications/queries.h"
#include "publications/rules.h"
#include "publications/taskarea.h"
#include "publications/widgets.h"
#include "search/source.h"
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
#include "ui/commandbar.h"
#include "ui/detailsplitter.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

namespace quorvan::publications {

namespace {

/// The questions of the side menu, whose boxes are captioned so, with no "Quorvan - " before it.
const QString legendaModulo = "Mod. Publicação";

} // namespace

TFrmModuloPublicacao::TFrmModuloPublicacao()
    : ModuleWindow("FrmModuloPublicacao")
    , m_inbox(nullptr)
    , m_smartSearch(ui::named<QCheckBox>("ChkSmartSearch", "Smart Search"))
    , m_buscaAndamento(new ui::ButtonEdit("BtnEdtAndamento", "search", "Pesquisar tipo de andamento"))
    , m_statusAndamento(ui::label("PnlBuscaAndamento", {}, "muted"))
    , m_dtAndamento(campoDeData("EdtDtAndamento"))
    , m_aProcessar(ui::label("LblQntAProcessar", "0"))
    , m_processados(ui::label("LblProcessado", "0"))
    , m_removidos(ui::label("LblRemovido", "0"))
    , m_descartes(new Descartes(this))
{
    setTitle("Módulo de Cadastro de Publicação", "Pub - Publicação");
    addShortcut("Pub");
    showInTurnAfterBuild();
    // Ticked by default, so the documents opened are read and searched without a click;
    // lePublicacao() stops at once when it is not.
    m_smartSearch->setChecked(true);

    // Built where it stays, from the body down: each move of a styled tree styles all of it again. The parts have
    // sizes of their own, not of what they show, so that the window opens the same way every time; where the
    // publication and its filing do not fit side by side, as on a small screen, they take turns.
    auto* corpo = new ui::DetailSplitter(
        {.caption = "Processo e Andamento", .listMinimum = 480, .detailMinimum = 380, .detailWidth = 520},
        bodyParent());
    corpo->setObjectName("PnlCorpoPublicacao");
    // Both parts go in empty and are filled there: the splitter measures each part that it holds as it takes another.
    auto* publicacao = ui::named<QWidget>("PnlArquivo", corpo->partsParent());
    auto* coluna = new Coluna("PnlDireita", nullptr, corpo->partsParent());
    corpo->setParts(publicacao, coluna);
    // This call creates m_inbox and m_texto, and the next one m_processo and m_tipos.
    // limpaPropostas() and the connections below use them without a check, so both calls must come
    // first.
    areaPublicacao(publicacao);
    colunaDeArquivamento(coluna);
    // The lists open as the empty inbox leaves them, before the body's first layout, which would measure them again.
    limpaPropostas();
    setBody(ui::column({{corpo, 1}, barraInferior()}, 0));
    layOutBeforeFirstPaint(); // The lists' empty states place their pictures as they first show.
    resize(1280, 860);

    // The two signals split the change of publication: the first clears what belonged to the
    // earlier one, and the second reads the new one once its document is open.
    connect(m_inbox, &inbox::InboxPanel::arquivoMostrado, this, &TFrmModuloPublicacao::esquecePublicacao);
    connect(m_inbox, &inbox::InboxPanel::documentoAberto, this, &TFrmModuloPublicacao::lePublicacao);
    inbox::PdfViewer* viewer = m_inbox->viewer();
    viewer->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal's point is relative to the viewer, while the menu opens at a global position,
    // hence the mapping.
    connect(viewer, &QWidget::customContextMenuRequested, this,
            [this, viewer](QPoint onde) { menuPublicacao(viewer->viewport()->mapToGlobal(onde), false); });
    // Text and date are taken from the screen, so this has to run while the removed publication is
    // still shown; esquecePublicacao() clears both.
    connect(m_inbox, &inbox::InboxPanel::arquivoRemovido, this, [this](const QString& nome) {
        // An unreadable progress date, as every unmatched publication has, is logged as none.
        const std::optional<std::optional<QDate>> data = leData(m_dtAndamento);
        m_descartes->registra(nome, m_texto->toPlainText(), data ? *data : std::nullopt);
    });
    connect(m_inbox, &inbox::InboxPanel::remocaoTerminada, m_descartes, &Descartes::terminado);
    // Leaving the inbox and being counted as discarded are separate signals, because a removal
    // settled later by confirma() emits only the second. By then the mirroring has already
    // corrected the number of waiting files.
    connect(m_descartes, &Descartes::saiuDaCaixa, this, [this] { conta(m_aProcessar, -1); });
    connect(m_descartes, &Descartes::descartado, this, [this] { conta(m_removidos, +1); });
    connect(m_inbox, &inbox::InboxPanel::sincronizado, this, [this](int arquivos) {
        // The mirrored number replaces the running count, and only then are the unanswered
        // removals settled. With 5 waiting and one removal unanswered, a mirroring that finds 4
        // shows 4, and confirma() adds 1 to the discards without taking another from the 4.
        m_aProcessar->setText(QString::number(arquivos));
        m_descartes->confirma(m_inbox->arquivos());
    });
}

void TFrmModuloPublicacao::menuPublicacao(QPoint onde, bool noTexto)
{
    auto* menu = new QMenu(this);
    menu->setObjectName("PopPubli");
    // A new menu is built for each opening and deletes itself on closing, so its entries show the
    // state of that moment.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction("Copiar", this,
                    [this, noTexto] {
                        // From the text box, the copy goes through selecionado(), which makes one
                        // line of it and falls back to the document's selection. From the
                        // document, the selected passage is copied as the viewer gives it.
                        QGuiApplication::clipboard()->setText(noTexto ? selecionado()
                                                                      : m_inbox->viewer()->trechoSelecionado());
                    })
        ->setObjectName("MnCopiar");
    if (noTexto) {
        // At the caret: a selection is not replaced.
        menu->addAction("Colar", this,
                        [this] {
                            QTextCursor cursor = m_texto->textCursor();
                            // Moving the cursor to its own position drops the selection's anchor.
                            // With characters 4 to 9 selected and the caret at 9, the pasted text
                            // goes in at 9 and the selected ones stay.
                            cursor.setPosition(cursor.position());
                            cursor.insertText(QGuiApplication::clipboard()->text());
                        })
            ->setObjectName("MnColar");
    }
    menu->addSeparator();
    menu->addAction("Pesquisar Processo", this,
                    [this] {
                        // The text goes into the search box first because pesquisa() reads it from
                        // there; the search then counts as a typed one.
                        m_processo->setBusca(selecionado());
                        m_processo->pesquisa();
                    })
        ->setObjectName("MnPesquisarProcesso");
    QAction* outroNumero =
        menu->addAction("Adicionar Outro Codigo", this, [this] { m_processo->editaOutroNumero(true); });
    outroNumero->setObjectName("MnAdicionarOutroNumero");
    outroNumero->setEnabled(Navigation::canOpen<EditaOutroNumero>());
    menu->addSeparator();
    for (const auto& [caption, name] : {std::pair{"Pesquisar Argumento Anda.", "MnPesquisarArgumentoAnda"},
                                        std::pair{"Pesquisar Palavra Chave", "MnPesquisarPalavraChave"}}) {
        // Both entries run the same search: the selected text replaces the type search box's
        // content and is searched as if typed.
        menu->addAction(caption, this,
                        [this] {
                            m_buscaAndamento->setText(selecionado());
                            buscaAndamento();
                        })
            ->setObjectName(name);
    }
    QAction* palavra = menu->addAction("Adicionar Palavra Chave", this, &TFrmModuloPublicacao::adicionarPalavraChave);
    palavra->setObjectName("MnAdicionarPalavraChave");
    // Disabled while a keyword is being written. adicionarPalavraChave() tests the same loader
    // again, as the menu may have been opened before the write began.
    palavra->setEnabled(!m_gravaPalavra.isRunning());
    menu->popup(onde);
}

void TFrmModuloPublicacao::areaPublicacao(QWidget* area)
{
    inbox::Instancia instancia = inbox::Instancia::publicacao();
    // The panel gets livre() as its test for changing a file, so a publication that is being
    // processed or moved is refused there with the same warning as here.
    instancia.podeAlterar = [this](const QString& nome) { return livre(nome); };
    m_inbox = new inbox::InboxPanel(std::move(instancia), area);
    m_texto = new TextoPublicacao([this](QPoint onde) { menuPublicacao(onde, true); }, area);

    auto* menu = new ui::CommandBar("catMenuItems", area);
    QToolButton* botaoEmail = menu->addCommand("BtnEmail", "mail", "E-mail", [this] { email(); });
    QToolButton* mover = menu->addCommand("BtnMoverCad", "back", "Mover P/ Cad.", [this] { moverParaCadastro(); });
    mover->setToolTip("Mover o arquivo para o módulo de cadastro");
    // Commands in m_comandos are disabled together while a right or a task is being checked;
    // barraInferior() adds the third one.
    m_comandos << botaoEmail << mover;

    QToolButton* arruma = ui::iconButton("ImgArrumaMemo", "tidy", "Remover quebras de linha e espaços duplos.");
    // Rewrites the box itself, not a copy. processa() files what the box holds, so the tidied text
    // is what gets stored, and setPlainText() leaves no undo step back.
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
}

void TFrmModuloPublicacao::colunaDeArquivamento(Coluna* area)
{
    // One column with a margin, whose lists each show their cards whole; it scrolls where the window is too short.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* coluna = area->widget();
    m_processo = new AreaProcesso(coluna);
    connect(m_processo, &AreaProcesso::casosMostrados, this, &TFrmModuloPublicacao::casosMostrados);
    // The types are searched again for each chosen case, since the query depends on the case's
    // portfolio. The whole text is used, whatever was typed in the type box.
    connect(m_processo, &AreaProcesso::casoEscolhido, this, [this] { buscaTipos(m_texto->toPlainText()); });
    QWidget* andamento = areaAndamento(coluna);
    // The task, below the fold, comes as it is first needed or once the window has shown (tarefa()).
    m_coluna = coluna;
    coluna->setLayout(ui::column({m_processo, andamento}, ui::spacing, ui::margin));
}

QWidget* TFrmModuloPublicacao::areaAndamento(QWidget* parent)
{
    QWidget* andamento = secao(parent, "Panel2");
    m_tipos = lista("ScrollAndamento", 3, 56, andamento);
    connect(m_buscaAndamento, &ui::ButtonEdit::buttonClicked, this, &TFrmModuloPublicacao::buscaAndamento);
    connect(m_buscaAndamento, &QLineEdit::returnPressed, this, &TFrmModuloPublicacao::buscaAndamento);
    connect(m_tipos, &ui::CardList::selectionChanged, this, [this] { escolheTipo(escolhido(m_tipos)); });
    preencheSecao(andamento, "Andamento",
                  ui::column({m_buscaAndamento,
                              m_statusAndamento,
                              {m_tipos, 1},
                              ui::row({ui::captioned("Dt. Andamento", m_dtAndamento), ui::stretch})}));
    return andamento;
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

void TFrmModuloPublicacao::showEvent(QShowEvent* event)
{
    ModuleWindow::showEvent(event);
    // A window is shown again after being hidden, and the task area must be scheduled only once.
    // exchange() gives the old value and sets the flag in one step.
    if (std::exchange(m_mostrada, true))
        return;
    // The timer lets this show event finish before the task area is built. If something needs the
    // area sooner, tarefa() builds it at that point and the timer finds it ready.
    QTimer::singleShot(1, this, [this] { tarefa(); });
}

AreaTarefa* TFrmModuloPublicacao::tarefa()
{
    // Every use goes through this method, except where the area must not be built just to be
    // cleared. The two callbacks read the case when they are called, so the area sees the case of
    // that moment and not the one at its creation.
    if (!m_tarefa) {
        m_tarefa = new AreaTarefa(
            {.contexto = [this] { return contextoDaTarefa(); }, .temCasos = [this] { return m_processo->temCasos(); }},
            m_coluna);
        // The cast holds only as long as the column's layout is a box layout, as
        // colunaDeArquivamento() makes it. The tab order is redone because the area joins a window
        // that already has one.
        static_cast<QBoxLayout*>(m_coluna->layout())->addWidget(m_tarefa, 1);
        ui::followLayoutTabOrder(this);
    }
    return m_tarefa;
}

void TFrmModuloPublicacao::sincronizaArquivos()
{
    m_inbox->sincronizaArquivos();
}

TFrmModuloPublicacao::Exibicao TFrmModuloPublicacao::exibida() const
{
    // The name alone would not tell two showings of one file apart. If A is shown as number 4,
    // then B as 5 and A again as 6, a command from the first showing differs from the last and is
    // dropped.
    return {m_inbox->atual(), m_exibicoes};
}

QString TFrmModuloPublicacao::selecionado() const
{
    // The box gives a selection over several lines with paragraph separators, which are line breaks here.
    const QString texto = m_texto->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
    // A selection in the text box has precedence; only when there is none does the document's
    // selection count. Line breaks are gone from the result, as it feeds one-line searches and
    // keywords.
    return emUmaLinha(texto.isEmpty() ? m_inbox->viewer()->trechoSelecionado() : texto);
}

void TFrmModuloPublicacao::conta(QLabel* contador, int delta)
{
    // The label's text is the counter itself. The result is held at 0, so taking 1 from "0" leaves
    // 0 where a count is corrected twice.
    contador->setText(QString::number(std::max(0, contador->text().toInt() + delta)));
}

void TFrmModuloPublicacao::limpaPropostas()
{
    // Every search that could still bring a proposal is cancelled here, in the case area, for the
    // types and for the task, so no late answer refills the emptied parts.
    m_processo->limpa();
    m_buscaTipos.cancel();
    // Tests the pointer and does not call tarefa(), which would build the area; the constructor
    // comes through here before there is one.
    if (m_tarefa)
        m_tarefa->cancela();
    m_memAndamento = {};
    m_tipo = -1;
    {
        // The emptied list must not report a selection, since there is no type left to choose.
        const QSignalBlocker blocker(m_tipos);
        m_tipos->setCards({});
    }
    m_statusAndamento->clear();
    m_dtAndamento->clear();
}

void TFrmModuloPublicacao::esquecePublicacao()
{
    // Nothing of the previous publication may be filed with this one, also while this one is being read.
    ++m_exibicoes;
    // The showing's number has gone up before anything is cleared, so a command still waiting for
    // an answer already differs from exibida() and cannot act on the new publication.
    m_texto->clear();
    limpaPropostas();
}

void TFrmModuloPublicacao::lePublicacao(const QString& nome)
{
    // Without "Smart Search" the user searches.
    if (nome.isEmpty() || nome != m_inbox->atual() || !m_smartSearch->isChecked())
        return;
    const inbox::PdfViewer* viewer = m_inbox->viewer();
    // A document that could not be opened counts as having no pages: the text stays empty and the
    // searches below still run.
    const int paginas = viewer->isOpen() ? viewer->pageCount() : 0;
    int lidas = paginas;
    // Up to 3 pages are read without asking. With 12 pages the user chooses: yes reads all 12, no
    // reads pages 0 to 2.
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
    // Passed as not typed, so the cases are looked for in the publication's text and an empty
    // result still leads casosMostrados() to search the types.
    m_processo->buscaCasos(m_texto->toPlainText(), false);
    tarefa()->padrao();
}

void TFrmModuloPublicacao::buscaProcesso()
{
    m_processo->pesquisa();
}

// When cases were found, the type search is not started here. It follows from casoEscolhido, when
// the chosen case's portfolio is known; starting it here would search without it.
void TFrmModuloPublicacao::casosMostrados(bool digitado, bool vazio)
{
    // A typed search that finds nothing leaves the progress types and the task as they were; reading a publication
    // proposes its progress types even for no case.
    if (!vazio)
        tarefa()->liga(true);
    else if (!digitado)
        buscaTipos(m_texto->toPlainText());
}

void TFrmModuloPublicacao::buscaAndamento()
{
    buscaTipos(emUmaLinha(m_buscaAndamento->text()));
}

void TFrmModuloPublicacao::buscaTipos(const QString& texto)
{
    m_tipos->hide();
    mostraAgora(m_statusAndamento, "Limpando Registros");
    m_statusAndamento->setText("Pesquisando, Aguarde...");
    m_dtAndamento->clear();
    // The publication's own text is prepared for the search first, while anything else, such as a
    // typed argument, is used as it stands. The two are told apart by comparing with the box, so
    // callers must pass its text unchanged.
    const QString argumento = texto == m_texto->toPlainText() ? textoParaAndamento(texto) : texto;
    // Portfolio and file are read as the search starts; the portfolio is 0 when no case is chosen.
    // Another search uses the same loader, as does the cancel in limpaPropostas().
    m_buscaTipos.start(
        [carteira = m_processo->codCarteira(), argumento, arquivo = m_inbox->atual()](db::Connection& db) {
            return tiposDeAndamento(db, carteira, argumento, arquivo);
        },
        [this](const QList<TipoProposto>& tipos) { mostraTipos(tipos); },
        [this](const QString& error) { m_statusAndamento->setText("A pesquisa de andamentos falhou: " + error); });
}

void TFrmModuloPublicacao::mostraTipos(const QList<TipoProposto>& tipos)
{
    // List and row are set before the cards, whose selection leads to escolheTipo(). With m_tipo
    // at -1, row 0 counts as a new choice even if row 0 was chosen in the earlier list.
    m_memAndamento = tipos;
    m_tipo = -1;
    // Without cards no type gets chosen, so what escolheTipo() would end with is done here: the
    // highlights of the earlier keyword go, and the responsible is searched without a type.
    if (tipos.isEmpty()) {
        const QSignalBlocker blocker(m_tipos);
        m_tipos->setCards({});
        m_statusAndamento->setText("Nenhum Andamento Encontrado");
        m_inbox->viewer()->setDestaques({});
        tarefa()->buscaResponsavel();
        return;
    }
    mostraAgora(m_statusAndamento, "Listando tp. andamento(s)");
    m_tipos->show();
    // The date comes from the first type proposed. Choosing another type later leaves it as it is,
    // including a date the user has typed.
    m_dtAndamento->setText(formatDate(tipos.first().dtAndamento));
    QList<ui::Card> cards;
    // Keys start at 1 while the rows start at 0: the first type has key 1 and is
    // m_memAndamento[0]. Look types up by row, not by key.
    for (qsizetype i = 0; i < tipos.size(); ++i)
        cards << cartao(int(i) + 1, "Tp. Andam.:", tipos[i].nome, "KeyWord:", tipos[i].keyword);
    m_tipos->setCards(cards);
    m_statusAndamento->clear();
}

void TFrmModuloPublicacao::escolheTipo(int linha)
{
    // Ignores a row outside the list and the one already chosen, so a repeated selection does not
    // fill the task again over the user's changes.
    if (linha < 0 || linha >= m_memAndamento.size() || linha == m_tipo)
        return;
    m_tipo = linha;
    const TipoProposto& tipo = m_memAndamento[linha];
    // The task takes the type before the responsible is searched, so that the search finds the new
    // type in place.
    tarefa()->doTipo(tipo);
    m_inbox->viewer()->setDestaques({tipo.keyword});
    tarefa()->buscaResponsavel();
}

void TFrmModuloPublicacao::link()
{
    m_buscaLink.start([numero = selecionado()](db::Connection& db) { return linkDoTribunal(db, numero); },
                      [](const QString& endereco) {
                          // An empty address and the word GOOGLE, in any case, are both answers
                          // without a page to open, so they end in the warning and never reach the
                          // shell.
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
    // The selection is read once, up front, and this same text is written and then searched. A
    // selection changed during the write has no effect on either.
    const QString keyword = selecionado();
    // The keyword is stored for a type, so a type must be chosen first; the focus goes to the box
    // where one is searched.
    if (m_tipo < 0 || m_tipo >= m_memAndamento.size()) {
        messages::warn(topico,
                       "Para adicionar um Argumento de Busca, Faça uma busca e Tp. Andamento e Selecione o tipo "
                       "Desejado.");
        return m_buscaAndamento->setFocus();
    }
    if (keyword.isEmpty())
        return messages::warn(topico, "Selecione no texto da publicação a palavra chave a adicionar.");
    // Written on a worker, once: then the progress types show what the new keyword finds.
    if (m_gravaPalavra.isRunning())
        return;
    // Type, keyword and journal are copied, as the type list may be replaced while the write runs.
    // The returned value only serves to reach the success callback, which ignores it.
    m_gravaPalavra.start(
        [tipo = m_memAndamento[m_tipo].codTpAndamento, keyword, diario = m_diario](db::Connection& db) {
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
    // The commands are disabled before the request and enabled again on both outcomes. A path that
    // ended without esperaDireito(false) would leave them disabled.
    esperaDireito(true);
    // The showing is recorded at the click, not when the answer comes. `comando` receives the file
    // name from that record, once it is known to match the screen.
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

void TFrmModuloPublicacao::confereProcessamento(const QString& arquivo)
{
    // The checks run from the file to the task and stop at the first that fails, so the user sees
    // one message at a time, mostly with the focus on the field concerned.
    if (arquivo.isEmpty())
        return aviso("Nenhum publicação encontrada, verifique!");
    if (m_processo->codPasta() <= 0)
        return aviso("Pesquise e Selecione um Processo Valido para Processar esta publicação!",
                     m_processo->campoBusca());
    // The outer optional is empty for a date that cannot be read and the inner one for no date.
    // Processing refuses both, whereas a discard logs both as none.
    const std::optional<std::optional<QDate>> dtAndamento = leData(m_dtAndamento);
    if (!dtAndamento || !*dtAndamento)
        return aviso("Data do andamento invalida!", m_dtAndamento);
    if (m_tipo < 0 || m_tipo >= m_memAndamento.size())
        return aviso("Pesquise e Selecione um  Tp. de andamento Valido para Processar esta publicação!",
                     m_processo->campoBusca());
    const std::optional<std::optional<QDate>> dtTarefa = tarefa()->limite();
    if (!dtTarefa || !*dtTarefa)
        return aviso("Data da tarefa invalida!", tarefa()->campoLimite());
    if (!livre(arquivo))
        return;

    // Everything chosen on screen is gathered here, after the checks. The task lookup and the
    // questions that follow work on this copy, so later changes to the lists do not mix into it.
    Pedido pedido{
        .exibicao = exibida(),
        .codPasta = m_processo->codPasta(),
        .data = **dtAndamento,
        .tipo = m_memAndamento[m_tipo],
        .codOutroNumero = m_processo->codOutroNumero(),
    };
    // With the task off, the request goes on without one and needs no lookup.
    if (!tarefa()->ligada())
        return processa(pedido);
    pedido.tarefa = tarefa()->tarefa(**dtTarefa);
    // The task's user and type are looked up on a worker; meanwhile the commands wait.
    esperaDireito(true);
    m_direitos.leitura().start(
        [tarefa = *pedido.tarefa](db::Connection& db) {
            return std::pair(usuarioExiste(db, tarefa.codResponsavel), tipoDeTarefaExiste(db, tarefa.codTpTarefa));
        },
        [this, pedido](const std::pair<bool, bool>& existem) {
            esperaDireito(false);
            // Enabling the commands comes first, because it is due even if another publication is
            // now shown; only the request is dropped.
            if (pedido.exibicao != exibida())
                return;
            // The pair holds the user in `first` and the task's type in `second`. If both are
            // missing, only the user is reported.
            if (!existem.first)
                return aviso("Responsavel invalido!", tarefa()->campoResponsavel());
            if (!existem.second)
                return aviso("Tipo de Tarefa invalida!", tarefa()->campoResponsavel());
            processa(pedido);
        },
        [this](const QString& error) {
            esperaDireito(false);
            messages::warn(topico, "Não foi possível conferir a tarefa.\n" + error);
        });
}

void TFrmModuloPublicacao::processa(const Pedido& pedido)
{
    // Repeated here because the task lookup may have taken a while, in which the same file can
    // have entered m_emAndamento.
    if (!livre(pedido.exibicao.arquivo))
        return;
    const QString texto = m_texto->toPlainText();
    // The database holds no NUL, and the text box does not draw it: the user is shown where it is.
    if (m_texto->selecionaNulo()) {
        return aviso("O texto da publicação contém um caractere nulo, que não aparece na tela e não pode ser gravado.\n"
                     "Ele está selecionado no campo texto: apague-o e processe de novo.",
                     m_texto);
    }
    // Spaces at either end do not count towards the limit, though the text is stored with them.
    // 2000 characters pass without a question and 2001 raise it; declining puts the focus on the
    // box for editing.
    if (texto.trimmed().size() > 2000
        && !messages::confirm(topico, "O texto da publicação tem mais de 2000 caracteres.\nVocê pode editar o campo "
                                      "texto e gerar uma descrição de andamento mais concisa e objetiva.\nDeseja "
                                      "continuar e manter o texto como está?"))
        return m_texto->setFocus();
    const QString arquivo = pedido.exibicao.arquivo;
    // While the question is open the application goes on handling events, so the showing and the
    // file are checked once more before the write.
    if (pedido.exibicao != exibida() || !livre(arquivo))
        return;

    const files::Publicacao publicacao{
        .arquivo = arquivo,
        .texto = texto,
        .data = pedido.data,
        .codPasta = pedido.codPasta,
        .codTpAndamento = pedido.tipo.codTpAndamento,
        .codTpArquivo = pedido.tipo.codTpArquivo,
        .codOutroNumero = pedido.codOutroNumero,
        .tarefa = pedido.tarefa,
    };
    // Marked before the write starts, so no second command can take the same file. The name is
    // also what the callback uses to release it, whatever is on screen by then.
    m_emAndamento << arquivo;
    files::ProcessaPublicacao(publicacao, {this, [this, arquivo](const files::Result& result) {
                                               // Released before the result is looked at: a failed
                                               // publication stays in the inbox and can be
                                               // processed again, while the counters move only on
                                               // success.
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
    // Built on each call, so the searches of the task area get the case chosen at that moment,
    // with 0 for both codes while there is none.
    return {.codPasta = m_processo->codPasta(),
            .codCarteira = m_processo->codCarteira(),
            .codModulo = int(Modulo::Publicacao)};
}

bool TFrmModuloPublicacao::livre(const QString& arquivo) const
{
    // The test also warns the user, so it belongs where a refusal is to be seen, not in code that
    // merely asks.
    if (!m_emAndamento.contains(arquivo))
        return true;
    messages::warn(topico, "Publicação sendo processada, aguarde!");
    return false;
}

void TFrmModuloPublicacao::moverParaCadastro()
{
    // With nothing on screen there is no need to ask for the right. comDireito() later hands over
    // the file of the click.
    if (m_inbox->atual().isEmpty())
        return;
    comDireito(Regra::MoverPublicacaoParaCadastro, [this](const QString& arquivo) {
        if (!livre(arquivo))
            return;
        const Exibicao exibicao = exibida();
        const messages::Message pergunta{.caption = legendaModulo,
                                         .text = "Deseja mover esta publicação para o modulo de cadastro?",
                                         .buttons = {"Sim", "Não"}};
        // Button 0 is "Sim"; any other answer ends here. livre() comes last, so a user who
        // declined gets no warning, and it is asked again because the question may have been open
        // for long.
        if (messages::show(pergunta).button != 0 || exibicao != exibida() || !livre(arquivo))
            return;
        m_emAndamento << arquivo;
        files::moverarquivo({files::publicacao, arquivo}, files::digidocumento,
                            {this, [this, arquivo](const files::Result& result) {
                                 // As in processa(), the file is released on either outcome, and a
                                 // failed move leaves it in the inbox with the counters unchanged.
                                 m_emAndamento.remove(arquivo);
                                 if (!result)
                                     return;
                                 m_inbox->saiuDaCaixa(arquivo);
                                 // A moved publication is counted together with the discarded
                                 // ones, but it does not pass through m_descartes and so gets no
                                 // discard log from there.
                                 conta(m_removidos, +1);
                                 conta(m_aProcessar, -1);
                             }});
    });
}

void TFrmModuloPublicacao::email()
{
    if (m_inbox->atual().isEmpty())
        return;
    // The attachment is the file of the click, named by its container and file name; its contents
    // are not read here.
    comDireito(Regra::EnviarEmail, [this](const QString& arquivo) {
        // The composer is captioned as from the registration module here too, as users know it; the subject names
        // this module.
        files::abreEmail({.caption = "Email - Modulo de Cadastro",
                          .assunto = "Modulo de Publicação",
                          .arquivoUnico = storage::BlobId{files::publicacao, arquivo}},
                         this);
    });
}

} // namespace quorvan::publications
