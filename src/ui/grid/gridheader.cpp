#include "ui/grid/gridheader.h"

#include "db/decimal.h"
#include "db/rows.h"
#include "ui/grid/filterpopup.h"
#include "ui/grid/gridpainting.h"
#include "ui/widgets.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace quorvan::ui {

namespace {

constexpr int buttonWidth = 18;
/// A caption cut down to its filter button and a letter or two.
constexpr int shortestCaption = buttonWidth + 3 * cellPadding + 14;
constexpr int gripWidth = 5;

QRect filterButtonIn(const QRect& section)
{
    return {section.right() - gripWidth - buttonWidth + 1, section.top(), buttonWidth, section.height()};
}

void toggle(QList<int>& columns, int column)
{
    if (!columns.removeOne(column))
        columns.append(column);
}

} // namespace

GridHeader::GridHeader(GridModel* model, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_model(model)
    , m_filterIcon(icon("filter", color::disabled))
    , m_activeFilterIcon(icon("filter", Qt::white))
    , m_ascendingIcon(icon("chevron-up", color::blue))
    , m_descendingIcon(icon("chevron-down", color::blue))
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setMinimumSectionSize(48);

    connect(model, &GridModel::modelAboutToBeReset, this, [this] { m_synchronising = true; });
    connect(model, &GridModel::rowsReplaced, this, [this] { m_fitted.clear(); });
    connect(model, &GridModel::looksChanged, this, &GridHeader::applyLayout);
    connect(this, &QHeaderView::sectionClicked, this, &GridHeader::cycleSort);
    connect(this, &QHeaderView::sectionMoved, this, [this] { keepUserArrangement(false); });
    connect(this, &QHeaderView::sectionResized, this, [this] { keepUserArrangement(true); });
}

QRect GridHeader::filterButtonRect(int column) const
{
    return filterButtonIn({sectionViewportPosition(column), 0, sectionSize(column), height()});
}

QSize GridHeader::sizeHint() const
{
    return {0, count() > 0 ? lineHeight(*this) + 2 : 0};
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int column) const
{
    const RowLayout& layout = m_model->layout().rows;
    painter->fillRect(rect, color::line);
    painter->fillRect(rect.adjusted(0, 0, -1, -1), color::surface);

    const QRect button = filterButtonIn(rect);
    const bool filtered = layout.filters.contains(column);
    if (filtered)
        painter->fillRect(button.adjusted(0, 5, 0, -6), color::blue);
    (filtered ? m_activeFilterIcon : m_filterIcon).paint(painter, button.adjusted(2, 0, -2, -1));

    QRect caption(rect.topLeft() + QPoint(cellPadding, 0), button.bottomLeft() - QPoint(2, 1));
    if (layout.sortColumn == column) {
        caption.setRight(caption.right() - 14);
        (layout.descending ? m_descendingIcon : m_ascendingIcon)
            .paint(painter, {caption.right() + 2, rect.top(), 12, rect.height()});
    }
    const db::Column described = m_model->rows().columns().value(column);
    painter->setFont(emphasised(font()));
    painter->setPen(color::muted.darker(130));
    m_model->texts().drawElided(*painter, caption, described.name, cellAlignment(described));
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    const int column = logicalIndexAt(event->pos());
    if (event->button() == Qt::LeftButton && column >= 0 && filterButtonRect(column).contains(event->pos()))
        openFilter(column);
    else
        QHeaderView::mousePressEvent(event);
}

void GridHeader::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = named<QMenu>("MnuColuna", this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_model, &GridModel::rowsReplaced, menu, &QMenu::close);
    if (const int column = logicalIndexAt(event->pos()); column >= 0)
        addColumnCommands(menu, column);
    addColumnChooser(menu->addMenu("Colunas"));
    menu->addAction("Restaurar layout", m_model, &GridModel::resetLayout);
    menu->popup(event->globalPos());
}

void GridHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    if (!m_synchronising)
        applyWidths();
}

void GridHeader::applyLayout()
{
    m_synchronising = true;
    const QList<int> visible = m_model->visibleColumns();
    for (int place = 0; place < count(); ++place) {
        const int column = m_model->layout().order[place];
        moveSection(visualIndex(column), place);
        setSectionHidden(column, !visible.contains(column));
    }
    applyWidths();
    m_synchronising = false;
    viewport()->update();
}

