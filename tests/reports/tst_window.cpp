/*
 * Drives the report window through its controls against a test database, with reports that the
 * tests write into Sys_ZUnt_report. A report's funcao text says what is selected from, and the
 * names of its columns decide what the grid offers, hides, groups or colours. Relatorios opens the
 * window and waits for its list, so the report rows have to be in the database before it is built.
 * Its run() then chooses a report, waits for the outcome and returns the message on show, or an
 * empty string when there are rows. Message boxes gather in office.dialogs, where the tests take
 * them off and check them.
 */
#include "reports/module.h"
#include "support/casewindow.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/gui.h"
#include "support/office.h"
#include "support/test.h"
#include "ui/statepane.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>

using namespace quorvan;

namespace {

/// The office's reports and these, which come after them.
void addReports(test::Office& office)
{
    // The funcao text may be more than a function's name: 101 adds "where false" to get no row,
    // 102 names a relation that does not exist so that the query fails, and 103 is a subquery with
    // its own alias. 103 yields two rows of eight columns; its first row takes @cod_report, the
    // second a plain 0.
    office.sql(R"(insert into Sys_ZUnt_report (cod_report, Nome, Descricao, funcao, funcaoDados, Ordem) values
        (101, 'Z vazio', 'Nenhuma linha', 'FN_ZUNT_TarefasAbertas(@COD_USER) where false', null, 9),
        (102, 'Z quebrado', 'Uma tabela que não existe', 'Tabela_Que_Nao_Existe', null, 9),
        (103, 'Z convenções', 'Nomes e literais',
         '(select ''em aberto'' as situacao, ''a'' as nivel_um_caption, ''b'' as nivel_dois_caption,
                  ''c'' as nivel_sem_legenda, ''d'' as informacao, ''e'' as plataforma, @cod_report as relatorio,
                  0 as codigo_pasta_hide
           union all select ''x'', ''a'', ''c'', ''c'', ''d'', ''e'', 0, 0) t', null, 9))");
}

/// "Z arquivos": one row, of the task, which carries files.
void addFileReport(test::Office& office, int tarefa)
{
    // The two origin columns name the record whose files are wanted, by table and key. Other tests
    // give the code 104 to reports of their own, each in its own office.
    office.sql(QString("insert into Sys_ZUnt_report (cod_report, Nome, Descricao, funcao, Ordem) values (104, "
                       "'Z arquivos', 'Arquivos', '(select ''Db_Tarefa'' as tabela_origem_hide, %1 as "
                       "codigo_origem_hide, true as bit_arquivo_hide) t', 9)")
                   .arg(tarefa));
}

// Opens the report window for one test and runs reports in it by name.
struct Relatorios {
    explicit Relatorios()
        : window(new reports::TFrmModuloZunt)
        , grid(test::child<ui::ResultGrid>(window, "GridZunt"))
    {
        // The wait for the chooser matters: before the list has arrived, findText() in run() would
        // find no report.
        window->showCentred(nullptr);
        test::waitFor([this] { return chooser()->isEnabled(); }, "the reports");
    }

    QComboBox* chooser() const { return test::child<QComboBox>(window, "CmbComboRelatorio"); }

    /// What the grid's place says once the run has ended.
    QString run(const QString& name) const
    {
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is emitted by hand to start the run.
        const int index = chooser()->findText(name);
        chooser()->setCurrentIndex(index);
        emit chooser()->activated(index);
        auto* state = test::child<ui::StatePane>(window, "PnlGrid");
        // This counts on the pane being in Loading by the time the emit returns; otherwise the
        // wait would end at once, on the state of the run before.
        test::waitFor([&] { return state->state() != ui::StatePane::State::Loading; }, "the run");
        return state->state() == ui::StatePane::State::Content ? QString() : state->text();
    }

    // Declared before grid, whose initialiser looks for its widget inside window; members are
    // initialised in the order of declaration.
    reports::TFrmModuloZunt* window;
    ui::ResultGrid* grid;
};

} // namespace

class Window : public QObject {
    Q_OBJECT

private slots:
    void listsTheReportsAndTellsEmptyAndFailedRuns()
    {
        test::Office office;
        addReports(office);
        const Relatorios modulo;
        // Three reports of the office and the three of addReports().
        QCOMPARE(modulo.chooser()->count(), 6);
        // No report is chosen at first, which is why the button has nothing to run and answers
        // with a warning.
        QCOMPARE(modulo.chooser()->currentIndex(), -1);
        test::click(modulo.window, "BtnRelatorio");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Nenhum relatório encontrado!"});

        QCOMPARE(modulo.run("Z vazio"), "Nenhum Registro Encontrado");
        QVERIFY(modulo.grid->hasResult()); // A run without rows still counts as a run.
        QCOMPARE(test::child<QLabel>(modulo.window, "LBlTTLEncontrado")->text(), "0");
        QCOMPARE(test::child<QLabel>(modulo.window, "LBlTTLSelecionado")->text(), "0");
        // After an empty run the export complains of the missing selection, not of a missing
        // search, and the routines window opens. Both tell a run without rows apart from a failed
        // one, tested below.
        test::click(modulo.window, "Panel1");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - ZUNT: Nenhuma informação selecionada!"});
        test::click(modulo.window, "PnlBtnOpcoes");
        QCOMPARE(test::window("FrmZuntRotinas")->windowTitle(), "ZUNT - Rotinas");
        test::window("FrmZuntRotinas")->close();

        QCOMPARE(modulo.run("Z quebrado"), "Erro ao buscar relatorio, tente novamente!");
        // The empty run before this one had left a result, so the failed run must have taken it
        // away.
        QVERIFY(!modulo.grid->hasResult());
        // The three messages are taken together, so their order is checked along with their words.
        for (const char* command : {"Panel1", "Panel3", "PnlBtnOpcoes"})
            test::click(modulo.window, command);
        QCOMPARE(office.dialogs.takeTexts(), (QStringList{"Quorvan - ZUNT: Efetue uma busca, para exportar.",
                                                          "Quorvan - ZUNT: Efetue uma busca, para abrir a comparação",
                                                          "Quorvan - ZUNT: Efetue uma busca, para abrir as rotinas"}));
    }

