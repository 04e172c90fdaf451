/*
 * Plays a user's part on the attachment panel, finding widgets by object name and sending them
 * events or signals. attachFiles() chains the steps of adding files: the drop, one chooser per
 * file, then the transfers. The tile functions all go through stripOf() and tilesOf(), so a
 * position means the same tile whether it is read, checked for selection or clicked. Where a step
 * cannot be done, such as a click on a missing tile, abortTest() is called with the reason.
 */
#include "support/attachments.h"

#include "attachments/droptarget.h"
#include "attachments/filemodel.h"
#include "shared/navigation.h"
#include "support/gui.h"
#include "support/transfers.h"
#include "ui/dropoverlay.h"

#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTest>

namespace quorvan::test {

namespace {

using attachments::FileModel;

QListView* stripOf(QWidget* host)
{
    return child<QListView>(host, "ScrollGridArquivo");
}

// Hidden rows are left out, so positions and rows can differ: with row 0 hidden, position 0 is row
// 1.
QModelIndexList tilesOf(const QListView* strip)
{
    QModelIndexList tiles;
    for (int row = 0; row < strip->model()->rowCount(); ++row) {
        if (!strip->isRowHidden(row))
            tiles << strip->model()->index(row, strip->modelColumn());
    }
    return tiles;
}

} // namespace

void attachFiles(QWidget* host, const QStringList& paths, const QStringList& types)
{
    if (!dropFiles(host, paths))
        abortTest("The files could not be dropped");
    // The chooser is answered once per file, in the order of paths. value() gives an empty name
    // past the end of types, so with three paths and one type the last two take the proposed type.
    for (qsizetype i = 0; i < paths.size(); ++i)
        chooseFileType(types.value(i));
    finishTransfers();
}

bool dropFiles(QWidget* host, const QStringList& paths, const QString& target)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    QMimeData data;
    data.setUrls(urls);
    return dropData(host, data, target);
}

bool dropData(QWidget* host, const QMimeData& data, const QString& target)
{
    const auto* overlay = child<ui::DropOverlay>(host, target);
    const QWidget* covered = overlay->parentWidget();
    // The events go to the overlay's area, so the centre of the covered widget is given in the
    // area's coordinates. mapTo() needs the area to be an ancestor of that widget.
    const QPoint at = covered->mapTo(overlay->area(), covered->rect().center());

    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(overlay->area(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    // As in a real drag, a target that refuses the entry gets no drop. The drop event starts out
    // ignored, so the answer is then false.
    if (enter.isAccepted())
        QApplication::sendEvent(overlay->area(), &drop);
    settle();
    return drop.isAccepted();
}

void pickFilesToAdd(QWidget* host, const QStringList& paths)
{
    click(host, "BtnAdicionarArq");
    auto* dialog = child<QFileDialog>(host->window(), "DlgAbrirArquivo");
    // Emits the dialog's signal in place of a choice made in it. This needs a dialog that is still
    // open when click() returns.
    emit dialog->filesSelected(paths);
    dialog->close();
    settle();
}

void chooseFileType(const QString& type)
{
    QWidget* chooser = window("FrmEscolheTpArquivo");
    // Without a name, whatever the chooser has selected is left alone and saved.
    if (!type.isEmpty()) {
        auto* list = child<QListWidget>(chooser, "lstTpArquivo");
        const QList<QListWidgetItem*> found = list->findItems(type, Qt::MatchExactly);
        if (found.isEmpty())
            abortTest("The chooser does not offer " + type);
        list->setCurrentItem(found.first(), QItemSelectionModel::ClearAndSelect);
    }
    click(chooser, "BtnSalvar");
}

QStringList fileTiles(QWidget* host)
{
    const QListView* strip = stripOf(host);
    QStringList captions;
    // The strip's own model has to be the FileModel; with a proxy model between them the cast
    // would give null.
    for (const QModelIndex& tile : tilesOf(strip))
        captions << tile.data().toString() + (qobject_cast<FileModel*>(strip->model())->at(tile).principal ? "*" : "");
    return captions;
}

QList<int> selectedFileTiles(QWidget* host)
{
    const QListView* strip = stripOf(host);
    const QModelIndexList tiles = tilesOf(strip);
    QList<int> positions;
    for (int position = 0; position < tiles.size(); ++position) {
        if (strip->selectionModel()->isSelected(tiles[position]))
            positions << position;
    }
    return positions;
}

void clickFileTile(QWidget* host, int position, Qt::KeyboardModifiers modifiers)
{
    QListView* strip = stripOf(host);
    // value() gives an invalid index for a position out of range, which the check below turns into
    // an aborted test.
    const QModelIndex tile = tilesOf(strip).value(position);
    if (!tile.isValid() || !strip->isVisible())
        abortTest(QString("No tile at %1").arg(position));
    // Scrolls first, as visualRect() is in viewport coordinates and changes with the scrolling.
    strip->scrollTo(tile);
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, modifiers, strip->visualRect(tile).center());
}

void doubleClickFileCaption(QWidget* host, int position, Qt::KeyboardModifiers modifiers)
{
    QListView* strip = stripOf(host);
    const QModelIndex tile = tilesOf(strip).value(position);
    if (!tile.isValid() || !strip->isVisible())
        abortTest(QString("No tile at %1").arg(position));
    strip->scrollTo(tile);
    // The caption is written under the icon, across the tile's lower half. A double click begins with a click.
    const QRect rect = strip->visualRect(tile);
    // Measured from the tile's top: for a tile at y = 10 the clicks land at y = 70.
    const QPoint caption(rect.center().x(), rect.top() + 60);
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, modifiers, caption);
    QTest::mouseDClick(strip->viewport(), Qt::LeftButton, modifiers, caption);
    settle();
}