void GridHeader::applyWidths()
{
    const QScopedValueRollback guard(m_synchronising, true);
    const QList<int>& kept = m_model->layout().widths;
    const QList<int> visible = m_model->visibleColumns();
    const auto ownWidth = [&](int column) { return kept.value(column) > 0 ? kept[column] : fittedWidth(column); };

    QList<int> wanted;
    QList<int> least;
    QList<int> typical;
    for (const int column : visible) {
        // The first column names the row: it keeps all that it wants, and the others give way.
        const bool key = column == visible.first();
        wanted.append(ownWidth(column));
        least.append(kept.isEmpty() && !key ? leastWidth(column) : wanted.last());
        typical.append(key ? wanted.last() : fitted(column).typical);
    }
    // Unless it alone leaves the others too little room.
    const auto floor = [&](const QList<int>& leasts) {
        int sum = 0;
        for (qsizetype i = 0; i < wanted.size(); ++i)
            sum += std::min(leasts[i], wanted[i]);
        return sum;
    };
    if (kept.isEmpty() && !visible.isEmpty() && floor(least) > width())
        least.first() = leastWidth(visible.first());
    // Where the grid is narrower still, texts give way below their captions, which end in "…" as those of figures do,
    // so that the last columns open in view; where even that would not do, they keep their captions, and the grid
    // scrolls.
    if (kept.isEmpty() && floor(least) > width()) {
        QList<int> cut = least;
        for (qsizetype i = 0; i < visible.size(); ++i)
            cut[i] = std::min(cut[i], leastWidth(visible[i], true));
        if (floor(cut) <= width())
            least = cut;
    }
    // Widths that the user has set stay as they are; fitted ones fill the grid, or give way to fit in it.
    const QList<int> widths = kept.isEmpty() ? fitWidths(wanted, least, width(), typical) : wanted;
    for (qsizetype i = 0; i < visible.size(); ++i)
        resizeSection(visible[i], widths[i]);
}

namespace {

/// The rows of a column of figures whose texts are likely the widest: its largest and smallest values, and its value
/// with the most decimals.
QList<int> widestFigures(const db::Rows& rows, int column)
{
    struct Found {
        int row = -1;
        db::Decimal value;
    };
    Found largest;
    Found smallest;
    Found finest;
    for (int row = 0; row < int(rows.size()); ++row) {
        const db::Value& cell = rows.cell(row, column);
        if (cell.isNull())
            continue;
        const db::Decimal number = cell.toDecimal();
        if (largest.row < 0 || number > largest.value)
            largest = {row, number};
        if (smallest.row < 0 || number < smallest.value)
            smallest = {row, number};
        if (finest.row < 0 || number.scale() > finest.value.scale())
            finest = {row, number};
    }
    QList<int> found;
    for (const Found& each : {largest, smallest, finest}) {
        if (each.row >= 0)
            found.append(each.row);
    }
    return found;
}

/// The digit that the font draws widest.
QChar widestDigit(const QFont& font)
{
    const QFontMetrics metrics(font);
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    }
    return widest;
}

} // namespace

const GridHeader::Fitted& GridHeader::fitted(int column) const
{
    constexpr int firstRows = 20;
    constexpr int sampledRows = 60;
    constexpr qsizetype longestMeasured = 200;
    constexpr int widest = 360;
    if (const auto found = m_fitted.constFind(column); found != m_fitted.cend())
        return *found;

    // Measured as the selected row paints them, which the first result starts with: the first rows, which open in
    // view, and others spread over the result, so that a column filled only further down is known too.
    const QFont font = emphasised(this->font());
    ShapedTexts& texts = m_model->texts();
    const int caption = texts.width(m_model->rows().columns()[column].name, font, this) + buttonWidth + 14;
    QList<int> cells;
    bool filled = false;
    bool code = true;
    static const QRegularExpression oneWordWithFigures("^\\S*\\d\\S*$");
    const db::Type type = m_model->rows().columns()[column].type;
    const bool numeric = isNumeric(m_model->rows().columns()[column]);
    // A figure or a moment is measured with its every digit as wide as the widest, so that one text of a length stands
    // for all of that length: the widest of the rows below need not be shaped.
    const bool figures = numeric || (type >= db::Type::Date && type <= db::Type::DateTime);
    const QChar wideDigit = widestDigit(font);
    const auto measure = [&](int row) {
        const CellStyle style = m_model->style(row, column, this->font());
        QString shown = style.text;
        if (figures)
            std::ranges::replace_if(
                shown, [](QChar c) { return c.isDigit(); }, wideDigit);
        // A text longer than any column may be wide is not shaped to learn so.
        cells.append(shown.size() > longestMeasured ? widest
                                                    : texts.width(shown, font, this) + (style.icon.isNull() ? 0 : 20));
        if (!style.text.isEmpty()) {
            filled = true;
            code = code && style.text.size() <= longestMeasured && oneWordWithFigures.match(style.text).hasMatch();
        }
    };
    const int rows = int(m_model->rows().size());
    for (int row = 0; row < std::min(rows, firstRows); ++row)
        measure(row);
    const int rest = rows - firstRows;
    // Further down only texts and moments, whose length varies, are sampled: dates and times are all of one length,
    // and the longest figures are found below by their values.
    const bool oneLength = numeric || type == db::Type::Date || type == db::Type::Time;
    const int spread = oneLength ? 0 : std::min(rest, sampledRows - firstRows);
    for (int i = 0; i < spread; ++i)
        measure(firstRows + int(qint64(i) * rest / spread));
    // A figure cut reads as another, so the widest of all rows counts: the largest, the smallest and the one with the
    // most decimals, found by their values, which is quick, where shaping each would hold the window up.
    if (numeric) {
        for (const int row : widestFigures(m_model->rows(), column))
            measure(row);
    } else if (oneLength) {
        // One date stands for all, also where the first rows have none.
        for (int row = firstRows; row < rows; ++row) {
            if (!m_model->rows().cell(row, column).isNull()) {
                measure(row);
                break;
            }
        }
    }
    std::ranges::sort(cells);

    const auto bounded = [&](int text) {
        return std::max(std::min(std::max(text, caption) + 2 * cellPadding + 2, widest),
                        m_model->options().minimumColumnWidth);
    };
    // Four cells in five fit in the typical width.
    const int most = cells.isEmpty() ? 0 : cells[(cells.size() - 1) * 4 / 5];
    // A caption cut ends in "…"; no less room than its filter button and a letter or two, though.
    const int content =
        std::max(std::min((cells.isEmpty() ? 0 : cells.last()) + 2 * cellPadding + 2, widest), shortestCaption);
    return m_fitted[column] = {.widest = bounded(cells.isEmpty() ? 0 : cells.last()),
                               .typical = bounded(most),
                               .content = std::min(content, bounded(cells.isEmpty() ? 0 : cells.last())),
                               .code = filled && code};
}

