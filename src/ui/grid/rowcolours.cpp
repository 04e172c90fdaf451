/*
 * Builds the menu entries that colour grid rows by record, and carries a choice through to the
 * database and back to the grid. Keys are read from the selection as the menu is built, and both
 * setting and removing a colour end in paint(), where an invalid colour stands for removal. The
 * store runs through a loader that belongs to the grid, and its answer decides whether the rows
 * now showing those keys are repainted. writeColours() supplies a store of that kind from a
 * per-record statement.
 */
#include "ui/grid/rowcolours.h"

#include "shared/runner.h"
#include "ui/grid/resultgrid.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QColorDialog>
#include <QMenu>

namespace quorvan::ui {

namespace {

/// The writes of a grid, as its child: nothing is painted once the grid is gone.
class Writer final : public QObject {
public:
    static constexpr char name[] = "RowColourWriter";

    static Writer& of(ResultGrid* grid)
    {
        // Found by object name and then cast, because findChild() can't look for a class that has
        // no Q_OBJECT of its own.
        auto* writer = dynamic_cast<Writer*>(grid->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
        return writer ? *writer : *new Writer(grid);
    }

    Loader loader;

private:
    explicit Writer(QObject* grid)
        : QObject(grid)
    {
        setObjectName(name);
    }
};

void paint(ResultGrid* grid, const RowColourMenus& menus, const QList<int>& keys, RowColour which, const QColor& colour)
{
    Writer& writer = Writer::of(grid);
    if (writer.loader.isRunning())
        return;
    // The callback copies the key and painted functions, since the menus reference need not last
    // until the answer comes.
    menus.write(keys, which, colour, writer.loader,
                [grid, key = menus.key, painted = menus.painted, keys, which, colour](bool stood) {
                    if (!stood)
                        return;
                    // Every row whose key is in the set is painted: keys 7 and 9 against rows
                    // keyed 9, 4, 7, 7 paint rows 0, 2 and 3.
                    const QSet<int> records(keys.begin(), keys.end());
                    bool any = false;
                    for (int row = 0; row < grid->rows().size(); ++row) {
                        if (!records.contains(key(grid->rows()[row])))
                            continue;
                        which == RowColour::Font ? grid->setRowFontColor(row, colour)
                                                 : grid->setRowBackColor(row, colour);
                        any = true;
                    }
                    if (any && painted)
                        painted();
                });
}

void choose(ResultGrid* grid, const RowColourMenus& menus, const QList<int>& keys, RowColour which)
{
    auto* dialog = named<QColorDialog>("DlgCor", grid->window());
    // The grid is the context, so the connection goes with it; menus and keys are captured by
    // value because the dialog outlives this call.
    QObject::connect(dialog, &QColorDialog::colorSelected, grid,
                     [=](const QColor& colour) { paint(grid, menus, keys, which, colour); });
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { discard(dialog); });
    dialog->open();
}

} // namespace

void addRowColourMenus(QMenu* menu, ResultGrid* grid, const RowColourMenus& menus)
{
    QList<int> keys;
    for (const int row : grid->selectedRows())
        keys.append(menus.key(grid->rows()[row]));
    QMenu* change = menu->addMenu(menus.change);
    QMenu* remove = menu->addMenu(menus.remove);
    for (const RowColour which : {RowColour::Font, RowColour::Background}) {
        const QString name = which == RowColour::Font ? "Fonte" : "Fundo";
        change->addAction(name, grid, [=] { choose(grid, menus, keys, which); });
        remove->addAction(name, grid, [=] { paint(grid, menus, keys, which, QColor()); });
    }
    change->setEnabled(menus.changeEnabled && !keys.isEmpty());
    remove->setEnabled(!keys.isEmpty());
}

RowColourMenus::Write writeColours(const QString& topic, ColourStatement statement)
{
    return [topic, statement = std::move(statement)](const QList<int>& keys, RowColour which, const QColor& colour,
                                                     Loader& loader, std::function<void(bool)> done) {
        // Pure orange (255, 128, 0) is stored as "#FF8000", while an invalid colour becomes a null
        // value.
        const db::Value text = colour.isValid() ? db::Value(colour.name(QColor::HexRgb).toUpper()) : db::Value();
        TExecRaisErrorQuery(topic).transaction(
            loader,
            [statement, keys, which, text](db::Connection& db) {
                for (const int key : keys)
                    db.execute(statement(key, which, text));
            },
            [done = std::move(done)](const TExecRaisErrorQuery::Answer& answer) { done(bool(answer.outcome)); });
    };
}

} // namespace quorvan::ui
