/*
 * Shows one document of an inbox at a time and keeps the list, the local copies and the container
 * in step. Changes to the inbox follow one path: ask the right, check that the document is still
 * the one on screen, start the transfer, then refresh list and view in its callback. lerPdf() and
 * mostraVazio() are where the view settles on a document or on none, and they announce it.
 * Callbacks can arrive after the list has changed, so they carry names and look the position up
 * again. Counters for work under way, list changes and uploads tell late answers from current
 * ones.
 */
#include "inbox/panel.h"

#include "files/inbox.h"
#include "files/uploadmode.h"
#include "files/uploadstatus.h"
#include "inbox/tiledrag.h"
#include "inbox/viewer.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "shared/messages.h"
#include "shared/opening.h"
#include "shared/rights.h"
#include "shared/session.h"
#include "ui/commandbar.h"
#include "ui/doubleclick.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace quorvan::inbox {

namespace {

const QString topico = "Aviso";

// Exactly one page takes the singular; 0 gives "0 Paginas".
QString textoDePaginas(int paginas)
{
    return paginas == 1 ? QString("1 Pagina") : QString::number(paginas) + " Paginas";
}

} // namespace

// Leaves sincronizacaoConfereRegra false, so sincronizaArquivos() mirrors without asking, while
// the button still asks for the right. The discard question keeps the defaults of the struct.
Instancia Instancia::cadastro()
{
    return {.container = files::digidocumento,
            .carregar = Regra::AdicionarDocumentoCadastro,
            .sincronizar = Regra::SincronizarCadastro,
            .alterarModo = Regra::AlterarModoArquivo,
            .descartar = Regra::DescartarDocumentoCadastro,
            .verificaQrCode = true};
}

// Leaves verificaQrCode false, so createBar() makes neither the check box nor its label, and both
// pointers stay null for the life of the panel.
Instancia Instancia::publicacao()
{
    // Designated initializers must stand in the order in which Instancia declares its fields; a
    // new field goes in the same place here.
    return {.container = files::publicacao,
            .carregar = Regra::CarregarPublicacao,
            .sincronizar = Regra::SincronizarPublicacao,
            .alterarModo = Regra::AlterarModoPublicacao,
            .descartar = Regra::DescartarPublicacao,
            .sincronizacaoConfereRegra = true,
            .legendaDescarte = "Mod. Publicação",
            .iconeDescarte = messages::Icon::Warning,
            .perguntaDescarte = "Deseja remover esta publicação?"};
}

InboxPanel::InboxPanel(Instancia instancia, QWidget* parent)
    : QFrame(parent)
    , m_instancia(std::move(instancia))
    , m_viewer(new PdfViewer(this))
    , m_lock(ui::iconButton("ImgLock", "lock", {}))
    , m_imgPdf(ui::label("ImgPdf"))
    , m_paginas(ui::label("LblPagina", {}, "hint"))
    , m_edtPosicao(ui::named<QLineEdit>("EdtContaPub"))
    , m_contador(ui::label("LblContadoPub", "0"))
{
    setObjectName("PnlArqPdf");
    m_imgPdf->setPixmap(ui::icon("file").pixmap(20, 20));
    m_imgPdf->setToolTip("Documento exibido: clique duas vezes para abri-lo, arraste-o para fora, ou clique com o "
                         "botão direito para o menu.");
    m_imgPdf->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_imgPdf, &QWidget::customContextMenuRequested, this, &InboxPanel::abreMenuDocumento);
    // The path is asked for when it is needed, not stored, so the drag follows whichever document
    // is on screen by then. The double click below does the same and ignores an empty view.
    new ArrastaArquivo(m_imgPdf, [this] { return caminhoAtual(); });
    ui::onDoubleClick(m_imgPdf, [this] {
        if (const QString caminho = caminhoAtual(); !caminho.isEmpty())
            abreComPrograma(caminho, topico);
    });
    m_edtPosicao->setText("0");
    m_edtPosicao->setFixedWidth(44);
    m_edtPosicao->setAlignment(Qt::AlignCenter);
    // Qt sends returnPressed only for text the validator accepts, so an empty box or a lone minus
    // sign does nothing. Numbers beyond the list are let through and bounded below.
    m_edtPosicao->setValidator(new QIntValidator(-999999, 999999, m_edtPosicao));
    connect(m_edtPosicao, &QLineEdit::returnPressed, this, [this] {
        const int n = m_edtPosicao->text().toInt();
        const int c = int(m_arquivos.size());
        // With 5 documents, 9 becomes 5, 3 stays 3 and -2 becomes 0, which lerPdf() turns into the
        // first document.
        lerPdf(n >= c ? c : n > 1 ? n : 0);
    });
    connect(m_lock, &QToolButton::clicked, this, &InboxPanel::alterarModoArquivo);
    connect(m_viewer, &PdfViewer::aberto, this, &InboxPanel::documentoLido);
    // Runs before createBar(), so m_statusQr and m_sincronizar are still null here. Whatever
    // mostraVazio() touches must exist already or be tested for null.
    mostraVazio();

    // Sets the interval without starting the timer; the first lerPdf() starts it, so an inbox that
    // has not been read is not watched by it.
    m_timer.setInterval(m_instancia.intervalo);
    connect(&m_timer, &QTimer::timeout, this, &InboxPanel::sonda);
    setLayout(ui::column({{m_viewer, 1}, createBar()}, 4));
}

