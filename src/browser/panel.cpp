/*
 * Runs web pages in tabs, on an engine module loaded at run time. Each tab is a small state
 * machine: the address box's button acts on the state, navigation moves it to Navegando, and the
 * page's finished event comes back through the panel to make it Refresh. The panel passes page
 * content to its window through the Ligacoes callbacks: a selection from the field menu, the
 * source as a database reading, the picture as a PDF. An answer can come after its tab has closed,
 * so the callbacks hold the frame in a QPointer, and source requests are numbered so that a late
 * one can be dropped.
 */
#include "browser/panel.h"

#include "browser/engineloader.h"
#include "browser/enginemodule.h"
#include "db/error.h"
#include "db/pool.h"
#include "files/scan/imagepdf.h"
#include "shared/formats.h"
#include "shared/installation.h"
#include "shared/messages.h"
#include "shared/runner.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "shared/text.h"
#include "ui/buttonedit.h"
#include "ui/inputs/textdrop.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace quorvan::browser {

namespace {

const QString novaAbaTexto = "Nova Aba Quorvan";
const QString topicoCadastro = "Mod. Cadastro";

/// The module and the web engine that it brings are loaded with the first tab. Throws std::runtime_error when the
/// module is missing, and tries again on the next call.
QuorvanCriaPaginaWeb* criaPaginaWeb()
{
    static QuorvanCriaPaginaWeb* const function = funcaoDoMotor<QuorvanCriaPaginaWeb>("quorvan_cria_pagina_web");
    return function;
}

/// A text that names a site is an address. Any other goes to the office database, which answers with a court's
/// address, with the text itself when it is a whole web address, or with a web search.
bool ehEndereco(const QString& texto)
{
    static const QRegularExpression marcas(R"(\.(BR|COM|NET|GOV|EDU|ORG|BLOG))",
                                           QRegularExpression::CaseInsensitiveOption);
    return texto.contains(marcas);
}

QUrl pesquisaNaWeb(const QString& texto)
{
    QString endereco = Installation::load().webSearch;
    // The text is percent-encoded before it enters the template, so its own "&" or "#" cannot end
    // the query: "a&b c" becomes "a%26b%20c".
    return QUrl(endereco.replace("{q}", QString::fromLatin1(QUrl::toPercentEncoding(texto))));
}

/// The field menu's items below "Pesquisar", at their index among the window's texts. An empty caption is a
/// separator; the parties' items take the window's text as their caption.
struct ItemMenu {
    int indice;
    const char* nome;
    const char* legenda;
    bool legendaDaJanela = false;
};

// Each index is used twice: to look up the window's text in TextosMenu, and, cast to CampoMenu, to
// say which field receives the selection. The numbers must therefore match that enum and stay
// below the array's 18. The separators take 6, 9 and 15, which the enum skips. Index 0 is
// "Pesquisar", which showMenu adds itself.
constexpr ItemMenu itensMenu[] = {
    {1, "MnNProcesso", "Nº do processo"},
    {2, "MnCliente", "Cliente"},
    {3, "MnJuizo", "Juizo"},
    {4, "MnAcao", "Ação"},
    {5, "MnAssunto", "Assunto"},
    {6, "MnSepProc", ""},
    {7, "MnTpOutroNumero", "Tp. Outro Numero"},
    {8, "MnOutroNumero", "Outro Numero"},
    {9, "MnSepOutroNumero", ""},
    {10, "MnPoloA", "Autor Principal", true},
    {11, "MnPoloB", "Réu Principal", true},
    {12, "MnPoloC", "", true},
    {13, "MnPoloD", "", true},
    {14, "MnAdvInterno", "Adv. Interno", true},
    {15, "MnSepParticipante", ""},
    {16, "MnVlrCausa", "Valor da Causa"},
    {17, "MnDtInicio", "Dt. Inicio"},
};

/// A capture's answer: the reading, or why the server could not be reached.
struct Leitura {
    std::optional<PaginaLida> lida;
    QString semConexao;
};

void erro(const QString& instrucao, const QString& texto, const QString& detalhes)
{
    messages::show({.icon = messages::Icon::Error,
                    .caption = messages::caption("Erro"),
                    .instruction = instrucao,
                    .text = texto,
                    .details = detalhes});
}

} // namespace

