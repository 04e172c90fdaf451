/*
 * Runs the application on a screen scaled to twice the size and checks that its windows still fit
 * and keep their commands in reach. One journey goes from login through the modules, the case tabs
 * and the search windows; a data-driven test opens one editor per row; the last test covers Qt's
 * dialogs and the message box. An Opener carries the steps that lead to an editor and answers the
 * window's name, so the same checks serve each row. The scale is set in main before the
 * application starts, and the measurements depend on that order.
 */
#include "search/requests.h"
#include "shared/navigation.h"
#include "shared/requests/account.h"
#include "shared/requests/casecommands.h"
#include "shared/requests/cep.h"
#include "shared/requests/progress.h"
#include "shared/requests/shortcuts.h"
#include "shared/requests/tasks.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/journey.h"
#include "support/look.h"
#include "support/test.h"
#include "ui/commandbar.h"
#include "ui/grid/resultgrid.h"
#include "ui/window.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

using namespace quorvan;
using test::screenshotScreen;
using test::verifyFits;

namespace {

/// Opens a window as the user would, and answers its name.
using Opener = std::function<QString()>;

/// The case on that tab, and the editor that one of its commands opens.
Opener caseEditor(const QString& tab, const QString& command, const QString& editor)
{
    // The strings are captured by value because the closure outlives this call: the table of rows
    // is built first, and a row's closure runs later, once its test has an office to open the case
    // in. The case window is checked on the way, so such a row covers two windows.
    return [=] {
        const auto consulta = test::CaseWindow::open(1, tab);
        verifyFits("FrmModuloConsultaProcesso");
        test::verifyNothingCut(consulta);
        screenshotScreen("small-screen-case-" + tab, consulta);
        test::click(consulta.frame(), command);
        return editor;
    };
}

} // namespace

// QtTest stores a column's values as meta-types, so both addColumn and QFETCH need this
// declaration. It has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Opener)

