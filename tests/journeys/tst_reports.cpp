/*
 * Drives the reports module in three journeys: reading, comparing and exporting a report, running
 * a routine over selected rows, and closing the windows in different orders. All of them start
 * from the same report of open tasks, and many expected values come from queries on the test
 * database instead of being written out. A row number taken from the grid is an index into its
 * rows, whatever the groups and filters show, and it links the screen to the task and case keys in
 * hidden columns. Reports, details and files arrive after the click that asks for them, so the
 * steps wait for a visible sign before they read.
 */
#include "files/repository.h"
#include "reports/module.h"
#include "reports/rotinawindow.h"
#include "shared/session.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/grid.h"

#include "support/journey.h"
#include "support/lookup.h"
#include "support/test.h"
#include "support/workbook.h"
#include "ui/html/detailpane.h"
#include "ui/theme.h"
#include <QLabel>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>

using namespace quorvan;

namespace {

QComboBox* chooser(QWidget* modulo)
{
    return test::child<QComboBox>(modulo, "CmbComboRelatorio");
}

void runReport(QWidget* modulo, const QString& name)
{
    QComboBox* relatorios = chooser(modulo);
    // The list is filled after the window has opened, so a search made at once could miss the
    // report.
    test::waitFor([&] { return relatorios->isEnabled() && relatorios->count() > 0; }, "the reports");
    const int index = relatorios->findText(name);
    // findText gives -1 for a name that is not in the list.
    QVERIFY(index >= 0);
    relatorios->setCurrentIndex(index);
    // Qt sends activated only when a user chooses an entry. Setting the index from code does not,
    // so the signal is emitted here, after the index that its receiver may read.
    emit relatorios->activated(index);
    auto* grid = test::child<ui::ResultGrid>(modulo, "GridZunt");
    test::waitFor([&] { return grid->hasResult(); }, "the report's rows");
}

// Waits until the pane has reached its content state, so that a caller does not read the text of a
// pane still loading.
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

QWidget* openTasksReport(test::Journey& journey)
{
    journey.clickTile(Modulo::Zunt);
    QWidget* modulo = test::window("FrmModuloZunt");
    runReport(modulo, "Tarefas em aberto por responsável");
    return modulo;
}

/// The first data rows of the grid, in the order shown, that belong to different cases.
QList<int> rowsOfDifferentCases(const ui::ResultGrid* grid, int count)
{
    // The case is told by its hidden key column.
    const int pasta = grid->rows().indexOf("Codigo_Pasta_hide");
    QList<int> chosen;
    QSet<int> cases;
    for (const int row : grid->shownRows()) {
        // With a count of 3 and rows whose cases are 7, 7, 9, 12 and 15, this takes the first,
        // third and fourth row. Too few cases give a shorter list, so the caller checks the size.
        if (chosen.size() < count && !cases.contains(grid->rows().cell(row, pasta).toInt())) {
            chosen.append(row);
            cases.insert(grid->rows().cell(row, pasta).toInt());
        }
    }
    return chosen;
}

/// Opens the routines of the report shown and the parameters of the routine of that name.
QWidget* openRoutine(QWidget* modulo, int codigo)
{
    test::click(modulo, "PnlBtnOpcoes");
    QWidget* picker = test::window("FrmZuntRotinas");
    auto* cards = test::child<ui::CardList>(picker, "ScrollGridRotina");
    test::waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the routines");
    // The card is found by the routine's number and not by its title. The click just selects it;
    // Panel3 then opens the parameters.
    test::clickCard(cards, codigo);
    // Taken before the next click, which leads on from the picker.
    test::screenshot(picker, "reports-routine-picker");
    test::click(picker, "Panel3");
    return test::window("FrmZUNTCamposRotina");
}

} // namespace

class Reports : public QObject {
    Q_OBJECT

private slots:
    void init() { test::CaseWindow::forget(); }