int GridHeader::leastWidth(int column, bool captionCut) const
{
    // Figures, dates, times and codes keep the width of their cells, for a cut one reads as another value; their
    // caption may end in "…". Texts end in "…", and their tooltip has the whole.
    const db::Column& described = m_model->rows().columns()[column];
    if (isNumeric(described) || (described.type >= db::Type::Date && described.type <= db::Type::DateTime)
        || fitted(column).code)
        return fitted(column).content;
    if (captionCut)
        return std::min(fittedWidth(column), shortestCaption);
    const int caption =
        m_model->texts().width(described.name, emphasised(font()), this) + buttonWidth + 14 + 2 * cellPadding + 2;
    return std::min(fittedWidth(column), std::max(caption, m_model->options().minimumColumnWidth));
}

void GridHeader::keepUserArrangement(bool widthsToo)
{
    if (m_synchronising)
        return;
    m_model->changeLayout([&](GridLayout& layout) {
        for (int place = 0; place < count(); ++place)
            layout.order[place] = logicalIndex(place);
        if (!widthsToo)
            return;
        layout.widths.resize(count());
        for (const int column : m_model->visibleColumns())
            layout.widths[column] = sectionSize(column);
    });
}

void GridHeader::cycleSort(int column)
{
    const RowLayout& layout = m_model->layout().rows;
    const bool again = layout.sortColumn == column;
    m_model->sortBy(again && layout.descending ? -1 : column, again && !layout.descending);
}

void GridHeader::openFilter(int column)
{
    auto* popup = new FilterPopup(m_model->arrangement().filterValues(column),
                                  m_model->layout().rows.filters.value(column, GridFilter::everything()), this);
    connect(m_model, &GridModel::rowsReplaced, popup, &QWidget::close);
    connect(popup, &FilterPopup::chosen, m_model,
            [this, column](const GridFilter& filter) { m_model->setFilter(column, filter); });
    popup->showAt(mapToGlobal(QPoint(std::max(sectionViewportPosition(column), 0), height())));
}

void GridHeader::addColumnCommands(QMenu* menu, int column)
{
    const GridLayout& layout = m_model->layout();
    menu->addAction("Ordem crescente", this, [this, column] { m_model->sortBy(column, false); });
    menu->addAction("Ordem decrescente", this, [this, column] { m_model->sortBy(column, true); });
    menu->addAction("Filtrar...", this, [this, column] { openFilter(column); });
    menu->addSeparator();

    menu->addAction(layout.rows.groups.contains(column) ? "Desagrupar" : "Agrupar por esta coluna", this,
                    [this, column] {
                        m_model->changeLayout([column](GridLayout& changed) { toggle(changed.rows.groups, column); });
                    });
    if (!layout.rows.groups.isEmpty()) {
        menu->addAction("Expandir todos os grupos", this, [this] { m_model->setAllExpanded(true); });
        menu->addAction("Recolher todos os grupos", this, [this] { m_model->setAllExpanded(false); });
    }
    if (isNumeric(m_model->rows().columns()[column])) {
        menu->addAction(layout.sums.contains(column) ? "Remover soma" : "Somar", this, [this, column] {
            m_model->changeLayout([column](GridLayout& changed) { toggle(changed.sums, column); });
        });
    }
    menu->addSeparator();
}

void GridHeader::addColumnChooser(QMenu* menu)
{
    const QList<int> visible = m_model->visibleColumns();
    for (const int column : m_model->offeredColumns()) {
        QAction* action = menu->addAction(QString(m_model->layout().columns[column]).replace(u'&', "&&"));
        action->setCheckable(true);
        action->setChecked(visible.contains(column));
        action->setEnabled(visible != QList{column}); // Without a header there would be no way back.
        connect(action, &QAction::toggled, this, [this, column](bool on) { m_model->setColumnVisible(column, on); });
    }
}

} // namespace quorvan::ui
