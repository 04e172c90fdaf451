/*
 * Drives the result grid and the module window around it as a user would, with clicks, keys, menus
 * and filter popups, then reads back the lines shown, the widths, the colours and the selection.
 * Nearly every test builds its own grid, so none depends on what another left behind. Two
 * numberings run side by side: a row is an index into the data handed over and survives sorting,
 * grouping and filtering, while a line is a place on the screen. Expected texts come from a small
 * fixed set of tasks, except where a test needs its own columns or a large result. The last test
 * also writes to a real database through a relay that can be stalled.
 */
#include "db/error.h"
#include "support/grid.h"
#include "support/relay.h"
#include "support/test.h"
#include "ui/buttonedit.h"
#include "ui/commandbar.h"
#include "ui/grid/gridlayout.h"
#include "ui/grid/gridpainting.h"
#include "ui/grid/rowcolours.h"
#include "ui/grid/shapedtexts.h"
#include "ui/gridmodulewindow.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTimer>

using namespace quorvan;
using db::Decimal;
using db::Type;

namespace {

// Indexes into the columns of tasks(), in the same order. A column inserted there without its name
// here shifts the tests onto the wrong data.
enum Column { Key, Name, Status, Deadline, Amount, FontColor, BackColor, Information };

// Rows 0 to 4 carry keys 11 to 15, and the tests refer to rows by index, so their order matters.
// The values are picked to tell rules apart: accents and a lower-case name for text order,
// "Pendente" beside "pendente" for ties, two hours on one day for dates, a negative amount, and
// row 3 with nothing but a name to show where empty values go.
db::Rows tasks()
{
    // The names matter as much as the types: the tests look columns up by them without regard to
    // case, and the colour columns feed the style of their row.
    const QList<db::Column> columns = {
        {"PK_cod_Tarefa_HIDE", Type::Integer},
        {"Nome"},
        {"Situação"},
        {"Dt. Limite", Type::DateTime},
        {"Valor", Type::Decimal},
        {"COLOR_FONT_HIDE"},
        {"color_background_hide"},
        {"Informação"},
    };
    // clang-format off
    return {columns, {
        11, "Zuleica", "Pendente",  {QDate(2026, 3, 2), QTime(9, 0)},   Decimal(100000, 2), "#C42B1C", {},        "a",
        12, "Ávila",   "Concluída", {QDate(2025, 12, 31), QTime(0, 0)}, Decimal(995, 2),    "clblack", "#FFF3C4", "b",
        13, "bruno",   "pendente",  {QDate(2026, 3, 2), QTime(8, 0)},   Decimal(-5010, 2),  {},        {},        "c",
        14, "Amaral",  {},          {},                                 {},                 {},        {},        "d",
        15, "Érica",   "Pendente",  {QDate(2026, 3, 20), QTime(0, 0)},  Decimal(20020, 2),  {},        {},        "e",
    }};
    // clang-format on
}

// What the grid shows from top to bottom, as one string. Group headings stand in square brackets,
// so a single comparison checks grouping, folding, filtering and order together.
QString lines(const ui::ResultGrid& grid, int column = Name)
{
    return test::gridLines(&grid, column).join(' ');
}

// A grid that is already filled, on screen and laid out when its constructor returns, since the
// tests click at positions and measure widths straight away.
class ShownGrid : public ui::ResultGrid {
public:
    explicit ShownGrid(const db::Rows& rows = tasks(), ui::GridOptions options = {})
        : ResultGrid("Grid", std::move(options))
    {
        resize(800, 400);
        setRows(rows);
        show();
        test::settle();
    }