    // The stages build on one another: the row focused first gets a file, is left and found again,
    // opens its case and then supplies a value for the comparison, whose filter decides what is
    // exported. Moving a stage changes what the later ones see.
    void runsAGroupedColouredReportComparesAndExportsTheSelection()
    {
        test::Journey journey;
        QWidget* modulo = openTasksReport(journey);
        auto* grid = test::child<ui::ResultGrid>(modulo, "GridZunt");
        // This copy serves up to the end of the test, also after the report has run again, so the
        // later checks count on the second run giving the same rows in the same order.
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
        // filter matches parts of a line, so the count of 1 proves that a responsible is not split
        // over two groups. It needs names of which none begins another: "Ana" would also match the
        // line of "Ana Silva".
        for (const QString& responsavel : responsaveis)
            QVERIFY2(lines.filter("Responsável: " + responsavel).size() == 1, qPrintable(lines.join('|')));
        // Two group lines in a row at the top show that urgency is nested within the responsible.
        QVERIFY(lines.value(0).startsWith('[') && lines.value(1).startsWith('['));
        QStringList offered;
        for (const int column : grid->offeredColumns())
            offered.append(rows.columns()[column].name);
        // Keys such as PK_COD_TAREFA are in the rows but must not be offered. The same list is
        // later expected as the heading of the workbook.
        QCOMPARE(offered, (QStringList{"Pasta", "Tipo", "Prazo", "Dias", "Situação", "Descrição", "Solicitante"}));

        // Colours: the late tasks on red, the user's own in blue.
        int late = 0;
        for (int row = 0; row < rows.size(); ++row) {
            const ui::CellStyle style = grid->cellStyle(row, pasta);
            const bool atrasada = rows.cell(row, rows.indexOf("Dias")).toInt() < 0;
            // Comparing two booleans checks both directions: a late row without red fails, and so
            // does a red row that is not late. A task with Dias at -1 is late, one at 0 is not.
            QCOMPARE(style.background == QColor("#FBE3E1"), atrasada);
            late += atrasada ? 1 : 0;
            const bool propria = journey
                                     .scalar("select Cod_UserResponsavel = 1 from Db_Tarefa where Cod_Tarefa = ?",
                                             {rows.cell(row, tarefa)})
                                     .toBool();
            QCOMPARE(style.color == QColor("#1F4E9A"), propria);
        }
        // Both kinds must occur, or the colour check would have seen one side only.
        QVERIFY(late > 0 && late < rows.size());

        // The first row is focused, with its detail and its files.
        const int first = grid->focusedRow();
        // A negative number means that no data row has the focus, as on a group line.
        QVERIFY(first >= 0);
        QCOMPARE(grid->selectedRows(), {first});
        const QString descricao =
            journey.scalar("select Descricao from Db_Tarefa where Cod_Tarefa = ?", {rows.cell(first, tarefa)})
                .toString();
        QVERIFY2(shownDetail(modulo).contains(descricao), qPrintable(descricao));
        // The file goes into the store before its record is written, since the record holds the
        // address that the store gives for it.
        const storage::BlobId blob{files::docdigitais, "ARQ_0000301.pdf"};
        Session::current().store()->upload(test::writeFile(QDir::homePath() + "/minuta.pdf", "%PDF minuta"), blob);
        // The table name and the task's key tie the file to the first row. The record is written
        // behind the window's back, so the report has to run again to show it.
        journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                    "values ('Db_Tarefa', ?, 18, ?)",
                    {rows.cell(first, tarefa), Session::current().store()->address(blob)});
        // The button that runs the report again wears the magnifier that the help beside it names.
        QVERIFY(test::wears(test::child<QToolButton>(modulo, "BtnEdtBuscaFuncao"), "search", ui::color::text));
        test::click(modulo, "BtnEdtBuscaFuncao"); // Runs the report again.
        // The tile is awaited as well as the rows, because it proves that the new record has been
        // read.
        test::waitFor([&] { return grid->hasResult() && !test::fileTiles(modulo).isEmpty(); }, "the row's files");
        QCOMPARE(grid->focusedRow(), first);
        QCOMPARE(test::fileTiles(modulo),
                 {journey.scalar("select Nome from Tb_TpArquivo where Cod_TpArquivo = 18").toString()});
        QVERIFY(shownDetail(modulo).contains(descricao));
        test::screenshot(modulo, "reports-module");

