#include "registration/module.h"

#include "browser/enginemodule.h"
#include "browser/panel.h"
#include "files/inbox.h"
#include "files/mail/compose.h"
#include "files/scan/imagepdf.h"
#include "files/uploads.h"
#include "inbox/panel.h"
#include "inbox/regionocr.h"
#include "inbox/viewer.h"
#include "registration/entrywindow.h"
#include "registration/form.h"
#include "registration/queries.h"
#include "search/requests.h"
#include "shared/drop.h"
#include "shared/formats.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/case.h"
#include "shared/requests/modules.h"
#include "shared/requests/protocol.h"
#include "shared/requests/scanner.h"
#include "shared/requests/tasks.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "shared/text.h"
#include "ui/buttonedit.h"
#include "ui/commandbar.h"
#include "ui/detailsplitter.h"
#include "ui/doubleclick.h"
#include "ui/dropoverlay.h"
#include "ui/elidedlabel.h"
#include "ui/html/detailpane.h"
#include "ui/html/htmlpane.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace quorvan::registration {

namespace {

const QString topico = "Mod. Cadastro";

/// What the digitization box lets the user type; a pasted or read number is taken as it stands.
class DigitalizacaoEdit final : public ui::ButtonEdit {
public:
    DigitalizacaoEdit()
        : ButtonEdit("BtnEdtDigitalizar", "search", "Buscar o registro deste número")
    {
        setPlaceholderText("Ex.: 12A34");
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString typed = event->text().toUpper();
        const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool character = !shortcut && typed.size() == 1 && typed.at(0).isPrint();
        if (character && !QStringLiteral("0123456789ABJLPRT").contains(typed.at(0)))
            return;
        if (character) {
            insert(typed);
            return;
        }
        ButtonEdit::keyPressEvent(event);
    }
};

/// The text that the user captured from the document, or pasted, in upper case as typed text is too. Its menu sends
/// the selection, or the whole text, to a field of the form.
class TextoCapturado final : public QPlainTextEdit {
public:
    using Destinos = std::function<void(QMenu&, const QString&)>;

    explicit TextoCapturado(Destinos destinos)
        : m_destinos(std::move(destinos))
    {
        setObjectName("MmOCR");
        setTabChangesFocus(true);
        // One line, as the text that lands there is.
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setPlaceholderText("Cole ou capture aqui o texto do documento e envie-o a um campo pelo menu.");
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QPlainTextEdit::event(event);
        // Its frame and padding are known once it is styled.
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange
            || event->type() == QEvent::FontChange) {
            setFixedHeight(fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) + 2 * frameWidth());
        }
        return handled;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const QString maiusculas = event->text().toUpper();
        if (maiusculas == event->text())
            return QPlainTextEdit::keyPressEvent(event);
        QKeyEvent digitado(event->type(), event->key(), event->modifiers(), maiusculas, event->isAutoRepeat(),
                           ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&digitado);
        event->setAccepted(digitado.isAccepted());
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (source->hasText())
            insertPlainText(source->text().toUpper());
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        const QString selecionado = textCursor().selectedText();
        QMenu* menu = createStandardContextMenu();
        menu->setObjectName("PopupMenu2");
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The fields come first, the editing commands after them.
        const QList<QAction*> edicao = menu->actions();
        for (QAction* action : edicao)
            menu->removeAction(action);
        m_destinos(*menu, (selecionado.isEmpty() ? toPlainText() : selecionado).simplified());
        menu->addSeparator();
        menu->addActions(edicao);
        menu->popup(event->globalPos());
    }

private:
    Destinos m_destinos;
};

/// The case search box. Its menu pastes, pastes and searches, copies, and selects all; a double click opens the case on
/// show in the case window.
class BuscaEdit final : public ui::ButtonEdit {
public:
    struct Acoes {
        std::function<void()> pesquisa;
        std::function<void()> selecionaTudo;
        std::function<bool()> abreProcesso; ///< False while no case is on show.
    };

    BuscaEdit()
        : ButtonEdit("BtnEdtBusca", "search", "Pesquisar processo")
    {
    }

    void setAcoes(Acoes acoes) { m_acoes = std::move(acoes); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        auto* menu = ui::named<QMenu>("PopMenuNProcesso", this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QString colado = QGuiApplication::clipboard()->text();
        menu->addAction("Colar", this, [this, colado] { setText(colado); })->setObjectName("Coloar1");
        menu->addAction("Colar e Pesquisar", this,
                        [this, colado] {
                            setText(colado);
                            m_acoes.pesquisa();
                        })
            ->setObjectName("ColarePesquisar1");
        menu->addAction("Copiar", this, [this] { QGuiApplication::clipboard()->setText(text()); })
            ->setObjectName("colar1");
        menu->addAction("Selecionar tudo", this, [this] { m_acoes.selecionaTudo(); })->setObjectName("SelecionarTudo1");
        menu->popup(event->globalPos());
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !m_acoes.abreProcesso())
            ButtonEdit::mouseDoubleClickEvent(event);
    }

private:
    Acoes m_acoes;
};

struct Destino {
    const char* nome;
    Campo campo;
    const char* legenda;     ///< Null for a party, which takes its role's name.
    browser::CampoMenu item; ///< The same field in a browser page's menu.
};

