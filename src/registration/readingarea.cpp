#include "registration/readingarea.h"

#include "files/inbox.h"
#include "files/mail/compose.h"
#include "files/scan/imagepdf.h"
#include "inbox/panel.h"
#include "inbox/regionocr.h"
#include "inbox/viewer.h"
#include "shared/drop.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/scanner.h"
#include "shared/rights.h"
#include "shared/temptree.h"
#include "ui/commandbar.h"
#include "ui/dropoverlay.h"
#include "ui/elidedlabel.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace quorvan::registration {

namespace {

const QString topico = "Mod. Cadastro";

} // namespace

AreaLeitura::AreaLeitura(Ganchos ganchos, Direitos& direitos, QWidget* parent)
    : QWidget(parent)
    , m_ganchos(std::move(ganchos))
    , m_direitos(direitos)
{
    // The reading stack is made where it stays, and the inbox in it.
    auto* documento = ui::panelIn(this, "panel");
    documento->setObjectName("PnlDocumento");
    m_leitura = ui::named<QStackedWidget>("PnlLeitura", documento);
    m_inbox = new inbox::InboxPanel(inbox::Instancia::cadastro(), m_leitura);
    // The stack shows its first page as it takes it, which would lay the inbox out at a size that it never has: it is
    // laid out once, as the window shows.
    m_inbox->layout()->setEnabled(false);
    m_leitura->addWidget(m_inbox);
    m_inbox->layout()->setEnabled(true);
    documento->setLayout(ui::column({{m_leitura, 1}}, 0));

    QWidget* captura = comandosCaptura();
    setLayout(ui::column({captura, {documento, 1}}, ui::spacing, 0));

    (new ui::DropOverlay(m_inbox, m_inbox, [this](const QMimeData& data) {
        recebeDrop(data);
    }))->setObjectName("scrollAddPDFPDF");
    connect(m_inbox->viewer(), &inbox::PdfViewer::textoSelecionado, this, &AreaLeitura::textoLido);
}

