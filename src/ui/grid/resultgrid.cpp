/*
 * Joins a model, a selection and a view into one widget and passes the host's calls on to them.
 * The model and the selection exist from the start, so layout, filters and sorting can be set
 * before anything is drawn. The view is made by view() on first need: when the grid is shown, is
 * given a result with columns, is asked for a cell's style, or is prepared after its window's
 * first paint. Signals of the parts are passed on as the grid's own.
 */
#include "ui/grid/resultgrid.h"

#include "db/error.h"
#include "ui/grid/gridfooter.h"
#include "ui/grid/gridview.h"
#include "ui/widgets.h"

#include <QEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace quorvan::ui {

ResultGrid::ResultGrid(const QString& objectName, GridOptions options, QWidget* parent)
    : QWidget(parent)
    , m_model(new GridModel(std::move(options)))
    , m_selection(new GridSelection(m_model))
{
    setObjectName(objectName);
    setLayout(column({}, 0));
    setFocusPolicy(Qt::StrongFocus); // The view's, which takes it once it is made.
    m_model->setParent(this);

    connect(m_selection, &GridSelection::changed, this, &ResultGrid::selectionChanged);
    connect(m_selection, &GridSelection::focusChanged, this, &ResultGrid::focusChanged);
    connect(m_model, &GridModel::shownRowsChanged, this, &ResultGrid::shownRowsChanged);
    connect(m_model, &GridModel::filterChanged, this, &ResultGrid::filterChanged);
    // Connected last, so that a host hears of the selection once the parts above have followed the model.
    connect(m_model, &GridModel::looksChanged, m_selection, &GridSelection::announce);
}

void ResultGrid::prepare()
{
    view()->ensurePolished();
}

GridView* ResultGrid::view()
{
    if (m_view)
        return m_view;
    // A part made inside a shown grid shows only when told, a turn later.
    const bool shown = isVisible();
    m_view = new GridView(m_model, m_selection, this);
    m_view->setObjectName(objectName() + "View");
    auto* footer = new GridFooter(m_model, m_view->horizontalHeader(), this);
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    layout->addWidget(m_view, 1);
    layout->addWidget(footer);
    layout->addWidget(new FilterNotice(m_model, this));
    m_model->setParent(nullptr);
    m_model->setParent(this); // Children go in order, and the model has to outlive its views.

    // The grid takes the focus for its view, so that the order of Tab moves them as one: the view, made later than
    // the grid, takes the grid's place in that order, and its focus if it had it.
    const bool focused = hasFocus();
    // The chain of Tab runs from the grid to its view and then to the button found by name, which
    // has to exist by now. It is set before the focus proxy, as Qt puts a widget's proxy in its
    // place when ordering.
    QWidget* previous = this;
    for (QWidget* part : {static_cast<QWidget*>(m_view), findChild<QWidget*>("BtnLimparFiltros")}) {
        setTabOrder(previous, part);
        previous = part;
    }
    setFocusPolicy(m_view->focusPolicy());
    setFocusProxy(m_view);
    if (focused)
        m_view->setFocus();

    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, footer, qOverload<>(&QWidget::update));
    connect(m_view, &GridView::rowActivated, this, &ResultGrid::activated);
    connect(m_view, &GridView::rowMenuRequested, this, &ResultGrid::showRowMenu);
    // Laid out at once, so that code which goes on to scroll or measure the view finds its real
    // size.
    if (shown) {
        m_view->show();
        layout->activate();
    }
    return m_view;
}

bool ResultGrid::event(QEvent* event)
{
    // Styled hidden, as its window shows or measures it: the window's first paint is watched for.
    if (event->type() == QEvent::Polish && !m_view && window() != this)
        window()->installEventFilter(this);
    return QWidget::event(event);
}

bool ResultGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Paint) {
        // One paint is enough. With the grid as its context, the timer does nothing if the grid is
        // destroyed first.
        watched->removeEventFilter(this);
        // A turn later, once the paint has ended, rather than in its stretch.
        QTimer::singleShot(1, this, &ResultGrid::prepare);
    }
    return QWidget::eventFilter(watched, event);
}