/// The order of the menu, as of the form.
constexpr std::array destinos = {
    Destino{"MnNProcesso", Campo::NrProcesso, "Nº do processo", browser::CampoMenu::NProcesso},
    Destino{"MnCliente", Campo::Cliente, "Cliente", browser::CampoMenu::Cliente},
    Destino{"MnJuizo", Campo::Juizo, "Juizo", browser::CampoMenu::Juizo},
    Destino{"MnAcao", Campo::Acao, "Ação", browser::CampoMenu::Acao},
    Destino{"MnAssunto", Campo::Assunto, "Assunto", browser::CampoMenu::Assunto},
    Destino{"MnTpOutroNumero", Campo::TpOutroNumero, "Tp. Outro Numero", browser::CampoMenu::TpOutroNumero},
    Destino{"MnOutroNumero", Campo::OutroNumero, "Outro Numero", browser::CampoMenu::OutroNumero},
    Destino{"MnPoloA", Campo::PoloA, nullptr, browser::CampoMenu::PoloA},
    Destino{"MnPoloB", Campo::PoloB, nullptr, browser::CampoMenu::PoloB},
    Destino{"MnPoloC", Campo::PoloC, nullptr, browser::CampoMenu::PoloC},
    Destino{"MnPoloD", Campo::PoloD, nullptr, browser::CampoMenu::PoloD},
    Destino{"MnAdvInterno", Campo::AdvInterno, nullptr, browser::CampoMenu::AdvInterno},
    Destino{"MnVlrCausa", Campo::VlrCausa, "Valor da Causa", browser::CampoMenu::VlrCausa},
    Destino{"MnDtInicio", Campo::DtInicio, "Dt. Inicio", browser::CampoMenu::DtInicio},
};

void erroAoRetornar(const QString& detalhes)
{
    messages::show({.icon = messages::Icon::Error,
                    .caption = messages::caption("Erro"),
                    .instruction = "Erro ao retornar os campos!",
                    .text = "Não foi possivel retornar os dados encontrados.",
                    .details = "Erro: " + detalhes});
}

} // namespace

TFrmModuloCadProcesso::TFrmModuloCadProcesso()
    : ModuleWindow("FrmModuloCadProcesso")
    , m_form(new RegistrationForm)
    , m_detalhe(new ui::DetailPane("PnlDetalheProcesso"))
    , m_paginas(ui::named<QStackedWidget>("Panel2"))
    , m_busca(new BuscaEdit)
    , m_pasta(ui::label("EdtStPasta", "Cadastro", "heading"))
    , m_slot(ui::column({}, 0))
    , m_inbox(new inbox::InboxPanel(inbox::Instancia::cadastro()))
    , m_ocr(new inbox::OcrDaRegiao(m_inbox->viewer()))
    , m_leitura(ui::named<QStackedWidget>("PnlLeitura"))
    , m_digitalizar(new DigitalizacaoEdit)
    , m_statusDigi(ui::label("LblStatusDigi"))
{
    setTitle("Módulo de Cadastro de Processo", "Cad - Cadastro de Processo");
    addShortcut("Cad");

    // Built where it stays: each move of a styled tree styles all of it again. Where the document and the form do
    // not fit side by side, as on a small screen, they take turns, and the side tab brings in the form.
    auto* corpo = new ui::DetailSplitter(
        {.caption = "Dados do Processo", .listMinimum = 480, .detailMinimum = 400, .detailWidth = 424}, bodyParent());
    corpo->setObjectName("PnlCorpoCadastro");
    QWidget* documento = areaDocumento(corpo->partsParent());
    corpo->setParts(documento, painelProcesso(corpo->partsParent()));
    setBody(ui::column({corpo}, 0));
    resize(1280, 800);

    connect(m_form, &RegistrationForm::fieldsShown, this, [this] { setModo(Modo::Cadastro); });
    // A page still being read fills nothing once the window has gone.
    connect(this, &Window::closed, this, &TFrmModuloCadProcesso::cancelaCaptura);
    setModo(Modo::Vazio);

    m_slot->addWidget(m_leitura, 1);
    setAreaDocumento(m_inbox);
    setDocumentoAtual([inbox = m_inbox]() -> std::optional<storage::BlobId> {
        const QString nome = inbox->atual();
        if (nome.isEmpty())
            return std::nullopt;
        return storage::BlobId{digidocumento, nome};
    });
    m_inbox->setMenuDocumento([this](QMenu& menu) { menuDocumento(menu); });
    (new ui::DropOverlay(m_inbox, m_inbox, [this](const QMimeData& data) {
        recebeDrop(data);
    }))->setObjectName("scrollAddPDFPDF");
    connect(this, &TFrmModuloCadProcesso::documentoArquivado, m_inbox,
            [inbox = m_inbox](const storage::BlobId& blob) { inbox->removeArquivo(blob.name); });
    connect(m_inbox, &inbox::InboxPanel::qrCodeLido, this, &TFrmModuloCadProcesso::digitaliza);
    connect(m_inbox->viewer(), &inbox::PdfViewer::textoSelecionado, this, &TFrmModuloCadProcesso::setTextoCapturado);
    connect(m_ocr, &inbox::OcrDaRegiao::textoLido, this, &TFrmModuloCadProcesso::setTextoCapturado);
}

void TFrmModuloCadProcesso::showEvent(QShowEvent* event)
{
    ModuleWindow::showEvent(event);
    // The inbox is mirrored once, as the window first shows; from then on it watches the container itself.
    if (!std::exchange(m_mostrada, true))
        m_inbox->sincronizaArquivos();
}

