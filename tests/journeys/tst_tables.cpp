/*
 * Walks through the table browser in one journey: choosing a table, searching, grouping, filtering
 * by a column and exporting the selected rows to a workbook that is read back. The steps build on
 * each other, as the same grid shows one table after the other, and the last table checks that
 * nothing of the earlier filter stays behind.
 */
#include "support/grid.h"
#include "support/journey.h"
#include "support/test.h"
#include "support/workbook.h"
#include "ui/html/htmlpane.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace quorvan;
using namespace quorvan::test;

namespace {

// Chooses the table by a real click on its tree item. The name must match an item exactly, at any
// depth; first() needs at least one match. The item is scrolled into view before its rectangle is
// taken, as a click outside the viewport would miss it.
void chooseTable(const QWidget* browser, const QString& name)
{
    auto* menu = child<QTreeWidget>(browser, "TreeTabela");
    const QTreeWidgetItem* item = menu->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).first();
    menu->scrollToItem(item);
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, menu->visualItemRect(item).center());
    settle();
}

} // namespace

class TestTables : public QObject {
    Q_OBJECT

private slots:
    void searchesGroupsFiltersAndExports()
    {
        Journey journey;
        journey.clickTile(Modulo::Tabela);
        QWidget* browser = window("FrmModuloTBL");
        QVERIFY(!findWindow("FrmPrincipal"));
        screenshot(browser, "table-browser-idle");
        // Before a table is chosen its commands have nothing to act on.
        QVERIFY(!child(browser, "BtnNovo")->isEnabled());
        QVERIFY(!child(browser, "BtnEditar")->isEnabled());
        // Empties the list of dialogs, so that the comparison below sees the export's refusal
        // alone.
        journey.dialogs.take();
        click(browser, "BtnExportar");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Tabela: Efetue uma busca, para exportar."});

        // The holidays' names show whole; the columns that are mostly empty give way to them.
        chooseTable(browser, "Feriado");
        auto* feriados = child<ui::ResultGrid>(browser, "GridPesquisa");
        screenshot(browser, "table-browser-holidays");
        QCOMPARE(cutTexts(feriados, feriados->rows().indexOf("Nome")), QStringList());

        chooseTable(browser, "Ação");
        auto* grid = child<ui::ResultGrid>(browser, "GridPesquisa");
        QCOMPARE(grid->shownCount(), 10);
        // Typed without accent or cedilla, the word still finds "Ação" and narrows the 10 rows to
        // 6.
        type(browser, "BtnEdtPesquisa", "acao");
        press(child(browser, "BtnEdtPesquisa"), Qt::Key_Return);
        QCOMPARE(grid->shownCount(), 6);
        QVERIFY(child<ui::HtmlPane>(browser, "HtmlDados")->toPlainText().contains("Ação anulatória"));

        const int carteira = grid->rows().indexOf("Carteira");
        chooseInHeaderMenu(grid, carteira, "Agrupar por esta coluna");
        filterByHeader(grid, grid->rows().indexOf("Nome"),
                       {"Ação de cobrança", "Ação revisional", "Ação de alimentos"});
        // The lines count the group headings too: 2 portfolios and the 3 rows that the filter
        // leaves.
        QCOMPARE(gridLines(grid, 0).size(), 2 + 3);

        const QList<int> shown = grid->shownRows();
        clickRow(grid, shown.first());
        // Takes the first and the last of the three rows shown, leaving the middle one out. The
        // workbook must then hold two rows under its heading, which proves that the selection is
        // exported and not the whole grid.
        clickRow(grid, shown.last(), Qt::ControlModifier);
        screenshot(browser, "table-browser");

        click(browser, "BtnExportar");
        QWidget* exporter = window("FrmExportGrid");
        // With this column unticked, the file is left with the name and the code, although the
        // grid is still grouped by it.
        child<QListWidget>(exporter, "LstColunas")
            ->findItems("Carteira", Qt::MatchExactly)
            .first()
            ->setCheckState(Qt::Unchecked);
        const QTemporaryDir folder;
        type(exporter, "EdtArquivo", folder.filePath("acoes.xlsx"));
        click(exporter, "BtnExportar");

        const Workbook workbook = readWorkbook(folder.filePath("acoes.xlsx"));
        QCOMPARE(workbook.sheetName, "Ação");
        QCOMPARE(workbook.rows, QList<QList<db::Value>>({{"Nome", "Código"},
                                                         {"Ação de cobrança", db::Value(101).toDecimal()},
                                                         {"Ação de alimentos", db::Value(109).toDecimal()}}));

        // This table has the same columns, and must not inherit the filter.
        chooseTable(browser, "Fase");
        // Equal counts mean that no row is hidden; the next line rules out that both are zero.
        QCOMPARE(grid->shownCount(), grid->rows().size());
        QVERIFY(grid->shownCount() > 0);

        // Closing the browser must bring back the main window, which was gone while the browser
        // stood open.
        browser->close();
        window("FrmPrincipal");
    }
};

QUORVAN_TEST_MAIN(TestTables)
#include "tst_tables.moc"