FrameNavegador::FrameNavegador(BrowserPanel* panel, Estado estado)
    : m_panel(panel)
    , m_estado(estado)
    , m_endereco(new ui::ButtonEdit("BtnEdtTpNumero", "play", "Ir"))
    , m_volta(ui::iconButton("AdvMetroButton1", "chevron-left", "Voltar"))
    , m_avanca(ui::iconButton("AdvMetroButton2", "chevron-right", "Avançar"))
{
    m_endereco->setPlaceholderText("Endereço, número do processo ou pesquisa");
    QWidget* corpo = nullptr;
    try {
        // When this throws, the assignment does not happen and m_pagina keeps its null. That null
        // is how the rest of the program recognises a tab without an engine, so users of pagina()
        // test it first.
        m_pagina = panel->criaPagina(this);
        corpo = m_pagina->widget();
        corpo->setObjectName("EmbeddedWB1");
    } catch (const std::exception& failure) {
        corpo = ui::label("NavegadorIndisponivel", QString("O navegador não pode ser aberto: %1").arg(failure.what()));
        static_cast<QLabel*>(corpo)->setWordWrap(true);
        static_cast<QLabel*>(corpo)->setAlignment(Qt::AlignCenter);
        // The lambdas of back and forward, connected below in either case, use m_pagina without a
        // test. Disabling the buttons keeps a click from reaching them when there is no page.
        for (QWidget* controle :
             {static_cast<QWidget*>(m_endereco), static_cast<QWidget*>(m_volta), static_cast<QWidget*>(m_avanca)})
            controle->setEnabled(false);
    }
    QWidget* barra = ui::panel(ui::row({m_volta, m_avanca, m_endereco}, ui::spacing, ui::spacing));
    // Text dragged onto the address box replaces the address.
    ui::registraDropTexto(barra);
    barra->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setLayout(ui::column({barra, corpo}, 0));

    connect(m_volta, &QToolButton::clicked, this, [this] { m_pagina->volta(); });
    connect(m_avanca, &QToolButton::clicked, this, [this] { m_pagina->avanca(); });
    // textEdited comes only from the user's typing, not from setText. An address written by the
    // program, as novaJanela does, thus leaves the state as it is, while one key takes a tab out
    // of Vazio or Refresh.
    connect(m_endereco, &QLineEdit::textEdited, this, [this] { mostraEstado(Estado::Ir); });
    // Enter always means "go". The state is forced to Ir first, because aciona() in Navegando
    // would stop the page and in Vazio would do nothing.
    connect(m_endereco, &QLineEdit::returnPressed, this, [this] {
        mostraEstado(Estado::Ir);
        aciona();
    });
    connect(m_endereco, &ui::ButtonEdit::buttonClicked, this, &FrameNavegador::aciona);
}

FrameNavegador::~FrameNavegador() = default;

// Sets the state together with the button's icon and hint, so that the button shows what aciona()
// will do. Vazio looks the same as Ir, though its click does nothing. The constructor does not
// pass here: it stores the state and relies on the icon and hint given to ButtonEdit.
void FrameNavegador::mostraEstado(Estado estado)
{
    m_estado = estado;
    const char* icone = estado == Estado::Navegando ? "close" : estado == Estado::Refresh ? "refresh" : "play";
    const char* dica = estado == Estado::Navegando ? "Parar" : estado == Estado::Refresh ? "Recarregar" : "Ir";
    m_endereco->button()->setIcon(ui::icon(icone, ui::color::blue));
    m_endereco->button()->setToolTip(dica);
}

