/*
 * Lets the user search and tick the values of one column, and turns the ticks into a GridFilter.
 * The list model keeps no tick per value: each check state is worked out from a single filter,
 * which clicks edit and a search resets. Applying and clearing both end in finishWith(), which
 * closes the popup and then emits chosen().
 */
#include "ui/grid/filterpopup.h"

#include "ui/grid/arrangement.h"
#include "ui/widgets.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>

namespace quorvan::ui {

/// "(Todos)" and the values that hold the searched text.
///
/// Unchecking values makes a filter that excludes them, and checking them from none makes one that admits only them.
/// So a value that first appears in a later search is hidden only when the user has asked for certain others.
class FilterPopup::Values : public QAbstractListModel {
public:
    Values(const QStringList& values, const GridFilter& filter, QObject* parent)
        : QAbstractListModel(parent)
        , m_all(values)
        , m_listed(values)
        , m_filter(caseFolded(filter))
    {
    }

    // Each change of the text starts again with the listed values checked, so ticks made before it
    // are lost. An empty text lists all values again.
    void search(const QString& text)
    {
        beginResetModel();
        const QString wanted = foldedText(text.trimmed());
        m_searching = !wanted.isEmpty();
        m_listed = m_all;
        m_listed.removeIf([&wanted](const QString& value) { return !foldedText(value).contains(wanted); });
        m_filter = GridFilter::everything();
        endResetModel();
    }

    // During a search the result names the listed values that are still checked. Returning
    // m_filter would not do: with nothing unchecked, it passes the values that the search left out
    // too.
    GridFilter filter() const
    {
        if (!m_searching)
            return m_filter;
        GridFilter found;
        for (const QString& value : m_listed) {
            if (passes(value))
                found.values.insert(value);
        }
        return found;
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_listed.size()) + 1;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const QString value = m_listed.value(index.row() - 1);
        if (role == Qt::DisplayRole)
            return index.row() == 0 ? "(Todos)" : value.isEmpty() ? "(Vazio)" : value.left(200);
        if (role != Qt::CheckStateRole)
            return {};
        if (index.row() == 0 && !m_filter.values.isEmpty())
            return Qt::PartiallyChecked;
        return (index.row() == 0 ? m_filter.exclude : passes(value)) ? Qt::Checked : Qt::Unchecked;
    }

    bool setData(const QModelIndex& changed, const QVariant& state, int role) override
    {
        if (role != Qt::CheckStateRole)
            return false;
        const bool checked = state.toInt() == Qt::Checked;
        if (changed.row() == 0)
            m_filter = {{}, checked};
        else if (checked == m_filter.exclude)
            m_filter.values.remove(m_listed[changed.row() - 1].toCaseFolded());
        else
            m_filter.values.insert(m_listed[changed.row() - 1].toCaseFolded());
        emit dataChanged(index(0), index(rowCount({}) - 1));
        return true;
    }

private:
    bool passes(const QString& value) const
    {
        return m_filter.values.contains(value.toCaseFolded()) != m_filter.exclude;
    }

    QStringList m_all;
    QStringList m_listed;
    GridFilter m_filter;
    bool m_searching = false;
};

FilterPopup::FilterPopup(const QStringList& values, const GridFilter& filter, QWidget* parent)
    : QWidget(parent, Qt::Popup)
    , m_values(new Values(values, filter, this))
{
    setObjectName("PopFiltro");
    setAttribute(Qt::WA_DeleteOnClose);
    setRole(this, "dialog");

    auto* search = named<QLineEdit>("EdtFiltro");
    search->setPlaceholderText("Pesquisar");
    auto* list = named<QListView>("LstFiltro");
    list->setUniformItemSizes(true);
    list->setSpacing(2);
    // Lays out a long list in portions, so that the popup need not wait for all of it.
    list->setLayoutMode(QListView::Batched);
    list->setBatchSize(2000);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setModel(m_values);
    QPushButton* clear = button("BtnLimparFiltro", "Limpar filtro", "link");
    QPushButton* apply = button("BtnAplicarFiltro", "Aplicar", "primary");
    setLayout(column({search, {list, 1}, row({clear, stretch, apply})}, spacing, spacing));
    resize(280, 320);
    setFocusProxy(search);

    connect(search, &QLineEdit::textChanged, m_values, &Values::search);
    connect(clear, &QPushButton::clicked, this, [this] { finishWith(GridFilter::everything()); });
    connect(apply, &QPushButton::clicked, this, [this] { finishWith(m_values->filter()); });
}

void FilterPopup::showAt(QPoint position)
{
    // The parent must not be null. With the right edge at 1919 and a width of 280, an x of 1800
    // becomes 1639.
    const QRect area = parentWidget()->screen()->availableGeometry();
    move(std::min(position.x(), area.right() - width()), std::min(position.y(), area.bottom() - height()));
    show();
    setFocus();
}

void FilterPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        finishWith(m_values->filter());
    else
        QWidget::keyPressEvent(event);
}

void FilterPopup::finishWith(const GridFilter& filter)
{
    // Closing only schedules the deletion, so the popup still exists while chosen() is handled.
    close();
    emit chosen(filter);
}

} // namespace quorvan::ui