    void hidesAndGroupsByTheColumnNamesAndKeepsTheLiterals()
    {
        test::Office office;
        addReports(office);
        const Relatorios modulo;
        QCOMPARE(modulo.run("Z convenções"), QString());
        const db::Rows& rows = modulo.grid->rows();
        QStringList offered;
        // Five of the eight columns drop out: informacao and plataforma by the words inside them,
        // the two nivel columns ending in caption because they group, and codigo_pasta_hide.
        // offeredColumns() gives positions in rows.columns(), not names.
        for (const int column : modulo.grid->offeredColumns())
            offered.append(rows.columns()[column].name);
        // "INFO" and "FORM" hide inside longer words; "NIVEL" groups only with "CAPTION".
        QCOMPARE(offered, (QStringList{"situacao", "nivel_sem_legenda", "relatorio"}));
        const int situacao = rows.indexOf("situacao");
        // The search minds the case, so a literal whose letters had been changed along with the
        // rest of the funcao text would not be found.
        QCOMPARE(test::gridLines(modulo.grid, situacao).filter("em aberto", Qt::CaseSensitive).size(), 1);
        // The lines starting with "[" are the group headings. Both rows share "a" on the first
        // level and differ on the second, "b" and "c", which makes 1 + 2 = 3.
        QCOMPARE(test::gridLines(modulo.grid, situacao).filter(QRegularExpression("^\\[")).size(), 3);
        // @cod_report was replaced by the report's own code.
        QCOMPARE(rows.cell(0, rows.indexOf("relatorio")).toInt(), 103);

        // A row without its case asks whether to open the case window as it is.
        office.dialogs.answer("Não");
        // The answer is set before the double click, since that is what raises the question. Both
        // rows carry 0 in codigo_pasta_hide, so it does not matter which of them is shown first.
        test::doubleClickRow(modulo.grid, modulo.grid->shownRows().first());
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - ZUNT: Não foi possivel localizar o codigo de pasta.\n"
                                              "Deseja continuar e abrir o modulo de consulta?"});
        QVERIFY(!test::findWindow("FrmModuloConsultaProcesso"));