void FrameNavegador::aciona()
{
    if (!m_pagina)
        return;
    switch (m_estado) {
    case Estado::Vazio:
        return;
    // Navegando covers both the wait for the court's address and the loading of the page, so both
    // are stopped. With the lookup cancelled, its answer cannot start a navigation after the user
    // has pressed stop.
    case Estado::Navegando:
        m_link.cancel();
        m_pagina->para();
        mostraEstado(Estado::Ir);
        return;
    case Estado::Ir:
    case Estado::Refresh: {
        // The box is rewritten with the cleaned text, so what the user sees is what is navigated.
        // Blank text returns before anything changes, and the state stays Ir or Refresh.
        const QString texto = RemoveEspacos(m_endereco->text()).trimmed();
        if (texto.isEmpty())
            return;
        m_endereco->setText(texto);
        m_endereco->button()->setIcon(ui::icon("close", ui::color::blue));
        navegaPara(texto);
        return;
    }
    }
}

void FrameNavegador::navegaPara(const QString& texto)
{
    if (ehEndereco(texto)) {
        m_pagina->navega(QUrl::fromUserInput(texto));
        mostraEstado(Estado::Navegando);
        return;
    }
    // The court's address is looked up on a worker, the button offering to stop meanwhile. A failed lookup has been
    // reported; the state goes back, and nothing is navigated.
    const Estado antes = m_estado;
    mostraEstado(Estado::Navegando);
    // The database connection belongs to the worker; the page and the button are touched only in
    // the two callbacks. After a successful lookup the state remains Navegando, and terminou()
    // ends it when the page has loaded.
    m_link.start([texto](db::Connection& db) { return linkTribunal(db, texto); },
                 [this, texto](const QString& link) {
                     // The database answers "GOOGLE", in whatever case and with blanks around it,
                     // when the text designates no court. The search is then made for the typed
                     // text, not for the answer.
                     m_pagina->navega(link.trimmed().compare("GOOGLE", Qt::CaseInsensitive) == 0
                                          ? pesquisaNaWeb(texto)
                                          : QUrl::fromUserInput(link));
                 },
                 [this, antes](const QString& error) {
                     mostraEstado(antes);
                     messages::error("Navegador", error);
                 });
}

BrowserPanel::BrowserPanel(Ligacoes ligacoes, QWidget* parent)
    : QTabWidget(parent)
    , m_ligacoes(std::move(ligacoes))
{
    setObjectName("PgBrowser");
    setDocumentMode(true);
    setTabsClosable(true);
    setMovable(true);
    tabBar()->setElideMode(Qt::ElideRight);
    tabBar()->setExpanding(false);
    QToolButton* novaAbaBotao = ui::iconButton("NovaAba", "add", "Nova aba");
    setCornerWidget(novaAbaBotao, Qt::TopRightCorner);
    connect(novaAbaBotao, &QToolButton::clicked, this, [this] { novaAba(FrameNavegador::Estado::Vazio); });
    // Only the active tab offers to close.
    connect(this, &QTabWidget::currentChanged, this, [this](int atual) {
        // The style decides on which side of the tab the close button sits, and tabButton() finds
        // it only when asked for that side.
        const auto lado = static_cast<QTabBar::ButtonPosition>(
            tabBar()->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabBar()));
        // novaAba() activates every tab that it adds, so a tab opened beside others fires this
        // signal and the previous tab loses its button.
        for (int i = 0; i < count(); ++i)
            if (QWidget* fecha = tabBar()->tabButton(i, lado))
                fecha->setVisible(i == atual);
    });
    connect(this, &QTabWidget::tabCloseRequested, this, [this](int index) {
        // The widget is fetched before removeTab(), after which the index may belong to the next
        // tab. removeTab() does not delete the page, so the frame is deleted here, and only later,
        // from the event loop, once the signal's handling has ended.
        QWidget* frame = widget(index);
        removeTab(index);
        frame->deleteLater();
    });

    // A page scrolled with the wheel keeps the keyboard; once the mouse leaves it for the form, the form has it back.
    m_foco.setObjectName("tmWeb");
    // The mouse is polled once a second while the timer runs. Over another program widgetAt()
    // gives null, and over a page the user is still reading: both keep the timer going, and only
    // another widget of this program ends it.
    m_foco.setInterval(1000);
    connect(&m_foco, &QTimer::timeout, this, [this] {
        const QWidget* sob = QApplication::widgetAt(QCursor::pos());
        if (!sob || ehPagina(sob))
            return;
        m_foco.stop();
        if (m_ligacoes.devolveFoco)
            m_ligacoes.devolveFoco();
    });
    // The wheel events go to widgets inside the page, not to this panel, so they can be seen only
    // from the application. The filter is therefore called for every event and must stay cheap.
    qApp->installEventFilter(this);
}

