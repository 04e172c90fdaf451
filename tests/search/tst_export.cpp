/*
 * Exercises the grid exporter through its own window and reads the written workbook back. Most
 * tests build an Export, which fills and selects a grid, opens the exporter over it and types a
 * path in a temporary folder. They then press the window's buttons and compare the cells, the
 * status labels, the files left in the folder and the dialogs raised. The rows must be set and
 * selected before the exporter is opened, because without a selection it shows a warning instead
 * of a window.
 */
#include "search/export/exportwindow.h"
#include "search/export/workbook.h"
#include "support/files.h"
#include "support/test.h"
#include "support/workbook.h"
#include "ui/grid/resultgrid.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

using namespace quorvan;
using db::Decimal;
using db::Type;
using Cells = QList<db::Value>;

namespace {

/// A grid with all its rows selected, and the exporter open over it.
struct Export {
    explicit Export(const db::Rows& rows)
    {
        grid->setRows(rows);
        grid->selectAll();
        search::exportaSelecionados(grid.get(), {"Ações: 01/2026", "Tar"});
        window = test::window("FrmExportGrid");
        test::type(window, "EdtArquivo", path);
    }

    QString text(const QString& label) const { return test::child<QLabel>(window, label)->text(); }
    QStringList files() const { return test::entriesOf(folder.path()); }

    // Members are built in this order and destroyed in reverse: path is made from folder, so it
    // must stay below it, and office outlives the grid.
    test::Office office;
    QTemporaryDir folder;
    QString path = folder.filePath("saida.xlsx");
    // Held by pointer so that a test can destroy the grid while the exporter is still open.
    std::unique_ptr<ui::ResultGrid> grid = std::make_unique<ui::ResultGrid>("Grid");
    QWidget* window = nullptr;
};

db::Rows oneText(const QString& text)
{
    return {{{"Nome"}}, {text}};
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT

private slots:
    void writesTheSelectedRowsAndCheckedColumnsWithTheirTypes()
    {
        const QDate day(2026, 3, 2);
        // PK_Cod never reaches the workbook or the list of columns, so in that list Nome is item 0
        // and Nota is item 1.
        const QList<db::Column> columns = {
            {"PK_Cod", Type::Integer},
            {"Nome"},
            {"Nota"},
            {"Valor", Type::Decimal},
            {"Número", Type::Integer},
            {"Prazo", Type::DateTime},
            {"Hora", Type::Time},
            {"Pago", Type::Boolean},
        };
        // clang-format off
        Export e({columns, {
            1, "=1+1",        "x", Decimal(123456789012, 2), 7, {day, QTime(18, 30, 5)}, QTime(8, 15), true,
            2, "fora",        "x", {}, {}, {}, {}, {},
            3, "007 <Ação>&", "x", {}, qint64(12345678901234567), {day, QTime(0, 0)}, {}, false,
        }});
        // clang-format on
        QCOMPARE(e.text("LblSelecao"), "3 linhas selecionadas no módulo Tar");
        // Column 1 is Nome, counted with PK_Cod. The rows selected next are numbered as they were
        // set, not as sorted: 0 is "=1+1" and 2 is "007 <Ação>&". The workbook follows the sorted
        // order, so "007" comes first.
        e.grid->sortBy(1);
        e.grid->selectRows({0, 2});
        QCOMPARE(e.text("LblSelecao"), "2 linhas selecionadas no módulo Tar");
        // From here on the export has to work from what the window already took from the grid.
        e.grid.reset();

        test::child<QListWidget>(e.window, "LstColunas")->item(1)->setCheckState(Qt::Unchecked);
        test::click(e.window, "BtnExportar");
        test::screenshot(e.window, "exporter");

        const test::Workbook workbook = test::readWorkbook(e.path);
        // The colon and the slash of "Ações: 01/2026" are dropped from the sheet name.
        QCOMPARE(workbook.sheetName, "Ações 012026");
        QCOMPARE(workbook.rows.size(), 3);
        QCOMPARE(workbook.rows[0], (Cells{"Nome", "Valor", "Número", "Prazo", "Hora", "Pago"}));
        // 12345678901234567 is above 2^53, where a double no longer holds every integer, so it
        // comes back as text, while 7 stays a number. A date at midnight reads back as the day
        // alone.
        QCOMPARE(workbook.rows[1], (Cells{"007 <Ação>&", {}, "12345678901234567", day, {}, false}));
        QCOMPARE(workbook.rows[2],
                 (Cells{"=1+1", Decimal(123456789012, 2), Decimal(7), {day, QTime(18, 30, 5)}, QTime(8, 15), true}));
        QCOMPARE(e.files(), QStringList{"saida.xlsx"});
        test::click(e.window, "BtnAbrir");
        QCOMPARE(e.office.opened.take(), QList{QUrl::fromLocalFile(e.path)});

        // Where no program takes the workbook, the user is told and its folder is offered.
        e.office.opened.refuseFiles();
        e.office.dialogs.answer("Sim");
        test::click(e.window, "BtnAbrir");
        // The file is tried first and its folder after it, so both addresses are recorded.
        QCOMPARE(e.office.opened.take(),
                 (QList{QUrl::fromLocalFile(e.path), QUrl::fromLocalFile(QFileInfo(e.path).absolutePath())}));
        QCOMPARE(e.office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Exportador: Não foi possível abrir " + QDir::toNativeSeparators(e.path)
                             + ": nenhum programa deste computador o abriu.\n\nDeseja abrir a pasta em que ele está?"});
    }