QWidget* TFrmModuloCadProcesso::comandosCaptura(QWidget* area)
{
    auto* captura = new ui::CommandBar("PnlCaptura", area);
    // The document on screen, by its name and its place among the inbox's documents.
    auto* identificacao = ui::panelIn(captura);
    m_nomeDocumento = new ui::ElidedLabel("LblNomeDocumento");
    m_nomeDocumento->setParent(identificacao);
    ui::setRole(m_nomeDocumento, "commandValue");
    m_nomeDocumento->setMinimumWidth(140);
    m_posicaoDocumento = ui::label("LblPosicaoDocumento", {}, "commandText");
    m_posicaoDocumento->setParent(identificacao);
    identificacao->setLayout(ui::column({ui::stretch, m_nomeDocumento, m_posicaoDocumento, ui::stretch}, 2, 0));
    captura->addLeading(identificacao);
    for (auto sinal : {&inbox::InboxPanel::arquivoMostrado, &inbox::InboxPanel::arquivoRemovido})
        connect(m_inbox, sinal, this, &TFrmModuloCadProcesso::mostraDocumento);
    connect(m_inbox, &inbox::InboxPanel::sincronizado, this, &TFrmModuloCadProcesso::mostraDocumento);
    connect(m_leitura, &QStackedWidget::currentChanged, this, &TFrmModuloCadProcesso::mostraDocumento);
    mostraDocumento();

    QToolButton* texto = captura->addCommand("BtnSelecaoTexto", "file-text", "Seleção de texto", [this] {
        m_inbox->viewer()->setSelecao(inbox::PdfViewer::Selecao::Texto);
    });
    QToolButton* regiao = captura->addCommand("BtnOcrRegiao", "crop", "OCR da região", [this] {
        m_inbox->viewer()->setSelecao(inbox::PdfViewer::Selecao::Retangulo);
    });
    texto->setToolTip("Selecione um trecho do documento para capturar o seu texto.");
    regiao->setToolTip("Desenhe um retângulo sobre o documento para ler o seu texto por OCR.");
    auto* modos = new QButtonGroup(captura);
    for (QToolButton* modo : {texto, regiao}) {
        modo->setCheckable(true);
        modos->addButton(modo);
    }
    texto->setChecked(true);
    captura->addSeparator();
    captura->addCommand("BtnArquivo", "upload", "Arquivo", [this] { m_inbox->carregar(); });
    captura->addCommand("BtnScanner", "scanner", "Scanner", [this] { scanner(); });
    QToolButton* tela = captura->addCommand("BtnScreenShot", "file-image", "ScreenShot", [this] { screenShot(); });
    tela->setToolTip("Adiciona à caixa um PDF de uma página com a imagem do documento como está na tela.");
    m_comandosDocumento = {texto, regiao, tela};
    captura->addCommand("BtnEmail", "mail", "E-mail", [this] { email(); });
    m_botaoNavegador = captura->addCommand("BtnNavegador", "link", "Navegador", [] {});
    m_botaoNavegador->setCheckable(true);
    m_botaoNavegador->setToolTip("Mostra as páginas dos tribunais no lugar do documento, e o documento de volta.");
    connect(m_botaoNavegador, &QToolButton::toggled, this, &TFrmModuloCadProcesso::trocaPainelLeitura);
    return captura;
}

bool TFrmModuloCadProcesso::mostraNavegador() const
{
    return m_webbrowser && m_leitura->currentWidget() == m_webbrowser;
}

void TFrmModuloCadProcesso::cancelaCaptura()
{
    if (m_navegador)
        m_navegador->cancelaCaptura();
}

void TFrmModuloCadProcesso::desliza(QWidget* entra, bool daDireita)
{
    QWidget* sai = m_leitura->currentWidget();
    m_leitura->setCurrentWidget(entra);
    if (!sai || sai == entra || !m_leitura->isVisible())
        return;
    // The panel that goes leaves as a picture of itself, pushed out by the one that comes in from the other side.
    auto* foto = new QLabel(m_leitura);
    foto->setPixmap(sai->grab());
    const QRect area = m_leitura->contentsRect();
    entra->setGeometry(area);
    foto->setGeometry(area);
    foto->show();
    const int largura = area.width() * (daDireita ? 1 : -1);
    const QPoint lugar = area.topLeft();
    auto* animacao = new QParallelAnimationGroup(foto);
    const auto move = [&](QWidget* widget, QPoint de, QPoint para) {
        auto* passo = new QPropertyAnimation(widget, "pos", animacao);
        passo->setDuration(220);
        passo->setEasingCurve(QEasingCurve::OutCubic);
        passo->setStartValue(de);
        passo->setEndValue(para);
    };
    move(entra, lugar + QPoint(largura, 0), lugar);
    move(foto, lugar, lugar - QPoint(largura, 0));
    connect(animacao, &QAbstractAnimation::finished, foto, [foto, entra = QPointer(entra), lugar] {
        if (entra)
            entra->move(lugar);
        foto->deleteLater();
    });
    animacao->start();
}

void TFrmModuloCadProcesso::trocaPainelLeitura(bool navegador)
{
    // A page read once the user has turned back to the document would fill the form behind his back.
    if (!navegador)
        cancelaCaptura();
    if (navegador && !m_webbrowser) {
        m_webbrowser = painelNavegador();
        m_leitura->addWidget(m_webbrowser);
        // The page engine is loaded with the first tab and holds the window a moment. The pane comes at once, in
        // place of the document, and says that the browser is opening; the tab follows once that is on screen.
        m_leitura->setCurrentWidget(m_webbrowser);
        m_navegador->hide();
        m_abrindoNavegador->show();
        m_webbrowser->repaint();
        QTimer::singleShot(0, m_navegador, [this] {
            m_abrindoNavegador->hide();
            m_navegador->show();
            if (m_navegador->count() == 0)
                m_navegador->novaAba();
        });
    } else {
        desliza(navegador ? m_webbrowser : static_cast<QWidget*>(m_inbox), navegador);
        if (navegador && m_navegador->count() == 0)
            m_navegador->novaAba();
    }
    for (QToolButton* comando : std::as_const(m_comandosDocumento))
        comando->setVisible(!navegador);
    const QSignalBlocker mesmoEstado(m_botaoNavegador);
    m_botaoNavegador->setChecked(navegador);
}

