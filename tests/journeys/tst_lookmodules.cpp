#include "indicators/dashboard.h"
#include "progress/fixture.h"
#include "shared/navigation.h"
#include "support/cards.h"
#include "support/documents.h"
#include "support/fields.h"
#include "support/grid.h"
#include "support/journey.h"
#include "support/kolm.h"
#include "support/look.h"
#include "support/lookup.h"
#include "support/relay.h"
#include "support/test.h"
#include "ui/cards/cardlist.h"
#include "ui/statepane.h"
#include "ui/window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

using namespace quorvan;
using test::screenshotScreen;
using test::verifyFits;

namespace {

/// Opens windows as the user would, the one to look at last, and answers their names.
using Opener = std::function<QStringList(test::Journey&)>;

/// What the administrator does for a new lawyer of the office: a user of the lawyers' type, in the table browser, who
/// is also let into the Kolm module. Answers the user's code.
int addLawyer(test::Journey& journey)
{
    QWidget* browser = test::browseTable("Usuário");
    test::click(browser, "BtnNovo");
    QWidget* form = test::window("FrmCampos");
    test::type(test::field(form, "Nome"), "Lívia Prado");
    test::chooseItem(test::field(form, "Tipo de usuário"), "Advogado");
    test::type(test::field(form, "Login"), "livia@demo.adv.br");
    test::type(test::field(form, "Senha"), test::Journey::password());
    test::click(form, "LblCommit");
    const int codUser = journey.scalar("select Cod_User from Tb_Usuario where Login = 'livia@demo.adv.br'").toInt();

    test::click(test::browseTable("Permissão"), "BtnNovo");
    form = test::window("FrmCampos");
    test::lookUp(test::field(form, "Usuário"), "lívia prado");
    test::lookUp(test::field(form, "Ação"), "abrir o módulo Kolm");
    test::click(form, "LblCommit");
    if (const QStringList said = journey.dialogs.takeTexts(); !said.isEmpty())
        test::abortTest("The new user was refused: " + said.join('|'));
    return codUser;
}

void waitForGrid(QWidget* modulo, const QString& grid)
{
    auto* rows = test::child<ui::ResultGrid>(modulo, grid);
    test::waitFor([&] { return rows->hasResult(); }, "the rows of " + grid);
}

void waitForCards(QWidget* window, const QString& list)
{
    auto* cards = test::child<ui::CardList>(window, list);
    test::waitFor([&] { return cards->state() != ui::StatePane::State::Loading; }, "the cards of " + list);
}

QWidget* openTile(test::Journey& journey, Modulo modulo, const QString& name)
{
    journey.clickTile(modulo);
    return test::window(name);
}

QWidget* openFinance(test::Journey& journey)
{
    QWidget* modulo = openTile(journey, Modulo::Financeiro, "FrmModoFin");
    waitForGrid(modulo, "GridKolm");
    return modulo;
}

QWidget* openReports(test::Journey& journey)
{
    QWidget* modulo = openTile(journey, Modulo::Zunt, "FrmModuloZunt");
    auto* relatorios = test::child<QComboBox>(modulo, "CmbComboRelatorio");
    test::waitFor([&] { return relatorios->isEnabled() && relatorios->count() > 0; }, "the reports");
    const int index = relatorios->findText("Tarefas em aberto por responsável");
    relatorios->setCurrentIndex(index);
    emit relatorios->activated(index);
    waitForGrid(modulo, "GridZunt");
    return modulo;
}

/// Where the detail has no room beside the list, the user brings it in with its tab.
void showDetail(QWidget* modulo)
{
    if (!test::child<QAbstractButton>(modulo, "GrdLblIfm")->isChecked())
        test::click(modulo, "GrdLblIfm");
}

/// The first row that the report shows, under its groups' lines, clicked as the user does; then the routines.
QWidget* openRoutines(test::Journey&, QWidget* modulo)
{
    auto* grid = test::child<ui::ResultGrid>(modulo, "GridZunt");
    const int first = grid->shownRows().value(0, -1);
    test::clickRow(grid, first);
    if (grid->focusedRow() != first)
        test::abortTest(QString("A click on row %1 of the report chose %2").arg(first).arg(grid->focusedRow()));
    test::click(modulo, "PnlBtnOpcoes");
    return test::window("FrmZuntRotinas");
}

/// The progress tab of case 30, with a petition that has a file of its own, selected.
test::ProgressTab selectPetition(test::Journey& journey)
{
    if (journey.scalar("select count(*) from Db_Andamento where Cod_Andamento = 9002").toInt() == 0) {
        test::addEntries(journey);
        test::addFileRow(journey, 9100, 9002);
    }
    const auto tab = test::ProgressTab::open(30);
    tab.select({9002});
    return tab;
}

/// A list as the user sees it: the window that holds it, the pane that tells its state, and how to search it for
/// nothing or for all.
struct List {
    std::function<QWidget*(test::Journey&)> open;
    QString pane;
    std::function<void(QWidget* window, bool nothing)> search;
};

/// Enter in the search box, with a text that nothing holds or none.
std::function<void(QWidget*, bool)> byBox(const QString& box)
{
    return [=](QWidget* window, bool nothing) {
        test::type(window, box, nothing ? "a busca que nada encontra" : "");
        QTest::keyClick(test::child(window, box), Qt::Key_Return);
    };
}

/// Enter in the period's end, after a span of days that holds no entry, or one that holds them all.
void byPeriod(QWidget* window, bool nothing)
{
    test::type(window, "EdtDtPeriodoIni", nothing ? "01/01/1990" : "01/01/2000");
    test::type(window, "EdtDtPeriodoFim", nothing ? "02/01/1990" : "31/12/2099");
    QTest::keyClick(test::child(window, "EdtDtPeriodoFim"), Qt::Key_Return);
}

/// The report chosen as the user does: one that the office wrote to find nothing, or the open tasks.
void byReport(QWidget* window, bool nothing)
{
    auto* relatorios = test::child<QComboBox>(window, "CmbComboRelatorio");
    const int index = relatorios->findText(nothing ? "Relatório sem linhas" : "Tarefas em aberto por responsável");
    relatorios->setCurrentIndex(index);
    emit relatorios->activated(index);
}

/// look-STATE-ROW-SCALE, of the current row at the current scale.
QString shotName(const QString& state = {})
{
    const QString scale = QGuiApplication::primaryScreen()->devicePixelRatio() > 1 ? "200" : "100";
    const QString row = QString(QTest::currentDataTag()).replace(' ', '-');
    return QStringList{"look", state, row, scale}.filter(QRegularExpression(".")).join('-');
}

} // namespace

Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(List)

