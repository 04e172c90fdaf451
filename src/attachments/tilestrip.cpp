/*
 * Draws the files of a FileModel as fixed-size tiles in one row that scrolls sideways. Removed
 * files keep their rows in the model and are hidden here, afresh after each reset or change, so a
 * view row is also an index into anexos(). The delegate paints straight from the model's records,
 * while the view adapts clicks and the wheel to the strip.
 */
#include "attachments/tilestrip.h"

#include "attachments/filemodel.h"
#include "files/fileicon.h"
#include "ui/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace quorvan::attachments {

namespace {

// The rectangles below are relative to the tile's top left corner and must change together with
// this size. The icon is centred, (108 - 32) / 2 = 38, and the caption leaves 4 pixels on either
// side.
constexpr QSize tileSize(108, 90);
constexpr QRect iconRect(38, 6, 32, 32);
constexpr QRect markRect(58, 24, 16, 16);
constexpr QRect captionRect(4, 41, 100, 45);
constexpr int barHeight = 4;
constexpr QColor selectedColor(0xFD, 0xEB, 0xD9);
constexpr QColor barColor(0xF4, 0x8E, 0x33);

// Takes type name, icon and mark from the record behind the index, not from item roles. The model
// is borrowed and must outlive the painting.
class TileDelegate : public QStyledItemDelegate {
public:
    TileDelegate(QObject* parent, const FileModel* model, bool marksPrincipal)
        : QStyledItemDelegate(parent)
        , m_model(model)
        , m_marksPrincipal(marksPrincipal)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return tileSize; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const Anexo& anexo = m_model->at(index);
        // Undoes the translation, font and antialiasing set below, which would otherwise shift and
        // alter the next tile.
        painter->save();
        painter->translate(option.rect.topLeft());
        paintBackground(*painter, option.state);
        files::fileIcon(anexo.caminho).paint(painter, iconRect);
        if (m_marksPrincipal && anexo.principal)
            paintMark(*painter);

        QFont font = option.font;
        font.setPixelSize(11);
        painter->setFont(font);
        painter->setPen(ui::color::text);
        painter->drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, anexo.tipo.nome);
        painter->restore();
    }

private:
    static void paintBackground(QPainter& painter, QStyle::State state)
    {
        // One pixel stays free at the left and right, so two coloured neighbours are 2 pixels
        // apart.
        const QRect tile = QRect({}, tileSize).adjusted(1, 0, -1, 0);
        // Selection wins over hover and focus. The bar covers the bottom 4 of the tile's 90
        // pixels.
        if (state & QStyle::State_Selected) {
            painter.fillRect(tile, selectedColor);
            painter.fillRect(tile.adjusted(0, tile.height() - barHeight, 0, 0), barColor);
        } else if (state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
            painter.fillRect(tile, ui::color::hover);
        }
    }

    static void paintMark(QPainter& painter)
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::white);
        painter.setBrush(ui::color::success);
        painter.drawEllipse(markRect);
        ui::icon("check", Qt::white).paint(&painter, markRect.adjusted(2, 2, -2, -2));
    }

    const FileModel* m_model;
    bool m_marksPrincipal;
};

} // namespace

TileStrip::TileStrip(FileModel* model, bool marksPrincipal, QWidget* parent)
    : QListView(parent)
    , m_model(model)
{
    setObjectName("ScrollGridArquivo");
    setModel(model);
    setModelColumn(FileModel::Tipo);
    setItemDelegate(new TileDelegate(this, model, marksPrincipal));
    setFlow(LeftToRight);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(ui::spacing, 0, ui::spacing, 0);
    // Gives the viewport the hover events behind State_MouseOver, on which paintBackground()
    // relies.
    viewport()->setAttribute(Qt::WA_Hover);

    // Connected after setModel(), so that the view's own reset, which forgets the hidden rows,
    // runs before they are hidden again.
    connect(model, &FileModel::modelReset, this, &TileStrip::hideRemoved);
    connect(model, &FileModel::dataChanged, this, &TileStrip::hideRemoved);
}

QItemSelectionModel::SelectionFlags TileStrip::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // The event can be null. The release counts as well as the press, since the view asks for a
    // command at both.
    const bool rightClick = event
                         && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
                         && static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton;
    if (rightClick) {
        QSet<int> linhas; // The grid that shares the selection selects whole rows.
        for (const QModelIndex& selecionado : selectionModel()->selectedIndexes())
            linhas.insert(selecionado.row());
        // Two files selected across four columns give eight indexes but two rows, and are kept; a
        // single row follows the usual rules.
        if (linhas.size() > 1)
            return QItemSelectionModel::NoUpdate;
    }
    return QListView::selectionCommand(index, event);
}

void TileStrip::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Set before the base class emits doubleClicked(), whose receivers may ask isOnCaption(). For
    // a tile at x 108, a click at (120, 60) becomes (12, 60), inside the caption.
    m_onCaption = captionRect.contains(event->pos() - visualRect(indexAt(event->pos())).topLeft());
    QListView::mouseDoubleClickEvent(event);
}

void TileStrip::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = horizontalScrollBar();
    const int before = bar->value();
    // Both wheel axes move the one bar: a delta of -120 takes 50 to 170. setValue() keeps to the
    // bar's range, so at either end nothing changes and the event is left for the parent.
    bar->setValue(before - event->angleDelta().x() - event->angleDelta().y());
    event->setAccepted(bar->value() != before);
}

void TileStrip::hideRemoved()
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        setRowHidden(row, !m_model->anexos()[row].ativo);
}

} // namespace quorvan::attachments