InboxPanel::~InboxPanel() = default;

// Builds the bar and sets the members that belong to it: m_statusEnvio, m_sincronizar, m_comandos
// and, for instances that read codes, m_scanQr and m_statusQr. The constructor calls it once, and
// methods that use these members without a test rely on that.
QWidget* InboxPanel::createBar()
{
    // Takes a lambda or a pointer to member as the action. The panel is the receiver in both
    // cases, so the connection ends with it.
    const auto botao = [this](const QString& name, const QString& icon, const QString& hint, auto action) {
        QToolButton* button = ui::iconButton(name, icon, hint);
        connect(button, &QToolButton::clicked, this, action);
        return button;
    };
    // First and last read as such beside the single steps, and the box as the place among the documents.
    QWidget* primeiro = botao("BtnPrimeiro", "chevrons-left", "Primeiro", [this] { lerPdf(0); });
    // From the first document this asks for 0, which reads the first one again. With an empty list
    // it asks for -1, which navega() ignores.
    QWidget* voltar = botao("BtnVoltar", "chevron-left", "Voltar", [this] { navega(m_posicao - 1); });
    QWidget* avancar = botao("BtnAvancar", "chevron-right", "Avançar", [this] {
        // At 5 of 5 the test is 5 >= 6, so the press does nothing instead of reading the last
        // document again.
        if (m_arquivos.size() >= m_posicao + 1)
            navega(m_posicao + 1);
    });
    QWidget* ultimo = botao("BtnUltimo", "chevrons-right", "Ultimo", [this] { lerPdf(int(m_arquivos.size())); });
    QWidget* menos =
        botao("BtnZoomMenos", "zoom-out", "Diminuir", [this] { m_viewer->setZoom(m_viewer->zoom() / 1.2); });
    QWidget* mais = botao("BtnZoomMais", "zoom-in", "Aumentar", [this] { m_viewer->setZoom(m_viewer->zoom() * 1.2); });
    // Needs a lambda because carregar() works through its default arguments, which a pointer to
    // member does not carry.
    QWidget* carrega = botao("BtnCarregar", "upload", "Carregar", [this] { carregar(); });
    m_statusEnvio = ui::label("LblStatusEnvio");
    QWidget* sincroniza = m_sincronizar =
        botao("BtnSincronizar", "refresh", "Sincronizar", &InboxPanel::pedeSincronizacao);
    QWidget* descarta = botao("BtnDescartar", "remove", "Descartar", &InboxPanel::descarta);
    // These are the buttons esperaDireito() switches off. The mirroring button is left out because
    // mostraSincronizacao() sets its state from other conditions, and two owners would undo each
    // other's setting.
    m_comandos = {carrega, descarta, m_lock};

    QHBoxLayout* bar = ui::row({m_imgPdf, m_lock, m_paginas, ui::stretch, menos, mais, primeiro, voltar,
                                ui::label("LblDocumento", "Documento", "hint"), m_edtPosicao, m_contador, avancar,
                                ultimo, ui::stretch, carrega, sincroniza, descarta});
    // Positions 3 and 4 put the box and its label right after the tile, the lock and the page
    // count, ahead of the first stretch. Adding a widget before them in the row above means moving
    // these numbers.
    if (m_instancia.verificaQrCode) {
        m_scanQr = ui::named<QCheckBox>("ChkScanQRCODE", "Scan QRCODE");
        m_statusQr = ui::label("LblStatusQrCode");
        bar->insertWidget(3, m_scanQr);
        bar->insertWidget(4, m_statusQr);
    }
    // Where the window is narrow, as on a small screen, the bar scrolls sideways rather than widening it.
    // How an upload went has a line of its own above the commands, so that a long reason never pushes them aside; it
    // shows once there is something to say.
    m_statusEnvio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_statusEnvio->setContentsMargins(0, 2, 6, 0);
    m_statusEnvio->hide();
    // Made inside the panel, which is made inside this: a styled tree that moves is styled all over again.
    QWidget* panel = ui::panelIn(this, "footer");
    panel->setObjectName("PnlMenuArquivo");
    panel->setLayout(ui::column({m_statusEnvio, ui::sidewaysRow(bar, "rowArrow", ui::color::blue, panel)}, 0, 0));
    return panel;
}

