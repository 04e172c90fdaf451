#include "files/repository.h"
#include "reports/module.h"
#include "support/attachments.h"
#include "support/casewindow.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/journey.h"
#include "support/test.h"
#include "support/workbook.h"
#include "ui/html/detailpane.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

using namespace quorvan;

namespace {

QComboBox* chooser(QWidget* modulo)
{
    return test::child<QComboBox>(modulo, "CmbComboRelatorio");
}

void runReport(QWidget* modulo, const QString& name)
{
    QComboBox* relatorios = chooser(modulo);
    test::waitFor([&] { return relatorios->isEnabled() && relatorios->count() > 0; }, "the reports");
    const int index = relatorios->findText(name);
    QVERIFY(index >= 0);
    relatorios->setCurrentIndex(index);
    emit relatorios->activated(index);
    auto* grid = test::child<ui::ResultGrid>(modulo, "GridZunt");
    test::waitFor([&] { return grid->hasResult(); }, "the report's rows");
}

QString shownDetail(QWidget* modulo)
{
    auto* detail = test::child<ui::DetailPane>(modulo, "PnlInformacao");
    test::waitFor([&] { return detail->state() == ui::StatePane::State::Content; }, "the row's detail");
    return detail->pane()->toPlainText();
}

QString labelText(QWidget* parent, const QString& name)
{
    return test::child<QLabel>(parent, name)->text();
}

} // namespace

class Reports : public QObject {
    Q_OBJECT

private slots:
    void init() { test::CaseWindow::forget(); }

    void runsAGroupedColouredReportComparesAndExportsTheSelection()
    {
        test::Journey journey;
        journey.clickTile(Modulo::Zunt);
        QWidget* modulo = test::window("FrmModuloZunt");
        runReport(modulo, "Tarefas em aberto por responsável");
        auto* grid = test::child<ui::ResultGrid>(modulo, "GridZunt");
        const db::Rows rows = grid->rows();
        const int pasta = rows.indexOf("Pasta");
        const int tarefa = rows.indexOf("PK_COD_TAREFA");
        QCOMPARE(rows.size(),
                 journey.scalar("select count(*) from Vrel.Tarefa where Bit_Ativo and Bit_Pendente").toInt());

        // Groups: by responsible, then by urgency; the grouping and hidden columns are not offered.
        const QStringList lines = test::gridLines(grid, pasta);
        const QStringList responsaveis =
            journey.sql("select distinct Responsavel from Vrel.Tarefa where Bit_Ativo and Bit_Pendente order by 1")
                .map([](const db::Row& row) { return row[0].toString(); });
        for (const QString& responsavel : responsaveis)
            QVERIFY2(lines.filter("Responsável: " + responsavel).size() == 1, qPrintable(lines.join('|')));
        QVERIFY(lines.value(0).startsWith('[') && lines.value(1).startsWith('['));
        QStringList offered;
        for (const int column : grid->offeredColumns())
            offered.append(rows.columns()[column].name);
        QCOMPARE(offered, (QStringList{"Pasta", "Tipo", "Prazo", "Dias", "Situação", "Descrição", "Solicitante"}));

        // Colours: the late tasks on red, the user's own in blue.
        int late = 0;
        for (int row = 0; row < rows.size(); ++row) {
            const ui::CellStyle style = grid->cellStyle(row, pasta);
            const bool atrasada = rows.cell(row, rows.indexOf("Dias")).toInt() < 0;
            QCOMPARE(style.background == QColor("#FBE3E1"), atrasada);
            late += atrasada ? 1 : 0;
            const bool propria = journey
                                     .scalar("select Cod_UserResponsavel = 1 from Db_Tarefa where Cod_Tarefa = ?",
                                             {rows.cell(row, tarefa)})
                                     .toBool();
            QCOMPARE(style.color == QColor("#1F4E9A"), propria);
        }
        QVERIFY(late > 0 && late < rows.size());

        // The first row is focused, with its detail and its files.
        const int first = grid->focusedRow();
        QVERIFY(first >= 0);
        QCOMPARE(grid->selectedRows(), {first});
        const QString descricao =
            journey.scalar("select Descricao from Db_Tarefa where Cod_Tarefa = ?", {rows.cell(first, tarefa)})
                .toString();
        QVERIFY2(shownDetail(modulo).contains(descricao), qPrintable(descricao));
        const storage::BlobId blob{files::docdigitais, "ARQ_0000301.pdf"};
        Session::current().store()->upload(test::writeFile(QDir::homePath() + "/minuta.pdf", "%PDF minuta"), blob);
        journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                    "values ('Db_Tarefa', ?, 18, ?)",
                    {rows.cell(first, tarefa), Session::current().store()->address(blob)});
        test::click(modulo, "BtnEdtBuscaFuncao"); // Runs the report again.
        test::waitFor([&] { return grid->hasResult() && !test::fileTiles(modulo).isEmpty(); }, "the row's files");
        QCOMPARE(grid->focusedRow(), first);
        QCOMPARE(test::fileTiles(modulo),
                 {journey.scalar("select Nome from Tb_TpArquivo where Cod_TpArquivo = 18").toString()});
        QVERIFY(shownDetail(modulo).contains(descricao));
        test::screenshot(modulo, "reports-module");