BrowserPanel::~BrowserPanel()
{
    // The filter comes off before the members and the tabs are torn down, so that no event is
    // looked at with half of the panel gone.
    qApp->removeEventFilter(this);
}

bool BrowserPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The cheap tests come first: the tabs are searched only for a wheel event on a widget while
    // the timer is idle. isWidgetType() must precede the static_cast, since the watched object can
    // be any QObject. The event is never swallowed here, so the page still scrolls.
    if (event->type() == QEvent::Wheel && watched->isWidgetType() && !m_foco.isActive()
        && ehPagina(static_cast<QWidget*>(watched)))
        m_foco.start();
    return QTabWidget::eventFilter(watched, event);
}

// True for a page's own widget and for anything nested in it, because the engine may put the
// widget under the mouse deeper than the one it hands out. Address bars and tabs without a page do
// not count.
bool BrowserPanel::ehPagina(const QWidget* widget) const
{
    for (int i = 0; i < count(); ++i)
        if (const FrameNavegador* frame = aba(i); frame && frame->pagina()) {
            const QWidget* pagina = frame->pagina()->widget();
            if (pagina == widget || pagina->isAncestorOf(widget))
                return true;
        }
    return false;
}

PaginaWeb* BrowserPanel::criaPagina(FrameNavegador* frame)
{
    // The engine's events can come when the tab is already gone. The QPointer turns null by itself
    // then, and the event is dropped instead of reaching a deleted frame.
    QPointer<FrameNavegador> guarda(frame);
    PaginaWeb::Eventos eventos{
        .terminou =
            [this, guarda](bool) {
                if (guarda)
                    terminou(guarda);
            },
        .novaJanela = [this, guarda]() -> PaginaWeb* {
            // The new tab becomes the active one and its page is returned for the engine to load
            // into. The result is null when the new tab could not make a page. The opener's
            // address is only shown in the box: setText navigates nothing.
            FrameNavegador* nova = novaAba();
            if (guarda && guarda->pagina())
                nova->endereco()->setText(guarda->pagina()->endereco().toString());
            return nova->pagina();
        },
        .menu =
            [this, guarda](QPoint global) {
                if (guarda)
                    showMenu(guarda, global);
            },
        .baixar = [this](const QString& nome) { return ondeGuardar(nome); },
        .baixou =
            [](const QString& arquivo, const QString& falha) {
                // An empty failure text means that the download worked, and nothing is said.
                if (!falha.isEmpty())
                    messages::warn(
                        topicoCadastro,
                        QString("O arquivo \"%1\" não foi baixado: %2").arg(QFileInfo(arquivo).fileName(), falha));
            },
    };
    // The events are passed as the address of a local, which is valid only until this call
    // returns. A missing module throws here, and the frame's constructor catches it.
    return criaPaginaWeb()(frame, &eventos);
}