QWidget* TFrmModuloCadProcesso::painelNavegador()
{
    m_navegador = new browser::BrowserPanel({
        .textosMenu =
            [this] {
                browser::TextosMenu textos;
                if (m_modo != Modo::Cadastro)
                    return textos;
                for (const Destino& destino : destinos)
                    if (m_form->temCampo(destino.campo))
                        textos[static_cast<std::size_t>(destino.item)] =
                            destino.legenda ? QString(destino.legenda) : m_form->legenda(destino.campo);
                // The separators around the other number and after the parties show with what they set apart.
                const QString separador = "-";
                if (m_form->temCampo(Campo::TpOutroNumero))
                    textos[6] = textos[9] = separador;
                if (std::ranges::any_of(camposDeParte, [this](Campo campo) { return m_form->temCampo(campo); }))
                    textos[15] = separador;
                return textos;
            },
        .preencheCampo =
            [this](browser::CampoMenu item, const QString& texto) {
                for (const Destino& destino : destinos)
                    if (destino.item == item)
                        defineCampo(destino.campo, texto);
            },
        .pesquisa =
            [this](const QString& argumento) {
                m_busca->setText(argumento);
                pesquisaProcesso();
            },
        .carteira = [this] { return m_form->carteira(); },
        .capturou = [this](const browser::PaginaLida& lida) { preencheDaPagina(lida); },
        .fotografou = [this](const QString& pdf) { enviaParaCaixa({pdf}); },
        .devolveFoco = [this] { m_form->setFocus(Qt::OtherFocusReason); },
    });

    auto* menu = new ui::CommandBar("CatMenuNavegador");
    menu->addCommand("BtnScreenShotPagina", "file-image", "ScreenShot", [this] { m_navegador->screenshot(); })
        ->setToolTip("Adiciona à caixa um PDF de uma página com a imagem da página como está na tela.");
    menu->addCommand("BtnCapturar", "download", "Capturar", [this] { m_navegador->capturar(); })
        ->setToolTip("O quorvan ira tentar capturar os dados que estão no navegador.");
    QPushButton* cancela = ui::button("cxButton1", "Cancelar");
    connect(cancela, &QPushButton::clicked, m_navegador, &browser::BrowserPanel::cancelaCaptura);
    QWidget* carregando = ui::panel(ui::row(
        {ui::label("LblCapturando", "Capturando os dados da página, aguarde...", "caption"), cancela}, ui::spacing));
    carregando->setObjectName("pnlLoad");
    carregando->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    carregando->hide();
    connect(m_navegador, &browser::BrowserPanel::capturandoMudou, carregando, &QWidget::setVisible);

    m_abrindoNavegador = ui::label("LblAbrindoNavegador", "Abrindo o navegador, aguarde...", "caption");
    m_abrindoNavegador->setAlignment(Qt::AlignCenter);
    m_abrindoNavegador->hide();

    auto* painel = ui::panel(
        ui::column({ui::row({carregando, {menu, 1}}), {m_navegador, 1}, {m_abrindoNavegador, 1}}, ui::spacing));
    painel->setObjectName("PnlWebbrowser");
    return painel;
}

void TFrmModuloCadProcesso::preencheDaPagina(const browser::PaginaLida& lida)
{
    // A page whose portfolio is not known gives no fields to fill; the panel has told the user.
    if (!lida.campos || !lida.carteira)
        return;
    if (m_form->salvando()) // The registration that is running keeps the input that it sent.
        return;
    // A new registration begins once its right has come, and the page's reading fills it then.
    if (m_modo != Modo::Novo && m_modo != Modo::Cadastro)
        return novoCadastro([this, lida] { preencheDaPagina(lida); });
    if (m_form->emDuvida()) {
        messages::warn(topico, "Não foi possível saber se o processo foi cadastrado. Clique em \"Cadastrar\" para "
                               "conferir antes de alterar os campos.");
        return;
    }
    const db::Row& campos = *lida.campos;
    // The amount is read before anything changes, so that a page whose value is unreadable leaves the form as it was.
    const db::Value valor = campos["Vlr_Causa_Texto"];
    if (!valor.isNull() && !parseDecimal(valor.toString()))
        return erroAoRetornar("o valor da causa \"" + valor.toString() + "\" não é um número.");
    const Configuracao achados = leConfiguracao(campos, lida.partes);
    // A portfolio that the user has chosen stays, and so does what he typed where the page has nothing; otherwise the
    // page's own portfolio is laid out.
    if (m_modo == Modo::Cadastro && m_form->carteira())
        m_form->preenche(achados);
    else if (!m_form->mostraConfiguracao(*lida.carteira, achados))
        return erroAoRetornar("a carteira " + QString::number(*lida.carteira) + " não está entre as ativas.");
    // The lookups, the date and the origin came in as the fields' defaults; the texts go in as they stand.
    const std::pair<Campo, const char*> textos[] = {
        {Campo::VlrCausa, "Vlr_Causa_Texto"},
        {Campo::OutroNumero, "OutroNumero_Texto"},
        {Campo::NrProcesso, "Nr_Processo_Texto"},
    };
    for (const auto& [campo, coluna] : textos)
        if (const db::Value texto = campos[coluna]; !texto.isNull() && m_form->temCampo(campo))
            m_form->defineCampo(campo, texto.toString());
}

void TFrmModuloCadProcesso::menuDocumento(QMenu& menu)
{
    if (m_codPasta <= 0)
        return;
    // The shown document goes to an entry of the case that the user picks, or to a new one.
    QMenu* andamento = menu.addMenu("Andamento");
    andamento->menuAction()->setObjectName("Andamento1");
    andamento->addAction("Existente", this, &TFrmModuloCadProcesso::anexaAoAndamento)->setObjectName("Existente2");
    andamento->addAction("Novo", this, &TFrmModuloCadProcesso::novoAndamento)->setObjectName("Novo1");
}

