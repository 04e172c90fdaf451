/*
 * Paints the strip of sums and row count under the grid, and fills the notice that names the
 * filtered columns. Both widgets start hidden and keep no figures of their own: on looksChanged
 * they decide whether to show, and read the texts from the model again.
 */
#include "ui/grid/gridfooter.h"

#include "shared/formats.h"
#include "ui/grid/gridpainting.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QPainter>

namespace quorvan::ui {

namespace {

QString records(qint64 count)
{
    return formatDecimal(Decimal(count)) + (count == 1 ? " registro" : " registros");
}

} // namespace

GridFooter::GridFooter(GridModel* model, QHeaderView* header, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_header(header)
{
    setObjectName("PnlRodapeGrid");
    setRole(this, "footer");
    setFixedHeight(lineHeight(*this));
    hide();
    connect(model, &GridModel::looksChanged, this, [this] {
        setVisible(m_model->columnCount() > 0 && (m_model->options().countFooter || !m_model->layout().sums.isEmpty()));
        update();
    });
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The room left for the count, which is drawn last; each sum in view shortens it from the
    // right.
    QRect free = rect().adjusted(cellPadding, 0, 0, 0);
    painter.setFont(emphasised(font()));
    for (const int column : m_model->visibleColumns()) {
        if (!m_model->layout().sums.contains(column))
            continue;
        // A sum is longer than its parts: it may reach into the column at its left.
        const QString sum = m_model->sumText(column);
        // For a section at 200 that is 100 wide, a sum of 120 pixels starts 20 pixels left of the
        // section, less the padding.
        const int right = m_header->sectionViewportPosition(column) + m_header->sectionSize(column) - cellPadding;
        const int left = right - painter.fontMetrics().horizontalAdvance(sum);
        painter.drawText(QRect(left, 0, right - left + 1, height()), Qt::AlignVCenter, sum);
        // A column scrolled out at the left must not count here, or it would leave the count no
        // room.
        if (right > 0)
            free.setRight(std::min(free.right(), left - cellPadding));
    }
    painter.setFont(font());
    painter.setPen(color::muted);
    m_model->texts().drawElided(painter, free, records(m_model->arrangement().order().size()));
}

FilterNotice::FilterNotice(GridModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_text(label("LblFiltro"))
{
    setObjectName("PnlFiltro");
    setRole(this, "notice");
    // Otherwise the label would demand the width of its whole text, and many filtered names would
    // keep the window from narrowing.
    m_text->setMinimumWidth(1);
    QPushButton* clear = button("BtnLimparFiltros", "Limpar filtros", "link");
    setLayout(row({{m_text, 1}, clear}));
    layout()->setContentsMargins(cellPadding, 3, cellPadding, 3);
    hide();
    connect(clear, &QPushButton::clicked, model, &GridModel::clearFilters);
    connect(model, &GridModel::looksChanged, this, &FilterNotice::refresh);
}

void FilterNotice::refresh()
{
    QStringList names;
    for (const int column : m_model->layout().rows.filters.keys())
        names.append(m_model->layout().columns[column]);
    // One call of arg() fills all three places, so a "%1" within a column name stays as it is.
    m_text->setText(QString("Exibindo %1 de %2. Filtro: %3")
                        .arg(formatDecimal(Decimal(m_model->arrangement().order().size())),
                             records(m_model->rows().size()), names.join(", ")));
    setVisible(!names.isEmpty() && m_model->columnCount() > 0);
}

} // namespace quorvan::ui
