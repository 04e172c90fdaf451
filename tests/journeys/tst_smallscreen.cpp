#include "search/requests.h"
#include "support/journey.h"
#include "support/test.h"
#include "ui/window.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace quorvan;

namespace {

/// The screen as the user sees it: its free area, dark, with the windows painted where they stand.
void screenshotScreen(const QString& name)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QImage shot(screen->geometry().size(), QImage::Format_RGB32);
    shot.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&shot);
    // The list has no stacking order: the active window goes on top.
    QList<QWidget*> windows = QApplication::topLevelWidgets();
    if (QWidget* active = QApplication::activeWindow(); windows.removeOne(active))
        windows.append(active);
    for (QWidget* window : std::as_const(windows)) {
        if (window->isVisible() && !window->isMinimized())
            painter.drawPixmap(window->geometry().topLeft() - screen->geometry().topLeft(), window->grab());
    }
    painter.end();
    if (const QString folder = qEnvironmentVariable("QUORVAN_SCREENSHOTS"); !folder.isEmpty() && QDir().mkpath(folder))
        shot.save(QDir(folder).filePath(name + ".png"));
}

/// The window stands within the screen's free area, and its close button is whole, on the screen and not scrolled away.
void verifyFits(const QString& name)
{
    QWidget* window = test::window(name);
    test::settle();
    const QRect area = window->screen()->availableGeometry();
    const auto text = [](const QRect& rect) {
        return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };
    if (!area.contains(window->frameGeometry()))
        QFAIL(qPrintable(QString("%1 stands at %2 on %3").arg(name, text(window->frameGeometry()), text(area))));
    // Windows that hide their title bar show a close button of their own.
    QList<QWidget*> closes = window->findChildren<QWidget*>("PnlFechar");
    closes.removeIf([](const QWidget* close) { return !close->isVisible(); });
    QCOMPARE(closes.size(), 1);
    QCOMPARE(closes[0]->visibleRegion().boundingRect(), closes[0]->rect());
    QVERIFY(area.contains(QRect(closes[0]->mapToGlobal(QPoint()), closes[0]->size())));
}

} // namespace

class SmallScreen : public QObject {
    Q_OBJECT

private slots:
    void everyWindowFitsAtTwiceTheSize()
    {
        // A 1366 x 768 screen at 200 %.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(683, 384));

        test::Journey journey(test::Office::nobody);
        {
            test::Dialogs firstAccess;
            journey.start();
            firstAccess.take();
        }
        verifyFits("FrmLogin");
        screenshotScreen("small-screen-login");

        journey.logOn(test::Office::administrator);
        verifyFits("FrmPrincipal");
        screenshotScreen("small-screen-main");

        for (const auto& [modulo, name] : {std::pair(Modulo::Consulta, "FrmModuloConsultaProcesso"),
                                           {Modulo::Pessoa, "FrmModuloPessoa"},
                                           {Modulo::Tabela, "FrmModuloTBL"},
                                           {Modulo::Robot, "FrmModuloRobot"}}) {
            journey.clickTile(modulo);
            verifyFits(name);
            screenshotScreen(QString("small-screen-%1").arg(name));
            test::click(test::window(name), "PnlFechar");
        }

        // The consultation windows of a search.
        search::MudaPasta pedido{.tabela = "Db_Andamento", .codigos = {1}, .codPasta = 1, .assunto = "Andamento"};
        for (const auto& [janela, name] : {std::pair(search::MudaPasta::Janela::Pesquisa, "FrmModuloPesquisa"),
                                           {search::MudaPasta::Janela::Selecao, "FrmPesquisaSeleciona"}}) {
            pedido.janela = janela;
            search::abre(pedido, test::window("FrmPrincipal"));
            verifyFits(name);
            screenshotScreen(QString("small-screen-%1").arg(name));
            test::click(test::window(name), "PnlFechar");
        }
    }

    void dialogsFitAtTwiceTheSize()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const auto fits = [&](QWidget* dialog) {
            return area.contains(dialog->frameGeometry()) && !dialog->frameGeometry().isEmpty();
        };

        QFileDialog files(nullptr, "Anexar");
        files.setOption(QFileDialog::DontUseNativeDialog);
        QColorDialog colour;
        colour.setOption(QColorDialog::DontUseNativeDialog);
        files.show();
        test::settle();
        QVERIFY(fits(&files));
        files.close();

        // Qt's colour dialog fixes its size, taller than this screen: it stands with its top and sides on it.
        colour.show();
        test::settle();
        QVERIFY(area.contains(colour.frameGeometry().topLeft()));
        QVERIFY(colour.frameGeometry().width() <= area.width());
        colour.close();

        // A message box about a window that stands at the edge of the screen.
        bool fitted = false;
        QTimer::singleShot(0, [&] {
            test::waitFor([] { return QApplication::activeModalWidget(); }, "the message box");
            QWidget* box = QApplication::activeModalWidget();
            test::click(box, "BtnDetalhes");
            test::settle();
            fitted = fits(box);
            screenshotScreen("small-screen-message");
            test::child<QPushButton>(box, "BtnResposta0")->click();
        });
        messages::show({.caption = "Quorvan - Aviso",
                        .text = QString("Uma linha longa do aviso, que o servidor mandou. ").repeated(17),
                        .details = "Detalhes",
                        .buttons = {"Ok"}});
        QVERIFY(fitted);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    return test::run(argc, argv, [] { return std::make_unique<SmallScreen>(); });
}

#include "tst_smallscreen.moc"