void TFrmModuloCadProcesso::screenShot()
{
    const QImage imagem = m_inbox->viewer()->imagemDaVista();
    // Each screenshot has files of its own, so that one still being sent is never overwritten by the next.
    const QString figura = freshTempPath(TempFolder::Drop, "SCREENSHOTJPG.jpg");
    const QString pdf = freshTempPath(TempFolder::Envio, "PDFSCREEN.pdf");
    try {
        if (imagem.isNull())
            throw std::runtime_error("não há documento na tela.");
        if (figura.isEmpty() || pdf.isEmpty() || !imagem.save(figura, "JPG", 90))
            throw std::runtime_error("a imagem não pôde ser gravada na pasta temporária.");
        files::ImagePdf documento;
        documento.addPage(figura);
        documento.write(pdf);
    } catch (const std::exception& error) {
        QFile::remove(pdf);
        return messages::warn(topico, "Não foi possível gerar o PDF da tela: " + QString::fromUtf8(error.what()));
    }
    QFile::remove(figura);
    enviaParaCaixa({pdf});
}

void TFrmModuloCadProcesso::recebeDrop(const QMimeData& data)
{
    // What was dropped lasts only as long as the drop, and the right comes after it.
    QList<std::pair<QString, QByteArray>> formatos;
    for (const QString& formato : data.formats())
        formatos.append({formato, data.data(formato)});
    m_direitos.pede({regraUsuario(Regra::AdicionarDocumentoCadastro)}, [this, formatos] {
        QMimeData copia;
        for (const auto& [formato, bytes] : formatos)
            copia.setData(formato, bytes);
        guardaDrop(copia);
    });
}

void TFrmModuloCadProcesso::guardaDrop(const QMimeData& data)
{
    const drop::Regras regras{.copia = false,
                              .originalLivre = true,
                              .textoFormatado = "Não é possivel enviar texto como arquivo para nuvem",
                              .avisoEmUso = "O arquivo %1 esta aberto em outro processo, verifique!",
                              .confere = [](const QString& nome, qint64) {
                                  if (!QFileInfo(nome).suffix().toUpper().contains("PDF"))
                                      throw drop::Recusa{"Extenção de Arquivo deve ser pdf."};
                              }};
    try {
        const QStringList arquivos = drop::recebe(data, regras);
        if (arquivos.isEmpty())
            throw drop::falha(", (nenhum arquivo foi salvo na #TEMP)");
        enviaParaCaixa(arquivos);
    } catch (const drop::Recusa& recusa) {
        messages::warn(recusa.topico, recusa.texto);
    }
}

void TFrmModuloCadProcesso::enviaParaCaixa(const QStringList& arquivos)
{
    m_inbox->enviaArquivos(arquivos, {}, [this](const files::Result& result) {
        // The new document is shown where it landed.
        if (!result)
            return;
        m_inbox->sincronizaArquivos();
        trocaPainelLeitura(false);
    });
}

void TFrmModuloCadProcesso::scanner()
{
    // One scan at a time for the whole session: a new start takes the place of the one waiting.
    Navigation::open(Digitalizar{.destino = Digitalizar::Destino::Cadastro,
                                 .modulo = "Cad",
                                 .enviado = {m_inbox,
                                             [inbox = m_inbox](const Digitalizar::Envio& envio) {
                                                 inbox->mostraEnvio(envio);
                                                 if (envio.estado == Digitalizar::Envio::Estado::Enviado)
                                                     inbox->sincronizaArquivos();
                                             }}},
                     this);
}

void TFrmModuloCadProcesso::email()
{
    const std::optional<storage::BlobId> blob = documentoAtual();
    if (!blob)
        return;
    // The document on screen at the click is the one that goes.
    m_direitos.pede({regraUsuario(Regra::EnviarEmail)}, [this, blob = *blob] {
        files::abreEmail(
            {.caption = "Email - Modulo de Cadastro", .assunto = "Modulo de Cadastro", .arquivoUnico = blob}, this);
    });
}

void TFrmModuloCadProcesso::mostraDocumento()
{
    const QString nome = mostraNavegador() ? QString() : m_inbox->atual();
    m_nomeDocumento->setText(nome);
    m_nomeDocumento->setToolTip(nome);
    m_posicaoDocumento->setText(
        nome.isEmpty() ? QString()
                       : QString("Documento %1 de %2").arg(m_inbox->posicao()).arg(m_inbox->arquivos().size()));
}

void TFrmModuloCadProcesso::setTextoCapturado(const QString& texto)
{
    m_texto->setPlainText(RemoveEspacos(texto.simplified()).trimmed().toUpper());
}

void TFrmModuloCadProcesso::digitaliza(const QString& numero)
{
    m_digitalizar->setText(numero.trimmed().toUpper());
    buscaDigitalizacao();
}