        // The keyboard moves the detail and the files together, so the panel acts on the record that it shows.
        auto* view = grid->findChild<QAbstractItemView*>();
        // Down can land on a group line, where there is no focused data row, so the key is
        // repeated until one is reached.
        do
            test::press(view, Qt::Key_Down);
        while (grid->focusedRow() < 0);
        const int next = grid->focusedRow();
        const QString proxima =
            journey.scalar("select Descricao from Db_Tarefa where Cod_Tarefa = ?", {rows.cell(next, tarefa)})
                .toString();
        QVERIFY(shownDetail(modulo).contains(proxima));
        // The next row has no files of its own, so a tile here would be left over from the first.
        QVERIFY(test::fileTiles(modulo).isEmpty());
        // Attaching files uses the record that the panel holds. Comparing its key with the new row
        // shows that the panel has moved on, and not just its text.
        QCOMPARE(qobject_cast<reports::TFrmModuloZunt*>(modulo)->exibida().origem.codigo,
                 rows.cell(next, tarefa).toInt());
        test::attachFiles(modulo, {test::writeFile(QDir::homePath() + "/oficio.pdf", "%PDF ofício")});
        QCOMPARE(test::child<QLabel>(modulo, "LblStatusEnvio")->text(), "1 arquivo(s) enviado(s).");
        // Joining the owners into one text checks their number too: a file stored for tasks 12 and
        // 15 would give "12 15" and not "12".
        QCOMPARE(journey
                     .scalar("select string_agg(CodigoOrigem::text, ' ') from Db_Arquivo "
                             "where TabelaOrigem = 'Db_Tarefa' and Nome_Original like '%oficio.pdf'")
                     .toString(),
                 rows.cell(next, tarefa).toString());
        test::waitFor([&] { return test::fileTiles(modulo).size() == 1; }, "the dropped file's tile");
        // The first row must be current again, as its case is opened next and its files must come
        // back.
        test::clickRow(grid, first);
        test::waitFor([&] { return !test::fileTiles(modulo).isEmpty(); }, "the first row's files again");

        // A double click opens the row's case.
        test::doubleClickRow(grid, first);
        const test::CaseWindow consulta;
        QCOMPARE(consulta.listedKeys(), {rows.cell(first, rows.indexOf("Codigo_Pasta_hide")).toInt()});
        // The case window is closed and the module made active, so that the next clicks go to the
        // report.
        consulta->close();
        modulo->activateWindow();