// Position 1 is index 0. An empty name stands for no document, and callers test for it before they
// act.
QString InboxPanel::atual() const
{
    return m_posicao > 0 && m_posicao <= m_arquivos.size() ? m_arquivos[m_posicao - 1] : QString();
}

QString InboxPanel::caminhoAtual() const
{
    const QString nome = atual();
    return nome.isEmpty() ? QString() : files::copiaLocal({m_instancia.container, nome});
}

// The automatic entry point. Instances that confer the rule go through the right first; the others
// start the transfer at once.
void InboxPanel::sincronizaArquivos()
{
    if (m_instancia.sincronizacaoConfereRegra)
        pedeSincronizacao();
    else
        sincroniza();
}

void InboxPanel::sincronizaAoMostrar()
{
    // Counted as a mirroring under way, so that the empty view never reads as an empty inbox meanwhile.
    ++m_sincronizando;
    mostraSincronizacao();
    if (m_arquivos.isEmpty())
        mostraVazio();
    QTimer::singleShot(1, this, [this] {
        // Gives back the count taken above just before the real mirroring takes its own, or the
        // request for the right becomes pending. Left out, the button would stay disabled for
        // good.
        --m_sincronizando;
        sincronizaArquivos();
    });
}

// Has two ways out: the right is granted and sincroniza() runs, or it is refused and the view is
// worked out again from the state that is left.
void InboxPanel::pedeSincronizacao()
{
    // The view says that the documents are on their way while the right travels, and what it said before once the
    // right is refused.
    const auto semDocumento = [this] {
        mostraSincronizacao();
        if (m_arquivos.isEmpty())
            mostraVazio();
    };
    m_direitoDeSincronizar.pede(
        {regraUsuario(m_instancia.sincronizar)},
        [this] {
            mostraSincronizacao();
            sincroniza();
        },
        semDocumento);
    // Comes after the request, so that pendente() can already count it when the button and the
    // empty view's text are chosen.
    semDocumento();
}

void InboxPanel::mostraSincronizacao()
{
    m_sincronizar->setEnabled(m_sincronizando == 0 && !m_direitoDeSincronizar.pendente());
}