QWidget* TFrmModuloCadProcesso::areaDocumento(QWidget* corpo)
{
    QWidget* area = ui::panelIn(corpo);
    area->setObjectName("PnlArquivo");
    QWidget* captura = comandosCaptura(area);
    auto* documento = ui::panelIn(area, "panel");
    documento->setLayout(m_slot);
    documento->setObjectName("PnlDocumento");

    auto* texto = new TextoCapturado([this](QMenu& menu, const QString& taken) {
        QAction* pesquisar = menu.addAction("Pesquisar", this, [this, taken] {
            if (taken.isEmpty()
                && !messages::confirm(topico, "Nenhum argumento encontrado.\n"
                                              "Deseja continuar e efetuar a pesquisa com argumento em branco?\n"
                                              "Lembre-se, por questões de desempenho, apenas os 50 primeiros "
                                              "registros serão retornado\n"
                                              "Deseja continuar?"))
                return;
            m_busca->setText(taken);
            pesquisaProcesso();
        });
        pesquisar->setObjectName("MnPesquisar");
        for (const Destino& destino : destinos) {
            if (!m_form->temCampo(destino.campo))
                continue;
            const QString legenda = destino.legenda ? QString(destino.legenda) : m_form->legenda(destino.campo);
            menu.addAction(legenda, this, [this, campo = destino.campo, taken] { defineCampo(campo, taken); })
                ->setObjectName(destino.nome);
        }
    });
    m_texto = texto;

    constexpr int larguraDigitalizacao = 180;
    m_digitalizar->setFixedWidth(larguraDigitalizacao);
    m_statusDigi->setWordWrap(true);
    m_statusDigi->hide();
    connect(m_digitalizar, &ui::ButtonEdit::buttonClicked, this, &TFrmModuloCadProcesso::buscaDigitalizacao);
    connect(m_digitalizar, &QLineEdit::returnPressed, this, &TFrmModuloCadProcesso::buscaDigitalizacao);
    connect(m_digitalizar, &QLineEdit::textChanged, m_statusDigi, &QWidget::hide);
    // The captured text and the digitization number side by side, so that the document keeps the height.
    QLayout* rotulos = ui::row({{ui::label("LblTextoReconhecido", "Texto Reconhecido Pela Captura", "caption"), 1},
                                ui::label("LblNDigi", "Nº. Digitalizador", "caption")});
    QLayout* entradas = ui::row({{texto, 1}, m_digitalizar});
    rotulos->itemAt(1)->widget()->setFixedWidth(larguraDigitalizacao);

    area->setLayout(ui::column({captura, {documento, 1}, ui::column({rotulos, entradas, m_statusDigi}, 2, 0)},
                               ui::spacing, ui::margin));
    return area;
}

QWidget* TFrmModuloCadProcesso::painelProcesso(QWidget* corpo)
{
    auto* painel = ui::panelIn(corpo, "panel");
    painel->setObjectName("PnlInformacao");
    painel->setMinimumWidth(424);
    connect(m_busca, &ui::ButtonEdit::buttonClicked, this, &TFrmModuloCadProcesso::pesquisaProcesso);
    connect(m_busca, &QLineEdit::returnPressed, this, &TFrmModuloCadProcesso::pesquisaProcesso);
    m_busca->setPlaceholderText("Pesquisar processo");
    m_pasta->setToolTip("Clique duas vezes para abrir o processo");
    ui::onDoubleClick(m_pasta, [this] { abreNoGerencial(); });
    static_cast<BuscaEdit*>(m_busca)->setAcoes({.pesquisa = [this] { pesquisaProcesso(); },
                                                .selecionaTudo =
                                                    [this] {
                                                        m_detalhe->pane()->selectAll();
                                                        m_busca->selectAll();
                                                    },
                                                .abreProcesso = [this] { return abreNoGerencial(); }});

    // Placed before its pages come, so that they are styled where they stay.
    m_paginas->setParent(painel);
    m_paginas->addWidget(m_form);
    m_paginas->addWidget(m_detalhe);
    connect(m_detalhe, &ui::DetailPane::shownChanged, this, [this](bool mostrado) {
        if (m_modo == Modo::Carregado && (mostrado || m_detalhe->state() == ui::StatePane::State::Empty))
            m_pasta->setText(m_codigoPasta);
    });
    // Before a registration starts or a case is shown, what to do first.
    m_inicio = new ui::StatePane("PnlInicio", nullptr, m_paginas);
    m_inicio->setContent(new QWidget(m_inicio));
    m_inicio->showEmpty("Para cadastrar um processo a partir do documento, clique em \"Processo\" e escolha a sua "
                        "carteira. Para ver um processo já cadastrado, pesquise-o acima.");
    m_paginas->addWidget(m_inicio);

    auto* botoes = new ui::CommandBar("PnlMenuNormal", painel);
    m_processo = botoes->addCommand("PnlCadastrar", "file-add", "Processo", [this] { novoCadastro(); });
    m_tarefa = botoes->addCommand("PnlTarefa", "checklist", "Tarefa", [this] { novaTarefa(); });
    m_andamento = botoes->addCommand("PnlAndamento", "history", "Andamento", [this] { andamentoComDocumento(); });
    m_cancelar = botoes->addCommand("PnlCancelar", "close", "Cancelar", [this] { cancelaCadastro(); });
    m_salvar = botoes->addCommand("PnlSalvar", "save", "Cadastrar", [this] { salvaCadastro(); });

    QLayout* busca = ui::column({m_pasta, m_busca}, 4, ui::margin);
    painel->setLayout(ui::column({busca, {m_paginas, 1}, botoes}, 0));
    return painel;
}

bool TFrmModuloCadProcesso::abreNoGerencial()
{
    if (m_codPasta <= 0)
        return false;
    Navigation::open(AbreProcesso{.codPasta = m_codPasta, .busca = m_codigoPasta}, this);
    return true;
}

void TFrmModuloCadProcesso::setAreaDocumento(QWidget* area)
{
    m_leitura->insertWidget(0, area);
    m_leitura->setCurrentWidget(area);
}

void TFrmModuloCadProcesso::setDocumentoAtual(DocumentoAtual documento)
{
    m_documento = std::move(documento);
}

std::optional<storage::BlobId> TFrmModuloCadProcesso::documentoAtual() const
{
    if (mostraNavegador() || !m_documento)
        return std::nullopt;
    return m_documento();
}

bool TFrmModuloCadProcesso::defineCampo(Campo campo, const QString& texto)
{
    if (m_modo != Modo::Cadastro || !m_form->temCampo(campo)) {
        messages::warn(topico, "Escolha uma carteira que tenha este campo antes de preenchê-lo.");
        return false;
    }
    if (m_form->emDuvida()) { // The form is locked until the database has told whether the case stands.
        messages::warn(topico, "Não foi possível saber se o processo foi cadastrado. Clique em \"Cadastrar\" para "
                               "conferir antes de alterar os campos.");
        return false;
    }
    return m_form->defineCampo(campo, texto);
}