        // The tile, clicked again, reloads the list and keeps the result with its report chosen.
        modulo.window->buscaCombo();
        test::waitFor([&] { return modulo.chooser()->isEnabled(); }, "the reports again");
        QCOMPARE(modulo.chooser()->currentText(), "Z convenções");
        QCOMPARE(test::child<QLabel>(modulo.window, "MmDescricaoRelatorio")->text(), "Nomes e literais");
        QCOMPARE(modulo.grid->rows().size(), 2);
    }

    /// A double click opens the row's case by its folder code, which the case window's search then holds.
    void opensTheRowsCaseByItsFolderCode()
    {
        test::CaseWindow::forget();
        test::Office office;
        const int codPasta = office.scalar("select min(Cod_Pasta) from Db_Processo where Cod_Pasta >= 7").toInt();
        // The report's row carries the numeric Cod_Pasta, while the search box is expected to show
        // the same case's Codigo_Pasta, so the test reads both.
        const QString codigo =
            office.scalar("select Codigo_Pasta from Db_Processo where Cod_Pasta = ?", {codPasta}).toString();
        office.sql(QString("insert into Sys_ZUnt_report (cod_report, Nome, Descricao, funcao, Ordem) values (104, "
                           "'Z processo', 'Processo', '(select %1 as codigo_pasta_hide, 1 as n) t', 9)")
                       .arg(codPasta));
        const Relatorios modulo;
        QCOMPARE(modulo.run("Z processo"), QString());
        test::doubleClickRow(modulo.grid, modulo.grid->shownRows().first());
        // The case window may come up some time after the double click, so it is polled for before
        // the CaseWindow helper is built on it.
        QTRY_VERIFY(test::findWindow("FrmModuloConsultaProcesso"));
        const test::CaseWindow consulta;
        QTRY_COMPARE(test::child<QLineEdit>(consulta, "BtnEdtBusca")->text(), codigo);
        QTRY_COMPARE(consulta.listedKeys(), QList<int>{codPasta});
    }

    /// The count of a row's files counts its removed ones too, which have no tile.
    void countsEveryFileOfTheRowsRecord()
    {
        test::Office office;
        const int tarefa = office.scalar("select min(Cod_Tarefa) from Db_Tarefa").toInt();
        // The files that the task already has are marked as removed, yet the count below, which
        // does not look at Bit_Ativo, still takes them in.
        office.sql("update Db_Arquivo set Bit_Ativo = false where TabelaOrigem = 'Db_Tarefa' and CodigoOrigem = ?",
                   {tarefa});
        const int antes =
            office
                .scalar("select count(*) from Db_Arquivo where TabelaOrigem = 'Db_Tarefa' and CodigoOrigem = ?",
                        {tarefa})
                .toInt();
        // One active file and one removed. With 3 files there before, the label has to say 5,
        // though a single one of them is active.
        for (const bool ativo : {true, false})
            office.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho, Bit_Ativo) "
                       "values ('Db_Tarefa', ?, 10, 'https://arquivos/docdigitais/ARQ_1.pdf', ?)",
                       {tarefa, ativo});
        addFileReport(office, tarefa);
        const Relatorios modulo;
        QCOMPARE(modulo.run("Z arquivos"), QString());
        auto* contagem = test::child<QLabel>(modulo.window, "LblTTLArquivoEncontrado");
        // run() waits for the grid's pane alone, so the label of the files is polled on its own.
        QTRY_COMPARE(contagem->text(), QString("%1 arquivo(s) encontrado(s)").arg(antes + 2));
    }

    /// A file picked to be added is refused in the module's own words: its size under "Arquivo", one of an extension
    /// without an active row against a limit of 0, and one that cannot be read without naming it.
    void refusesAPickedFileInTheModulesOwnWords()
    {
        test::Office office;
        // Max_Size counts in units of 1024 bytes: a limit of 1 lets 1024 bytes through, and the
        // file of 1025 below is one byte over.
        office.sql("update Sys_TpArquivoExtensao set Max_Size = 1 where Ext_Arquivo = 'txt'");
        const int tarefa = office.scalar("select min(Cod_Tarefa) from Db_Tarefa").toInt();
        addFileReport(office, tarefa);
        const Relatorios modulo;
        QCOMPARE(modulo.run("Z arquivos"), QString());
        QTRY_VERIFY(test::child(modulo.window, "BtnAdicionarArq")->isVisible());
        const QDir pasta(QDir::homePath());
        // Each pair holds a path and the start of the refusal expected for it. "sumiu.txt" is
        // never written, which makes it the file that cannot be read.
        const QList<std::pair<QString, QString>> casos{
            {test::writeFile(pasta.filePath("grande.txt"), QByteArray(1025, 'x')),
             "Quorvan - Arquivo: Arquivo Deve ser menor que 1024 bytes"},
            {test::writeFile(pasta.filePath("planta.xyz"), QByteArray(10, 'x')),
             "Quorvan - Arquivo: Arquivo Deve ser menor que 0 bytes\nTamanho Atual do arquivo é 10 bytes"},
            {pasta.filePath("sumiu.txt"), "Quorvan - Aviso: Arquivo esta aberto em outro processo, verifique!"},
        };
        for (const auto& [arquivo, recusa] : casos) {
            test::click(modulo.window, "BtnAdicionarArq");
            auto* dialog = modulo.window->findChild<QFileDialog*>("DlgAbrirArquivo");
            QVERIFY(dialog);
            // The choice is made by emitting the dialog's signal, with no need to work its
            // controls. settle() then lets the refusal come up before the messages are taken.
            emit dialog->filesSelected({arquivo});
            dialog->close();
            test::settle();
            const QStringList ditos = office.dialogs.takeTexts();
            QCOMPARE(ditos.size(), 1);
            // Only the start is compared, so the first case leaves open what follows the limit in
            // its message. The window that asks for the file's type must not have opened for a
            // refused file.
            QVERIFY2(ditos[0].startsWith(recusa), qPrintable(ditos[0]));
            QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        }
    }

    /// Only "COLOR_FONT_HIDE" and "COLOR_BACK_HIDE", as written, colour a row.
    void coloursTheRowsByTheTwoColumnsAsWritten()
    {
        test::Office office;
        // PostgreSQL folds unquoted names to lower case, so the names are quoted to keep their
        // capitals. The second differs from the name that counts by case alone, the third by a
        // longer word.
        office.sql(R"(create function test_cores() returns table ("COLOR_FONT_HIDE" text, "Color_Back_Hide" text,
                          "COLOR_BACKGROUND_HIDE" text, nome text) language sql as $$
                          select '#C42B1C', '#00FF00', '#0000FF', 'Tarefa' $$)");
        office.sql("insert into Sys_ZUnt_report (cod_report, Nome, Descricao, funcao, Ordem) "
                   "values (104, 'Z cores', 'Cores', 'test_cores()', 9)");
        const Relatorios modulo;
        QCOMPARE(modulo.run("Z cores"), QString());
        const int nome = modulo.grid->rows().indexOf("nome");
        QCOMPARE(modulo.grid->cellStyle(0, nome).color, QColor(0xC4, 0x2B, 0x1C));
        // Neither the green of "Color_Back_Hide" nor the blue of "COLOR_BACKGROUND_HIDE" was
        // taken, so the cell has no background of its own.
        QVERIFY(!modulo.grid->cellStyle(0, nome).background.isValid());
    }

    /// The chooser's list, closed without a choice, runs the report that it shows: at first the first one. A choice
    /// in it runs once.
    void closingTheChooserRunsTheReportThatItShows()
    {
        test::Office office;
        addReports(office);
        const Relatorios modulo;
        QComboBox* chooser = modulo.chooser();
        auto* state = test::child<ui::StatePane>(modulo.window, "PnlGrid");
        // Waits twice on purpose: once for the run at hand and, after settle() has let anything
        // still pending start, for a second run that should not be there. Without the second wait
        // an extra run could begin after the count was taken.
        const auto termina = [&] {
            test::waitFor([&] { return state->state() != ui::StatePane::State::Loading; }, "the run");
            test::settle();
            test::waitFor([&] { return state->state() != ui::StatePane::State::Loading; }, "any other run");
        };
        QSignalSpy linhas(modulo.grid, &ui::ResultGrid::shownRowsChanged);
        chooser->showPopup();
        QTRY_VERIFY(chooser->view()->window()->isVisible());
        // Opening the list moves the choice from none (-1) to the first report, which is the one
        // that closing it then runs.
        QCOMPARE(chooser->currentIndex(), 0);
        chooser->hidePopup();
        // The result is awaited before termina(), because the run may start after hidePopup() has
        // returned and the pane would not be in Loading yet.
        QTRY_VERIFY(modulo.grid->hasResult());
        termina();
        QCOMPARE(state->state(), ui::StatePane::State::Content);
        // How many signals one run sends is measured here rather than assumed. It must be above
        // zero, or the comparison at the end would prove nothing.
        const qsizetype porExecucao = linhas.count();
        QVERIFY(porExecucao > 0);

        linhas.clear();
        chooser->showPopup();
        QTRY_VERIFY(chooser->view()->window()->isVisible());
        const QModelIndex item = chooser->view()->model()->index(chooser->findText("Z convenções"), 0);
        chooser->view()->setCurrentIndex(item);
        // A real click on the item both chooses it and closes the list, the two events that could
        // each start a run.
        QTest::mouseClick(chooser->view()->viewport(), Qt::LeftButton, {}, chooser->view()->visualRect(item).center());
        QTRY_VERIFY(!chooser->view()->window()->isVisible());
        termina();
        QCOMPARE(chooser->currentText(), "Z convenções");
        QCOMPARE(modulo.grid->rows().size(), 2);
        // Had the choice and the closing both run the report, the count would be twice
        // porExecucao.
        QCOMPARE(linhas.count(), porExecucao);
    }

    /// Delete takes the focused value off the shown list alone, and the next comparison shows it again; the filter
    /// goes by every value listed, and with none it filters nothing.
    void theComparisonWorksOnTheWholeListThatItHolds()
    {
        test::Office office;
        addReports(office);
        const Relatorios modulo;
        QCOMPARE(modulo.run("Z convenções"), QString());
        test::click(modulo.window, "Panel3");
        QWidget* comparacao = test::window("FrmZuntComparaInf");
        test::child<QComboBox>(comparacao, "CmbComparar")->setCurrentText("situacao");
        test::click(comparacao, "PnlBtnOpcoes");
        // With no value listed yet, the filter leaves both rows on show.
        QCOMPARE(modulo.grid->shownCount(), 2);
        auto* lista = test::child<QTableWidget>(comparacao, "GridCompara");
        // Three values, each with its line end; the last line end must not add a fourth, empty
        // row.
        QApplication::clipboard()->setText("em\r\ny\r\nx\r\n");
        test::press(lista, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(lista->rowCount(), 3);

        lista->selectRow(0);
        // Adds row 2 to the selection and gives it the focus, while row 0 stays selected. Delete
        // must then remove "x" alone, which shows that it goes by the focus and not by the
        // selection.
        lista->selectionModel()->setCurrentIndex(lista->model()->index(2, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(lista->selectionModel()->selectedRows().size(), 2);
        test::press(lista, Qt::Key_Delete);
        // The list as "value=outcome" lines; the outcome stays empty until a comparison has run.
        const auto valores = [&] {
            QStringList textos;
            for (int row = 0; row < lista->rowCount(); ++row)
                textos.append(lista->item(row, 0)->text() + "=" + lista->item(row, 1)->text());
            return textos;
        };
        QCOMPARE(valores(), (QStringList{"em=", "y="}));
        test::click(comparacao, "PnlBtnOpcoes"); // The value deleted from the list on show filters still.
        // The row left is that of "x", deleted from the list but still held. The filter wants the
        // whole value: "em" does not let "em aberto" through, or there would be 2 rows.
        QCOMPARE(modulo.grid->shownCount(), 1);

        test::click(comparacao, "Panel3");
        // Waits for the outcome of the last row as well as for the row itself, so that the list is
        // not read half filled.
        test::waitFor([&] { return lista->rowCount() == 3 && !lista->item(2, 1)->text().isEmpty(); }, "the comparison");
        // Unlike the filter, the comparison is content with a part of the text: "em" exists by way
        // of "em aberto". "y" is in neither row.
        QCOMPARE(valores(), (QStringList{"em=Existe", "y=Não Existe", "x=Existe"}));
    }
};

// The class is declared in a .cpp, so the moc output has to be included after it for its
// meta-object to be built.
QUORVAN_TEST_MAIN(Window)
#include "tst_window.moc"