void ResultGrid::showEvent(QShowEvent* event)
{
    // Qt already counts the grid as visible when it sends this event, and has shown its children
    // before it, so view() shows the parts it makes here itself.
    view();
    QWidget::showEvent(event);
}

void ResultGrid::setRows(db::Rows rows)
{
    setArranged(Arrangement(std::move(rows)));
}

Arranger ResultGrid::arranger() const
{
    return m_model->arranger();
}

void ResultGrid::setArranged(Arrangement arranged)
{
    // A result without columns, as from clear(), does not make the view, so a hidden grid can be
    // cleared at no such cost.
    if (arranged.rows().columnCount() > 0) // What reads the grid's lines reads them from its view.
        view();
    m_model->setRows(std::move(arranged));
}

const db::Rows& ResultGrid::rows() const
{
    return m_model->rows();
}

QList<int> ResultGrid::shownRows() const
{
    return m_model->arrangement().order();
}

int ResultGrid::shownCount() const
{
    return static_cast<int>(shownRows().size());
}

QList<int> ResultGrid::offeredColumns() const
{
    return m_model->offeredColumns();
}

QList<int> ResultGrid::visibleColumns() const
{
    return m_model->visibleColumns();
}

QList<int> ResultGrid::selectedRows() const
{
    return m_selection->rows();
}

QList<int> ResultGrid::selectedRowsInPickOrder() const
{
    return m_selection->rowsInPickOrder();
}

QList<int> ResultGrid::selectedKeys(QAnyStringView column) const
{
    QList<int> keys;
    for (const int row : selectedRows()) {
        const db::Value value = rows()[row].optional(column);
        // Nulls become 0 and are dropped with zero and negative keys: 7, null, 0, -2, 9 gives {7,
        // 9}.
        if (const int key = value.isNull() ? 0 : value.toInt(); key > 0)
            keys << key;
    }
    return keys;
}

int ResultGrid::selectedCount() const
{
    return m_selection->count();
}

int ResultGrid::focusedRow() const
{
    return m_selection->focusedRow();
}

std::optional<db::Row> ResultGrid::focusedRecord() const
{
    return focusedRow() < 0 ? std::nullopt : std::optional(rows()[focusedRow()]);
}

std::optional<GridGroup> ResultGrid::focusedGroup() const
{
    const GridModel::Group* group = m_selection->focusedGroup();
    if (!group)
        return std::nullopt;
    // The caption and the rows are handed over by value, so the host may keep them after the model
    // regroups.
    return GridGroup{group->column, m_model->arrangement().caption(*group), m_model->arrangement().rowsOf(*group)};
}

bool ResultGrid::selectRows(const QList<int>& rows)
{
    return m_selection->select(rows);
}

bool ResultGrid::selectFirst()
{
    // With no row shown this asks for row -1, which selects nothing.
    return selectRow(shownRows().value(0, -1));
}

bool ResultGrid::selectByKey(QAnyStringView column, const db::Value& key)
{
    const int position = rows().indexOf(column);
    if (position < 0 || key.isNull())
        return false;
    const QString text = key.toString();
    for (const int row : shownRows()) {
        const db::Value& cell = rows().cell(row, position);
        // Values of one type are compared directly. Otherwise their texts are, so that a text key
        // "12" finds a number written as 12; null cells are left out there, as their text could
        // equal an empty key. The first match in the order shown wins, and filtered rows are not
        // searched.
        if (cell.type() == key.type() ? cell == key : !cell.isNull() && cell.toString() == text)
            return selectRow(row);
    }
    return false;
}

void ResultGrid::selectAll()
{
    m_selection->selectAll();
}

void ResultGrid::clearSelection()
{
    m_selection->clear();
}