    QTableView* view() const { return findChild<QTableView*>(); }
    QHeaderView* header() const { return view()->horizontalHeader(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { test::press(view(), key, modifiers); }
};

// The smallest module window that has criteria, a command and a detail pane. The
// using-declarations make showResult and showFailure public, so that a test can put the window in
// either state without running a search.
class Module : public ui::GridModuleWindow {
public:
    Module()
        : GridModuleWindow("FrmModulo", {"Tar", "Grid", "Tarefa", "Nada ainda", true, {.sumColumns = {"valor"}}})
    {
        setTitle("Módulo de Exemplo");
        commands()->addCommand("BtnExportar", "export", "Exportar", [] {});
        // The pane in detail exists by now, though it is declared further down: default member
        // initialisers run after the base constructor and before this body.
        setAreas(ui::row({ui::captioned("Pesquisar por", new ui::ButtonEdit("BtnEdtBusca"))}), detail);
    }

    using GridModuleWindow::showFailure;
    using GridModuleWindow::showResult;

    ui::StatePane* detail = new ui::StatePane("PnlInformacao", new QWidget);
};

} // namespace

// Qt Test runs each private slot as a test; one whose name ends in _data instead supplies the rows
// for the test of the same name.
class TestGrid : public QObject {
    Q_OBJECT

private slots:
    // Caption columns become group headings and are hidden themselves. The groups are sorted, A
    // before B and x before y, while rows within a group keep their order: 1 and 4 both lie under
    // B and y, and stay 1 then 4.
    void hidesAndGroupsByColumnName()
    {
        const db::Rows rows(
            {{"Nivel1_Caption"}, {"nivel2_caption"}, {"NIVEL1_CAPTION_FORM"}, {"Nivel"}, {"Plataforma"}},
            {"B", "y", "", "1", "", "A", "x", "", "2", "", "B", "x", "", "3", "", "B", "y", "", "4", ""});
        ShownGrid grid(rows);
        QCOMPARE(grid.offeredColumns(), QList{3});
        QVERIFY(grid.header()->isSectionHidden(0) && grid.header()->isSectionHidden(4));
        QCOMPARE(lines(grid, 3), "[A] [x] 2 [B] [x] 3 [y] 1 4");

        // Words passed in replace the default ones. With only "caption" given, column 4 is offered
        // again, and the caption columns stay hidden but no longer group, so the rows come in
        // their original order.
        const ShownGrid other(rows, {.hideWords = {"caption"}});
        QCOMPARE(other.offeredColumns(), (QList{3, 4}));
        QCOMPARE(lines(other, 3), "1 2 3 4");

        // A column put away differs from a hidden one: it is still offered to the user but starts
        // out invisible. resetLayout returns to that start, so column 4, switched on by hand,
        // disappears again.
        ShownGrid putAway(rows, {.hideWords = {"caption"}, .putAwayColumns = {"plataforma"}});
        QCOMPARE(putAway.offeredColumns(), (QList{3, 4}));
        QCOMPARE(putAway.visibleColumns(), QList{3});
        putAway.setColumnVisible(4, true);
        putAway.resetLayout();
        QCOMPARE(putAway.visibleColumns(), QList{3});
    }

    void sortsByType_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("ascending");
        QTest::addColumn<QString>("descending");
        QTest::newRow("text") << int(Name) << "Amaral Ávila bruno Érica Zuleica"
                              << "Zuleica Érica bruno Ávila Amaral";
        // Rows 0, 2 and 4 tie because case is ignored. They read Zuleica, bruno, Érica in both
        // directions: descending order reverses the values but not the rows that share one.
        QTest::newRow("ties") << int(Status) << "Amaral Ávila Zuleica bruno Érica"
                              << "Zuleica bruno Érica Ávila Amaral";
        // bruno at 8:00 comes before Zuleica at 9:00 on the same day, so the time counts as well.
        // The empty deadline of Amaral is first ascending and last descending.
        QTest::newRow("date") << int(Deadline) << "Amaral Ávila bruno Zuleica Érica"
                              << "Érica Zuleica bruno Ávila Amaral";
        // Compared as numbers: empty, -50.10, 9.95, 200.20, 1000.00. As text, 1000.00 would come
        // before 9.95.
        QTest::newRow("amount") << int(Amount) << "Amaral bruno Ávila Érica Zuleica"
                                << "Zuleica Érica Ávila bruno Amaral";
    }

    // Successive clicks on one header go from ascending to descending to unsorted, which restores
    // the order of the data. The focus belongs to the row and not to its line, so row 1 keeps it
    // while it moves about.
    void sortsByType()
    {
        QFETCH(int, column);
        ShownGrid grid;
        test::clickRow(&grid, 1);
        test::clickHeader(&grid, column);
        QTEST(lines(grid), "ascending");
        test::clickHeader(&grid, column);
        QTEST(lines(grid), "descending");
        QCOMPARE(grid.focusedRow(), 1);
        test::clickHeader(&grid, column);
        QCOMPARE(lines(grid), "Zuleica Ávila bruno Amaral Érica");
    }

