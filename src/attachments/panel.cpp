/*
 * Shows the files of one record and carries out the commands that leave them unchanged: select,
 * open, copy a link, download. Loading fills the model, the model's signals update the state pane
 * and the count, and the commands work on the current selection. Further views can be stacked
 * behind the strip; they share its selection model, so a choice survives the switch. A change
 * announced for the shown record leads to a refresh.
 */
#include "attachments/panel.h"

#include "attachments/dragout.h"
#include "attachments/filemodel.h"
#include "attachments/rules.h"
#include "attachments/tilestrip.h"
#include "files/downloads.h"
#include "files/uploadstatus.h"
#include "shared/messages.h"
#include "ui/scrollarrows.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

namespace quorvan::attachments {

namespace {

struct MenuItem {
    Acao acao;
    QString objectName;
    QString text;
    bool opensGroup = false;
};

QList<MenuItem> menuItems(const Config& config)
{
    return {{Acao::SelecionarTodos, "SelecionarTodos1", "Selecionar todos"},
            {Acao::Abrir, "Abrir1", "Abrir ", true},
            {Acao::Principal, "DefinirArqPrincipal1", config.principal.value_or(Principal()).legenda},
            {Acao::CopiarLink, "GerarLink1", "Copiar Link"},
            {Acao::Baixar, "Baixarppasta1", "Baixar p/ pasta", true},
            {Acao::Renomear, "Renomear1", "Renomear", true},
            {Acao::Remover, "RemoverArquivo1", "Remover", true}};
}

/// Made where it stays: each move of a styled tree styles all of it again.
QWidget* bar(QWidget* parent, const QString& objectName, QLayout* layout, int height)
{
    QWidget* panel = ui::panelIn(parent);
    panel->setObjectName(objectName);
    panel->setFixedHeight(height);
    layout->setContentsMargins(12, 0, ui::spacing, 0);
    panel->setLayout(layout);
    return panel;
}

} // namespace

AttachmentPanel::AttachmentPanel(Config config, QWidget* parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_model(new FileModel(this))
    , m_state(new ui::StatePane("PnlGRIDArquivo", nullptr, this))
    , m_views(new QStackedWidget(m_state))
    , m_codDigi(ui::named<QLineEdit>("EdtCodDigi"))
    , m_count(ui::label("LblTTLArquivoEncontrado", {}, "caption"))
    , m_statusEnvio(ui::label("LblStatusEnvio"))
    , m_buttons(ui::row({}, 2))
{
    setObjectName("PnlArquivo");
    setAttribute(Qt::WA_StyledBackground);
    ui::setRole(this, "attachments");
    setFixedHeight(stripHeight);

    m_codDigi->setReadOnly(true);
    m_codDigi->setAcceptDrops(false);
    m_codDigi->setMaximumWidth(110);
    m_codDigi->hide();
    // Ignored lets a long count be cut short rather than widen the panel.
    m_count->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_state->setContent(m_views);
    // The strip is made inside its arrows, which make their own buttons once there is more to see.
    auto* arrows = new ui::ScrollArrows(Qt::Horizontal, m_views);
    m_strip = new TileStrip(m_model, m_config.principal.has_value(), arrows);
    arrows->hold(m_strip);
    // The first page added, hence index 0, which showsStrip() and showView() take for the strip.
    m_views->addWidget(arrows);
    QLayout* heading =
        ui::row({ui::label("LblTipoPessoa", "Arquivo(s)", "heading"), m_codDigi, ui::stretch, m_buttons});
    setLayout(ui::column({bar(this, "PnlTituloArquivo", heading, 38),
                          {m_state, 1},
                          bar(this, "PnlQntArquivo", ui::row({{m_count, 1}, m_statusEnvio}), 26)},
                         0));
    connectView(m_strip, FileModel::Tipo);

    connect(m_model, &FileModel::modelReset, this, &AttachmentPanel::showState);
    connect(m_model, &FileModel::rowsInserted, this, &AttachmentPanel::showState);
    connect(m_model, &FileModel::dataChanged, this, &AttachmentPanel::showState);
    connect(&files::transfers(), &files::Transfers::filesChanged, this, [this](const QString& tabela, int codigo) {
        if (m_exibida.is(tabela, codigo))
            refresh();
    });
    // No model signal has come yet, so the first state is set by hand. It needs the layouts in
    // place, since it reaches the count's bar through parentWidget().
    showState();
}

// True when the usable height of the primary screen is less than four strips; without a screen the
// answer is false.
bool AttachmentPanel::crowdsAForm()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->availableGeometry().height() < 4 * stripHeight;
}

void AttachmentPanel::load()
{
    const files::Origem origem = m_config.origem();
    // The record already on show is refreshed without being emptied first; another one, or none
    // (code 0), starts from an empty list.
    if (origem.codigo == 0 || !m_exibida.is(origem.tabela, origem.codigo))
        return restart();
    m_exibida = origem;
    refresh();
    if (m_config.ocultoSemArquivos)
        showState();
}

void AttachmentPanel::restart()
{
    m_exibida = m_config.origem();
    m_lidos = 0;
    // Must come before the reset: modelReset runs showState(), which shows the loading pane only
    // if the loader is already running. The other way round the panel would first say that there
    // are no files.
    loadFiles();
    m_model->reset({});
}

void AttachmentPanel::loadFiles()
{
    m_error.clear();
    if (m_exibida.codigo == 0)
        return m_loader.cancel();
    m_loader.start(
        listagem(),
        [this](QList<Anexo> anexos) {
            // Kept apart from the model, so that `Contagem::Lidos` still tells what was read after
            // rows change. Set before loaded(), whose reset already displays it.
            m_lidos = std::ranges::count_if(anexos, &Anexo::ativo);
            loaded(std::move(anexos));
        },
        [this](const QString& error) {
            m_error = error;
            showState();
        });
}

std::function<QList<Anexo>(db::Connection&)> AttachmentPanel::listagem() const
{
    return [origem = m_exibida](db::Connection& db) { return listaAnexos(db, origem); };
}

// Copies the selected files before the reset, which clears the selection, and finds them again by
// id. A file gone from the list yields an invalid index and selects nothing. If the strip is on
// and the only selected file came back inactive, selecionados() is empty and the first active file
// is chosen.
void AttachmentPanel::loaded(QList<Anexo> anexos)
{
    const QList<Anexo> antes = selecionados();
    m_model->reset(std::move(anexos));
    for (const Anexo& anexo : antes) {
        const QModelIndex index = m_model->index(m_model->rowOf(anexo.id), FileModel::Tipo);
        selection()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    if (selecionados().isEmpty())
        selectFirst();
}

void AttachmentPanel::showState()
{
    const auto ativos = std::ranges::count_if(anexos(), &Anexo::ativo);
    const auto exibidos = showsStrip() ? ativos : anexos().size();
    const auto contados = m_config.contagem == Contagem::Todos  ? anexos().size()
                        : m_config.contagem == Contagem::Ativos ? ativos
                        : m_config.contagem == Contagem::Lidos  ? m_lidos
                                                                : exibidos;
    const bool failed = !m_error.isEmpty();
    // A reload over existing rows does not count as loading, so the rows stay visible.
    const bool loading = m_loader.isRunning() && anexos().isEmpty();

    if (m_config.ocultoSemArquivos)
        setVisible(failed || exibidos > 0);
    m_count->setText(failed ? "Não foi possível carregar os arquivos." : loading ? "" : textoDaContagem(contados));
    ui::setRole(m_count, failed ? "error" : "caption");
    // Without a file the pane says so once: the count's text goes into it, and its bar stands aside.
    const bool nenhum = !failed && !loading && exibidos == 0 && contados == 0;
    m_count->parentWidget()->setHidden(nenhum && m_statusEnvio->text().isEmpty());
    // Files come before the error, so after a failed reload the old rows remain on show. The text
    // for no files is read from m_count, which must be set by now.
    if (exibidos > 0)
        m_state->showContent();
    else if (failed)
        m_state->showError(m_error);
    else if (loading)
        m_state->showLoading();
    else if (!showsStrip())
        m_state->showEmpty("<Nenhum arquivo encontrado>");
    else if (nenhum)
        m_state->showEmpty(m_count->text() + (offers(Acao::Soltar) ? "\nArraste arquivos para cá" : ""));
    else
        m_state->showEmpty(offers(Acao::Soltar) ? "Arraste arquivos para cá" : "Sem arquivos");
}

void AttachmentPanel::mostraEnvio(const Digitalizar::Envio& envio)
{
    // The text goes in first, as showState() decides by it whether the bar stays.
    files::mostraEnvio(m_statusEnvio, envio);
    showState();
}

void AttachmentPanel::setCodDigi(const QString& codigo, const QString& hint)
{
    m_codDigi->setText(codigo);
    m_codDigi->setToolTip(hint);
    m_codDigi->setVisible(!codigo.isEmpty());
}

const QList<Anexo>& AttachmentPanel::anexos() const
{
    return m_model->anexos();
}

// Answers with copies, which outlive a reset of the model. The shared selection may hold inactive
// files picked in the grid; while the strip is on they are left out.
QList<Anexo> AttachmentPanel::selecionados() const
{
    QList<Anexo> anexos;
    for (const QModelIndex& index : selection()->selectedRows()) {
        if (const Anexo& anexo = m_model->at(index); anexo.ativo || !showsStrip())
            anexos << anexo;
    }
    return anexos;
}

QItemSelectionModel* AttachmentPanel::selection() const
{
    return m_strip->selectionModel();
}

QWidget* AttachmentPanel::body() const
{
    return m_state;
}

QWidget* AttachmentPanel::viewsParent() const
{
    return m_views;
}

void AttachmentPanel::selectOnly(int id)
{
    // selectedRows() lists only rows with all columns selected, hence the Rows flag. An id that is
    // not listed gives row -1, an invalid index, and selects no row.
    selection()->setCurrentIndex(m_model->index(m_model->rowOf(id), FileModel::Tipo),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void AttachmentPanel::selectFirst()
{
    const auto first = std::ranges::find_if(anexos(), &Anexo::ativo);
    selectOnly(first == anexos().end() ? 0 : first->id);
}

void AttachmentPanel::addView(QAbstractItemView* view, int dragColumn)
{
    view->setSelectionModel(selection());
    connectView(view, dragColumn);
    m_views->addWidget(view);
}

void AttachmentPanel::connectView(QAbstractItemView* view, int dragColumn)
{
    view->setSelectionMode(m_config.selecaoUnica ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    enableDragOut(view, dragColumn, [this] { return paraArrastar(); });
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](QPoint position) { showMenu(view->viewport()->mapToGlobal(position)); });
    // A double click on a caption of the strip renames where that is offered and otherwise does
    // nothing; elsewhere it opens the selected files.
    connect(view, &QAbstractItemView::doubleClicked, this, [this, view] {
        if (view != m_strip || !m_strip->isOnCaption())
            run(Acao::Abrir);
        else if (offers(Acao::Renomear))
            run(Acao::Renomear);
    });

    auto* open = new QAction(view);
    open->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    // Each view has its own action, so the keys are limited to the view with the focus; a wider
    // context would make them ambiguous between the views.
    open->setShortcutContext(Qt::WidgetShortcut);
    view->addAction(open);
    connect(open, &QAction::triggered, this, [this] { run(Acao::Abrir); });
}

void AttachmentPanel::showView(QAbstractItemView* view)
{
    m_views->setCurrentIndex(view ? m_views->indexOf(view) : 0);
    showState();
}

bool AttachmentPanel::showsStrip() const
{
    return m_views->currentIndex() == 0;
}

void AttachmentPanel::showMenu(QPoint globalPosition)
{
    if (!m_menu)
        m_menu = ui::named<QMenu>("PopInfArquivo", this);
    // Rebuilt each time, as what is available depends on the selection. Commands not offered are
    // left out, unavailable ones are greyed.
    m_menu->clear();
    for (const MenuItem& item : menuItems(m_config)) {
        if (!offers(item.acao))
            continue;
        if (item.opensGroup)
            m_menu->addSeparator();
        QAction* action = m_menu->addAction(item.text, this, [this, acao = item.acao] { run(acao); });
        action->setObjectName(item.objectName);
        action->setEnabled(isAvailable(item.acao));
    }
    m_menu->popup(globalPosition);
}

// Only commands that leave the files as they are pass here, less those the host lists in `sem`.
bool AttachmentPanel::offers(Acao acao) const
{
    return !m_config.sem.contains(acao)
        && QList{Acao::SelecionarTodos, Acao::Abrir, Acao::CopiarLink, Acao::Baixar}.contains(acao);
}

bool AttachmentPanel::isAvailable(Acao acao) const
{
    return acao == Acao::SelecionarTodos || !selecionados().isEmpty();
}

void AttachmentPanel::run(Acao acao)
{
    if (acao == Acao::SelecionarTodos) {
        // The range spans whole rows: with 4 files, from (0, 0) to (3, 4). An empty list gives two
        // invalid corners and selects nothing. Inactive files are included, and selecionados()
        // drops them while the strip is on.
        const QModelIndex last = m_model->index(m_model->rowCount() - 1, FileModel::ColumnCount - 1);
        selection()->select({m_model->index(0, 0), last}, QItemSelectionModel::ClearAndSelect);
    } else if (acao == Acao::Abrir) {
        abre();
    } else if (acao == Acao::CopiarLink) {
        copiaLink();
    } else if (acao == Acao::Baixar) {
        baixaParaPasta();
    }
}

void AttachmentPanel::abre()
{
    for (const Anexo& anexo : selecionados()) {
        if (anexo.isGuardado())
            files::DownloadArquivo(anexo.guardado());
        else
            files::abreArquivoLocal(anexo.caminho);
    }
}

void AttachmentPanel::copiaLink()
{
    QList<files::ArquivoGuardado> arquivos;
    for (const Anexo& anexo : selecionados())
        arquivos << anexo.guardado();
    if (!arquivos.isEmpty())
        files::GerarLink(arquivos);
}

void AttachmentPanel::baixaParaPasta()
{
    // open() returns at once, so the codes are gathered first: the download covers the files
    // selected at the command, whatever is selected when the folder is chosen. Cancelling emits no
    // fileSelected and downloads nothing.
    QList<int> codigos;
    for (const Anexo& anexo : selecionados())
        codigos << anexo.codigo;

    auto* dialog = ui::named<QFileDialog>("DlgPastaArquivo", this, messages::caption("Arquivo"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    connect(dialog, &QFileDialog::fileSelected, this,
            [codigos](const QString& pasta) { files::DownloadArquivoParaPASTA(pasta, codigos); });
    dialog->open();
}

} // namespace quorvan::attachments