db::Decimal ResultGrid::sum(QAnyStringView column, const QList<int>& summed) const
{
    const int position = rows().indexOf(column);
    if (position < 0)
        throw db::Error(db::Error::Kind::Contract, QString("Campo %1 não encontrado.").arg(column.toString()));
    // Adds up the rows given by the caller, whether or not they are shown or selected.
    return sumOf(rows(), position, summed);
}

void ResultGrid::sortBy(int column, Qt::SortOrder order)
{
    m_model->sortBy(column, order == Qt::DescendingOrder);
}

void ResultGrid::groupBy(const QList<int>& columns)
{
    m_model->changeLayout([&](GridLayout& layout) {
        QList<int>& groups = layout.rows.groups;
        // Groups set by the conventions stay in front, and the user's former ones go. If column 2
        // is such a level and the groups are {2, 5}, asking for {7, 2, 7} leaves {2} and then
        // gives {2, 7}, provided that the layout's order holds 7. An empty list removes just the
        // user's groups.
        groups.removeIf(
            [&](int column) { return columnRole(layout.columns[column], m_model->options()) != ColumnRole::Level; });
        for (const int column : columns) {
            if (layout.order.contains(column) && !groups.contains(column))
                groups.append(column);
        }
    });
}

void ResultGrid::setFilter(int column, const GridFilter& filter)
{
    m_model->setFilter(column, filter);
}

void ResultGrid::clearFilters()
{
    m_model->clearFilters();
}

bool ResultGrid::isFiltered() const
{
    return !m_model->layout().rows.filters.isEmpty();
}

void ResultGrid::setColumnVisible(int column, bool visible)
{
    m_model->setColumnVisible(column, visible);
}

void ResultGrid::setRowFontColor(int row, QColor color)
{
    // The colour is kept by the model, so it can be set before there is a view to repaint.
    m_model->setRowColor(row, QPalette::Text, color);
    if (m_view)
        m_view->viewport()->update();
}

void ResultGrid::setRowBackColor(int row, QColor color)
{
    m_model->setRowColor(row, QPalette::Base, color);
    if (m_view)
        m_view->viewport()->update();
}

QHash<int, QColor> ResultGrid::rowFontColors() const
{
    return m_model->rowColors(QPalette::Text);
}

QHash<int, QColor> ResultGrid::rowBackColors() const
{
    return m_model->rowColors(QPalette::Base);
}

void ResultGrid::setCellStyler(CellStyler styler)
{
    m_model->setStyler(std::move(styler));
    if (m_view)
        m_view->viewport()->update();
}

CellStyle ResultGrid::cellStyle(int row, int column) const
{
    // The style starts from the view's font, so this const call may have to make the view, which
    // is what the cast allows.
    return m_model->style(row, column, const_cast<ResultGrid*>(this)->view()->font());
}

QByteArray ResultGrid::saveLayout() const
{
    return m_model->layout().toJson();
}

void ResultGrid::restoreLayout(const QByteArray& saved)
{
    std::optional<GridLayout> layout = GridLayout::fromJson(saved);
    if (!layout)
        return;
    // Filters belong to column positions, so the present ones are carried over only when both
    // layouts name the same columns in the same order.
    if (layout->columns == m_model->layout().columns)
        layout->rows.filters = m_model->layout().rows.filters;
    m_model->setLayout(*layout);
}

void ResultGrid::resetLayout()
{
    m_model->resetLayout();
}

void ResultGrid::showRowMenu(QPoint position)
{
    auto* menu = named<QMenu>("MnuGrid", this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's commands may hold row positions, which mean other rows once the result is
    // replaced, so an open menu closes then.
    connect(m_model, &GridModel::rowsReplaced, menu, &QMenu::close);
    emit menuRequested(menu);
    // Hosts have to add their commands while the signal is being sent, as the menu is examined
    // right after. An empty one is never opened and so never closes, which is why it is deleted
    // here.
    if (menu->isEmpty())
        menu->deleteLater();
    else
        menu->popup(position);
}

} // namespace quorvan::ui