class LookModules : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Journey> m_journey;

private slots:
    void initTestCase()
    {
        m_journey = std::make_unique<test::Journey>();
        // A report of the office's own that finds nothing, as one whose rows are all done would.
        m_journey->sql(
            "insert into Sys_ZUnt_report (cod_report, Nome, Grupo, Descricao, funcao, funcaoDados, Ordem) "
            "values (90, 'Relatório sem linhas', 'Tarefas', 'Nada a mostrar.', "
            "'FN_ZUNT_TarefasAbertas(@COD_USER) as t where false', 'FN_TAR_DadosTarefa(@PK_COD_TAREFA)', 9)");
        m_journey->logOn(addLawyer(*m_journey));
    }

    void cleanupTestCase() { m_journey.reset(); }

    /// Every window but the main one goes, newest first, as if its user had closed it.
    void cleanup()
    {
        QList<ui::Window*> windows = ui::Window::all();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            if ((*window)->objectName() != "FrmPrincipal")
                (*window)->finish();
        }
        m_journey->dialogs.take();
        test::settle();
        test::CaseWindow::forget();
    }

    void everyWindowIsWholeAndReachedByTheKeyboard_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<bool>("editor");
        const auto row = [](const char* name, bool editor, Opener open) { QTest::newRow(name) << open << editor; };

        row("finance", false, [](test::Journey& journey) {
            openFinance(journey);
            return QStringList{"FrmModoFin"};
        });
        row("finance command", true, [](test::Journey& journey) {
            QWidget* modulo = openFinance(journey);
            test::clickRow(test::child<ui::ResultGrid>(modulo, "GridKolm"), 0);
            test::click(modulo, "PnlBotao11");
            QWidget* form = test::window("FrmCampos");
            test::waitFor([&] { return test::findField(form, "Data da baixa"); }, "the command's fields");
            return QStringList{"FrmModoFin", "FrmCampos"};
        });
        row("finance receipt", true, [](test::Journey& journey) {
            QWidget* modulo = openFinance(journey);
            auto* abas = test::child<QTabBar>(modulo, "ScrollTopMenu");
            auto* grid = test::child<ui::ResultGrid>(modulo, "GridKolm");
            for (int i = 0; i < abas->count(); ++i) {
                if (abas->tabText(i) == "Recibos") {
                    grid->clear();
                    abas->setCurrentIndex(i);
                }
            }
            waitForGrid(modulo, "GridKolm");
            test::clickGroupOf(grid, 0);
            showDetail(modulo);
            test::click(modulo, "PnlEditarGrupo");
            QWidget* form = test::window("FrmCampos");
            test::waitFor([&] { return test::findField(form, "Valor"); }, "the receipt's fields");
            return QStringList{"FrmCampos"};
        });
        row("kolm", false, [](test::Journey& journey) {
            test::abreKolm(journey);
            return QStringList{"FrmModuloKolm"};
        });
        row("kolm entry", true, [](test::Journey& journey) {
            test::click(test::abreKolm(journey), "PnlAdicionar");
            QWidget* editor = test::window("FrmInfKolm");
            test::waitFor([&] { return test::findField(editor, "Histórico"); }, "the entry's fields");
            return QStringList{"FrmInfKolm"};
        });
        row("kolm pay and receive", true, [](test::Journey& journey) {
            test::click(test::abreKolm(journey), "PnlPagarReceber");
            return QStringList{"FrmPesquisaSeleciona"};
        });
        row("kolm scripts", false, [](test::Journey& journey) {
            test::click(test::abreKolm(journey), "PnlRoteiro");
            waitForCards(test::window("FrmModuloRoteiro"), "ScrollInfBasico");
            return QStringList{"FrmModuloRoteiro"};
        });
        row("kolm script form", true, [](test::Journey& journey) {
            test::click(test::abreKolm(journey), "PnlRoteiro");
            test::click(test::window("FrmModuloRoteiro"), "Panel8");
            return QStringList{"FrmCampos"};
        });
        row("kolm routines", true, [](test::Journey& journey) {
            QWidget* modulo = test::abreKolm(journey);
            test::clickRow(test::gridKolm(modulo), 0);
            test::click(modulo, "PnlOpcoes");
            waitForCards(test::window("FrmZuntRotinas"), "ScrollGridRotina");
            return QStringList{"FrmZuntRotinas"};
        });
        row("reports", false, [](test::Journey& journey) {
            openReports(journey);
            return QStringList{"FrmModuloZunt"};
        });
        row("report routine", true, [](test::Journey& journey) {
            QWidget* modulo = openReports(journey);
            QWidget* picker = openRoutines(journey, modulo);
            auto* cards = test::child<ui::CardList>(picker, "ScrollGridRotina");
            test::waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the routines");
            verifyFits("FrmZuntRotinas");
            test::verifyLaidOut("FrmZuntRotinas");
            test::clickCard(cards, cards->cards().first().key);
            screenshotScreen("look-report-routines-" + QString::number(int(picker->devicePixelRatio() * 100)), picker);
            test::click(picker, "Panel3");
            return QStringList{"FrmZUNTCamposRotina"};
        });
        row("report comparison", true, [](test::Journey& journey) {
            test::click(openReports(journey), "Panel3");
            return QStringList{"FrmZuntComparaInf"};
        });
        row("repository", true, [](test::Journey& journey) {
            selectPetition(journey).click("BtnRepositorioArq");
            waitForCards(test::window("FrmRepositorio"), "ScrollGrid");
            return QStringList{"FrmRepositorio"};
        });
        row("document job prompts", true, [](test::Journey& journey) {
            // The demo's Word petition asks for the lawyer and the costs.
            Session::current().store()->upload(QUORVAN_SAMPLE_MODELS "/Peticao_Inicial.docx",
                                               {"repositorio", "Peticao_Inicial.docx"});
            ui::CardList* cards = test::openRepository(selectPetition(journey), {9002});
            test::doubleClickCard(cards, test::cardTitled(cards, "Petição inicial"));
            test::waitFor([] { return test::findWindow("FrmCamposRepositorio"); }, "the model's questions");
            return QStringList{"FrmCamposRepositorio"};
        });
        row("protocol", true, [](test::Journey& journey) {
            selectPetition(journey).click("BtnProtocolo");
            // The files, below the form where they do not fit beside it, as the user scrolls to them.
            QWidget* generator = test::window("FrmGerarProtocolo");
            auto* body = test::child<QScrollArea>(generator, "PnlCorpo");
            body->ensureWidgetVisible(test::child(generator, "PnlArquivo"), 0, 0);
            screenshotScreen(shotName("files"), generator);
            body->verticalScrollBar()->setValue(0);
            return QStringList{"FrmGerarProtocolo"};
        });
        row("protocol write-off", true, [](test::Journey& journey) {
            const auto tab = selectPetition(journey);
            journey.sql("insert into Db_Protocolo (Cod_Andamento, Status_Protocolo, Cod_Arquivo, Cod_LocalProtocolo) "
                        "values (9002, 'PENDENTE', 9100, 2)");
            tab.click("BtnProtocolo");
            test::click(test::window("FrmGerarProtocolo"), "PnlBaixarProtocolo");
            return QStringList{"FrmBaixarProtocolo"};
        });
        row("production", false, [](test::Journey& journey) {
            QWidget* modulo = openTile(journey, Modulo::Robot, "FrmModuloRobot");
            auto* grid = test::child<ui::StatePane>(modulo, "PnlGrid");
            test::waitFor([&] { return grid->state() != ui::StatePane::State::Loading; }, "the queue");
            return QStringList{"FrmModuloRobot"};
        });
        row("indicators", false, [](test::Journey& journey) {
            QWidget* dashboard = openTile(journey, Modulo::Indicador, "FrmModuloKPI");
            auto* nota = test::child<ui::StatePane>(dashboard, "PnlLoadScore");
            test::waitFor([&] { return nota->state() != ui::StatePane::State::Loading; }, "the score");
            return QStringList{"FrmModuloKPI"};
        });
        row("indicator users", true, [](test::Journey& journey) {
            QWidget* dashboard = openTile(journey, Modulo::Indicador, "FrmModuloKPI");
            // The score's card opens the users by the keyboard too, as its double click does.
            QWidget* nota = test::child(dashboard, "PnlNota");
            nota->setFocus(Qt::TabFocusReason);
            test::press(nota, Qt::Key_Return);
            auto* lista = test::child<ui::StatePane>(test::window("FrmKPIUsuarios"), "PnlListaUsuarios");
            test::waitFor([&] { return lista->state() != ui::StatePane::State::Loading; }, "the users");
            return QStringList{"FrmKPIUsuarios"};
        });
    }

    /// Each whole on the screen, laid out without overlaps, every control in reach of Tab; Escape closes an editor.
    void everyWindowIsWholeAndReachedByTheKeyboard()
    {
        QFETCH(Opener, open);
        QFETCH(bool, editor);
        const QStringList names = open(*m_journey);
        for (const QString& name : names) {
            verifyFits(name);
            test::verifyLaidOut(name);
        }
        const QString last = names.last();
        QWidget* window = test::window(last);
        screenshotScreen(shotName(), window);
        // Nothing stands beyond the right edge, to be scrolled to; a detail that has no room beside its list comes in
        // its place.
        QVERIFY2(!test::child<QScrollArea>(window, "PnlCorpo")->horizontalScrollBar()->isVisible(),
                 qPrintable(last + " scrolls sideways"));
        test::verifyScrollsOnce(window);
        test::verifyNothingCut(window);
        if (editor)
            test::verifyFilesLeaveRoom(window);
        if (auto* side = window->findChild<QAbstractButton*>("GrdLblIfm"); side && !side->isChecked()) {
            test::click(window, "GrdLblIfm");
            // The tab that brought the detail in keeps the keyboard, so that Space brings the list back, rather than
            // a box of the detail with its text selected.
            QCOMPARE(QApplication::focusWidget(), side);
            verifyFits(last);
            test::verifyLaidOut(last);
            screenshotScreen(shotName("detail"), window);
            test::click(window, "GrdLblIfm");
        }
        test::verifyKeyboardReach(last);
        // As its close button does, an editor may ask first; No keeps it open.
        const auto escape = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            test::settle();
        };
        escape();
        if (const QStringList asked = m_journey->dialogs.takeTexts(); !asked.isEmpty()) {
            QVERIFY2(editor && asked.size() == 1 && asked[0].contains("Deseja Fechar"), qPrintable(asked.join('|')));
            QVERIFY(test::findWindow(last));
            m_journey->dialogs.answer("Sim");
            escape();
            QCOMPARE(m_journey->dialogs.takeTexts(), asked);
        }
        QCOMPARE(test::findWindow(last) == nullptr, editor);
        QVERIFY(!editor || names.size() == 1 || test::findWindow(names.first()));
    }

    void everyListTellsWhileItLoadsWhenItFindsNothingAndWhenItFails_data()
    {
        QTest::addColumn<List>("list");
        QTest::newRow("finance") << List{openFinance, "PnlGrid", byBox("BtnPesqModoFin")};
        QTest::newRow("kolm") << List{test::abreKolm, "PnlGrid", byPeriod};
        QTest::newRow("reports") << List{openReports, "PnlGrid", byReport};
        QTest::newRow("report routines") << List{
            [](test::Journey& journey) { return openRoutines(journey, openReports(journey)); },
            "ScrollGridRotinaEstado", byBox("BtnEdtBuscaRotina")};
        QTest::newRow("production") << List{
            [](test::Journey& journey) { return openTile(journey, Modulo::Robot, "FrmModuloRobot"); }, "PnlGrid",
            byBox("BtnEdtBusca")};
        QTest::newRow("kolm scripts") << List{[](test::Journey& journey) {
                                                  test::click(test::abreKolm(journey), "PnlRoteiro");
                                                  return test::window("FrmModuloRoteiro");
                                              },
                                              "ScrollInfBasicoEstado", byBox("BtnEdtBusca")};
        QTest::newRow("repository") << List{[](test::Journey& journey) {
                                                selectPetition(journey).click("BtnRepositorioArq");
                                                return test::window("FrmRepositorio");
                                            },
                                            "ScrollGridEstado", byBox("BtnPesqRepositorio")};
    }

    /// A load that stalls shows that it loads, and one that fails says so: neither reads as nothing found.
    void everyListTellsWhileItLoadsWhenItFindsNothingAndWhenItFails()
    {
        QFETCH(List, list);
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        const db::Parameters direct = Session::current().pool()->parameters();
        test::reachDatabaseThrough(database);
        QWidget* window = list.open(*m_journey);
        auto* pane = test::child<ui::StatePane>(window, list.pane);
        using State = ui::StatePane::State;
        const auto settled = [&] {
            test::waitFor([&] { return pane->state() != State::Loading; }, "the end of the load");
            return pane->state();
        };
        settled();

        list.search(window, true);
        QCOMPARE(settled(), State::Empty);
        const QString nothing = pane->text();
        QVERIFY(!nothing.isEmpty());

        database.stallAfter(0);
        list.search(window, false);
        QTest::qWait(300);
        QCOMPARE(pane->state(), State::Loading);
        QVERIFY(!pane->text().isEmpty());
        screenshotScreen(shotName("loading"), window);
        database.restore();
        QCOMPARE(settled(), State::Content);

        database.cut();
        list.search(window, false);
        QCOMPARE(settled(), State::Error);
        QVERIFY(pane->text() != nothing && !pane->text().isEmpty());
        screenshotScreen(shotName("failed"), window);
        // A long error has the room that it needs, or most of the pane where that is less.
        const auto* text = test::child<QLabel>(pane, "LblEstado");
        QVERIFY2(text->height() >= std::min(text->heightForWidth(text->width()), pane->height() / 2),
                 qPrintable(text->text()));
        m_journey->dialogs.take();
        database.restore();
        cleanup();
        Session::current().pool()->setParameters(direct);
    }

    /// The dashboard's panes, of the indicators, the score and the charts, tell a reload under way and a failed one
    /// apart from a user without indicators.
    void theDashboardsPanesTellLoadingEmptyAndFailure()
    {
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        const db::Parameters direct = Session::current().pool()->parameters();
        test::reachDatabaseThrough(database);
        auto* dashboard =
            qobject_cast<indicators::TFrmModuloKPI*>(openTile(*m_journey, Modulo::Indicador, "FrmModuloKPI"));
        using State = ui::StatePane::State;
        QList<ui::StatePane*> panes;
        for (const char* name : {"PnlLoadIndicadores", "PnlLoadScore", "PnlEstadoCharts"})
            panes << test::child<ui::StatePane>(dashboard, name);
        const auto states = [&] {
            QList<State> each;
            for (const ui::StatePane* pane : std::as_const(panes))
                each << pane->state();
            return each;
        };
        test::waitFor([&] { return !states().contains(State::Loading); }, "the dashboard");
        QCOMPARE(states(), (QList<State>{State::Empty, State::Content, State::Empty}));

        database.stallAfter(0);
        dashboard->setUsuario(dashboard->usuario());
        QTest::qWait(300);
        QCOMPARE(states(), (QList<State>{State::Loading, State::Loading, State::Loading}));
        screenshotScreen(shotName("loading-dashboard"), dashboard);
        database.cut();
        test::waitFor([&] { return !states().contains(State::Loading); }, "the failed loads");
        QCOMPARE(states(), (QList<State>{State::Error, State::Error, State::Error}));
        for (const ui::StatePane* pane : std::as_const(panes))
            QVERIFY2(pane->text().startsWith("Não foi possível") || pane->text().startsWith("Sem indicadores"),
                     qPrintable(pane->text()));
        screenshotScreen(shotName("failed-dashboard"), dashboard);
        m_journey->dialogs.take();
        database.restore();
        cleanup();
        Session::current().pool()->setParameters(direct);
    }

    /// The footer that ends a window, with the publication module's main command, stays in view where the body
    /// scrolls, as a bar of commands does.
    void theFooterOfAWindowStaysInView()
    {
        m_journey->clickTile(Modulo::Publicacao);
        QWidget* modulo = test::window("FrmModuloPublicacao");
        test::settle();
        auto* footer = test::child<QWidget>(modulo, "PnlMenuProcesso");
        QVERIFY(!test::child<QScrollArea>(modulo, "PnlCorpo")->isAncestorOf(footer));
        QCOMPARE(footer->visibleRegion().boundingRect(), footer->rect());
        screenshotScreen("look-publications-footer", modulo);
        cleanup();
    }

    /// A finance tab whose commands cannot be read says so, and keeps none of the tab before.
    void aFinanceTabWhoseCommandsCannotBeReadSaysSo()
    {
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        const db::Parameters direct = Session::current().pool()->parameters();
        test::reachDatabaseThrough(database);
        QWidget* modulo = openFinance(*m_journey);
        test::waitFor([&] { return modulo->findChild<QToolButton*>("PnlBotao11"); }, "the commands of the first tab");
        QVERIFY(m_journey->dialogs.isEmpty());

        database.cut();
        test::child<QTabBar>(modulo, "ScrollTopMenu")->setCurrentIndex(1);
        test::waitFor([&] { return !m_journey->dialogs.isEmpty(); }, "a word of the failed load");
        QTest::qWait(200);
        const QStringList said = m_journey->dialogs.takeTexts();
        QVERIFY2(said.filter("comandos").size() == 1, qPrintable(said.join('|')));
        QVERIFY(!modulo->findChild<QToolButton*>("PnlBotao11"));
        database.restore();
        cleanup();
        Session::current().pool()->setParameters(direct);
    }
};

int main(int argc, char** argv)
{
    // The walk at 200 % on the 1366 x 768 screen, in a program of its own, and then at 100 %.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        qputenv("QT_SCALE_FACTOR", "2");
        QProcess twice;
        twice.setProcessChannelMode(QProcess::ForwardedChannels);
        twice.start(QString::fromLocal8Bit(argv[0]), arguments);
        twice.waitForFinished(-1);
        qputenv("QT_SCALE_FACTOR", "1");
        const int failures = twice.exitStatus() == QProcess::NormalExit ? twice.exitCode() : 1;
        return failures + test::run(argc, argv, [] { return std::make_unique<LookModules>(); });
    }
    return test::run(argc, argv, [] { return std::make_unique<LookModules>(); });
}

#include "tst_lookmodules.moc"