bool TFrmModuloCadProcesso::mayClose()
{
    if (m_form->salvando()) // It closes once answered, or stays with its input.
        return false;
    // A registration that is being filled is not dropped without a word.
    if (!m_form->emDuvida())
        return m_modo != Modo::Cadastro || !m_form->carteira()
            || messages::confirm(topico, "Deseja Fechar esta janela de cadastro de processo?");
    // A registration whose commit went unanswered is settled before the window goes: the case that stands after all
    // is shown, and one that does not leaves as unsaved input does.
    m_form->confereDuvida([this](const std::optional<ProcessoCadastrado>& processo) {
        if (processo) {
            m_form->reinicia();
            pesquisaNrProcesso(processo->codPasta, processo->codigoPasta);
            return;
        }
        if (messages::confirm(topico, m_form->emDuvida()
                                          ? "Não foi possível saber se o processo foi cadastrado. Deseja fechar "
                                            "assim mesmo?"
                                          : "Deseja Fechar esta janela de cadastro de processo?"))
            finish();
    });
    return false;
}

void TFrmModuloCadProcesso::setModo(Modo modo)
{
    m_modo = modo;
    m_paginas->setCurrentWidget(modo == Modo::Carregado ? static_cast<QWidget*>(m_detalhe)
                                : modo == Modo::Vazio   ? static_cast<QWidget*>(m_inicio)
                                                        : m_form);
    m_form->setVisible(modo == Modo::Novo || modo == Modo::Cadastro);
    m_processo->setVisible(modo != Modo::Cadastro);
    m_salvar->setVisible(modo == Modo::Cadastro);
    m_cancelar->setVisible(modo == Modo::Novo || modo == Modo::Cadastro);
    m_tarefa->setVisible(modo == Modo::Carregado);
    m_andamento->setVisible(modo == Modo::Carregado);
}

void TFrmModuloCadProcesso::novoCadastro(const std::function<void()>& depois)
{
    m_direitos.pede({regraUsuario(Regra::CadastrarProcesso)}, [this, depois] {
        m_direitosDoProcesso.cancel(); // A case on its way is not shown over the new registration.
        m_direitosDoCaso.cancel();
        m_pasta->setText("Cadastro");
        m_codPasta = 0;
        m_codigoPasta.clear();
        m_form->reinicia();
        setModo(Modo::Novo);
        if (depois)
            depois();
    });
}

void TFrmModuloCadProcesso::cancelaCadastro()
{
    if (m_form->salvando()) // The registration that is running ends as it would have.
        return;
    m_direitosDoProcesso.cancel();
    cancelaCaptura();
    m_form->reinicia();
    m_pasta->setText("Cadastro Cancelado");
    setModo(Modo::Vazio);
}

void TFrmModuloCadProcesso::salvaCadastro()
{
    m_form->salva([this](const ProcessoCadastrado& processo) {
        m_form->reinicia();
        pesquisaNrProcesso(processo.codPasta, processo.codigoPasta);
    });
}

void TFrmModuloCadProcesso::pesquisaProcesso()
{
    // The search takes the box's text as the user left it.
    m_direitos.pede({regraUsuario(Regra::BuscarProcessoCadastro)},
                    [this, argumento = m_busca->text()] { abrePesquisa(argumento); });
}

void TFrmModuloCadProcesso::abrePesquisa(const QString& argumento)
{
    const auto escolheu = [this](const QList<search::Escolha>& casos) {
        if (m_form->salvando()) // The registration that is running shows its own case, or keeps its input.
            return;
        m_form->reinicia();
        pesquisaNrProcesso(casos.first().codigo, casos.first().texto);
    };
    search::abre(search::Pesquisa{.chave = ".Cod_Pasta",
                                  .contexto = {.codModulo = static_cast<int>(Modulo::Cadastro)},
                                  .argumento = argumento,
                                  .tpBusca = "processo(s)",
                                  .escolheu = {this, escolheu}},
                 this);
}

void TFrmModuloCadProcesso::pesquisaNrProcesso(int codPasta, const QString& codigoPasta)
{
    m_direitosDoProcesso.pede({regraUsuario(Regra::BuscarProcessoCadastro)}, [this, codPasta, codigoPasta] {
        m_direitosDoCaso.cancel(); // A command given for the case shown before is dropped.
        m_codPasta = codPasta;
        m_codigoPasta = codigoPasta;
        m_busca->setText(codigoPasta);
        // The case is named once its details have come; a failed load leaves the label saying so.
        m_pasta->setText("Pesquisando, Aguarde");
        setModo(Modo::Carregado);
        m_detalhe->load(dadosProcesso(codPasta));
    });
}

void TFrmModuloCadProcesso::novaTarefa()
{
    if (m_codPasta <= 0)
        return;
    m_direitosDoCaso.pede({regraUsuario(Regra::AdicionarTarefa, m_codPasta)}, [this, codPasta = m_codPasta] {
        Navigation::open(AbreTarefaDoCadastro{.codPasta = codPasta}, this);
    });
}

