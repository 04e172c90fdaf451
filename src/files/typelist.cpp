/*
 * Shows the document types offered for one file and lets the user filter and pick among them.
 * load() and reload() empty the list and start a query on the loader; its answer goes to
 * mostraTipos(), which keeps the full result in m_tipos. The list widget holds only the rows that
 * pass the filter and is rebuilt from m_tipos by pegafiltro(). Beside its text a row carries the
 * type's key, by which requireSelection() finds the types again.
 */
#include "files/typelist.h"

#include "shared/messages.h"
#include "shared/session.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace quorvan::files {

namespace {

constexpr int keyRole = Qt::UserRole;

QList<TipoArquivo> consulta(const Origem& origem, const QString& arquivo, std::stop_token stop)
{
    try {
        const db::Pool::Lease db = Session::current().pool()->acquire();
        db->setStopToken(std::move(stop));
        return listaTiposArquivo(*db, origem, arquivo);
    } catch (const db::Error& error) {
        const QString lead = error.kind() == db::Error::Kind::Connection
                               ? "Ocorreu um erro ao se conectar com o banco de dados"
                               : "Ocorreu um erro ao consultar o tipo de arquivo";
        // The kind is kept, so a caller can still tell a lost connection from a failed query; only
        // the text gains a leading line for the user.
        throw db::Error(error.kind(), lead + " \n" + error.what());
    }
}

} // namespace

// Members are initialised in the order of their declaration, so m_list has to be declared before
// m_state, and m_filter before m_filterRow.
TypeList::TypeList(Origem origem)
    : m_origem(std::move(origem))
    , m_filter(ui::named<QLineEdit>("EdtFiltroTpArquivo"))
    , m_list(ui::named<QListWidget>("lstTpArquivo"))
    , m_state(new ui::StatePane("LblLoadTpArquivo", m_list))
    , m_filterRow(ui::row({{m_filter, 1}}, 2))
{
    ui::setRole(m_list, "choices");
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->installEventFilter(this);
    m_filter->installEventFilter(this);
    m_filter->setAccessibleName("Filtrar tipo de arquivo por");
    setLayout(ui::column({ui::column({ui::label({}, m_filter->accessibleName(), "caption"), m_filterRow}, 3),
                          {ui::panel(ui::column({m_state}, 0, 2), "card"), 1}}));

    connect(m_list, &QListWidget::itemDoubleClicked, this, &TypeList::activated);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TypeList::selectionChanged);
    connect(m_filter, &QLineEdit::textChanged, this, [this] {
        // The current key is read before pegafiltro() clears the list and its items. With keys 3
        // and 7 and 7 current, a filter that hides 7 leaves no current row, so the first one, 3,
        // takes over.
        pegafiltro(m_list->currentItem() ? m_list->currentItem()->data(keyRole).toInt() : 0);
        if (!m_list->currentItem())
            m_list->setCurrentRow(0);
    });
}

void TypeList::load(const QString& arquivo)
{
    m_arquivo = arquivo;
    reload();
}

void TypeList::reload(int CodSelecionado)
{
    m_codSelecionado = CodSelecionado;
    m_tipos.clear();
    m_list->clear();
    m_state->showLoading("Pesquisando, aguarde");
    m_loader.startTask(
        [origem = m_origem, arquivo = m_arquivo](std::stop_token stop) { return consulta(origem, arquivo, stop); },
        [this](QList<TipoArquivo> tipos) { mostraTipos(std::move(tipos)); },
        [this](const QString& error) { showFailure(error); });
}

QString TypeList::filterText() const
{
    return m_filter->text();
}

QList<TipoArquivo> TypeList::requireSelection()
{
    QSet<int> codigos;
    for (const QListWidgetItem* item : m_list->selectedItems())
        codigos << item->data(keyRole).toInt();
    // Filtering a copy of m_tipos gives the types in the order of the query, not of the clicks.
    // During a load m_tipos is empty, which leads to the waiting message.
    QList<TipoArquivo> selecionados = m_tipos;
    selecionados.removeIf([&](const TipoArquivo& tipo) { return !codigos.contains(tipo.codigo); });
    if (selecionados.isEmpty()) {
        messages::warn("Aviso",
                       m_loader.isRunning() ? "Aguarde o carregamento da lista." : "Selecione um tipo de arquivo!");
    }
    return selecionados;
}

std::optional<TipoArquivo> TypeList::requireOne()
{
    const QList<TipoArquivo> selecionados = requireSelection();
    // An empty selection has already been reported, so the short circuit spares the user a second
    // message.
    if (selecionados.isEmpty() || refusesSeveral())
        return std::nullopt;
    return selecionados.first();
}

bool TypeList::refusesSeveral()
{
    if (m_list->selectedItems().size() < 2)
        return false;
    messages::warn("Aviso", "Selecione apenas um tipo de arquivo!");
    return true;
}

void TypeList::addButton(QWidget* button)
{
    m_filterRow->addWidget(button);
}

bool TypeList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const bool enter = press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter;
    // Enter in the filter only moves to the list; it takes a second Enter there to activate.
    if (watched == m_filter && (enter || press->key() == Qt::Key_Down)) {
        m_list->setFocus();
        return true;
    }
    // A key that is held down must not give a whole batch its default type.
    if (enter && !press->isAutoRepeat())
        emit activated();
    return enter;
}

void TypeList::mostraTipos(QList<TipoArquivo> tipos)
{
    m_tipos = std::move(tipos);
    pegafiltro(preselecionado());
    // Judged on all types, not on the rows shown: a filter that matches nothing leaves an empty
    // list, not this notice.
    if (m_tipos.isEmpty())
        return m_state->showEmpty("Nenhum tipo de arquivo encontrado");
    m_state->showContent();
    if (!m_filter->hasFocus() || m_filter->text().isEmpty())
        m_list->setFocus();
}

void TypeList::showFailure(const QString& error)
{
    m_state->showError(error);
    messages::show({.caption = "Aviso - Quorvan", .text = error});
}

void TypeList::pegafiltro(int codigoASelecionar)
{
    m_list->clear();
    for (const TipoArquivo& tipo : std::as_const(m_tipos)) {
        if (!tipo.nome.contains(m_filter->text(), Qt::CaseInsensitive))
            continue;
        auto* item = new QListWidgetItem(tipo.nome, m_list);
        item->setData(keyRole, tipo.codigo);
        if (tipo.codigo == codigoASelecionar)
            m_list->setCurrentItem(item);
    }
}

// With keys 4, 7 (default) and 9, a request of 0 gives 7, 9 gives 9, and 5, which is absent, gives
// the first, 4, and not the default. Without types the result is 0.
int TypeList::preselecionado() const
{
    int codigo = m_tipos.value(0).codigo;
    for (const TipoArquivo& tipo : m_tipos) {
        if (m_codSelecionado > 0 ? tipo.codigo == m_codSelecionado : tipo.padrao)
            codigo = tipo.codigo;
    }
    return codigo;
}

} // namespace quorvan::files