// The document may change while the answer travels, so a command that concerns one must capture
// its name and compare it with atual() when it runs, as descarta() and alterarModoArquivo() do.
void InboxPanel::comDireito(Regra regra, std::function<void()> comando)
{
    esperaDireito(true);
    m_direitos.pede(
        {regraUsuario(regra)},
        [this, comando = std::move(comando)] {
            // The buttons come back before the command runs, since it may wait for the user, as
            // the question in descarta() does.
            esperaDireito(false);
            comando();
        },
        [this] { esperaDireito(false); });
}

// Sets a state and does not count, so whoever passes true must pass false on success, refusal and
// error alike.
void InboxPanel::esperaDireito(bool esperando)
{
    for (QWidget* comando : std::as_const(m_comandos))
        comando->setEnabled(!esperando);
}

// The counters rise before the transfer starts and fall first thing in its callback.
// m_sincronizando is a count, so the button stays off until the last of several overlapping
// mirrorings has ended.
void InboxPanel::sincroniza()
{
    ++m_ocupado;
    ++m_sincronizando;
    ++m_geracao;
    mostraSincronizacao();
    if (m_arquivos.isEmpty())
        mostraVazio();
    files::SincronizaArquivos(m_instancia.container, {this, [this](const files::Result& result) {
                                                          --m_ocupado;
                                                          --m_sincronizando;
                                                          ++m_geracao;
                                                          mostraSincronizacao();
                                                          // A failed mirroring keeps the list it had: the job told why.
                                                          m_sincronizacaoFalhou = !result;
                                                          // The list, the counters and m_sincronizacaoFalhou
                                                          // must all be settled before lerPdf() below, because
                                                          // an empty list leads to mostraVazio(), which picks
                                                          // its text from them.
                                                          if (result)
                                                              m_arquivos = result.nomes;
                                                          if (result)
                                                              emit sincronizado(int(m_arquivos.size()));
                                                          // Success starts over at the first document. A
                                                          // failure reads the same position again, with the
                                                          // list as it was.
                                                          lerPdf(result ? 1 : m_posicao);
                                                      }});
}

// The one way a document comes on screen. It accepts any number and bounds it, so callers need not
// check the range.
void InboxPanel::lerPdf(int pagina)
{
    // Restarts the interval, so the next look at the container comes a full interval after this
    // change of document. It is started for an empty list too, so that arrivals can be noticed.
    m_timer.start();
    if (m_arquivos.isEmpty())
        return mostraVazio();
    // With 3 documents, 0 gives index 0 and 7 gives index 2. The test for an empty list must come
    // first, as std::clamp is undefined when its upper bound, here -1, is below the lower.
    const int i = std::clamp(pagina - 1, 0, int(m_arquivos.size()) - 1);
    m_posicao = i + 1;
    const QString nome = m_arquivos[i];
    // Read on a worker: the view says so meanwhile, and documentoAberto() follows.
    m_viewer->abre(files::copiaLocal({m_instancia.container, nome}));
    const std::optional<files::Marca> marca = files::marcaDe(nome);
    // Public means a mark without a user. A name without a readable mark shows the closed lock,
    // and alterarModoArquivo() does nothing for it.
    const bool publico = marca && !marca->codUser;
    m_lock->setIcon(ui::icon(publico ? "unlock" : "lock"));
    m_lock->setToolTip(publico ? "Arquivo Publico, todos usuarios tem acesso a este arquivo."
                               : "Somente seu usuario tem acesso a este arquivo.");
    m_lock->show();
    m_imgPdf->show();
    m_paginas->clear();
    if (m_statusQr)
        m_statusQr->clear();
    mostraPosicao();
    emit arquivoMostrado(nome);
}

// Answers the viewer's aberto signal, which closes the read that lerPdf() began. The code check
// comes first, so qrCodeLido() goes out before documentoAberto() for the same document.
void InboxPanel::documentoLido()
{
    m_paginas->setText(m_viewer->isOpen() ? textoDePaginas(m_viewer->pageCount()) : QString());
    verificaQrCode();
    emit documentoAberto(atual());
}