class SmallScreen : public QObject {
    Q_OBJECT

private slots:
    // The screen is compared first because the later checks mean little at another size: 1366 / 2
    // = 683 and 768 / 2 = 384 in Qt's scaled pixels. From there on the order matters, since each
    // step starts from the window that the one before it left open.
    void everyWindowFitsAtTwiceTheSize()
    {
        // A 1366 x 768 screen at 200 %.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(683, 384));

        test::Journey journey(test::Office::nobody);
        {
            // Collects what the first start shows, in a scope of its own that ends before the
            // login window is measured.
            test::Dialogs firstAccess;
            journey.start();
            firstAccess.take();
        }
        verifyFits("FrmLogin");
        screenshotScreen("small-screen-login", test::window("FrmLogin"));
        // Its status line and its settings stand whole in view, not behind its scroll.
        for (const char* parte : {"LblStatusProgressLogin", "Image1"}) {
            // The visible region is clipped by the parents, so a widget scrolled partly out of
            // view has a smaller bounding rectangle than its own size. Comparing the two sizes
            // catches that, where isVisible alone would still answer true.
            const QWidget* widget = test::child(test::window("FrmLogin"), parte);
            QVERIFY2(widget->isVisible() && widget->visibleRegion().boundingRect().size() == widget->size(), parte);
        }

        journey.logOn(test::Office::administrator);
        verifyFits("FrmPrincipal");
        screenshotScreen("small-screen-main", test::window("FrmPrincipal"));
        // The brand's picture, its sun and its building, stands below the office's name, not behind it.
        QWidget* escritorio = test::child(test::window("FrmPrincipal"), "LblEscritorio");
        // The label has to be a direct child of the panel that paints the picture: its geometry is
        // used below as coordinates in the panel's image.
        QWidget* brand = escritorio->parentWidget();
        QImage art(brand->size(), QImage::Format_RGB32);
        brand->render(&art, {}, {}, QWidget::DrawWindowBackground); // The panel's art alone, without its texts.
        int drawn = 0;
        const QRect name = escritorio->geometry();
        for (int y = name.top(); y <= name.bottom(); ++y) {
            for (int x = name.left(); x <= name.right(); ++x) {
                const QColor pixel = art.pixelColor(x, y);
                const QColor building(0x4F, 0x79, 0xB8);
                // Counts a pixel of the sun, where red exceeds blue, or one near the building's
                // colour, where the three channel differences add up to less than 40. The building
                // is (79, 121, 184), so (90, 130, 190) differs by 11 + 9 + 6 = 26 and counts,
                // while white differs by 176 + 134 + 71 = 381 and does not. A single counted pixel
                // under the name fails the test.
                drawn += pixel.red() > pixel.blue()
                      || std::abs(pixel.red() - building.red()) + std::abs(pixel.green() - building.green())
                                 + std::abs(pixel.blue() - building.blue())
                             < 40;
            }
        }
        QCOMPARE(drawn, 0);

        // The first element is spelled as a std::pair so that the list's type can be deduced; the
        // braces after it convert to the same type.
        for (const auto& [modulo, name] : {std::pair(Modulo::Consulta, "FrmModuloConsultaProcesso"),
                                           {Modulo::Pessoa, "FrmModuloPessoa"},
                                           {Modulo::Tabela, "FrmModuloTBL"},
                                           {Modulo::Robot, "FrmModuloRobot"}}) {
            journey.clickTile(modulo);
            // The production queue with its requests in its grid.
            if (modulo == Modulo::Robot) {
                // Return in the untouched search field runs the search. The rows may come later,
                // so the wait keeps the window from being measured with an empty grid.
                test::press(test::child(test::window(name), "BtnEdtBusca"), Qt::Key_Return);
                auto* grid = test::child<ui::ResultGrid>(test::window(name), "GridRobot");
                test::waitFor([&] { return !grid->rows().isEmpty(); }, "the queue");
            }
            verifyFits(name);
            screenshotScreen(QString("small-screen-%1").arg(name), test::window(name));
            // Its details, first shown before any search, stand laid out: the heading within the pane, the
            // commands below.
            if (modulo == Modulo::Consulta)
                test::verifyLaidOut(name);
            // The module is closed before the next round, which has to find the main window's
            // tiles again.
            test::click(test::window(name), "PnlFechar");
        }

        // The case's summary and its participants, as the tabs of the editors below: nothing scrolls sideways.
        for (const char* aba : {"Processo", "Participante"}) {
            const auto consulta = test::CaseWindow::open(1, aba);
            verifyFits("FrmModuloConsultaProcesso");
            test::verifyNothingCut(consulta);
            screenshotScreen(QString("small-screen-case-%1").arg(aba), consulta);
            // Closed at each turn, so that the next tab is opened in a case window of its own and
            // not over this one.
            consulta->close();
        }

        // The consultation windows of a search.
        search::MudaPasta pedido{.tabela = "Db_Andamento", .codigos = {1}, .codPasta = 1, .assunto = "Andamento"};
        for (const auto& [janela, name] : {std::pair(search::MudaPasta::Janela::Pesquisa, "FrmModuloPesquisa"),
                                           {search::MudaPasta::Janela::Selecao, "FrmPesquisaSeleciona"}}) {
            // One request serves both windows: only the kind of window changes between the rounds,
            // the table, the codes and the folder stay.
            pedido.janela = janela;
            search::abre(pedido, test::window("FrmPrincipal"));
            verifyFits(name);
            screenshotScreen(QString("small-screen-%1").arg(name), test::window(name));
            test::click(test::window(name), "PnlFechar");
        }
    }

