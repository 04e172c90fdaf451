#include "walk.h"

#include "shared/formats.h"
#include "support/cards.h"
#include "support/grid.h"
#include "support/gui.h"
#include "support/kolm.h"
#include "support/lookup.h"
#include "ui/statepane.h"

#include <QComboBox>
#include <QTreeWidget>

namespace quorvan::bench {

namespace {

/// A case of ten entries, as most are, so that the long case stays as the other figures find it.
constexpr int ordinaryCase = longCase - 1;

/// The editors that the assessment's card menu opens.
constexpr std::pair<const char*, const char*> assessmentMenu[] = {
    {"Nova Avaliação", "FrmInfAvaliacao"},
    {"Novo Pedido", "FrmInfPedido"},
};

struct Save {
    const char* tab; ///< Part of the tab's name, as test::CaseWindow::open() takes it.
    const char* button;
    const char* window;
    void (*fill)(QWidget* editor);
};

QString inThreeDays()
{
    return formatDate(QDate::currentDate().addDays(3));
}

constexpr Save saves[] = {
    {"Andamento", "BtnNovo", "FrmInfAndamento",
     [](QWidget* editor) {
         test::lookUp(test::child(editor, "BtnEdtTpAndamento"), "despacho");
         test::type(editor, "MmDescricao", "Cite-se.");
     }},
    {"Tarefa", "BtnAdicionar", "FrmInfTarefa",
     [](QWidget* editor) {
         test::lookUp(test::child(editor, "BtnEdtTpTarefa"), "diligencia");
         test::type(editor, "EdtDtTarefa", inThreeDays());
     }},
    {"Deposito", "BtnNovo", "FrmInfDeposito",
     [](QWidget* editor) {
         test::type(editor, "EdtDtDeposito", formatDate(QDate::currentDate()));
         test::lookUp(test::child(editor, "BtnEdtTpDeposito"), "judicial");
         test::type(editor, "EdtValorPrincipal", "1234,56");
     }},
    {"OutroNumero", "BtnAdicionar", "FrmInfOutCodigo",
     [](QWidget* editor) {
         test::lookUp(test::child(editor, "BtnEdtTpNumero"), "controle");
         test::type(editor, "EdtNumero", "CTR-2026-0042");
     }},
    {"Objeto", "LblNovoObjeto", "FrmInfObjeto",
     [](QWidget* editor) {
         test::lookUp(test::child(editor, "BtnEdtTpObjeto"), "imóv");
         test::type(editor, "EdtCampoDesc", "Matrícula 7.001");
     }},
    {"Lancamento", "BtnNovo", "FrmInfLancamento",
     [](QWidget* editor) {
         test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Custas iniciais");
         test::press(test::child(editor, "BtnEdtAndamentoOriCusta"), Qt::Key_Return); // Its newest entry, as origin.
         test::click(test::window("FrmSelAndaConcTar"), "PnlCheck");
     }},
};

/// Waits until the editor has loaded what it shows, as a user waits before typing.
QWidget* loaded(const QString& window)
{
    QWidget* editor = test::window(window);
    if (QWidget* salvar = editor->findChild<QWidget*>("BtnSalvar"))
        runUntil([salvar] { return salvar->isEnabled(); });
    runUntilQuiet();
    return editor;
}

/// Names the step after the tab or the module, and the button.
void openAndClose(test::Office& office, const QString& where, const QWidget* parent, const QString& button,
                  const QString& window, const Step& step)
{
    step(QString("editor %1 %2").arg(where, button), [&] { startClick(parent, button); });
    close(office, window);
}

void walkThroughAssessments(test::Office& office, const test::CaseWindow& consulta, const Step& step)
{
    auto* cards = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
    if (cards->cards().isEmpty())
        return;
    const int first = cards->cards().first().key;
    for (const auto& [command, window] : assessmentMenu) {
        step(QString("editor PnlProcAvaliacao %1").arg(command),
             [&] { test::startChoiceInCardMenu(cards, first, command, runUntil); });
        close(office, window);
    }
}

/// The protocol of the case's entry that has a petition, where one has.
void walkThroughProtocol(GeneratedOffice& office, const test::CaseWindow& consulta, const Step& step)
{
    const db::Value entry =
        office
            .inOffice("select min(e.Cod_Andamento) from Db_Andamento e join Db_Arquivo a on a.TabelaOrigem = "
                      "'Db_Andamento' and a.CodigoOrigem = e.Cod_Andamento where e.Cod_Pasta = ?",
                      {consulta.frame()->caso().codPasta})
            .scalar();
    if (entry.isNull())
        return;
    test::clickChildCard(test::child<ui::CardList>(consulta.frame(), "ScrollGrid"), entry.toInt());
    runUntilQuiet();
    openAndClose(office, "PnlProcAndamento", consulta.frame(), "BtnProtocolo", "FrmGerarProtocolo", step);
}

/// The first entry of the finance module that is still to be paid, which its record form settles.
void selectOpenEntry(ui::ResultGrid* grid)
{
    const int situacao = grid->rows().indexOf("Situação");
    for (int row = 0; row < grid->rows().size(); ++row) {
        if (grid->rows().cell(row, situacao).toString() == "Em aberto") {
            test::clickRow(grid, row);
            return;
        }
    }
    test::abortTest("No entry to pay in the finance module");
}

/// Opens the module by its tile and waits until its window has loaded.
QWidget* openModule(GeneratedOffice& office, Modulo modulo, const QString& name, const Step& step)
{
    step("open " + name, office.tileClick(modulo));
    QWidget* window = test::window(name);
    window->resize(1320, 720);
    runUntilQuiet();
    return window;
}

void walkThroughFinance(GeneratedOffice& office, Modulo modulo, const QString& name, const QString& editor,
                        const QString& editorWindow, const Step& step)
{
    QWidget* window = openModule(office, modulo, name, step);
    ui::ResultGrid* grid = test::gridKolm(window);
    runUntil([grid] { return grid->hasResult(); });
    step("search in " + name, [&] { startClick(window, "BtnPesqModoFin"); });
    if (modulo == Modulo::Financeiro)
        selectOpenEntry(grid);
    openAndClose(office, name, window, editor, editorWindow, step);
    close(office, name);
}

/// Waits until the report module lists its reports; the action runs the report of open tasks.
Action tasksReport(QWidget* window)
{
    auto* relatorios = test::child<QComboBox>(window, "CmbComboRelatorio");
    runUntil([relatorios] { return relatorios->isEnabled() && relatorios->count() > 0; });
    const int index = relatorios->findText("Tarefas em aberto por responsável");
    if (index < 0)
        test::abortTest("No report of open tasks");
    return [relatorios, index] {
        relatorios->setCurrentIndex(index);
        emit relatorios->activated(index);
    };
}

void walkThroughReports(GeneratedOffice& office, const Step& step)
{
    QWidget* window = openModule(office, Modulo::Zunt, "FrmModuloZunt", step);
    step("run a report", tasksReport(window));
    openAndClose(office, "FrmModuloZunt", window, "PnlBtnOpcoes", "FrmZuntRotinas", step);
    close(office, "FrmModuloZunt");
}

/// Shows the table of that name in the table module's menu, and waits until its rows have come.
ui::ResultGrid* showTable(QWidget* browser, const QString& table, const Step& step)
{
    auto* menu = test::child<QTreeWidget>(browser, "TreeTabela");
    const QList<QTreeWidgetItem*> found = menu->findItems(table, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        test::abortTest("No table named " + table);
    step("table " + table, [&] { menu->setCurrentItem(found.last()); });
    auto* grid = test::child<ui::ResultGrid>(browser, "GridPesquisa");
    runUntil([grid] { return grid->hasResult(); });
    return grid;
}

/// Edits the selected row of the table module in its record form, and saves it unchanged with the form's own button,
/// which runs every validation of the form and commits its record groups.
void saveRecordForm(test::Office& office, QWidget* browser, const QString& table, const Step& step)
{
    startClick(browser, "BtnEditar");
    QWidget* form = loaded("FrmCampos");
    office.dialogs.take();
    step("save FrmCampos " + table, [&] { startClick(form, "LblCommit"); });
    if (test::findWindow("FrmCampos"))
        test::abortTest(QString("%1 did not save: %2").arg(table, office.dialogs.takeTexts().join(" | ")));
}

/// Grants the lawyer the table module for the while, or takes it back.
void allowTables(GeneratedOffice& office, bool allowed)
{
    constexpr int openingRule = 1; // Whose items are the modules.
    constexpr int tables = static_cast<int>(Modulo::Tabela);
    office.inOffice("delete from Tb_Permissao where Cod_User = ? and Cod_Regra = ? and Cod_Item = ?",
                    {lawyer, openingRule, tables});
    if (allowed) {
        office.inOffice(
            "insert into Tb_Permissao (Cod_User, Cod_Regra, Cod_Item, Bit_Permitido) values (?, ?, ?, true)",
            {lawyer, openingRule, tables});
    }
}

void walkThroughTables(GeneratedOffice& office, const Step& step)
{
    allowTables(office, true);
    QWidget* browser = openModule(office, Modulo::Tabela, "FrmModuloTBL", step);
    // Correspondents have validation queries; partner firms, three record groups.
    ui::ResultGrid* grid = showTable(browser, "Correspondente", step);
    test::clickRow(grid, 0);
    saveRecordForm(office, browser, "Correspondente", step);
    grid = showTable(browser, "Escritório parceiro", step);
    if (!grid->selectByKey("Codigo_Hide", 102))
        test::abortTest("No partner firm with record groups");
    saveRecordForm(office, browser, "Escritório parceiro", step);
    close(office, "FrmModuloTBL");
    allowTables(office, false);
}

/// The tile of the table module, which the generated office does not let the lawyer open: the check refuses, and the
/// main window stays.
void refuseModule(GeneratedOffice& office, const Step& step)
{
    office.dialogs.take();
    step("refused FrmModuloTBL", office.tileClick(Modulo::Tabela));
    if (!office.dialogs.takeTexts().join(' ').contains("sem permissão") || test::findWindow("FrmModuloTBL"))
        test::abortTest("The tables module was not refused");
}

/// The routine that sets the situation of the first three tasks of the open tasks report.
void runRoutine(GeneratedOffice& office, const Step& step)
{
    QWidget* window = openModule(office, Modulo::Zunt, "FrmModuloZunt", step);
    tasksReport(window)();
    auto* grid = test::child<ui::ResultGrid>(window, "GridZunt");
    runUntil([grid] { return grid->hasResult(); });
    runUntilQuiet();
    if (!grid->selectRows(grid->shownRows().mid(0, 3)))
        test::abortTest("No tasks to run the routine over");

    startClick(window, "PnlBtnOpcoes");
    QWidget* picker = test::window("FrmZuntRotinas");
    auto* rotinas = test::child<ui::CardList>(picker, "ScrollGridRotina");
    runUntil([rotinas] { return rotinas->state() == ui::StatePane::State::Content; });
    test::clickCard(rotinas, 2); // "Alterar situação das tarefas"
    startClick(picker, "Panel3");
    QWidget* rotina = loaded("FrmZUNTCamposRotina");
    test::lookUp(test::child(rotina, "CxBtnEdit1"), "Nada a fazer");
    office.dialogs.take();
    // Both questions at its end are declined: no log is opened and the report is not loaded again.
    step("run a routine", [&] { startClick(rotina, "Panel3"); });
    const QStringList said = office.dialogs.takeTexts();
    if (!said.join(' ').contains("Rotina concluida"))
        test::abortTest("The routine did not end: " + said.join(" | "));
    if (test::findWindow("FrmZUNTCamposRotina"))
        close(office, "FrmZUNTCamposRotina");
    close(office, "FrmModuloZunt");
}

} // namespace

void walkThroughCase(GeneratedOffice& office, const test::CaseWindow& consulta, const Step& step)
{
    for (const QString& tab : tabsOf(consulta)) {
        step("tab " + tab, [&] { startClick(consulta, tab); });
        for (const Editor& editor : editors) {
            if (editor.tab == tab)
                openAndClose(office, tab, consulta.frame(), editor.button, editor.window, step);
        }
        if (tab == "PnlProcAvaliacao")
            walkThroughAssessments(office, consulta, step);
        if (tab == "PnlProcAndamento")
            walkThroughProtocol(office, consulta, step);
    }
}

void saveInCase(test::Office& office, const Step& step)
{
    for (const Save& save : saves) {
        const auto consulta = test::CaseWindow::open(ordinaryCase, save.tab);
        startClick(consulta.frame(), save.button);
        QWidget* editor = loaded(save.window);
        save.fill(editor);
        office.dialogs.take();
        step(QString("save %1").arg(save.window), [&] { startClick(editor, "BtnSalvar"); });
        if (test::findWindow(save.window))
            test::abortTest(QString("%1 did not save: %2").arg(save.window, office.dialogs.takeTexts().join(" | ")));
        consulta->close();
        runUntilQuiet();
    }
}

void walkFurther(GeneratedOffice& office, const Step& step)
{
    walkThroughTables(office, step);
    refuseModule(office, step);
    runRoutine(office, step);
    openModule(office, Modulo::Robot, "FrmModuloRobot", step);
    close(office, "FrmModuloRobot");
}

void walkThroughModules(GeneratedOffice& office, const Step& step, const QStringList& only)
{
    const auto walks = [&only](const QString& name) { return only.isEmpty() || only.contains(name); };
    if (walks("FrmModoFin"))
        walkThroughFinance(office, Modulo::Financeiro, "FrmModoFin", "PnlBotao11", "FrmCampos", step);
    if (walks("FrmModuloKolm"))
        walkThroughFinance(office, Modulo::Kolm, "FrmModuloKolm", "PnlAdicionar", "FrmInfKolm", step);
    if (walks("FrmModuloZunt"))
        walkThroughReports(office, step);
    for (const auto& [modulo, name] :
         {std::pair{Modulo::Publicacao, "FrmModuloPublicacao"}, std::pair{Modulo::Cadastro, "FrmModuloCadProcesso"},
          std::pair{Modulo::Indicador, "FrmModuloKPI"}}) {
        if (!walks(name))
            continue;
        openModule(office, modulo, name, step);
        close(office, name);
    }
}

} // namespace quorvan::bench