void TFrmModuloCadProcesso::andamentoComDocumento()
{
    const int codPasta = m_codPasta;
    if (codPasta <= 0)
        return;
    // The document on screen now is the one that goes: a copy of its own, so that paging on or filing the inbox's
    // copy meanwhile, while the right travels too, changes nothing of what the entry uploads. A copy that failed is
    // told once the right has come, so that a user without it sees only the refusal.
    QString documento;
    QString semCopia;
    if (const std::optional<storage::BlobId> blob = documentoAtual()) {
        const QString origem = files::copiaLocal(*blob);
        const QString copia = freshTempPath(TempFolder::Envio, safePathComponent(blob->name));
        if (!copia.isEmpty() && QFile::copy(origem, copia))
            documento = copia;
        else
            semCopia = blob->name;
    }
    m_direitosDoCaso.pede(
        {regraUsuario(Regra::AdicionarAndamento, codPasta)},
        [this, codPasta, documento, semCopia] {
            if (!semCopia.isEmpty())
                messages::warn(topico, "Não foi possível copiar o documento " + semCopia
                                           + ". O andamento será aberto sem ele.");
            Navigation::open(
                AbreAndamento{.modo = AbreAndamento::Modo::Cadastro, .codPasta = codPasta, .documento = documento},
                this);
        },
        [documento] {
            if (!documento.isEmpty())
                QFile::remove(documento);
        });
}

void TFrmModuloCadProcesso::anexaAoAndamento()
{
    const std::optional<storage::BlobId> blob = documentoAtual();
    if (m_codPasta <= 0 || !blob)
        return;
    // A new entry is created without the document, which then goes to it from the inbox as to a chosen one.
    const auto escolheu = [blob = *blob](const AbreAndamento::Salvo& andamento) {
        files::UploadDigitalizacao({.origem = {.tabela = "Db_Andamento", .codigo = andamento.codigo, .modulo = "Cad"},
                                    .arquivo = blob.name,
                                    .container = blob.container});
    };
    Navigation::open(EscolheAndamentoOrigem{.codPasta = m_codPasta,
                                            .registro = "Cad",
                                            .titulo = "Anexo de Arquivo ao Andamento",
                                            .modo = AbreAndamento::Modo::Cadastro,
                                            .escolheu = {this, escolheu}},
                     this);
}

void TFrmModuloCadProcesso::novoAndamento()
{
    const std::optional<storage::BlobId> blob = documentoAtual();
    const int codPasta = m_codPasta;
    if (codPasta <= 0 || !blob)
        return;
    // The entry is inserted by this module, under the right that every new entry of the case asks.
    m_direitosDoCaso.pede({regraUsuario(Regra::AdicionarAndamento, codPasta)}, [this, codPasta, blob = *blob] {
        ui::fresh<TFrmModuloCadAndamento>(codPasta, blob)->showCentred(this);
    });
}

void TFrmModuloCadProcesso::mostraDigitalizacao(const QString& texto, const char* role)
{
    m_statusDigi->setText(texto);
    ui::setRole(m_statusDigi, role);
    m_statusDigi->show();
}

void TFrmModuloCadProcesso::buscaDigitalizacao()
{
    // The number and the document are those on screen as the user asks, whatever is shown by the time the right
    // and the record are found.
    m_direitos.pede({regraUsuario(Regra::BuscarNumeroDigitalizacao)},
                    [this, numero = m_digitalizar->text().trimmed().toUpper(), blob = documentoAtual()] {
                        procuraDigitalizacao(numero, blob);
                    });
}

void TFrmModuloCadProcesso::procuraDigitalizacao(const QString& numero, const std::optional<storage::BlobId>& blob)
{
    if (m_buscaDigitalizacao.isRunning() || m_arquivando)
        return;
    if (numero.isEmpty())
        return;
    if (!blob) {
        mostraDigitalizacao("Nenhum documento capturado para arquivar.", "captionError");
        return;
    }
    mostraDigitalizacao("Buscando Numero...", "caption");
    m_buscaDigitalizacao.start(
        [numero](db::Connection& db) { return registroDigitalizado(db, numero); },
        [this, blob = *blob](const std::optional<RegistroDigitalizado>& registro) {
            if (!registro)
                return mostraDigitalizacao("Numero invalido!", "captionError");
            mostraDigitalizacao("Numero Encontrado, processando Arquivo, aguarde...", "captionSuccess");
            arquiva(blob, registro->origem, registro->codProtocolo);
        },
        [this](const QString& error) { mostraDigitalizacao("Falha na busca do número: " + error, "captionError"); });
}

void TFrmModuloCadProcesso::arquiva(const storage::BlobId& blob, const files::Origem& origem, int codProtocolo)
{
    // Once stored, the document leaves the inbox and the protocol is concluded even when this window has closed
    // meanwhile; otherwise it would be filed a second time.
    m_arquivando = true;
    const QPointer janela(this);
    const auto falhou = [janela](const QString& texto) {
        if (janela) {
            janela->m_arquivando = false;
            janela->mostraDigitalizacao(texto, "captionError");
        }
    };
    const auto removido = [janela, blob, falhou](const files::Result& result) {
        if (!result)
            return falhou("O documento foi arquivado, mas não saiu da caixa: remova-o.");
        if (janela) {
            janela->m_arquivando = false;
            janela->m_digitalizar->clear();
            janela->m_statusDigi->hide();
            emit janela->documentoArquivado(blob);
        }
    };
    QObject* sessao = &Session::current();
    const auto arquivado = [sessao, blob, falhou, removido](bool feito) {
        if (!feito)
            return falhou("O documento não foi arquivado; ele continua na caixa.");
        files::RemoverArquivo(blob, {sessao, removido});
    };
    if (codProtocolo == 0)
        return files::UploadDigitalizacao(
            {.origem = origem, .arquivo = blob.name, .container = blob.container},
            {sessao, [arquivado](const files::Result& result) { arquivado(bool(result)); }});
    // A protocol's scan becomes the protocol's own file, and concludes it.
    if (!Navigation::canOpen<ArquivaProtocolo>())
        return falhou("A baixa de protocolos não está disponível; o documento continua na caixa.");
    Navigation::open(ArquivaProtocolo{.container = blob.container,
                                      .arquivo = blob.name,
                                      .codProtocolo = codProtocolo,
                                      .terminado = {sessao, arquivado}});
}

} // namespace quorvan::registration