void clickFileCell(QWidget* host, int row, int column)
{
    auto* grid = child<QTableView>(host, "GridArquivoDet");
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    // Ten pixels in from the right edge: a cell covering x = 0 to 99 is clicked at x = 89.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, {cell.right() - 10, cell.center().y()});
    settle();
}

bool fileCommand(QWidget* host, const QString& text)
{
    QContextMenuEvent request(QContextMenuEvent::Mouse, {}, {});
    // The menu has to open without blocking, since the code below reads and closes it while it is
    // showing.
    QApplication::sendEvent(stripOf(host)->viewport(), &request);
    auto* menu = child<QMenu>(host, "PopInfArquivo");
    const QList<QAction*> actions = menu->actions();
    // Compares the action's whole text, including any '&' that marks a shortcut key.
    const auto action = std::ranges::find(actions, text, &QAction::text);
    const bool available = action != actions.end() && (*action)->isEnabled();
    // Closed before the action runs, so that whatever the action opens does not have to compete
    // with an open menu.
    menu->hide();
    if (available)
        (*action)->trigger();
    settle();
    return available;
}

void retypeTwoFiles(QWidget* host)
{
    waitFor([&] { return fileTiles(host).size() == 2; }, "two files");
    // Selects the first tile; the Shift click that begins the double click then extends the
    // selection to the second.
    clickFileTile(host, 0);
    doubleClickFileCaption(host, 1, Qt::ShiftModifier);
}

AbreRepositorio repositoryRequest(QWidget* host)
{
    QList<AbreRepositorio> pedidos;
    // In place before the click, so that the request ends up in this list.
    Navigation::provide<AbreRepositorio>([&](const AbreRepositorio& pedido, QObject*) { pedidos.append(pedido); });
    waitFor([&] { return host->findChild<QWidget*>("BtnRepositorioArq") != nullptr; }, "the file panel");
    click(host, "BtnRepositorioArq");
    // None means the button asked for nothing; more than one, that a single press asked
    // repeatedly.
    if (pedidos.size() != 1)
        abortTest(QString("The repository was asked %1 times").arg(pedidos.size()));
    return pedidos.first();
}

} // namespace quorvan::test