QWidget* AreaLeitura::comandosCaptura()
{
    // Its first commands are the modes of capture, of which the chosen one stays in sight.
    auto* captura = new ui::CommandBar("PnlCaptura", this, ui::CommandBar::Keeps::Chosen);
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
        connect(m_inbox, sinal, this, &AreaLeitura::mostraDocumento);
    connect(m_inbox, &inbox::InboxPanel::sincronizado, this, &AreaLeitura::mostraDocumento);
    connect(m_leitura, &QStackedWidget::currentChanged, this, &AreaLeitura::mostraDocumento);
    mostraDocumento();

    QToolButton* texto = captura->addCommand("BtnSelecaoTexto", "file-text", "Seleção de texto", [this] {
        m_inbox->viewer()->setSelecao(inbox::PdfViewer::Selecao::Texto);
    });
    QToolButton* regiao = captura->addCommand("BtnOcrRegiao", "crop", "OCR da região", [this] {
        // The reader of rectangles, and the installation's engine, are taken as the user first draws them.
        if (!m_ocr) {
            m_ocr = new inbox::OcrDaRegiao(m_inbox->viewer());
            connect(m_ocr, &inbox::OcrDaRegiao::textoLido, this, &AreaLeitura::textoLido);
        }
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
    captura->addCommand("BtnArquivo", "upload", "Arquivo", [this] {
        // The chosen files go public, under names of their own, as the captures do.
        m_inbox->carregar([this](const QStringList& arquivos) { enviaParaCaixa(arquivos); }, "pdf (*.pdf)");
    });
    captura->addCommand("BtnScanner", "scanner", "Scanner", [this] { scanner(); });
    QToolButton* tela = captura->addCommand("BtnScreenShot", "file-image", "ScreenShot", [this] { screenShot(); });
    tela->setToolTip("Adiciona à caixa um PDF de uma página com a imagem do documento como está na tela.");
    m_comandosDocumento = {texto, regiao, tela};
    captura->addCommand("BtnEmail", "mail", "E-mail", [this] { email(); });
    m_botaoNavegador = captura->addCommand("BtnNavegador", "link", "Navegador", [] {});
    m_botaoNavegador->setCheckable(true);
    m_botaoNavegador->setToolTip("Mostra as páginas dos tribunais no lugar do documento, e o documento de volta.");
    connect(m_botaoNavegador, &QToolButton::toggled, this, &AreaLeitura::trocaPainelLeitura);
    return captura;
}

bool AreaLeitura::mostraNavegador() const
{
    return m_webbrowser && m_leitura->currentWidget() == m_webbrowser;
}

std::optional<storage::BlobId> AreaLeitura::documentoAtual() const
{
    const QString nome = mostraNavegador() ? QString() : m_inbox->atual();
    if (nome.isEmpty())
        return std::nullopt;
    return storage::BlobId{files::digidocumento, nome};
}

void AreaLeitura::cancelaCaptura()
{
    if (m_navegador)
        m_navegador->cancelaCaptura();
}

void AreaLeitura::desliza(QWidget* entra, bool daDireita)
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

void AreaLeitura::trocaPainelLeitura(bool navegador)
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

QWidget* AreaLeitura::painelNavegador()
{
    // Made in the reading stack, where it stays.
    auto* painel = ui::panelIn(m_leitura);
    painel->setObjectName("PnlWebbrowser");
    m_navegador = new browser::BrowserPanel(
        {
            .textosMenu = m_ganchos.textosMenu,
            .preencheCampo = [this](browser::CampoMenu item, const QString& texto) { emit campoLido(item, texto); },
            .pesquisa = [this](const QString& argumento) { emit pesquisaPedida(argumento); },
            .carteira = m_ganchos.carteira,
            .capturou = [this](const browser::PaginaLida& lida) { emit paginaLida(lida); },
            .fotografou = [this](const QString& pdf) { enviaParaCaixa({pdf}); },
            .devolveFoco = [this] { emit focoDevolvido(); },
        },
        painel);

    auto* menu = new ui::CommandBar("CatMenuNavegador", painel);
    menu->addCommand("BtnScreenShotPagina", "file-image", "ScreenShot", [this] { m_navegador->screenshot(); })
        ->setToolTip("Adiciona à caixa um PDF de uma página com a imagem da página como está na tela.");
    menu->addCommand("BtnCapturar", "download", "Capturar", [this] { m_navegador->capturar(); })
        ->setToolTip("O quorvan ira tentar capturar os dados que estão no navegador.");
    QWidget* carregando = ui::panelIn(painel);
    carregando->setObjectName("pnlLoad");
    QPushButton* cancela = ui::button("cxButton1", "Cancelar");
    connect(cancela, &QPushButton::clicked, m_navegador, &browser::BrowserPanel::cancelaCaptura);
    carregando->setLayout(ui::row(
        {ui::label("LblCapturando", "Capturando os dados da página, aguarde...", "caption"), cancela}, ui::spacing));
    carregando->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    carregando->hide();
    connect(m_navegador, &browser::BrowserPanel::capturandoMudou, carregando, &QWidget::setVisible);

    m_abrindoNavegador = ui::label("LblAbrindoNavegador", "Abrindo o navegador, aguarde...", "caption");
    m_abrindoNavegador->setParent(painel);
    m_abrindoNavegador->setAlignment(Qt::AlignCenter);
    m_abrindoNavegador->hide();

    painel->setLayout(
        ui::column({ui::row({carregando, {menu, 1}}), {m_navegador, 1}, {m_abrindoNavegador, 1}}, ui::spacing));
    return painel;
}

void AreaLeitura::screenShot()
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

void AreaLeitura::recebeDrop(const QMimeData& data)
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

void AreaLeitura::guardaDrop(const QMimeData& data)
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

void AreaLeitura::enviaParaCaixa(const QStringList& arquivos)
{
    m_inbox->enviaArquivos(arquivos, {}, [this](const files::Result& result) {
        // The new document is shown where it landed.
        if (!result)
            return;
        m_inbox->sincronizaArquivos();
        trocaPainelLeitura(false);
    });
}

void AreaLeitura::scanner()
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
                     window());
}

void AreaLeitura::email()
{
    const std::optional<storage::BlobId> blob = documentoAtual();
    if (!blob)
        return;
    // The document on screen at the click is the one that goes.
    m_direitos.pede({regraUsuario(Regra::EnviarEmail)}, [this, blob = *blob] {
        files::abreEmail(
            {.caption = "Email - Modulo de Cadastro", .assunto = "Modulo de Cadastro", .arquivoUnico = blob}, window());
    });
}

void AreaLeitura::mostraDocumento()
{
    const QString nome = mostraNavegador() ? QString() : m_inbox->atual();
    m_nomeDocumento->setText(nome);
    m_nomeDocumento->setToolTip(nome);
    m_posicaoDocumento->setText(
        nome.isEmpty() ? QString()
                       : QString("Documento %1 de %2").arg(m_inbox->posicao()).arg(m_inbox->arquivos().size()));
}

} // namespace quorvan::registration