    // Builds one row per editor without opening anything: the rows hold closures, and the test
    // below calls them. Six rows share caseEditor, which reaches the editor by a command on a case
    // tab; the others go through Navigation, a module or a card's menu.
    void everyEditorFitsAtTwiceTheSize_data()
    {
        // The column's name and type must match the QFETCH in the test, which looks the value up
        // by the variable's name.
        QTest::addColumn<Opener>("open");
        QTest::newRow("deposit") << caseEditor("Deposito", "BtnNovo", "FrmInfDeposito");
        QTest::newRow("other number") << caseEditor("OutroNumero", "BtnAdicionar", "FrmInfOutCodigo");
        QTest::newRow("object") << caseEditor("Objeto", "LblNovoObjeto", "FrmInfObjeto");
        QTest::newRow("assessment") << caseEditor("Avaliacao", "Label1", "FrmCampos");
        QTest::newRow("progress entry") << caseEditor("Andamento", "BtnNovo", "FrmInfAndamento");
        QTest::newRow("task") << caseEditor("Tarefa", "BtnAdicionar", "FrmInfTarefa");
        QTest::newRow("claim") << Opener([] {
            const auto consulta = test::CaseWindow::open(1, "Avaliacao");
            // The claim's editor has no button of its own here: it is reached from the menu of the
            // first card on the assessment tab, found by that card's key.
            auto* cards = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
            test::chooseInCardMenu(cards, cards->cards().value(0).key, "Novo Pedido");
            return QString("FrmInfPedido");
        });
        QTest::newRow("case header") << Opener([] {
            Navigation::open(EditaProcesso{.codPasta = 1});
            return QString("FrmProcInfProcesso");
        });
        QTest::newRow("case phase") << Opener([] {
            Navigation::open(AlteraFaseProcesso{.codPasta = 1});
            return QString("FrmInfStatusProcesso");
        });
        QTest::newRow("person") << Opener([] {
            Navigation::openModule(Modulo::Pessoa, nullptr);
            QWidget* pessoas = test::window("FrmModuloPessoa");
            // The new person is started after a search for a name, as a user would who first looks
            // whether the person is there.
            test::type(pessoas, "BtnEdtBusca", "Helena Quintela");
            test::press(test::child(pessoas, "BtnEdtBusca"), Qt::Key_Return);
            test::click(pessoas, "BtnNovo");
            return QString("FrmInfPessoaDados");
        });
        QTest::newRow("task of a registration") << Opener([] {
            Navigation::open(AbreTarefaDoCadastro{.codPasta = 2});
            return QString("FrmInfTarefa");
        });
        QTest::newRow("field-form wizard") << Opener([] {
            test::click(test::browseTable("Modelo de honorários"), "BtnNovo");
            return QString("FrmCampos");
        });
        QTest::newRow("case removal") << Opener([] {
            Navigation::open(RemoveProcesso{.codPasta = 1});
            return QString("FrmProcRemoveProcesso");
        });
        QTest::newRow("registration") << Opener([] {
            Navigation::open(AbreCadastroProcesso{});
            return QString("FrmCadastroProcesso");
        });
        QTest::newRow("settings") << Opener([] {
            Navigation::open(AbreConfiguracao{});
            return QString("FrmConfiguracao");
        });
        QTest::newRow("postal codes") << Opener([] {
            // The search starts filled in, with a leading space and a doubled space left in the
            // values as someone may have typed them.
            Navigation::open(AbreBuscaCep{.digitado = {"0131010", " PAULISTA", "bela  vista", 101}});
            return QString("FrmBuscaCEP");
        });
        QTest::newRow("entry picker") << Opener([] {
            Navigation::open(EscolheAndamentoOrigem{.codPasta = 1, .registro = "Tarefa"});
            return QString("FrmSelAndaConcTar");
        });
    }

