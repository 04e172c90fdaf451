#include "search/requests.h"
#include "support/journey.h"
#include "support/test.h"
#include "ui/window.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

using namespace quorvan;

namespace {

/// The screen as the user sees it: its free area, dark, with the windows painted where they stand.
void screenshotScreen(const QString& name)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QImage shot(screen->geometry().size(), QImage::Format_RGB32);
    shot.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&shot);
    for (ui::Window* window : ui::Window::all()) {
        if (window->isVisible())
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
                                           {Modulo::Tabela, "FrmModuloTBL"}}) {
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
};

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    return test::run(argc, argv, [] { return std::make_unique<SmallScreen>(); });
}

#include "tst_smallscreen.moc"