// Changes the view and the position but not the list; its callers have found the list empty. It
// may run several times in a row, as the reason for the emptiness changes, and sends
// arquivoMostrado() with an empty name each time.
void InboxPanel::mostraVazio()
{
    m_posicao = 0;
    m_viewer->clear();
    m_lock->hide();
    m_imgPdf->hide();
    m_paginas->clear();
    if (m_statusQr)
        m_statusQr->clear();
    // An empty view while the list is read, or after it could not be, is no empty inbox.
    const bool aCaminho = m_sincronizando > 0 || m_direitoDeSincronizar.pendente();
    m_viewer->mostraAviso(aCaminho ? "Sincronizando os documentos, aguarde..."
                          : m_sincronizacaoFalhou
                              ? "Não foi possível ler os documentos da caixa. Clique em Sincronizar "
                                "para tentar novamente."
                              : "Nenhum documento na caixa.");
    mostraPosicao();
    emit arquivoMostrado({});
}

void InboxPanel::mostraPosicao()
{
    m_edtPosicao->setText(QString::number(m_posicao));
    m_contador->setText(m_arquivos.isEmpty() ? QString("0") : "/ " + QString::number(m_arquivos.size()));
}

void InboxPanel::navega(int alvo)
{
    if (alvo >= 0)
        lerPdf(alvo);
}

// Settles the view after a removal. The position is kept, so the next document moves up into it:
// with 2 of 4 removed, the former third shows at 2. With 4 of 4 removed, 3 < 4 steps back to 3.
void InboxPanel::verificaArquivo()
{
    if (m_arquivos.isEmpty())
        return mostraVazio();
    lerPdf(m_arquivos.size() < m_posicao ? m_posicao - 1 : m_posicao);
}

void InboxPanel::verificaQrCode()
{
    // The box and the label are created together, so this one test covers both pointers.
    if (!m_scanQr)
        return;
    // What the label says always concerns the document on screen.
    m_statusQr->clear();
    if (!m_scanQr->isChecked() || !m_viewer->isOpen())
        return;
    m_statusQr->setText("Verificando QRCODE");
    QString texto;
    try {
        texto = qrCodeNoCanto(*m_viewer);
    } catch (const std::runtime_error& error) {
        m_statusQr->clear();
        return messages::warn(topico, "Não foi possível ler o QRCODE: " + QString::fromUtf8(error.what()));
    }
    m_statusQr->setText(texto.isEmpty() ? QString() : QString("QRCODE encontrado"));
    if (!texto.isEmpty())
        emit qrCodeLido(texto);
}

