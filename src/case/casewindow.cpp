/*
 * Joins the parts of the case window: the search box, the pane that slides between results and
 * case details, the marker bar, the tabs and the frames they open. A search goes through
 * pesquisaProcesso, which releases the open case; selecting a result puts the new case into the
 * shared CaseContext and refills the parts from it. Tabs and edits then read that context, so it
 * is set before the parts that depend on it. The result pane is made by the first search and is
 * null until then.
 */
#include "case/casewindow.h"

#include "case/framehost.h"
#include "case/headereditor.h"
#include "case/headerpane.h"
#include "case/markerbar.h"
#include "case/resultpane.h"
#include "case/tabstrip.h"
#include "records/pendingbadge.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/shortcuts.h"
#include "shared/text.h"
#include "ui/buttonedit.h"
#include "ui/inputs/textdrop.h"
#include "ui/slide.h"
#include "ui/widgets.h"

#include <QStackedWidget>
#include <QTimer>

namespace quorvan::cases {

namespace {

constexpr int leftWidth = 378;

/// The band above a half's blue strip. What it holds is best made inside it, and then given to fill().
QWidget* band(QWidget* parent)
{
    QWidget* band = ui::panelIn(parent);
    band->setFixedHeight(68);
    return band;
}

void fill(QWidget* band, QWidget* content)
{
    band->setLayout(ui::column({ui::stretch, content, ui::stretch}, 0));
    band->layout()->setContentsMargins(ui::margin, 0, ui::margin, 2);
}

// Only an editor that is already open is finished; none is created for the purpose.
void fechaEditor()
{
    if (auto* editor = ui::existing<TFrmProcInfProcesso>())
        editor->finish();
}

} // namespace

TFrmModuloConsultaProcesso::TFrmModuloConsultaProcesso()
    : ModuleWindow("FrmModuloConsultaProcesso")
    , m_context(records::CaseContext::current())
{
    // The context is shared and may still hold a case from earlier use, so it is emptied before
    // any part is built on it.
    m_context.reset();
    setTitle("Módulo de Consulta de Processo", "Modulo Gerencial de Processo");
    createBadges();
    setBody(createBody());
    connectPanes();
    connectContext();
    resize(1320, 720);
    m_busca->setFocus();

    // The running search is cancelled first, so that no answer selects a case while the window
    // lets go of its own. The shared context is then disconnected, as its later signals are no
    // business of a closed window.
    connect(this, &Window::closed, this, [this] {
        if (m_results)
            m_results->cancel();
        releaseCaso();
        m_context.disconnect(this);
        m_ultimaBusca.flush();
        m_tabs->flush();
    });
}

void TFrmModuloConsultaProcesso::showEvent(QShowEvent* event)
{
    ModuleWindow::showEvent(event);
    // Once the window has painted: a timer of no delay would come before the paint, and hold it.
    QTimer::singleShot(1, m_header, &HeaderPane::build);
}

void TFrmModuloConsultaProcesso::createBadges()
{
    QWidget* badges = ui::panelIn(titleBar());
    auto* atalho = ui::iconButton("PnlAtalho", "home", "Menu principal");
    auto* aprovacoes = new records::PendingBadge(records::PendingBadge::Kind::Aprovacoes, badges);
    auto* tarefas = new records::PendingBadge(records::PendingBadge::Kind::Tarefas, badges);
    // The home button copies the size of a badge, so the badges must be made before it is laid
    // out.
    atalho->setFixedSize(tarefas->size());
    atalho->setIcon(ui::icon("home", ui::color::blue));
    atalho->setIconSize(tarefas->iconSize());
    badges->setLayout(ui::row({aprovacoes, tarefas, atalho}, 0));
    titleBar()->addWidget(badges);

    connect(atalho, &QToolButton::clicked, this, [this] { Navigation::open(MostraMenuPrincipal{}, this); });
}

QLayout* TFrmModuloConsultaProcesso::createBody()
{
    // Each part is made where it stays: a styled tree that moves is styled all over again.
    QWidget* body = bodyParent();
    QWidget* left = ui::panelIn(body);
    left->setFixedWidth(leftWidth);
    m_busca = new ui::ButtonEdit("BtnEdtBusca");
    m_busca->setPlaceholderText("Pasta, número do processo, parte ou CPF/CNPJ");
    QWidget* pesquisa = band(left);
    fill(pesquisa, ui::captioned("Pesquisa", m_busca));
    ui::registraDropTexto(pesquisa);
    m_panes = ui::named<QStackedWidget>("PnlQntResult", left);
    // The results, which are not on screen until a search, are made by results(); the details, which are not on
    // screen while the results are, by the header itself.
    m_header = new HeaderPane(m_panes);
    m_panes->addWidget(m_header);
    left->setLayout(ui::column({pesquisa, {m_panes, 1}}, 0));

    QWidget* divider = ui::panelIn(body, "divider");
    divider->setLayout(ui::row({}));
    divider->setFixedWidth(1);
    QWidget* marcadores = band(body);
    m_markers = new MarkerBar(marcadores);
    fill(marcadores, m_markers);
    m_tabs = new TabStrip(body);
    m_frames = new FrameHost(body);
    return ui::row({left, divider, {ui::column({marcadores, m_tabs, {m_frames, 1}}, 0), 1}}, 0);
}

void TFrmModuloConsultaProcesso::connectPanes()
{
    using Self = TFrmModuloConsultaProcesso;
    connect(m_busca, &QLineEdit::returnPressed, this, &Self::pesquisaDigitada);
    connect(m_busca, &ui::ButtonEdit::buttonClicked, this, &Self::pesquisaDigitada);

    connect(m_header, &HeaderPane::resultsWanted, this, [this] { ui::slideTo(m_panes, results()); });
    connect(m_header, &HeaderPane::newCaseWanted, this, &Self::novoProcesso);
    connect(m_header, &HeaderPane::removed, this, &Self::pesquisaDigitada);
    connect(m_tabs, &TabStrip::chosen, this, &Self::mostraAba);
}

// The only way to the result pane for code that needs it to exist: the first call makes and
// connects it, later calls return the same one. Code that merely updates it tests m_results
// instead, so as not to create it.
ResultPane* TFrmModuloConsultaProcesso::results()
{
    if (m_results)
        return m_results;
    using Self = TFrmModuloConsultaProcesso;
    m_results = new ResultPane(m_panes);
    m_panes->addWidget(m_results);
    // The text is recorded only once the search has been answered, and it is the one that was
    // searched, not what the user may have typed into the box since.
    connect(m_results, &ResultPane::answered, this, [this] { m_ultimaBusca.setText(m_buscado); });
    connect(m_results, &ResultPane::selected, this, &Self::clicaResultadoPesquisa);
    connect(m_results, &ResultPane::nothingSelected, m_frames, &FrameHost::showNoCase);
    connect(m_results, &ResultPane::detailsWanted, this, [this] { ui::slideTo(m_panes, m_header); });
    connect(m_results, &ResultPane::newCaseWanted, this, &Self::novoProcesso);
    // A result can be read again after the user has moved to another case. Only the case on screen
    // may replace the one in the context.
    connect(m_results, &ResultPane::reread, this, [this](const records::Caso& caso) {
        if (isShowing(caso.codPasta)) {
            m_context.setCaso(caso);
            m_header->mostraCaso(caso);
        }
    });
    return m_results;
}

void TFrmModuloConsultaProcesso::connectContext()
{
    connect(&m_context, &records::CaseContext::abaDesatualizada, this, [this] {
        if (m_context.caso())
            m_tabs->choose();
    });
    // The edited case may be in the list without being the open one, so the list is updated in any
    // case and the header only for its own case.
    connect(&m_context, &records::CaseContext::processoEditado, this, [this](int codPasta) {
        if (m_results)
            m_results->updateProcessoEdicao(codPasta);
        if (isShowing(codPasta))
            m_header->populaDadosProcesso(codPasta);
    });
}

void TFrmModuloConsultaProcesso::ultimaBusca()
{
    m_busca->setText(m_ultimaBusca.text());
    m_busca->selectAll();
    // With no earlier search the box is only emptied and no search starts, unlike
    // pesquisaDigitada(), which searches a blank text too.
    if (!limpaTexto(m_busca->text()).isEmpty())
        pesquisaProcesso(m_busca->text(), AbreProcesso::Modo::Digitado);
}

void TFrmModuloConsultaProcesso::abre(const AbreProcesso& pedido)
{
    const QString argumento = pedido.argumento();
    // The box can show something other than what is searched: with the argument "123" and busca
    // "Silva", the box reads "Silva" and the search is for "123".
    const QString texto = pedido.busca.isEmpty() ? argumento : pedido.busca;
    const std::optional<records::Caso>& caso = m_context.caso();
    // The same text in the box is not enough: the user may have selected another of the cases that it found.
    const bool aberto = pedido.mantemBusca && m_busca->text() == texto && caso
                     && (argumento == QString::number(caso->codPasta) || argumento == caso->codigoPasta);
    const bool pesquisa = !argumento.isEmpty() && !aberto;

    if (pesquisa) {
        m_busca->setText(texto);
        pesquisaProcesso(argumento, pedido.modo);
    }
    // The selection and the tab are requested after the search, because pesquisaProcesso()
    // releases the case and cancels the tabs on its way.
    if (pedido.selecao != SelecaoProcesso())
        m_context.abas().selecao = pedido.selecao;
    m_tabs->request(pedido.aba);
    if (caso && !pedido.aba.isEmpty())
        m_tabs->chooseRequested();
}

void TFrmModuloConsultaProcesso::pesquisaDigitada()
{
    m_busca->setText(limpaTexto(m_busca->text()));
    pesquisaProcesso(m_busca->text(), AbreProcesso::Modo::Digitado);
}

void TFrmModuloConsultaProcesso::pesquisaProcesso(const QString& argumento, AbreProcesso::Modo modo)
{
    // Taken from the box, not from the argument, so that the last search remembered is what the
    // user saw there. It is set before the search starts, since the answer stores it.
    m_buscado = m_busca->text();
    results()->search(emUmaLinha(argumento), modo);
    if (m_panes->currentWidget() != m_results)
        ui::slideTo(m_panes, m_results);
    releaseCaso();
}

// Brings the window back to "no case". The editor is finished and the parts are emptied while the
// context still holds the old case; the context lets go of it last.
void TFrmModuloConsultaProcesso::releaseCaso()
{
    fechaEditor();
    m_tabs->cancel();
    m_markers->clear();
    m_frames->clear();
    m_header->clear("Nenhum processo selecionado");
    m_context.setCaso(std::nullopt);
}

void TFrmModuloConsultaProcesso::clicaResultadoPesquisa(const records::Caso& caso)
{
    // Set first, because a tab chosen from here on reaches mostraAba(), which takes the case from
    // the context.
    m_context.setCaso(caso);
    m_tabs->criaMenuTopProcesso(caso.codCarteira);
    m_markers->marcadoresProcesso(caso.codPasta);
    m_header->populaDadosProcesso(caso.codPasta);
    m_header->mostraCaso(caso);
    m_frames->clear();
    fechaEditor();
}

void TFrmModuloConsultaProcesso::mostraAba(const Aba& aba, int position)
{
    // Without a case a chosen tab opens nothing. The tab's name must be one that tipoDaAba()
    // knows, as its result is dereferenced directly.
    if (const std::optional<records::Caso>& caso = m_context.caso())
        m_frames->criaFrameInfProcesso({*caso, *records::tipoDaAba(aba.nome), aba.caption}, position);
}

// Without an open case this is false for every folder, so late signals about a released case
// change nothing.
bool TFrmModuloConsultaProcesso::isShowing(int codPasta) const
{
    return m_context.caso() && m_context.caso()->codPasta == codPasta;
}

void TFrmModuloConsultaProcesso::novoProcesso()
{
    // The registration window opens from the callback handed to pede(), not from here, so the
    // request for the user's right comes before it.
    direitosDe(this).pede({regraUsuario(Regra::CadastrarProcesso)},
                          [this] { Navigation::open(AbreCadastroProcesso{}, this); });
}

} // namespace quorvan::cases
