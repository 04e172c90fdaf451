/*
 * Follows tasks through their life: created from a type, split into subtasks, concluded, removed,
 * coloured, filtered and exported. The steps act through the case window's task tab or the task
 * module, and the results are checked both on screen and in the stored rows. Each test starts its
 * own Journey, and init forgets the case window and resets the current folder before each, so the
 * tests do not lean on one another.
 */
#include "files/repository.h"
#include "platform/paths.h"
#include "support/attachments.h"
#include "support/files.h"
#include "support/transfers.h"
#include "support/workbook.h"
#include "tasks/fixture.h"
#include "ui/html/detailpane.h"

#include <QColorDialog>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>

using namespace quorvan;
using test::day;
using test::lineText;
using test::storedTask;
using test::TaskModule;
using test::TasksTab;

class Tasks : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        test::CaseWindow::forget();
        QDir::setCurrent(QDir::homePath()); // Where the module writes its layout.
    }

    // Changes a type in the database first, then checks that choosing it fills the new task's
    // fields, that a past date is refused and that the saved row holds what the editor showed.
    void addsATaskThatFollowsItsType()
    {
        test::Journey journey;
        // Done before the editor looks the type up. With Prazo_Dias at 10 and Bit_DiasUteis off,
        // the date proposed further down is day(10).
        journey.sql("update Tb_TpTarefa set Prazo_Dias = 10, Bit_DiasUteis = false, Descricao_Tarefa = 'Ir ao fórum.' "
                    "where Cod_TpTarefa = 5");
        journey.clickTile(Modulo::Consulta);
        const TasksTab tab;
        tab.consulta.search("CIV-0001");
        tab.consulta.clickTab("PnlProcTarefa");

        QWidget* editor = tab.editor("BtnAdicionar");
        // The field is hidden until a type is chosen that brings it in, and is checked again after
        // the lookup.
        QVERIFY(!test::child(editor, "BtnEdtJuizo")->isVisible());
        test::screenshot(editor, "task-editor");
        test::lookUp(test::child(editor, "BtnEdtTpTarefa"), "dilig");
        QCOMPARE(lineText(editor, "EdtDtTarefa"), day(10));
        QCOMPARE(lineText(editor, "BtnEdtResponsavel"), "Tiago Nunes");
        QVERIFY(test::child(editor, "BtnEdtJuizo")->isVisible());

        // A date before today is refused with a message and the editor stays open, so the same
        // editor goes on with a valid date. The counter still reads 9 before the second save,
        // which shows that the refused one stored nothing.
        test::type(editor, "EdtDtTarefa", day(-1));
        test::click(editor, "BtnSalvar");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Tarefa: Informe uma data futura para o prazo!"});
        test::type(editor, "EdtDtTarefa", day(4));
        test::lookUp(test::child(editor, "BtnEdtResponsavel"), "helena");
        QCOMPARE(test::child<QLabel>(tab.consulta, "LblTarefatFrmModuloconsultaProcesso")->text(), "9");
        test::click(editor, "BtnSalvar");

        const int nova = test::newestTask(journey);
        // The columns come joined by slashes, with a dash for an empty one: folder 1, no parent
        // task, status 1, type 5, Cod_Juizo 101, and the description that the type was given
        // above.
        QCOMPARE(
            storedTask(journey, nova, "Cod_Pasta, Cod_TarefaPai, Cod_StatusTarefa, Cod_TpTarefa, Cod_Juizo, Descricao"),
            "1/-/1/5/101/Ir ao fórum.");
        QCOMPARE(tab.selected(), nova);
        QCOMPARE(test::child<QLabel>(tab.consulta, "LblTarefatFrmModuloconsultaProcesso")->text(), "10");
        // The counter is also a way into the module, which must list the same 10 tasks.
        test::click(tab.consulta, "PnlTarefaFrmModuloconsultaProcesso");
        QCOMPARE(TaskModule().keys().size(), 10);
    }

    // Adds two subtasks to task 5, concludes the second without an entry, and removes task 5 to
    // see the subtasks go with it.
    void removesATaskWithItsSubtasks()
    {
        test::Journey journey;
        const auto tab = TasksTab::open(1, 5);
        for (const char* tipo : {"revisar", "custas"}) {
            // In the second round the first subtask is the selected one, yet the new task still
            // belongs to task 5: the parent stored below is 5, and the removal speaks of 2
            // subtasks.
            QWidget* editor = tab.editor("BtnSubtarefa");
            QVERIFY(test::quickSearch(test::child(editor, "BtnEdtTpTarefa"), "recurso").isEmpty());
            test::lookUp(test::child(editor, "BtnEdtTpTarefa"), tipo);
            test::click(editor, "BtnSalvar");
            QCOMPARE(tab.selected(), test::newestTask(journey));
        }

        tab.click("BtnConcluir");
        QWidget* picker = test::window("FrmSelAndaConcTar");
        test::click(picker, "PnlBaixarTarefa");
        test::type(picker, "MmNdFazer", " O cliente  é isento. ");
        // Waits until ImgDeslizando is gone, so that the picture shows the picker at rest.
        QTRY_VERIFY(!picker->findChild<QWidget*>("ImgDeslizando"));
        test::screenshot(picker, "task-nothing-to-do");
        test::click(picker, "PnlCheck");
        // The text is stored with its outer spaces cut and the doubled one made single. The row
        // reads parent 5, status 8, the text, and user 1 as the one who concluded it.
        QCOMPARE(storedTask(journey, tab.selected(), "Cod_TarefaPai, Cod_StatusTarefa, Descricao, Cod_UserBaixa"),
                 "5/8/O cliente é isento./1");
        tab.consulta.screenshot("task-tab");

        test::clickCard(tab.cards(), 5);
        // The answer is set before the click, as the question comes up while the click is still
        // being handled.
        journey.dialogs.answer("Sim");
        tab.click("BtnRemover");
        QVERIFY(journey.dialogs.takeTexts().first().startsWith("Quorvan - Tarefa: Esta Tarefa tem 2 Sub. Tarefa(s)\n"));
        // Removal keeps the rows and only switches Bit_Ativo off, noting the user: task 5 and its
        // 2 subtasks make 3. The selection then falls on task 1.
        QCOMPARE(journey.scalar("select count(*) from Db_Tarefa where not Bit_Ativo and Cod_UserRemovido = 1").toInt(),
                 3);
        QCOMPARE(tab.selected(), 1);
    }

    // Concludes task 7 by creating a new entry with a file, and checks the links between the
    // three: the task points to the entry, the entry to the task's folder, and the file to the
    // entry.
    void concludesAnOverdueTaskFromTheModuleByANewEntry()
    {
        test::Journey journey;
        journey.clickTile(Modulo::Tarefa);
        const TaskModule module;
        QCOMPARE(module.gridMessage(), "Nenhuma Consulta Efetuada.");
        // The tile opens the module on the user's own tasks, with no task chosen, in place of the main window.
        QCOMPARE(module.modulo->windowTitle(), "Modulo Gerencial de Tarefa");
        QVERIFY(!test::findWindow("FrmPrincipal"));
        QCOMPARE(test::child<QLineEdit>(module.modulo, "BtnEdtBusca")->text(), Session::current().usuario().nome);
        QCOMPARE(test::child<ui::DetailPane>(module.modulo, "PnlInformacao")->stateText(),
                 "Nenhuma tarefa selecionada");
        test::screenshot(module.modulo, "task-module-idle");
        // Runs the search with the user's name that the module filled in; before it the grid is
        // empty and there is no task 7 to select.
        test::press(test::child(module.modulo, "BtnEdtBusca"), Qt::Key_Return);
        module.select(7);
        test::click(module.modulo, "BtnConcluir");
        test::click(test::window("FrmSelAndaConcTar"), "PblCriarAndamento");

        QWidget* editor = test::window("FrmInfAndamento");
        QCOMPARE(lineText(editor, "EdtCodPasta"), "CIV-0002");
        test::lookUp(test::child(editor, "BtnEdtTpAndamento"), "manifesta");
        test::attachFiles(editor, {test::writeFile(QDir::homePath() + "/laudo.pdf", "%PDF laudo")});
        journey.dialogs.answer("sim");
        test::click(editor, "BtnSalvar");
        // The attachment is sent apart from the save, so the transfer must end before the stored
        // file is looked for.
        test::finishTransfers();
        QCOMPARE(journey.dialogs.take().size(), 1);

        // Takes the newest entry that has a file: the join leaves out entries without one, and the
        // descending code puts the latest first.
        const db::Row andamento =
            journey
                .sql("select a.Cod_Andamento, a.Cod_Pasta, f.Caminho from Db_Andamento a join Db_Arquivo f "
                     "on f.TabelaOrigem = 'Db_Andamento' and f.CodigoOrigem = a.Cod_Andamento order by 1 desc")
                .first();
        // The concluded task carries status 5 and the code of the new entry, which ties the two
        // together.
        QCOMPARE(storedTask(journey, 7, "Cod_StatusTarefa, Cod_AndamentoBaixa"), "5/" + andamento[0].toString());
        QCOMPARE(andamento[1].toInt(), 2);
        const QString copy = QDir::homePath() + "/baixado.pdf";
        // Fetches the file back from the store by its recorded path, so the content is compared
        // and not just the row that names it.
        Session::current().store()->download(files::blobDoCaminho(andamento[2].toString()), copy);
        QCOMPARE(test::readFile(copy), "%PDF laudo");
        // Once concluded, the task leaves the module's list, and neither the picker nor a case
        // window is left open.
        QVERIFY(!module.keys().contains(7));
        QVERIFY(!test::findWindow("FrmSelAndaConcTar") && !test::findWindow("FrmModuloConsultaProcesso"));
    }

    // Works on one module window from start to end: colours set early must survive the later
    // filter and search, and the double click at the end opens the case of a subtask.
    void coloursFiltersExportsAndOpensTheCase()
    {
        test::Journey journey;
        // The grid's layout file that an earlier version left in the current folder, the home here, moves among the
        // user's own files.
        const QString antes = QDir::currentPath();
        // Restores the folder however the test ends, as a failing QCOMPARE returns at once.
        const auto volta = qScopeGuard([antes] { QDir::setCurrent(antes); });
        QDir::setCurrent(QDir::homePath());
        // Has to be in place before the tile opens the module, which is to find it there.
        test::writeFile(QDir::homePath() + "/ModoTAR.ini", "");
        journey.clickTile(Modulo::Tarefa);
        const TaskModule module;
        module.search("");
        module.select(3);
        module.select(5, Qt::ControlModifier);
        // The command is called on task 3 but applies to the whole selection: the colour is then
        // read from task 5 on screen and from task 3 in its stored row, where the dash stands for
        // the font colour left unset.
        test::chooseInRowMenu(module.grid, module.rowOf(3), "Fundo");
        auto* dialog = test::child<QColorDialog>(module.modulo, "DlgCor");
        const QColor cor("#FFE9A8");
        dialog->setCurrentColor(cor);
        dialog->accept();
        test::settle();
        QCOMPARE(module.grid->cellStyle(module.rowOf(5), 0).background, cor);
        QCOMPARE(storedTask(journey, 3, "Color_Font, Color_Background"), "-/#FFE9A8");
        module.select(1);
        test::screenshot(module.modulo, "task-module");

        test::filterByHeader(module.grid, module.grid->rows().indexOf("Pasta"), {"CIV-0001"});
        module.search("");
        // The module is searched again after the filter is set, and the filter still holds: only
        // these four tasks remain, in this order.
        QCOMPARE(module.keys(), (QList{5, 3, 4, 1}));
        const QByteArray layout = test::readFile(platform::userDataFolder() + "/ModoTAR.ini");
        QVERIFY(!QFileInfo::exists(QDir::homePath() + "/ModoTAR.ini"));
        // The layout keeps the columns but not the value filtered by, so a filter is not carried
        // over in the file.
        QVERIFY(layout.contains("Pasta") && !layout.contains("CIV-0001"));
        QCOMPARE(module.grid->focusedRow(), -1); // Under the user's filter no task is chosen for them.
        QCOMPARE(test::child<QLabel>(module.modulo, "LBlTTLEncontrado")->text(), "4");
        // The colour is still there after the rows were loaded anew, and task 4, which was never
        // coloured, has none.
        QCOMPARE(module.grid->cellStyle(module.rowOf(3), 0).background, cor);
        QVERIFY(!module.grid->cellStyle(module.rowOf(4), 0).background.isValid());

        module.select(1);
        module.select(4, Qt::ControlModifier);
        test::chooseInRowMenu(module.grid, module.rowOf(4), "Exportar Selecionados");
        QWidget* exportador = test::window("FrmExportGrid");
        const QString path = QDir::homePath() + "/tarefas.xlsx";
        test::type(exportador, "EdtArquivo", path);
        test::click(exportador, "BtnExportar");
        const test::Workbook workbook = test::readWorkbook(path);
        QCOMPARE(workbook.sheetName, "Tarefa");
        // One heading row and the two selected tasks, out of the four shown.
        QCOMPARE(workbook.rows.size(), 3);
        QCOMPARE(workbook.rows[0].last(), "Descrição");

        test::doubleClickRow(module.grid, module.rowOf(4));
        const TasksTab tab;
        QCOMPARE(tab.selected(), 4);
        // Task 4 is a subtask, so the card of task 1 has to be expanded for it to be seen as
        // selected.
        QCOMPARE(tab.cards()->expandedKey(), 1);
        // The case window searches for the case alone, and names it by its folder code.
        QCOMPARE(test::child<QLineEdit>(tab.consulta, "BtnEdtBusca")->text(), "CIV-0001");
        QCOMPARE(tab.consulta.listedKeys(), QList{1});
        tab.consulta.screenshot("task-tab-subtask");
    }
};

QUORVAN_TEST_MAIN(Tasks)
#include "tst_tasks.moc"