void InboxPanel::abreMenuDocumento(QPoint onde)
{
    // Only a window that files documents from its inbox gives the tile a menu.
    if (atual().isEmpty() || !m_menuDocumento)
        return;
    auto* menu = ui::named<QMenu>("PopupMenu3", this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menuDocumento(*menu);
    // The separator is wanted only when the window has put items of its own above the removal.
    if (!menu->isEmpty())
        menu->addSeparator()->setObjectName("N7");
    menu->addAction("Remover Arquivo", this, &InboxPanel::descarta)->setObjectName("RemoverArquivo1");
    menu->popup(m_imgPdf->mapToGlobal(onde));
}

// The name is fixed at the press and compared again after the right has come and after the
// question is answered. If another document has come on screen by then, nothing is removed.
void InboxPanel::descarta()
{
    const QString nome = atual();
    if (nome.isEmpty())
        return;
    comDireito(m_instancia.descartar, [this, nome] {
        if (nome != atual())
            return;
        // An empty podeAlterar means that the instance sets no condition.
        if (m_instancia.podeAlterar && !m_instancia.podeAlterar(nome))
            return;
        const messages::Message pergunta{.icon = m_instancia.iconeDescarte,
                                         .caption = m_instancia.legendaDescarte,
                                         .text = m_instancia.perguntaDescarte,
                                         .buttons = {"Sim", "Não"}};
        if (messages::show(pergunta).button == 0 && nome == atual())
            removeArquivo(nome);
    });
}

// The entry leaves the list at once and the blob follows in the background. When that fails the
// callback does not put the entry back; it reports the failure through remocaoTerminada().
void InboxPanel::removeArquivo(const QString& nome)
{
    if (!m_arquivos.contains(nome))
        return;
    // Must come before retira(), which deletes the local copy the viewer is showing and after
    // which atual() may name another document.
    if (nome == atual())
        m_viewer->clear();
    retira(nome);
    ++m_ocupado;
    files::removerArquivo({m_instancia.container, nome}, {this, [this, nome](const files::Result& result) {
                                                              --m_ocupado;
                                                              ++m_geracao;
                                                              emit remocaoTerminada(nome, bool(result));
                                                          }});
    emit arquivoRemovido(nome);
    verificaArquivo();
}

void InboxPanel::saiuDaCaixa(const QString& nome)
{
    if (!m_arquivos.contains(nome))
        return;
    // Worked out before retira(), since atual() gives another answer afterwards. When another
    // document is on screen only the numbers are refreshed, so it is not read again and keeps its
    // place.
    const bool mostrado = nome == atual();
    if (mostrado)
        m_viewer->clear();
    retira(nome);
    if (mostrado || m_arquivos.isEmpty())
        verificaArquivo();
    else
        mostraPosicao();
}

void InboxPanel::retira(const QString& nome)
{
    const qsizetype index = m_arquivos.indexOf(nome);
    if (index < 0)
        return;
    ++m_geracao;
    QFile::remove(files::copiaLocal({m_instancia.container, nome}));
    m_arquivos.removeAt(index);
    // With position 5 on screen, taking out index 1 moves that document to position 4. Taking out
    // index 4, the one shown, leaves the position for verificaArquivo() to settle.
    if (index < m_posicao - 1)
        --m_posicao;
}

void InboxPanel::alterarModoArquivo()
{
    if (m_trocando || !files::marcaDe(atual()))
        return;
    comDireito(m_instancia.alterarModo, [this, nome = atual()] {
        // A job that copies the document would leave its twin of the other mode behind.
        if (nome == atual() && (!m_instancia.podeAlterar || m_instancia.podeAlterar(nome)))
            trocaModo(nome);
    });
}

// The mode is part of the document's name, so switching it is a rename in the container: a mark
// with a user becomes an empty one, and an empty one gets the current user. m_trocando lets one
// switch run at a time, and is tested again here because the right took time to arrive.
void InboxPanel::trocaModo(const QString& nome)
{
    const std::optional<files::Marca> marca = files::marcaDe(nome);
    if (m_trocando || !marca)
        return;
    const QString novo = files::nomeComMarca(nome, marca->codUser ? files::Marca{} : files::Marca{codUsuario()});
    if (novo == nome)
        return;
    m_trocando = true;
    ++m_ocupado;
    ++m_geracao;
    m_viewer->clear();
    files::renomeiaArquivo({m_instancia.container, nome}, {m_instancia.container, novo},
                           {this, [this, nome, novo](const files::Result& result) {
                                m_trocando = false;
                                --m_ocupado;
                                ++m_geracao;
                                // Searched again by the old name, because entries may have left or
                                // moved during the rename. Found at index 2, it is read again at
                                // position 3, under the new name on success and the old one on
                                // failure. If it is gone, verificaArquivo() picks what to show.
                                const qsizetype index = m_arquivos.indexOf(nome);
                                if (result && index >= 0)
                                    m_arquivos[index] = novo;
                                if (index >= 0)
                                    lerPdf(int(index) + 1);
                                else
                                    verificaArquivo();
                            }});
}

// First step of a chain: the right, the dialog, the check for files held open, then `entrega`.
// Without one, envia() asks for the visibility, uploads and mirrors.
void InboxPanel::carregar(std::function<void(const QStringList&)> entrega, const QString& filtro)
{
    if (!entrega)
        entrega = [this](const QStringList& arquivos) { envia(arquivos); };
    comDireito(m_instancia.carregar, [this, entrega, filtro] { escolheArquivos(entrega, filtro); });
}

void InboxPanel::escolheArquivos(std::function<void(const QStringList&)> entrega, const QString& filtro)
{
    auto* dialog = ui::named<QFileDialog>("DlgEnviarArquivos", this, "Enviar Arquivos P/ o Servidor(Nuvem)");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(filtro);
    // Queued, so that the dialog is gone when a refusal or the next question shows.
    connect(
        dialog, &QFileDialog::filesSelected, this,
        [this, entrega = std::move(entrega)](const QStringList& arquivos) { confereArquivos(arquivos, entrega); },
        Qt::QueuedConnection);
    // Returns at once; the choice arrives through filesSelected. A cancelled dialog does not send
    // it, so the chain simply ends there.
    dialog->open();
}

// The worker returns the first file found open, or an empty name when there is none. One such file
// stops the whole choice: if the second of three is held, the third is not looked at and none is
// delivered.
void InboxPanel::confereArquivos(const QStringList& arquivos, const std::function<void(const QStringList&)>& entrega)
{
    // Each file is opened to see whether another program holds it: a worker's job, on a slow disk or share.
    esperaDireito(true);
    m_conferencia.startTask(
        [arquivos](std::stop_token) {
            for (const QString& arquivo : arquivos) {
                if (platform::FileIsOpen(arquivo))
                    return arquivo;
            }
            return QString();
        },
        [this, arquivos, entrega](const QString& aberto) {
            esperaDireito(false);
            if (!aberto.isEmpty()) {
                return messages::warn("Mod. Cadastro", "O arquivo " + aberto
                                                           + " esta aberto em outro processo.\n"
                                                             "Feche o arquivo e tente novamente!");
            }
            entrega(arquivos);
        },
        [this](const QString& error) {
            esperaDireito(false);
            messages::warn("Mod. Cadastro", "Não foi possível conferir os arquivos.\n" + error);
        });
}

void InboxPanel::envia(const QStringList& arquivos)
{
    const Reply<const files::ModoUpload&> escolhido{this, [this, arquivos](const files::ModoUpload& modo) {
                                                        enviaArquivos(arquivos, modo, [this](const files::Result& r) {
                                                            // A failed result that still carries names also
                                                            // leads to a mirroring, so that the list takes in
                                                            // what the container holds after a partial upload.
                                                            if (r || !r.nomes.isEmpty())
                                                                sincroniza();
                                                        });
                                                    }};
    ui::fresh<files::TFrmModoUploadUser>(escolhido)->showCentred(this);
}

void InboxPanel::enviaArquivos(const QStringList& arquivos, const files::ModoUpload& modo,
                               std::function<void(const files::Result&)> depois)
{
    // If upload 1 ends after upload 2 began, it finds 1 against 2 and leaves the label alone. Its
    // follow-up runs all the same.
    const quint64 envio = ++m_envio;
    files::mostraEnvio(m_statusEnvio, {.arquivos = arquivos.size()});
    files::UploadFileFormCadastro(arquivos, modo, m_instancia.container,
                                  {this, [this, envio, depois = std::move(depois)](const files::Result& result) {
                                       if (envio == m_envio)
                                           files::mostraEnvio(m_statusEnvio, files::fimDoEnvio(result));
                                       if (depois)
                                           depois(result);
                                   }});
}

void InboxPanel::mostraEnvio(const Digitalizar::Envio& envio)
{
    // An upload from elsewhere draws its number from the same counter as those sent here. If a
    // scan took 4 and an upload here then took 5, the scan's end compares 4 with 5 and is not
    // shown.
    if (envio.estado == Digitalizar::Envio::Estado::Enviando)
        m_envioDeFora = ++m_envio;
    if (m_envioDeFora == m_envio)
        files::mostraEnvio(m_statusEnvio, envio);
}

} // namespace quorvan::inbox