QString BrowserPanel::ondeGuardar(const QString& nome)
{
    // Proposes the page's file name in the user's download folder. A cancelled dialog gives an
    // empty text, which is the refusal that the page receives.
    QFileDialog dialogo(this, messages::caption("Salvar arquivo"),
                        QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).filePath(nome));
    dialogo.setObjectName("DlgSalvaArquivo");
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    return dialogo.exec() == QDialog::Accepted ? dialogo.selectedFiles().value(0) : QString();
}

FrameNavegador* BrowserPanel::novaAba(FrameNavegador::Estado estado)
{
    auto* frame = new FrameNavegador(this, estado);
    setCurrentIndex(addTab(frame, novaAbaTexto));
    return frame;
}

FrameNavegador* BrowserPanel::abaAtual() const
{
    return qobject_cast<FrameNavegador*>(currentWidget());
}

FrameNavegador* BrowserPanel::aba(int index) const
{
    return qobject_cast<FrameNavegador*>(widget(index));
}

void BrowserPanel::terminou(FrameNavegador* frame)
{
    // The button becomes "Recarregar" whether the load succeeded or not, since the success flag is
    // ignored by the caller. A failed page can thus be tried again with one click.
    frame->mostraEstado(FrameNavegador::Estado::Refresh);
    // Each page names its own tab, also one that finishes behind another.
    const QString titulo = frame->pagina()->titulo().trimmed();
    const QString legenda = titulo.isEmpty() ? frame->pagina()->endereco().toString() : titulo;
    // A closed tab is out of the tab widget but lives until deleteLater() takes effect. A page
    // that finishes in that interval has index -1 and names no tab.
    if (const int index = indexOf(frame); index >= 0) {
        setTabText(index, legenda);
        setTabToolTip(index, legenda);
    }
}

void BrowserPanel::showMenu(FrameNavegador* frame, QPoint global)
{
    // exec() runs its own event loop until the menu closes, so the menu can live on the stack. The
    // tab may close meanwhile, hence the QPointer in each action.
    QMenu menu(this);
    menu.setObjectName("PopMnDadosCadastro");
    const auto item = [&](const QString& nome, const QString& legenda, int indice) {
        QAction* action = menu.addAction(legenda);
        action->setObjectName(nome);
        connect(action, &QAction::triggered, this, [this, guarda = QPointer(frame), indice] {
            if (guarda)
                enviaSelecao(guarda, indice);
        });
    };
    item("MnPesquisar", "Pesquisar", 0);
    // The texts are asked for each time the menu opens, so they follow the case shown at that
    // moment. Without the callback they are all empty, and "Pesquisar" stands alone.
    const TextosMenu textos = m_ligacoes.textosMenu ? m_ligacoes.textosMenu() : TextosMenu{};
    for (const ItemMenu& definido : itensMenu) {
        // The text first decides whether the item appears, and only for the parties also how it is
        // called. With "Executado" at 11 the item reads "Executado"; with any text at 1 it still
        // reads "Nº do processo".
        const QString& texto = textos[definido.indice];
        if (texto.isEmpty())
            continue;
        // PoloC and PoloD have an empty caption too, but take the window's, so both conditions are
        // needed to recognise a separator.
        if (QString(definido.legenda).isEmpty() && !definido.legendaDaJanela)
            menu.addSeparator()->setObjectName(definido.nome);
        else
            item(definido.nome, definido.legendaDaJanela ? texto : QString(definido.legenda), definido.indice);
    }
    menu.exec(global);
}