    /// What XML cannot hold, and what looks like its escape, comes back as it went.
    void keepsTextsThatXmlCannotHold()
    {
        // Half of a surrogate pair, which is not valid text by itself.
        const QString high(QChar(0xD800));
        // In a workbook "_x0041_" is the escape for "A", so a literal one must itself be escaped
        // or it would read back as "A". U+FFFE, U+FFFF and most control characters are not allowed
        // in XML at all.
        const QStringList texts = {"_x0041_",
                                   "_x005F_x0041_ _X0041_",
                                   QString("a") + QChar(0xFFFE) + "b",
                                   QString("\x01\x1f\t") + QChar(0xFFFF),
                                   "a" + high,
                                   "😀_x00e9_"};
        Export e({{{"_x0041_"}, {QString("Nota") + QChar(0xFFFE)}},
                  {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}});
        test::click(e.window, "BtnExportar");
        QVERIFY(e.text("LblStatus").startsWith("Exportação concluída"));
        const QList<QStringList> rows = test::readWorkbookTexts(e.path);
        QCOMPARE(rows.value(0), (QStringList{"_x0041_", QString("Nota") + QChar(0xFFFE)}));
        QCOMPARE(rows.value(1), (QStringList{texts[0], texts[1]}));
        QCOMPARE(rows.value(2), (QStringList{texts[2], texts[3]}));
        // The lone surrogate is the one text that does not return unchanged: U+FFFD takes its
        // place.
        QCOMPARE(rows.value(3), (QStringList{QString("a") + QChar(QChar::ReplacementCharacter), texts[5]}));
        // A sheet name has no escapes to rely on: U+FFFE is dropped, and the lone surrogate is
        // replaced.
        QCOMPARE(search::validSheetName(QString("a") + QChar(0xFFFE) + "b" + high),
                 QString("ab") + QChar(QChar::ReplacementCharacter));
    }

    // The first call finds no rows, the second finds rows but no selection. Each has its own
    // warning, and neither opens the window.
    void refusesAGridWithNothingToExport()
    {
        test::Dialogs dialogs;
        ui::ResultGrid grid("Grid");
        search::exportaSelecionados(&grid, {"Tarefa", "Tar", "TAR"});
        grid.setRows(oneText("a"));
        search::exportaSelecionados(&grid, {"Tarefa", "Tar", "TAR"});
        QCOMPARE(dialogs.takeTexts(), (QStringList{"Quorvan - TAR: Efetue uma busca, para exportar.",
                                                   "Quorvan - TAR: Nenhuma informação selecionada!"}));
        QVERIFY(!test::findWindow("FrmExportGrid"));
    }

    void cancellingOrClosingLeavesNoFile()
    {
        // Twenty thousand rows give the export enough work to be stopped midway.
        Export e({{{"Nome"}}, std::vector<db::Value>(20'000, "texto")});
        // Cancelling comes first because the second pass starts another export from the same
        // window.
        for (const char* stop : {"BtnCancelar", "PnlFechar"}) {
            test::child<QAbstractButton>(e.window, "BtnExportar")->click();
            test::click(e.window, stop);
            QCOMPARE(e.files(), QStringList());
        }
    }

    void anExistingFileSurvivesARefusalAndAFailure()
    {
        Export e(oneText("primeiro"));
        QCOMPARE(e.text("LblSelecao"), "1 linha selecionada no módulo Tar");
        test::click(e.window, "BtnExportar");
        // Puts a new text in the grid behind the open window, answers the question about
        // overwriting and returns the first data cell of the file at path. Row 0 holds the
        // headings.
        const auto exportAgain = [&](const QString& text, const QString& answer) {
            e.grid->setRows(oneText(text));
            e.grid->selectFirst();
            e.office.dialogs.answer(answer);
            test::click(e.window, "BtnExportar");
            return test::readWorkbook(e.path).rows[1][0];
        };

        QCOMPARE(exportAgain("segundo", "Não"), "primeiro");
        // The user agrees to overwrite, but 40,000 characters exceed the 32,767 a cell takes. The
        // old file must still be whole after the failure.
        QCOMPARE(exportAgain(QString(40'000, u'x'), "Sim"), "primeiro");
        QVERIFY(e.office.dialogs.takeTexts().last().contains("maior do que cabe"));
        // Counted as a filled workbook counts it: in UTF-16 units, as a spreadsheet does.
        QCOMPARE(exportAgain(QString("😀").repeated(16'384), "Sim"), "primeiro");
        QVERIFY(e.office.dialogs.takeTexts().last().endsWith(
            "A coluna \"Nome\" tem um texto maior do que cabe em uma célula (32.767 caracteres)."));
        QCOMPARE(e.text("LblStatus"), "A exportação falhou.");
        // A failed export leaves the window usable, and a good one replaces the file without
        // leaving a temporary one beside it.
        QCOMPARE(exportAgain("terceiro", "Sim"), "terceiro");
        QCOMPARE(e.files(), QStringList{"saida.xlsx"});

        // The folder "ausente" is not created by the export: the user is told that it cannot be
        // written to.
        test::type(e.window, "EdtArquivo", e.folder.filePath("ausente/saida"));
        test::click(e.window, "BtnExportar");
        QVERIFY(e.office.dialogs.takeTexts().last().contains("Não foi possível gravar na pasta"));
    }
};

QUORVAN_TEST_MAIN(TestExport)
#include "tst_export.moc"