        // The keyboard moves the detail and the files together, so the panel acts on the record that it shows.
        auto* view = grid->findChild<QAbstractItemView*>();
        do
            test::press(view, Qt::Key_Down);
        while (grid->focusedRow() < 0);
        const int next = grid->focusedRow();
        const QString proxima =
            journey.scalar("select Descricao from Db_Tarefa where Cod_Tarefa = ?", {rows.cell(next, tarefa)})
                .toString();
        QVERIFY(shownDetail(modulo).contains(proxima));
        QVERIFY(test::fileTiles(modulo).isEmpty());
        QCOMPARE(qobject_cast<reports::TFrmModuloZunt*>(modulo)->exibida().origem.codigo,
                 rows.cell(next, tarefa).toInt());
        test::attachFiles(modulo, {test::writeFile(QDir::homePath() + "/oficio.pdf", "%PDF ofício")});
        QCOMPARE(journey
                     .scalar("select string_agg(CodigoOrigem::text, ' ') from Db_Arquivo "
                             "where TabelaOrigem = 'Db_Tarefa' and Nome_Original like '%oficio.pdf'")
                     .toString(),
                 rows.cell(next, tarefa).toString());
        test::waitFor([&] { return test::fileTiles(modulo).size() == 1; }, "the dropped file's tile");
        test::clickRow(grid, first);
        test::waitFor([&] { return !test::fileTiles(modulo).isEmpty(); }, "the first row's files again");

        // A double click opens the row's case.
        test::doubleClickRow(grid, first);
        const test::CaseWindow consulta;
        QCOMPARE(consulta.listedKeys(), {rows.cell(first, rows.indexOf("Codigo_Pasta_hide")).toInt()});
        consulta->close();
        modulo->activateWindow();

        // Three pasted values: the first row's case in lower case, the last row's, and one that is in no row.
        const QString primeira = rows.cell(first, pasta).toString();
        const QString outra = rows.cell(grid->shownRows().last(), pasta).toString();
        QVERIFY(primeira != outra);
        test::click(modulo, "Panel3");
        QWidget* comparacao = test::window("FrmZuntComparaInf");
        auto* colunas = test::child<QComboBox>(comparacao, "CmbComparar");
        colunas->setCurrentText("Pasta");
        QCOMPARE(colunas->currentText(), "Pasta");
        QApplication::clipboard()->setText(primeira.toLower() + "\r\n" + outra + "\r\nXYZ-9999\r\n");
        auto* lista = test::child<QTableWidget>(comparacao, "GridCompara");
        test::press(lista, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(lista->rowCount(), 3);
        test::click(comparacao, "Panel3");
        test::waitFor([&] { return lista->item(2, 1) && !lista->item(2, 1)->text().isEmpty(); }, "the comparison");
        QCOMPARE((QStringList{lista->item(0, 1)->text(), lista->item(1, 1)->text(), lista->item(2, 1)->text()}),
                 (QStringList{"Existe", "Existe", "Não Existe"}));
        test::screenshot(comparacao, "reports-comparison");

        test::click(comparacao, "PnlBtnOpcoes");
        const int expected = journey
                                 .scalar("select count(*) from Vrel.Tarefa t join Db_Processo p using (Cod_Pasta) "
                                         "where t.Bit_Ativo and t.Bit_Pendente and p.Codigo_Pasta in (?, ?)",
                                         {primeira, outra})
                                 .toInt();
        QCOMPARE(grid->shownCount(), expected);
        QCOMPARE(labelText(modulo, "LBlTTLEncontrado"), QString::number(expected));
        for (const int row : grid->shownRows()) {
            const QString shown = rows.cell(row, pasta).toString();
            QVERIFY(shown == primeira || shown == outra);
        }

        // The shown rows go to a workbook, with their values and types.
        grid->selectAll();
        QCOMPARE(labelText(modulo, "LBlTTLSelecionado"), QString::number(expected));
        test::click(modulo, "Panel1");
        QWidget* exportador = test::window("FrmExportGrid");
        const QString path = QDir::homePath() + "/tarefas.xlsx";
        test::type(exportador, "EdtArquivo", path);
        test::click(exportador, "BtnExportar");
        const QList<QStringList> written = test::readWorkbookTexts(path);
        QCOMPARE(written.size(), expected + 1);
        QCOMPARE(written[0], offered);
        const QList<int> exported = grid->selectedRows();
        for (int line = 1; line < written.size(); ++line) {
            const int row = exported[line - 1];
            QCOMPARE(written[line][0], rows.cell(row, pasta).toString());
            QCOMPARE(written[line][2],
                     rows.cell(row, rows.indexOf("Prazo")).toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
            QCOMPARE(written[line][3], QString::number(rows.cell(row, rows.indexOf("Dias")).toInt()));
        }
        // The texts above are what a spreadsheet reads; the cells' own types are those of the grid.
        const test::Workbook workbook = test::readWorkbook(path);
        QCOMPARE(workbook.rows.size(), expected + 1);
        for (const QList<db::Value>& cells : workbook.rows.mid(1)) {
            QCOMPARE(cells[0].type(), db::Type::Text);
            QVERIFY(cells[2].type() == db::Type::DateTime || cells[2].type() == db::Type::Date); // By its format.
            QCOMPARE(cells[3].type(), db::Type::Decimal);
        }
        test::screenshot(modulo, "reports-module-filtered");

        // "Não Contenha" shows the other rows; the pasted values compare without regard to case there too.
        test::click(comparacao, "RbNaoContenha");
        test::click(comparacao, "PnlBtnOpcoes");
        QCOMPARE(grid->shownCount(), rows.size() - expected);
        QCOMPARE(labelText(modulo, "LBlTTLEncontrado"), QString::number(rows.size() - expected));

        // The comparison goes with the report window, which is built anew at the next click.
        modulo->close();
        test::settle();
        QVERIFY(!test::findWindow("FrmZuntComparaInf"));
        QVERIFY(!test::findWindow("FrmModuloZunt"));
    }
};

QUORVAN_TEST_MAIN(Reports)
#include "tst_reports.moc"