    void groupsFoldAndSum()
    {
        ShownGrid grid;
        // Dates are grouped by month, and rows without one gather under "(Vazio)". Grouping alone
        // does not sort inside a group: Zuleica at 9:00 still precedes bruno at 8:00.
        test::chooseInHeaderMenu(&grid, Deadline, "Agrupar por esta coluna");
        QCOMPARE(lines(grid), "[(Vazio)] Amaral [dezembro de 2025] Ávila [março de 2026] Zuleica bruno Érica");

        // Ávila is the last row of December, so Down lands on the heading of March. A heading can
        // have the focus but is not a selected row, hence the count of 0.
        test::clickRow(&grid, 1);
        grid.press(Qt::Key_Down);
        QCOMPARE(grid.selectedCount(), 0);
        // The three rows of March: 1000.00 - 50.10 + 200.20 = 1150.10. An unknown column throws
        // even when there are no rows to add up, rather than giving zero.
        QCOMPARE(grid.sum("valor", grid.focusedGroup().value().rows), Decimal(115010, 2));
        QVERIFY_THROWS_EXCEPTION(db::Error, grid.sum("campo_sum", {}));

        // Left folds the March group, and it stays folded through the sort, which reverses the
        // groups too.
        grid.press(Qt::Key_Left);
        grid.sortBy(Deadline, Qt::DescendingOrder);
        QCOMPARE(lines(grid), "[março de 2026] [dezembro de 2025] Ávila [(Vazio)] Amaral");
        // Finding a row by key unfolds the group that holds it. The key is given as text although
        // the column holds integers, and the column name in another case. Within March the rows
        // now run from latest to earliest.
        QVERIFY(grid.selectByKey("pk_cod_tarefa_hide", "13"));
        QCOMPARE(lines(grid), "[março de 2026] Érica Zuleica bruno [dezembro de 2025] Ávila [(Vazio)] Amaral");
        QCOMPARE(grid.focusedRow(), 2);
    }

    void groupRowsStayOnTopWhileTheirRowsScroll()
    {
        std::vector<db::Value> cells;
        // Two levels of nested groups: rows 0 to 59 lie under A0 and 60 to 89 under A1, with a B
        // group for each 30 rows. Row 40 is therefore under A0 and B1.
        for (int row = 0; row < 90; ++row)
            cells.insert(cells.end(), {QString("A%1").arg(row / 60), QString("B%1").arg(row / 30), row});
        ShownGrid grid({{{"Nivel1_Caption"}, {"Nivel2_Caption"}, {"N", Type::Integer}}, cells});
        // Clicks a place on the screen whatever row is there, so it also reaches headings held at
        // the top. It counts in line heights and aims 5 pixels into the line.
        const auto clickLine = [&](int place) {
            const QPoint point(200, grid.view()->rowHeight(0) * place + 5);
            QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, point);
        };

        // A row that is scrolled to from below stops under them.
        grid.selectRow(89);
        // Going to row 89 first makes the grid scroll back up for row 40. The two headings take
        // places 0 and 1, so the row must come to rest at place 2 instead of behind them.
        grid.selectRow(40);
        test::screenshot(&grid, "grid-pinned");
        clickLine(2);
        QCOMPARE(grid.focusedRow(), 40);
        clickLine(1);
        QCOMPARE(grid.focusedGroup().value().caption, "B1");
        clickLine(0);
        QCOMPARE(grid.focusedGroup().value().caption, "A0");
    }

    void filtersTakeRowsOutOfTheSelection()
    {
        ShownGrid grid;
        grid.selectRows({1, 2});
        const QSignalSpy focus(&grid, &ui::ResultGrid::focusChanged);
        // Row 1 is "Concluída" and leaves both the view and the selection; row 2 stays selected
        // because "pendente" matches "Pendente". The focus moves to the row still selected.
        test::filterByHeader(&grid, Status, {"Pendente"});
        QCOMPARE(lines(grid), "Zuleica bruno Érica");
        QCOMPARE(grid.selectedRows(), QList{2});
        QCOMPARE(focus.last().first(), 2);
        // A filter is not undone to reach a key, unlike a folded group: row 1 is filtered out, so
        // the search for its key 12 fails.
        QVERIFY(!grid.selectByKey("PK_cod_Tarefa_HIDE", 12));

        // A day chosen in the filter takes in each time on it, here 8:00 and 9:00. It narrows the
        // status filter already set, and Érica, on 20 March, drops out.
        test::filterByHeader(&grid, Deadline, {"02/03/2026"});
        QCOMPARE(lines(grid), "Zuleica bruno");
        // With no row left to hold the focus, the signal reports -1.
        grid.setFilter(Name, {{"ninguém"}});
        QCOMPARE(grid.selectedCount(), 0);
        QCOMPARE(focus.last().first(), -1);

        test::click(&grid, "BtnLimparFiltros");
        QWidget* popup = test::openFilter(&grid, Name);
        test::screenshot(popup, "grid-filter");
        // The search in the popup ignores case and accents, so "avi" finds "Ávila", and Return
        // applies it.
        QTest::keyClicks(test::child(popup, "EdtFiltro"), "avi\r");
        QCOMPARE(lines(grid), "Ávila");
    }