void BrowserPanel::enviaSelecao(FrameNavegador* frame, int indice)
{
    if (!frame->pagina())
        return;
    const QString selecao = frame->pagina()->selecao();
    const QString limpo = RemoveEspacos(selecao).trimmed();
    const auto campo = static_cast<CampoMenu>(indice);
    // 0 is no value of CampoMenu, so "Pesquisar" is dealt with before campo is looked at. An empty
    // selection may go on as an empty argument, but only after the user agrees.
    if (indice == 0) {
        if (limpo.isEmpty()
            && !messages::confirm(topicoCadastro,
                                  "Nenhum argumento encontrado.\n"
                                  "Deseja continuar e efetuar a pesquisa com argumento em branco?\n"
                                  "Lembre-se, por questões de desempenho, apenas os 50 primeiros registros serão "
                                  "retornado\n"
                                  "Deseja continuar?"))
            return;
        if (m_ligacoes.pesquisa)
            m_ligacoes.pesquisa(limpo);
        return;
    }
    QString texto = limpo;
    if (campo == CampoMenu::VlrCausa) {
        static const QRegularExpression moeda(R"(R\$|\.|R|\$)", QRegularExpression::CaseInsensitiveOption);
        // The currency sign and the thousands dots go before parsing, leaving the decimal comma:
        // "R$ 1.234,56" becomes "1234,56". remove() changes its string in place, so it works on a
        // copy of the selection. A text that is no number leaves the field untouched.
        const std::optional<Decimal> valor = parseDecimal(QString(selecao).remove(moeda).trimmed());
        if (!valor) {
            messages::warn(topicoCadastro, QString("\"%1\" não é um valor.").arg(limpo));
            return;
        }
        texto = formatMoney(*valor);
    } else if (campo == CampoMenu::DtInicio) {
        const std::optional<QDate> data = parseDate(selecao.trimmed());
        if (!data) {
            messages::show(
                {.icon = messages::Icon::Warning, .caption = topicoCadastro, .text = "Informe uma data valida!"});
            return;
        }
        texto = formatDate(*data);
    }
    if (m_ligacoes.preencheCampo)
        m_ligacoes.preencheCampo(campo, texto);
}

void BrowserPanel::capturar()
{
    FrameNavegador* frame = abaAtual();
    if (!frame || !frame->pagina())
        return;
    // A capture under way gives way to this one, and delivers nothing.
    m_captura.cancel();
    // Each request takes the next number, and only the latest is heard. If capture 1 still waits
    // for its source when capture 2 starts, the answer to 1 finds 2 in the counter and is ignored.
    const int pedido = ++m_pedidoFonte;
    // The loader is idle until the source arrives, so this flag makes capturando() true for the
    // first half of a capture.
    m_lendoFonte = true;
    emit capturandoMudou(true);
    const std::optional<int> carteira = m_ligacoes.carteira ? m_ligacoes.carteira() : std::nullopt;
    frame->pagina()->fonte(
        [this, guarda = QPointer(this), aba = QPointer(frame), pedido, carteira](const QString& html) {
            // guarda is tested first, because the counter belongs to the panel and may be read
            // only while that exists. Nothing is signalled here: whoever changed the number has
            // already announced the new state.
            if (!guarda || pedido != m_pedidoFonte)
                return;
            m_lendoFonte = false;
            // The tab was closed before its page gave its source: nothing is left to read.
            if (!aba) {
                fimDaCaptura();
                return;
            }
            // A server out of reach, or a connection lost, is told apart from a reading that fails.
            m_captura.startTask(
                [pool = Session::current().pool(), carteira, usuario = codUsuario(), html](std::stop_token stop) {
                    // The pool, the user and the portfolio were taken when the task was made, so
                    // the worker does not touch the panel or the session. A lost connection
                    // becomes an ordinary result with its own message; any other error is rethrown
                    // and ends in the failure callback below.
                    try {
                        const db::Pool::Lease conexao = pool->acquire();
                        conexao->setStopToken(std::move(stop));
                        return Leitura{.lida = lePagina(*conexao, carteira, usuario, html)};
                    } catch (const db::Error& falha) {
                        if (falha.kind() != db::Error::Kind::Connection)
                            throw;
                        return Leitura{.semConexao = QString::fromUtf8(falha.what())};
                    }
                },
                [this](const Leitura& leitura) {
                    if (!leitura.lida) {
                        erro("Erro ao Conectar ao banco!", "Não foi possivel se conectar ao banco de dados.",
                             "Erro: " + leitura.semConexao);
                        fimDaCaptura();
                        return;
                    }
                    const PaginaLida& lida = *leitura.lida;
                    // Portfolio and fields are judged separately. With both, the form fills
                    // silently; with a portfolio but no fields, only the last message appears.
                    // With fields but no portfolio, the fill happens between two messages.
                    if (!lida.carteira)
                        erro("Erro ao buscar os dados!", "Não foi possivel localizar a carteira!",
                             "Erro: o Quorvan não conseguiu localizar a carteira com as informações passadas, informe "
                             "manualmente e tente novamente!");
                    // The case fields found fill also without a portfolio; the parties need one.
                    if (lida.campos && m_ligacoes.capturou)
                        try {
                            // The exception is caught here so that the capture still reaches
                            // fimDaCaptura(). Fields set before it was thrown keep their new text.
                            m_ligacoes.capturou(lida);
                        } catch (const std::exception& falha) {
                            erro("Erro ao retornar os campos!", "Não foi possivel retornar os dados encontrados.",
                                 QString("Erro: %1").arg(falha.what()));
                        }
                    if (!lida.carteira)
                        erro("Erro ao buscar os dados!", "Não foi possivel buscar detalhes da pagina.",
                             "Erro: nenhuma carteira foi escolhida ou encontrada na página.");
                    else if (!lida.campos)
                        erro("Erro ao buscar os dados!", "Não foi possivel buscar detalhes da pagina.",
                             "Erro: a página não traz os dados de um processo.");
                    fimDaCaptura();
                },
                [this](const QString& falha) {
                    erro("Erro ao buscar os dados!", "Não foi possivel buscar detalhes da pagina.", "Erro: " + falha);
                    fimDaCaptura();
                });
        });
}

