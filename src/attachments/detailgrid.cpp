/*
 * Paints a list of files as a table and turns clicks and keys into requests. The delegate draws
 * each cell and opens a combo box in the type column; a different type picked there leaves as
 * typePicked, and a click or a space on the status of an inactive row leaves as restoreRequested.
 * Neither path writes to the model, so a row changes once the receiver of the signal changes it.
 * The combo is filled from the grid's types as it opens, so setTipos has to come before that.
 */
#include "attachments/detailgrid.h"

#include "attachments/filemodel.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace quorvan::attachments {

namespace {

constexpr int lineHeight = 34;
constexpr int arrowWidth = 24;

// Moves only the left edge: in a cell 130 wide the strip starts 106 pixels in. Painting and the
// hit test in mouseReleaseEvent share it, so the arrow is where the click counts.
QRect arrowOf(const QRect& cell)
{
    return cell.adjusted(cell.width() - arrowWidth, 0, 0, 0);
}

QRect centred(int side, const QRect& in)
{
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, in);
}

} // namespace

class DetailGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(DetailGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // The selection goes first, as the line, icon and text are painted over it.
        if (cell.state & QStyle::State_Selected)
            painter->fillRect(cell.rect, ui::color::selection);
        // Pulling the top down by height minus one leaves a strip one pixel high, which stands in
        // for the grid that the constructor turns off.
        painter->fillRect(cell.rect.adjusted(0, cell.rect.height() - 1, 0, 0), ui::color::line);
        cell.icon.paint(painter, centred(index.column() == FileModel::Icone ? 24 : 16, cell.rect));

        const bool isTipo = index.column() == FileModel::Tipo;
        if (isTipo)
            ui::icon("chevron-down", ui::color::muted).paint(painter, centred(14, arrowOf(cell.rect)));
        // In a type column of 130 pixels the text gets 130 - 6 - 24 = 100.
        const QRect room = cell.rect.adjusted(6, 0, isTipo ? -arrowWidth : -6, 0);
        // A long path loses its beginning, so that the file name at its end stays readable.
        const auto elide = index.column() == FileModel::CaminhoOrigem ? Qt::ElideLeft : Qt::ElideRight;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(QPalette::Text));
        painter->drawText(room, Qt::AlignCenter, painter->fontMetrics().elidedText(cell.text, elide, room.width()));
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const Anexo anexo = m_grid->m_model->at(index);
        auto* combo = ui::named<QComboBox>("CmbTpArquivo", parent);
        for (const files::TipoEscolhido& tipo : std::as_const(m_grid->m_tipos))
            combo->addItem(tipo.nome, tipo.codigo);
        // A type that is not on offer gives -1, and the combo then opens with nothing chosen.
        combo->setCurrentIndex(combo->findData(anexo.tipo.codigo));
        // The lambda keeps its own copy of the types, so the item number still fits the combo if
        // setTipos is called while it is open.
        connect(combo, &QComboBox::activated, m_grid, [grid = m_grid, combo, anexo, tipos = m_grid->m_tipos](int item) {
            grid->closeEditor(combo, NoHint);
            // The answer may open a message box, behind which the combo is destroyed: so not from inside its signal.
            if (const files::TipoEscolhido tipo = tipos.at(item); tipo.codigo != anexo.tipo.codigo)
                QMetaObject::invokeMethod(
                    grid, [=] { emit grid->typePicked(anexo, tipo); }, Qt::QueuedConnection);
        });
        // Queued because the view places and shows the combo only after this method has returned
        // it.
        QMetaObject::invokeMethod(combo, &QComboBox::showPopup, Qt::QueuedConnection);
        return combo;
    }

    // Both stay empty because the combo is complete when created and its choice leaves by signal;
    // the base class would write to the model.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

private:
    DetailGrid* m_grid;
};

DetailGrid::DetailGrid(FileModel* model, QWidget* parent)
    : QTableView(parent)
    , m_model(model)
{
    setObjectName("GridArquivoDet");
    setModel(model);
    setItemDelegate(new Delegate(this));
    // Clicks open no editor by themselves; mouseReleaseEvent does it for the arrow alone.
    setEditTriggers(EditKeyPressed);
    setShowGrid(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(lineHeight);

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionResizeMode(FileModel::CaminhoOrigem, QHeaderView::Stretch);
    header->resizeSection(FileModel::Icone, 75);
    header->resizeSection(FileModel::Tipo, 130); // Leaves the path and its caption room in a narrow panel.
    header->resizeSection(FileModel::Cadastro, 147);
    header->resizeSection(FileModel::Status, 58);
}

void DetailGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    // Worked out before the base class handles the release, which resets the view's state. A
    // release on another cell than the current one is no click.
    const bool isClick = event->button() == Qt::LeftButton && !event->modifiers() && state() != DragSelectingState
                      && index == currentIndex();
    QTableView::mouseReleaseEvent(event);
    if (isClick && index.column() == FileModel::Tipo && arrowOf(visualRect(index)).contains(event->pos()))
        edit(index);
    else if (isClick)
        restoreAt(index);
}

void DetailGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && currentIndex().column() == FileModel::Status)
        restoreAt(currentIndex());
    else
        QTableView::keyPressEvent(event);
}

// An invalid index has column -1 and so ends at the first test, before the model is read.
void DetailGrid::restoreAt(const QModelIndex& index)
{
    // The signal carries a copy, so a receiver may change the model while it still reads its
    // argument.
    if (index.column() == FileModel::Status && !m_model->at(index).ativo)
        emit restoreRequested(Anexo(m_model->at(index)));
}

} // namespace quorvan::attachments