    void uncheckingAValueDoesNotHideValuesOfLaterSearches()
    {
        ShownGrid grid(db::Rows({{"Status"}}, {"A", "B"}));
        const QWidget* popup = test::openFilter(&grid, 0);
        QAbstractItemModel* values = test::child<QListView>(popup, "LstFiltro")->model();
        // Index 1 is the entry for "A". The filter has to remember what was unchecked, not what
        // was left checked: a list of allowed values would hold only "B" and hide "C" when it
        // turns up in the next result.
        values->setData(values->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        test::click(popup, "BtnAplicarFiltro");
        grid.setRows({{{"Status"}}, {"A", "B", "C"}});
        QCOMPARE(lines(grid, 0), "B C");
    }

    void selectsByMouseAndKeyboard()
    {
        ShownGrid grid;
        grid.sortBy(Name); // 3 1 2 4 0
        const QSignalSpy focus(&grid, &ui::ResultGrid::focusChanged);
        const QSignalSpy activated(&grid, &ui::ResultGrid::activated);
        test::clickRow(&grid, 3);
        // The range runs along the order shown, 3 1 2, and not over the row numbers between 3 and
        // 2.
        test::clickRow(&grid, 2, Qt::ShiftModifier);
        QCOMPARE(grid.selectedRows(), (QList{3, 1, 2}));

        test::clickRow(&grid, 1, Qt::ControlModifier);
        QCOMPARE(grid.selectedRows(), (QList{3, 2}));
        // Ctrl-clicked from the bottom up, they are given in that order too; a range in the order shown.
        test::clickRow(&grid, 0, Qt::ControlModifier);
        test::clickRow(&grid, 4, Qt::ControlModifier);
        QCOMPARE(grid.selectedRows(), (QList{3, 2, 4, 0}));
        QCOMPARE(grid.selectedRowsInPickOrder(), (QList{3, 2, 0, 4}));
        // Unpicks 0 and 4 again. Rows 3 and 2 are still selected, but none has the focus, and
        // Return needs a focused row to activate.
        test::clickRow(&grid, 0, Qt::ControlModifier);
        test::clickRow(&grid, 4, Qt::ControlModifier);
        QCOMPARE(grid.focusedRow(), -1);
        grid.press(Qt::Key_Return);
        QCOMPARE(activated.size(), 0);

        // The selection is read when the action is triggered. A menu opened on a selected row
        // serves the whole selection; opened on row 4, outside it, it first selects that row
        // alone.
        QList<int> offered;
        connect(&grid, &ui::ResultGrid::menuRequested,
                [&](QMenu* menu) { menu->addAction("Remover", [&] { offered = grid.selectedRows(); }); });
        test::chooseInRowMenu(&grid, 2, "Remover");
        QCOMPARE(offered, (QList{3, 2}));
        test::chooseInRowMenu(&grid, 4, "Remover");
        QCOMPARE(offered, QList{4});

        // From row 4, Down goes to row 0, the next one in the order shown. Return and a double
        // click both emit activated with the row, not the line.
        grid.press(Qt::Key_Down);
        QCOMPARE(focus.last().first(), 0);
        grid.press(Qt::Key_Return);
        test::doubleClickRow(&grid, 1);
        QCOMPARE(activated, (QList<QVariantList>{{0}, {1}}));

        // In single selection, Ctrl and a click replace the selected row instead of adding to it,
        // and Ctrl+A changes nothing.
        ShownGrid single(tasks(), {.multiSelect = false});
        test::clickRow(&single, 0);
        test::clickRow(&single, 2, Qt::ControlModifier);
        single.press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(single.selectedRows(), QList{2});
    }

    void coloursRows()
    {
        ShownGrid grid;
        // Row 0 takes its text colour from the font column. "clblack" in row 1 yields no colour of
        // its own, so the cell keeps the usual one.
        QCOMPARE(grid.cellStyle(0, Name).color, QColor(0xC4, 0x2B, 0x1C));
        QVERIFY(!grid.cellStyle(1, Name).color.isValid());

        // Takes a line, not a row, and grabs the viewport afresh, so it sees what is really
        // painted. The point lies near the corner of the cell to read background instead of text.
        const auto painted = [&](int line) {
            return grid.view()->viewport()->grab().toImage().pixelColor(5, grid.view()->rowViewportPosition(line) + 3);
        };
        QCOMPARE(painted(1), QColor(0xFF, 0xF3, 0xC4));
        grid.setRowBackColor(1, {});
        grid.setRowBackColor(3, Qt::green);
        grid.sortBy(Name);
        QCOMPARE(painted(0), QColor(Qt::green));
        QCOMPARE(painted(1), QColor(Qt::white));
        // Selected, a row of its own colour must still look unlike its unselected neighbours of that colour.
        grid.selectRow(3);
        QVERIFY(painted(0) != QColor(Qt::green));
        QVERIFY(painted(0) != ui::color::selection);
        QCOMPARE(painted(1), QColor(Qt::white));
        grid.clearSelection();
        grid.setCellStyler(
            [](int row, int, ui::CellStyle& style) { style.background = row == 2 ? Qt::red : Qt::blue; });
        QCOMPARE(painted(2), QColor(Qt::red));
    }

    void keepsTheLayoutForTheSameColumns()
    {
        ShownGrid grid;
        QCOMPARE(grid.header()->length(), grid.view()->viewport()->width());
        grid.header()->resizeSection(Name, 77);
        grid.header()->moveSection(Amount, 0);
        // The menu of any header lists the other columns as well; choosing "Dt. Limite" there
        // hides that column.
        test::chooseInHeaderMenu(&grid, Name, "Dt. Limite");
        grid.sortBy(Name);
        grid.setFilter(Status, {{"PENDENTE"}});
        grid.selectFirst();

        grid.clear();
        QCOMPARE(grid.selectedCount(), 0);
        ShownGrid restored((db::Rows()));
        restored.restoreLayout(grid.saveLayout());
        // A second layout naming a sort column that does not exist must not disturb the sort by
        // Name restored just before. The replacement works on the saved text, so it counts on the
        // pair being written exactly like this.
        restored.restoreLayout(grid.saveLayout().replace("\"sortColumn\":1", "\"sortColumn\":99"));
        for (ShownGrid* each : {&grid, &restored}) {
            each->setRows(tasks());
            test::settle();
            // Clearing the grid and giving it the same columns again keeps its filter. The saved
            // layout carries order, widths, visibility and sort, but no filter, so the restored
            // grid has to be given one.
            QCOMPARE(each->isFiltered(), each == &grid);
            each->setFilter(Status, {{"PENDENTE"}});
            QCOMPARE(lines(*each), "bruno Érica Zuleica");
            QCOMPARE(each->visibleColumns(), (QList<int>{Amount, Name, Status}));
            QCOMPARE(each->header()->logicalIndexAt(1), Amount);
            QCOMPARE(each->header()->sectionSize(Name), 77);
        }

        // Different columns start afresh. The old filter on column 2 would have hidden this only
        // row, column 0 is back at the left edge, and the widths fill the view again.
        grid.setRows({{{"A"}, {"B"}, {"C"}}, {"a", "b", "c"}});
        test::settle();
        QCOMPARE(grid.shownCount(), 1);
        QCOMPARE(grid.header()->logicalIndexAt(1), 0);
        QCOMPARE(grid.header()->length(), grid.view()->viewport()->width());
    }

    void fitsColumnsToItsWidth_data()
    {
        QTest::addColumn<QList<int>>("wanted");
        QTest::addColumn<QList<int>>("least");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("typical");
        QTest::addColumn<QList<int>>("widths");

        const QList<int> all; // Each needs all that it wants.
        // The spare 200 pixels are split 1 to 3, like the wants: 50 and 150.
        QTest::newRow("spare shared by want") << QList{100, 300} << QList{100, 100} << 600 << all << QList{150, 450};
        // The wants come to 780, so 180 must go. The wider two are brought down to a common 240,
        // and the narrow column, below that, loses nothing.
        QTest::newRow("widest give way first")
            << QList{120, 360, 300} << QList{100, 100, 100} << 600 << all << QList{120, 240, 240};
        QTest::newRow("none below its least")
            << QList{130, 360, 300} << QList{130, 100, 100} << 330 << all << QList{130, 100, 100};
        // One pixel short of the sum of the least widths, 330. They are returned all the same, and
        // the view has to scroll.
        QTest::newRow("too wide to fit: the least, to scroll little")
            << QList{130, 360, 300} << QList{130, 100, 100} << 329 << all << QList{130, 100, 100};
        // After the 50 untouched pixels, 251 remain for two columns: 126 and 125.
        QTest::newRow("the odd pixels go to those cut")
            << QList{50, 200, 200} << QList{50, 50, 50} << 301 << all << QList{50, 126, 125};
        QTest::newRow("nothing to fit") << QList<int>() << QList<int>() << 500 << all << QList<int>();
        // Most cells of the last two are short: they give way first, and share what is left by what they lack.
        QTest::newRow("a few long cells give way before a full column")
            << QList{300, 300, 200} << QList{60, 60, 60} << 520 << QList{300, 80, 80} << QList{300, 118, 102};
        // Even the typical widths come to 680, so the widest of those give way: 320 shared by two,
        // while the third keeps its typical 80.
        QTest::newRow("full columns too wide share the cut")
            << QList{300, 300, 300} << QList{60, 60, 60} << 400 << QList{300, 300, 80} << QList{160, 160, 80};
    }

    void fitsColumnsToItsWidth()
    {
        QFETCH(QList<int>, wanted);
        QFETCH(QList<int>, least);
        QFETCH(int, available);
        QFETCH(QList<int>, typical);
        QFETCH(QList<int>, widths);
        QCOMPARE(ui::fitWidths(wanted, least, available, typical), widths);
    }

    void aNarrowGridCutsTextsButNotDates()
    {
        const db::Rows rows = {{{"Nome"}, {"Dt. Limite", Type::DateTime}, {"Descrição"}},
                               {QString(40, u'n'), QDateTime(QDate(2026, 4, 1), QTime(10, 30)), QString(90, u'd'),
                                "Ana", QDateTime(QDate(2026, 4, 2), QTime(9, 0)), "curta"}};
        ShownGrid grid(rows);
        grid.resize(420, 300);
        test::settle();
        const QFontMetrics metrics(grid.view()->font());
        // Measures the text on the first line, which holds the long name and the long description.
        const auto shown = [&](int column) { return metrics.horizontalAdvance(test::gridLines(&grid, column)[0]); };
        QCOMPARE(grid.header()->length(), grid.view()->viewport()->width());
        // A date must fit whole, with padding on both sides, however narrow the grid. The
        // description pays for it, and gets wider again once there is room.
        QVERIFY(grid.header()->sectionSize(1) >= shown(1) + 2 * ui::cellPadding);
        const int cut = grid.header()->sectionSize(2);
        QVERIFY(cut < shown(2));

        grid.resize(1000, 300);
        test::settle();
        QCOMPARE(grid.header()->length(), grid.view()->viewport()->width());
        QVERIFY(grid.header()->sectionSize(2) > cut);
    }

    /// Kept shaped, a text is still painted, cut and measured exactly as Qt paints it, though its shape may have gone
    /// for want of room since: kerned capitals, marks, scripts of either direction, line breaks and tabs, a letter
    /// whose ink reaches beyond its advance, texts too long for any cell and texts too wide for the ellipsis alone.
    void cellTextsArePaintedAsQtPaintsThem()
    {
        const QWidget widget;
        // There is room for very few shapes, while 13 texts in two fonts ask for 26. Shapes are
        // thus dropped and made again, and the second round asks for texts seen before.
        ui::ShapedTexts texts(3);
        const QStringList cases = {"Em aberto",
                                   "Fulano de Tal x Empresa Ré Comércio Ltda (98765)",
                                   "R$ 1.234,56",
                                   "ao fim   ",
                                   "linha\numa\tcom tab",
                                   QString(300, u'n'),
                                   "",
                                   "x",
                                   "AVATAR Wave Tower",
                                   "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
                                   "WWWWWWWWWWWWiiiiiiiiiiiiiii",
                                   "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD",
                                   "\u4E2D\u6587\u5B57\u7B26\u6D4B\u8BD5\u4E2D\u6587"};
        QFont bold = widget.font();
        bold.setWeight(QFont::DemiBold);
        for (int round = 0; round < 2; ++round) {
            for (const QString& text : cases) {
                for (const QFont& font : {widget.font(), bold}) {
                    QCOMPARE(texts.width(text, font, &widget), QFontMetrics(font, &widget).horizontalAdvance(text));
                    // From no width at all up to 338 pixels. The image is larger than the
                    // rectangle on each side, so ink that spills over the edge is compared too.
                    for (int width = 0; width < 340; width += 13) {
                        for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight}) {
                            const QRect rect(7, 3, width, 29);
                            QImage own(360, 36, QImage::Format_ARGB32_Premultiplied);
                            // Filled before it is copied, so both images start out the same and
                            // any differing pixel comes from the painting of the text.
                            own.fill(Qt::white);
                            QImage qt = own;
                            QPainter painter(&qt);
                            painter.setFont(font);
                            QRect taken;
                            painter.drawText(rect, alignment | Qt::AlignVCenter | Qt::TextSingleLine,
                                             painter.fontMetrics().elidedText(text, Qt::ElideRight, width), &taken);
                            painter.end();
                            painter.begin(&own);
                            painter.setFont(font);
                            const QString where = QString("\"%1\" in %2").arg(text.left(20)).arg(width);
                            // The width returned must match the bounding rectangle Qt reports for
                            // its own, already elided text.
                            QVERIFY2(texts.drawElided(painter, rect, text, alignment) == taken.width(),
                                     qPrintable(where));
                            painter.end();
                            QVERIFY2(own == qt, qPrintable(where));
                        }
                    }
                }
            }
        }
    }

    void findsItsWayInALargeResult()
    {
        constexpr int count = 100'000;
        std::vector<db::Value> cells;
        // 7919 shares no factor with 100,000, so the names are a shuffled set without repeats, and
        // grouping by them makes as many groups as there are rows. The product stays below 800
        // million and fits an int.
        for (int row = 0; row < count; ++row)
            cells.insert(cells.end(), {row, "Ação " + QString::number(row * 7919 % count), row % 2});
        ShownGrid grid(db::Rows({{"Código", Type::Integer}, {"Nome"}, {"Par", Type::Integer}}, std::move(cells)));
        // Only the rows shown are selected, the 50,000 even ones. Removing the filter and
        // regrouping must neither add to them nor lose any.
        grid.setFilter(2, {{"0"}});
        grid.selectAll();
        grid.clearFilters();
        grid.groupBy({1});
        QCOMPARE(grid.selectedCount(), count / 2);

        QVERIFY(grid.selectByKey("Código", count - 1));
        const QTableView* view = grid.view();
        // The line one row height above the lower edge. A row reached by scrolling down has to
        // stop there, fully in view, even among 100,000 groups.
        const QModelIndex bottom =
            view->model()->index(view->rowAt(view->viewport()->height() - view->rowHeight(0)), 0);
        QCOMPARE(bottom.data().toInt(), count - 1);
    }

    /// A figure cut reads as another: its column is as wide as its widest value, wherever in a large result it stands.
    void aFigureColumnIsAsWideAsItsWidestValue()
    {
        constexpr int count = 100'000;
        // Deep inside the result, so that a width judged from the first rows would miss it. The
        // widest integer stands one row further on.
        constexpr int far = 77'771;
        std::vector<db::Value> cells;
        for (int row = 0; row < count; ++row) {
            const db::Decimal valor = row == far ? db::Decimal(98765432109876543, 2) : db::Decimal(100, 2);
            cells.insert(cells.end(), {QString(60, u'n'), valor,
                                       row == far + 1 ? db::Value(qint64(-123456789012345)) : db::Value(row)});
        }
        ShownGrid grid(db::Rows({{"Nome"}, {"Valor", Type::Decimal}, {"Número", Type::Integer}}, std::move(cells)));
        grid.resize(560, 300); // Too narrow for the names, which give way.
        test::settle();
        const QFontMetrics metrics(grid.view()->font());
        for (const auto& [column, widest] :
             {std::pair(1, QString("987.654.321.098.765,43")), std::pair(2, QString("-123456789012345"))}) {
            // Text of the first row, used only in the message on failure; the width is checked
            // against the widest value.
            const QString shown = grid.view()->model()->index(0, column).data().toString();
            QVERIFY2(grid.header()->sectionSize(column) >= metrics.horizontalAdvance(widest) + 2 * ui::cellPadding,
                     qPrintable(QString("%1 is %2 wide").arg(shown).arg(grid.header()->sectionSize(column))));
        }
    }

    void moduleShellCountsAndFoldsItsDetail()
    {
        test::Office office;
        auto* module = new Module;
        module->bringToFront();
        module->detail->showEmpty("Nenhuma tarefa selecionada");
        module->showResult(ui::Arrangement(tasks()));
        module->grid()->groupBy({Status});
        module->grid()->sortBy(Name);
        // The flag turns the filter round: rows named "amaral" are left out, leaving 4 of the 5.
        module->grid()->setFilter(Name, {{"amaral"}, true});
        module->grid()->selectRows({4, 1});
        test::settle();
        QCOMPARE(test::child<QLabel>(module, "LBlTTLEncontrado")->text(), "4");
        QCOMPARE(test::child<QLabel>(module, "LBlTTLSelecionado")->text(), "2");
        test::screenshot(module, "grid-module");

        auto* divider = test::child<QSplitter>(module, "ShpLateral");
        // Asks for almost nothing for the list, which stops at its least width of 560. The sizes
        // are kept to show that folding the detail and unfolding it again gives back the user's
        // own division.
        divider->setSizes({1, 2000});
        const QList<int> dragged = divider->sizes();
        QCOMPARE(dragged.first(), 560);
        test::click(module, "GrdLblIfm");
        QCOMPARE(divider->widget(0)->width(), divider->width());
        test::click(module, "GrdLblIfm");
        QCOMPARE(divider->sizes(), dragged);

        // Too narrow for both, as at 200 % on a small screen: the list fills the width, and the tab swaps in the
        // detail, which fills it too; nothing stands beyond the window.
        QWidget* list = divider->widget(0);
        QWidget* detail = divider->widget(1);
        module->resize(760, module->height());
        test::settle();
        QVERIFY(list->isVisible() && !detail->isVisible());
        // Mapped to the window's coordinates, because a list wider than the window would count as
        // visible and yet run past its edge.
        QVERIFY(module->rect().contains(QRect(list->mapTo(module, QPoint()), list->size())));
        test::click(module, "GrdLblIfm");
        QVERIFY(!list->isVisible() && detail->isVisible());
        QCOMPARE(detail->width(), divider->width());
        test::click(module, "GrdLblIfm");
        QVERIFY(list->isVisible() && !detail->isVisible());
        module->resize(1340, module->height());
        test::settle();
        QVERIFY(list->isVisible() && detail->isVisible());

        // A failure takes the place of the grid, and the count of selected rows falls to 0 with
        // it.
        module->showFailure("Sem conexão");
        QCOMPARE(test::child<ui::StatePane>(module, "PnlGrid")->text(), "Sem conexão");
        QCOMPARE(test::child<QLabel>(module, "LBlTTLSelecionado")->text(), "0");
    }

    /// A grid hidden behind its state makes its view once the window has painted, where Tab finds it as it did when
    /// the grid made it at once: after the criteria, before the commands under it.
    void aGridMadeLateKeepsItsPlaceInTheTabOrder()
    {
        test::Office office;
        auto* module = new Module;
        module->bringToFront();
        auto* grid = module->grid();
        // Confirms that the view is not there yet; otherwise the rest would pass without testing a
        // late one.
        QVERIFY(!grid->findChild<QTableView*>());
        test::waitFor([grid] { return grid->findChild<QTableView*>() != nullptr; }, "the grid's view");
        auto* view = grid->findChild<QTableView*>();
        QVERIFY(!view->isVisible());

        module->showResult(ui::Arrangement(tasks()));
        test::settle();
        // Qt puts a new widget at the end of the tab order, so a view made late has to be moved
        // into place. Tab forwards and Shift+Tab back check both of its links with the command.
        view->setFocus();
        test::press(view, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), test::child(module, "BtnExportar"));
        test::press(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), view);
    }

    /// A colour travels on a worker while the window paints, one write of the grid at a time; the rows of those
    /// records are painted once it stands.
    void rowColoursAreWrittenOnAWorker()
    {
        test::Office office;
        // Escritas counts the updates each record receives, which shows whether a second click led
        // to a second write.
        office.sql("create table Cores (Codigo integer primary key, Fundo text, Escritas integer default 0)");
        office.sql("grant all on Cores to public");
        office.sql("insert into Cores (Codigo, Fundo) values (11, '#C42B1C'), (12, '#FFF3C4'), (13, '#FFF3C4')");
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::reachDatabaseThrough(database);
        ShownGrid grid;
        // Rows 0 and 1 have keys 11 and 12. Record 13 stays out of the selection and must come
        // through untouched.
        grid.selectRows({0, 1});
        QMenu menu;
        ui::addRowColourMenus(&menu, &grid,
                              {.key = [](const db::Row& row) { return row[Key].toInt(); },
                               .write = ui::writeColours("Cores", [](int key, ui::RowColour, const db::Value& colour) {
                                   return db::Statement{
                                       "update Cores set Fundo = ?, Escritas = Escritas + 1 where Codigo = ?",
                                       {colour, key}};
                               })});
        QMenu* remove = menu.findChild<QMenu*>();
        for (QMenu* submenu : menu.findChildren<QMenu*>())
            remove = submenu->title() == "Remove cor" ? submenu : remove;
        QAction* background = remove->actions().value(1);
        QCOMPARE(background->text(), "Fundo");

        // With the database silent, the second trigger, 10 ms later, comes while the first write
        // is still under way. That both timers fire and the wait ends shows that the window's
        // thread is not held up.
        database.stallAfter(0);
        QTimer::singleShot(0, background, &QAction::trigger);
        QTimer::singleShot(10, background, &QAction::trigger);
        QTest::qWait(200);
        // The old colour remains for as long as the write is unanswered. Row 1 is the one to look
        // at, since row 0 has no background in the grid.
        QVERIFY(grid.cellStyle(1, Name).background.isValid());
        database.restore();
        test::settle();

        // One write each for 11 and 12, so the second trigger was not carried out, and the colour
        // removed is stored as null, shown here as "-".
        QCOMPARE(office
                     .scalar("select string_agg(concat_ws('|', Codigo, coalesce(Fundo, '-'), Escritas), ' ' order by "
                             "Codigo) from Cores")
                     .toString(),
                 "11|-|1 12|-|1 13|#FFF3C4|0");
        QVERIFY(!grid.cellStyle(1, Name).background.isValid());
    }
};

// The class declares Q_OBJECT in a source file, so the output of moc has to be included here,
// after the class is complete; without it the meta-object would be undefined at link time.
QUORVAN_TEST_MAIN(TestGrid)
#include "tst_grid.moc"