    /// Each at its largest, as a new record shows it, with its commands in reach.
    void everyEditorFitsAtTwiceTheSize()
    {
        QFETCH(Opener, open);
        // The office must exist before the opener runs, as the opener reaches into its cases.
        // Forgetting the case window comes in between, so that no window remembered from an
        // earlier row is taken for this one's.
        test::Office office;
        test::CaseWindow::forget();
        const QString name = open();
        QWidget* editor = test::window(name);
        test::settle();
        // Its bar of commands, that saves or moves a wizard on, stands below the body: no scrolling reaches it.
        const auto* body = editor->findChild<QScrollArea*>("PnlCorpo");
        QList<ui::CommandBar*> bars = editor->findChildren<ui::CommandBar*>();
        // Drops the bars inside the scrolling body and the hidden ones; exactly one has to remain.
        // With a bar in the body and one below it, the first is dropped and the count is 1. If the
        // only bar sat in the body, the count would be 0 and the test would fail.
        bars.removeIf([&](const ui::CommandBar* bar) { return body->isAncestorOf(bar) || !bar->isVisible(); });
        QCOMPARE(bars.size(), 1);
        verifyFits(name);
        // The picture takes the row's tag with dashes for spaces: "case header" gives
        // "small-screen-case-header".
        screenshotScreen("small-screen-" + QString(QTest::currentDataTag()).replace(' ', '-'), editor);
        // The windows go while the office is still alive, as it is a local that ends with this
        // function.
        test::destroyWindows();
    }

    // Shows the three dialogs one after the other, each closed before the next. The first two are
    // measured directly; the message box blocks its caller and has to be measured from within its
    // own event loop.
    void dialogsFitAtTwiceTheSize()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame geometry counts the title bar and borters as well as the content. A frame
        // without any size does not pass as fitting.
        const auto fits = [&](QWidget* dialog) {
            return area.contains(dialog->frameGeometry()) && !dialog->frameGeometry().isEmpty();
        };

        QFileDialog files(nullptr, "Anexar");
        // Qt's own widgets are asked for before the dialog is shown; a native dialog would be
        // drawn by the platform, and this widget's geometry would say nothing about it.
        files.setOption(QFileDialog::DontUseNativeDialog);
        QColorDialog colour;
        colour.setOption(QColorDialog::DontUseNativeDialog);
        files.show();
        test::settle();
        QVERIFY(fits(&files));
        files.close();

        // Qt's colour dialog fixes its size, taller than this screen: it gives way, with its buttons in reach.
        colour.show();
        test::settle();
        screenshotScreen("small-screen-colour", &colour);
        QVERIFY(fits(&colour));
        const auto* buttons = colour.findChild<QDialogButtonBox*>();
        // Two checks, as either alone would miss a case: the first finds buttons clipped by a
        // parent, the second finds buttons that lie beyond the screen. The position is mapped to
        // global coordinates because the area is given in them.
        QCOMPARE(buttons->visibleRegion().boundingRect(), buttons->rect());
        QVERIFY(area.contains(QRect(buttons->mapToGlobal(QPoint()), buttons->size())));
        colour.close();

        // A message box about a window that stands at the edge of the screen.
        bool fitted = false;
        // Queued before the box opens, because show returns only after an answer and this code
        // runs in the meantime. The result goes out through the flag, since a failing QVERIFY in
        // here would leave only the lambda; the flag starts as false, so a check that never ran
        // fails too.
        QTimer::singleShot(0, [&] {
            test::waitFor([] { return QApplication::activeModalWidget(); }, "the message box");
            QWidget* box = QApplication::activeModalWidget();
            // The details are unfolded before measuring, so that the box is judged with them
            // shown.
            test::click(box, "BtnDetalhes");
            test::settle();
            fitted = fits(box);
            screenshotScreen("small-screen-message");
            // The answer comes last: it ends the box, and without it show would keep waiting.
            test::child<QPushButton>(box, "BtnResposta0")->click();
        });
        // The sentence has 49 characters with its closing space, so 17 of them make a text of 833,
        // long enough to need many lines on this narrow screen.
        messages::show({.caption = "Quorvan - Aviso",
                        .text = QString("Uma linha longa do aviso, que o servidor mandou. ").repeated(17),
                        .details = "Detalhes",
                        .buttons = {"Ok"}});
        QVERIFY(fitted);
    }
};

int main(int argc, char** argv)
{
    // Qt reads the factor when the application object is created, so it must be in the environment
    // before test::run. The test object is passed as a factory for the same reason of order: it is
    // built when run calls for it, not here.
    qputenv("QT_SCALE_FACTOR", "2");
    return test::run(argc, argv, [] { return std::make_unique<SmallScreen>(); });
}

#include "tst_smallscreen.moc"