        // Three pasted values: the first row's case in lower case, the last row's, and one that is in no row.
        const QString primeira = rows.cell(first, pasta).toString();
        const QString outra = rows.cell(grid->shownRows().last(), pasta).toString();
        // The two values must belong to different cases, or the counts below would not show that
        // both were used.
        QVERIFY(primeira != outra);
        test::click(modulo, "Panel3");
        QWidget* comparacao = test::window("FrmZuntComparaInf");
        auto* colunas = test::child<QComboBox>(comparacao, "CmbComparar");
        colunas->setCurrentText("Pasta");
        QCOMPARE(colunas->currentText(), "Pasta");
        // The text has the form that a spreadsheet copies, with a line break after the last value
        // too. The three rows expected below show that this last break does not add an empty one.
        QApplication::clipboard()->setText(primeira.toLower() + "\r\n" + outra + "\r\nXYZ-9999\r\n");
        auto* lista = test::child<QTableWidget>(comparacao, "GridCompara");
        test::press(lista, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(lista->rowCount(), 3);
        test::click(comparacao, "Panel3");
        // The results are filled in later, and an untouched cell has no item at all, so the
        // pointer is tested before its text. The last row is the one awaited.
        test::waitFor([&] { return lista->item(2, 1) && !lista->item(2, 1)->text().isEmpty(); }, "the comparison");
        QCOMPARE((QStringList{lista->item(0, 1)->text(), lista->item(1, 1)->text(), lista->item(2, 1)->text()}),
                 (QStringList{"Existe", "Existe", "Não Existe"}));
        test::screenshot(comparacao, "reports-comparison");

        test::click(comparacao, "PnlBtnOpcoes");
        // The filter counts tasks, not cases: with three open tasks in one case and two in the
        // other, five rows must stay.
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
        // After the filter, selecting all must take the shown rows and not the hidden ones, so
        // both labels show the same number.
        QCOMPARE(labelText(modulo, "LBlTTLSelecionado"), QString::number(expected));
        test::click(modulo, "Panel1");
        QWidget* exportador = test::window("FrmExportGrid");
        const QString path = QDir::homePath() + "/tarefas.xlsx";
        test::type(exportador, "EdtArquivo", path);
        test::click(exportador, "BtnExportar");
        const QList<QStringList> written = test::readWorkbookTexts(path);
        // One line more than the rows, for the heading.
        QCOMPARE(written.size(), expected + 1);
        QCOMPARE(written[0], offered);
        const QList<int> exported = grid->selectedRows();
        for (int line = 1; line < written.size(); ++line) {
            const int row = exported[line - 1];
            QCOMPARE(written[line][0], rows.cell(row, pasta).toString());
            // The columns are counted among those offered: 0 is Pasta, 2 is Prazo and 3 is Dias.
            QCOMPARE(written[line][2],
                     rows.cell(row, rows.indexOf("Prazo")).toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
            QCOMPARE(written[line][3], QString::number(rows.cell(row, rows.indexOf("Dias")).toInt()));
        }
        // The texts above are what a spreadsheet reads; the cells' own types are those of the grid.
        const test::Workbook workbook = test::readWorkbook(path);
        QCOMPARE(workbook.rows.size(), expected + 1);
        // The heading is skipped, as its cells are texts in all columns.
        for (const QList<db::Value>& cells : workbook.rows.mid(1)) {
            QCOMPARE(cells[0].type(), db::Type::Text);
            QVERIFY(cells[2].type() == db::Type::DateTime || cells[2].type() == db::Type::Date); // By its format.
            QCOMPARE(cells[3].type(), db::Type::Decimal);
        }
        test::screenshot(modulo, "reports-module-filtered");

        // "Não Contenha" shows the other rows; the pasted values compare without regard to case there too.
        test::click(comparacao, "RbNaoContenha");
        test::click(comparacao, "PnlBtnOpcoes");
        // The two filters must complement each other: of 40 rows with 5 matching, 35 are shown
        // here. The comparison window still holds the three pasted values, so nothing is pasted
        // again.
        QCOMPARE(grid->shownCount(), rows.size() - expected);
        QCOMPARE(labelText(modulo, "LBlTTLEncontrado"), QString::number(rows.size() - expected));

        // The comparison goes with the report window, which is built anew at the next click.
        modulo->close();
        // Gives the windows the chance to be destroyed, which can happen only after close has
        // returned.
        test::settle();
        QVERIFY(!test::findWindow("FrmZuntComparaInf"));
        QVERIFY(!test::findWindow("FrmModuloZunt"));
    }

    // Three rows are run, of which the middle one is prepared to be refused. This shows that a
    // refusal leaves the others alone: they still get their entries, the shared file and their own
    // copies of the model.
    void runsARoutineOverTheSelectedRowsWithItsFiles()
    {
        test::Journey journey;
        QWidget* modulo = openTasksReport(journey);
        auto* grid = test::child<ui::ResultGrid>(modulo, "GridZunt");
        // The cases must differ, because the refusal depends on the case: a second row of the same
        // case would be refused along with it.
        const QList<int> chosen = rowsOfDifferentCases(grid, 3);
        QCOMPARE(chosen.size(), 3);
        QVERIFY(grid->selectRows(chosen));
        // The selection is read back from the grid because the log follows its order. Position 0,
        // 1 or 2 below means a place in this list.
        const QList<int> order = grid->selectedRows();
        const db::Rows rows = grid->rows();
        const auto cell = [&](int position, const QString& column) {
            return rows.cell(order[position], rows.indexOf(column));
        };

        // A type that no other of its group contains, so that a search for its name finds it first.
        const db::Row tipo = journey
                                 .sql("select t.Cod_TpAndamento, t.Nome, g.Nome from Tb_TpAndamento t "
                                      "join Tb_GrupoAndamento g using (Cod_GrupoAndamento) where t.Bit_Ativo and "
                                      "not exists (select from Tb_TpAndamento o where o.Cod_GrupoAndamento = "
                                      "t.Cod_GrupoAndamento and o.Cod_TpAndamento <> t.Cod_TpAndamento "
                                      "and lib.contains(o.Nome, t.Nome)) order by 1 limit 1")
                                 .first();
        // The second row's case has that entry on that day already, which the routine refuses.
        journey.sql("insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento) values (?, ?, '2026-11-10')",
                    {cell(1, "Codigo_Pasta_hide"), tipo[0]});
        // A task outside the selection, which is renamed later to tell whether the report has run
        // again.
        const int outra = journey
                              .scalar("select min(Cod_Tarefa) from Vrel.Tarefa where Bit_Ativo and Bit_Pendente "
                                      "and Cod_Tarefa not in (?, ?, ?)",
                                      {cell(0, "PK_COD_TAREFA"), cell(1, "PK_COD_TAREFA"), cell(2, "PK_COD_TAREFA")})
                              .toInt();

        QWidget* rotina = openRoutine(modulo, 1);
        QVERIFY(!test::findWindow("FrmZuntRotinas") || !test::window("FrmZuntRotinas")->isVisible());
        test::type(rotina, "mskdtPicker1", "10/11/2026");
        auto* valor = test::child<QWidget>(rotina, "edtFloatArray2");
        test::type(valor, "2.500,75");
        QWidget* tipoAndamento = test::child<QWidget>(rotina, "CxBtnEdit4");
        // The lookup needs the group, so it is tried without one first to bring up the warning.
        test::quickSearch(tipoAndamento, tipo[1].toString()); // The group is not chosen yet.
        QCOMPARE(journey.dialogs.takeTexts(), {"Quorvan - Aviso: Grupo do andamento não informado.\n"
                                               "Campo é obrigatorio para consulta, verifique!"});
        // The lookup is emptied and the user is sent to the field that it needs.
        QCOMPARE(test::child<QLineEdit>(rotina, "CxBtnEdit4")->text(), "");
        QCOMPARE(rotina->focusWidget(), test::child<QWidget>(rotina, "COMBOBOX3"));
        test::chooseItem(test::child<QWidget>(rotina, "COMBOBOX3"), tipo[2].toString());
        test::lookUp(tipoAndamento, tipo[1].toString());
        QCOMPARE(test::child<QLineEdit>(rotina, "CxBtnEdit4")->text(), tipo[1].toString());
        valor->setFocus();
        // A decimal field takes no full stop.
        QCOMPARE(test::child<QLineEdit>(rotina, "edtFloatArray2")->text(), "2500,75");
        test::attachFiles(rotina, {test::writeFile(QDir::homePath() + "/recibo.pdf", "%PDF recibo")});
        QCOMPARE(test::fileTiles(rotina).size(), 1);
        // Attaching shows a tile but writes no record yet. That waits for the run, which creates
        // the entries that the file belongs to.
        QCOMPARE(journey.scalar("select count(*) from Db_Arquivo where Nome_Original like '%recibo%'").toInt(), 0);

        // A model from the repository is made for each row that succeeds; until then it cannot be opened.
        Session::current().store()->upload(test::writeFile(QDir::homePath() + "/juntada.pdf", "%PDF juntada"),
                                           {"repositorio", "Peticao_Juntada.pdf"});
        test::click(rotina, "AdvMetroButton3");
        QWidget* repositorio = test::window("FrmRepositorio");
        auto* modelos = test::child<ui::CardList>(repositorio, "ScrollGrid");
        test::waitFor([&] { return modelos->state() == ui::StatePane::State::Content; }, "the models");
        test::clickCard(modelos, test::cardTitled(modelos, "Petição de juntada de documentos"));
        test::click(repositorio, "PnlSelecionar");
        QCOMPARE(test::fileTiles(rotina), QStringList({"Não informado", "Acórdão"}));
        // The command can be chosen, but it brings up the warning below, since the copy of the
        // model does not exist before the run.
        QVERIFY(test::fileCommand(rotina, "Abrir "));
        QCOMPARE(journey.dialogs.takeTexts(), {"Quorvan - Aviso: Arquivo repositório ainda não criado."});
        test::screenshot(rotina, "reports-routine");

        // Changed in the database just before the run, so the new text can reach the grid only if
        // the report is read again.
        journey.sql("update Db_Tarefa set Descricao = 'Recarregada' where Cod_Tarefa = ?", {outra});
        // One answer for the log and one for the refresh. Both questions come up during the run,
        // so the answers must be waiting before it starts.
        journey.dialogs.answer("sim");
        journey.dialogs.answer("sim");
        test::click(rotina, "Panel3");
        // The run goes on while its files are stored and its models made, the window live meanwhile.
        test::waitFor([] { return !test::findWindow("FrmZUNTCamposRotina"); }, "the routine to end");
        QCOMPARE(journey.dialogs.takeTexts(),
                 (QStringList{"Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?",
                              "Quorvan - Aviso: Rotina concluida. Deseja Atualizar as Informações?\n"
                              "Lembre-se, os campos serão atualizados e os grupos fechados."}));
        test::settle();
        QVERIFY(!test::findWindow("FrmZUNTCamposRotina"));

        // One line a row, in the order of the selection; the second was refused.
        const QStringList log =
            QString::fromUtf8(test::readFile(journey.opened.take().value(0).toLocalFile())).split("\r\n");
        // Three lines for the rows, two blank ones, the signature, and the empty piece that split
        // leaves after the last line break make seven.
        QCOMPARE(log.size(), 7);
        QCOMPARE(log.mid(3), (QStringList{"", "", "Quorvan - ZUNT", ""}));
        for (int position = 0; position < 3; ++position)
            QVERIFY2(log[position].startsWith(cell(position, "Mostra_Log_Hide").toString() + " - "),
                     qPrintable(log[position]));
        // Positions 0 and 2 were entered. The refused row keeps its place between them, so the log
        // can be read against the selection.
        QVERIFY2(log[0].contains("lançado") && log[2].contains("lançado"), qPrintable(log.join('|')));
        QVERIFY2(log[1].contains("A pasta já tem um andamento"), qPrintable(log[1]));

        // Rows one and three have their entries, which share the one stored file; the second case has no new one.
        const auto entry = [&](int position) {
            // max over no rows is null, which becomes 0, so 0 stands for no entry. The entry
            // inserted above for the second case does not count, as it lacks the amount in its
            // description.
            return journey
                .scalar("select max(Cod_Andamento) from Db_Andamento where Cod_Pasta = ? and Cod_TpAndamento = ? "
                        "and Dt_Andamento = '2026-11-10' and Descricao like '%R$ 2.500,75%'",
                        {cell(position, "Codigo_Pasta_hide"), tipo[0]})
                .toInt();
        };
        QVERIFY(entry(0) > 0 && entry(2) > 0);
        QCOMPARE(entry(1), 0);
        // The copies of the model are left out here and checked on their own. Sorting by the
        // file's key gives the order in which the rows were handled.
        const db::Rows arquivos = journey.sql("select CodigoOrigem, Caminho from Db_Arquivo "
                                              "where TabelaOrigem = 'Db_Andamento' and CodigoOrigem in (?, ?) "
                                              "and Bit_Ativo and Nome_Original not like '%Peticao_Juntada%' "
                                              "order by Cod_Arquivo",
                                              {entry(0), entry(2)});
        QCOMPARE(arquivos.size(), 2);
        QCOMPARE(arquivos.cell(0, 0).toInt(), entry(0));
        QCOMPARE(arquivos.cell(1, 0).toInt(), entry(2));
        QVERIFY(!arquivos.cell(0, 1).toString().isEmpty());
        // The receipt is stored once and both records point to it, unlike the model.
        QCOMPARE(arquivos.cell(1, 1), arquivos.cell(0, 1));
        // And each its own copy of the model.
        const db::Rows copias =
            journey.sql("select CodigoOrigem, Caminho from Db_Arquivo "
                        "where TabelaOrigem = 'Db_Andamento' and CodigoOrigem in (?, ?, ?) "
                        "and Bit_Ativo and Nome_Original like '%Peticao_Juntada%' order by Cod_Arquivo",
                        {entry(0), entry(1), entry(2)});
        // The refused row must leave no copy behind. Its entry is 0, so the query would also find
        // a copy recorded under the key 0.
        QCOMPARE(copias.size(), 2);
        QCOMPARE(copias.cell(0, 0).toInt(), entry(0));
        QCOMPARE(copias.cell(1, 0).toInt(), entry(2));
        QVERIFY(copias.cell(0, 1) != copias.cell(1, 1));
        // A record alone does not prove that there is a file, so each path is turned back into a
        // store key and looked up.
        for (const db::Row copia : copias)
            QVERIFY(Session::current().store()->info(files::blobDoCaminho(copia[1].toString())));

        // The grid was run again.
        test::waitFor(
            [&] {
                const int descricao = grid->rows().indexOf("Descrição");
                for (int row = 0; grid->hasResult() && row < grid->rows().size(); ++row) {
                    // The old rows were read before the task was renamed, so they cannot satisfy
                    // this. hasResult is asked at each step because the grid may be without rows
                    // while the report runs.
                    if (grid->rows().cell(row, descricao).toString() == "Recarregada")
                        return true;
                }
                return false;
            },
            "the report again");
    }

    // Covers the two ways of closing: the picker is only hidden and can be used again, whereas the
    // report window takes the picker and the routine window down with it.
    void closesTheRoutineWithTheReportWindow()
    {
        test::Journey journey;
        QWidget* modulo = openTasksReport(journey);
        // A QPointer turns null when its widget is destroyed, so the test can tell a hidden window
        // from one that is gone.
        QPointer<QWidget> rotina = openRoutine(modulo, 2);
        QVERIFY(rotina->isVisible());
        // The picker that the user closes only hides, and leaves the routine window and its input alone.
        test::type(rotina, "CxBtnEdit1", "Conclu");
        test::click(modulo, "PnlBtnOpcoes");
        const QPointer<QWidget> picker = test::window("FrmZuntRotinas");
        picker->close();
        test::settle();
        // The pointer is tested first, since the window may be gone and must not be asked then.
        QVERIFY(rotina && rotina->isVisible());
        QCOMPARE(test::child<QLineEdit>(rotina, "CxBtnEdit1")->text(), "Conclu");
        // Hidden but still alive, which a search for an open window alone could not tell.
        QVERIFY(picker && !picker->isVisible());
        modulo->close();
        test::settle();
        // Closing the report must destroy the routine window, not just hide it, so the pointer has
        // to be null.
        QVERIFY(!rotina);
        QVERIFY(!test::findWindow("FrmZuntRotinas"));
        QVERIFY(!test::findWindow("FrmModuloZunt"));
    }
};

QUORVAN_TEST_MAIN(Reports)
#include "tst_reports.moc"