void BrowserPanel::cancelaCaptura()
{
    // Without a capture under way no end is announced, so a stray cancel does not signal anything.
    if (!capturando())
        return;
    m_captura.cancel();
    // A source still on its way is dropped when it comes.
    ++m_pedidoFonte;
    m_lendoFonte = false;
    fimDaCaptura();
}

// Ends a capture for the listeners. A capture replaced by another emits no end of its own, so two
// starts can be followed by a single end: the signal carries a state and must not be counted.
void BrowserPanel::fimDaCaptura()
{
    emit capturandoMudou(false);
}

void BrowserPanel::screenshot()
{
    FrameNavegador* frame = abaAtual();
    if (!frame || !frame->pagina())
        return;
    QImage imagem = frame->pagina()->imagem();
    messages::guarded("ScreenShot", [&] {
        if (imagem.isNull())
            throw std::runtime_error("A página não deu imagem alguma; nada foi enviado.");
        // One pixel a point, so that the page is the size of the browser.
        constexpr int pontoPorMetro = 2835;
        // 2835 dots a metre times 0.0254 metres an inch is about 72 dots an inch, and a point is
        // 1/72 inch: a 1280-pixel picture gives 1280 points. It must be set before save(), as only
        // the BMP file goes on to the PDF.
        imagem.setDotsPerMeterX(pontoPorMetro);
        imagem.setDotsPerMeterY(pontoPorMetro);
        const QString bmp = freshTempPath(TempFolder::Envio, "SCREENSHOT.bmp");
        const QString pdf = freshTempPath(TempFolder::Envio, "PDFSCREEN.pdf");
        if (bmp.isEmpty() || pdf.isEmpty() || !imagem.save(bmp, "BMP"))
            throw std::runtime_error("Não foi possível gravar a imagem da página.");
        files::ImagePdf documento;
        documento.addPage(bmp);
        // The BMP has served once its page is added, and goes before write(), so it does not stay
        // behind if writing throws. The window hears of the PDF last, when the file is complete.
        QFile::remove(bmp);
        documento.write(pdf);
        if (m_ligacoes.fotografou)
            m_ligacoes.fotografou(pdf);
    });
}

} // namespace quorvan::browser
