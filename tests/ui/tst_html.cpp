/*
 * Drives the HTML pane and the detail pane built on it through what a user sees and does: link
 * clicks, pictures, the context menu and the states of a load. Picture tests draw a red square,
 * serve it from a fake server, a file or a data URI, and look for red in a grab of the pane. Loads
 * are asynchronous, so test::settle() stands between each action and the check of its result.
 */
#include "shared/navigation.h"
#include "shared/requests/case.h"
#include "support/fakeserver.h"
#include "support/html.h"
#include "support/test.h"
#include "ui/html/detailpane.h"

#include <QBuffer>
#include <QClipboard>
#include <QMenu>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace quorvan;
using namespace quorvan::ui;

namespace {

QImage redSquare()
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

QByteArray redSquareFile()
{
    QBuffer buffer;
    redSquare().save(&buffer, "PNG");
    return buffer.data();
}

// The picture is 40 pixels square, so when it is drawn near the top left corner, page margin
// included, it covers the point (36, 36).
bool showsRed(HtmlPane& pane)
{
    return pane.grab().toImage().pixelColor(36, 36) == Qt::red;
}

} // namespace

class HtmlTest : public QObject {
    Q_OBJECT

private slots:
    void passesLinksOnRaw()
    {
        // Angle brackets, an apostrophe, a percent sign, a hash and a backslash would all be
        // changed or cut off if the target were parsed as a URL on its way to the signal.
        const QString target = "ABREFORMPESSOA<UtilizarBusca>d'Ávila 100% #2: a\\b</utilizarbusca>";
        HtmlPane pane;
        QSignalSpy links(&pane, &HtmlPane::linkClicked);
        pane.setDetail({"Parte autora: <a href=\"" + target + "\">Maria</a>"});
        pane.show();

        test::clickText(&pane, "autora");
        QVERIFY(links.isEmpty());
        test::press(&pane, Qt::Key_Tab);
        test::press(&pane, Qt::Key_Return);
        test::clickText(&pane, "Maria");
        // One signal from the keyboard and one from the mouse, with the same text; the click on
        // plain text added none.
        QCOMPARE(links, QList<QVariantList>(2, {target}));
        QCOMPARE(pane.toPlainText(), "Parte autora: Maria");
    }

    void showsTextBeforeItsPictures()
    {
        QSemaphore mayAnswer;
        const test::FakeServer server([&](test::FakeServer::Peer& peer) {
            peer.readRequest();
            // The wait ends after 20 seconds, so a pane that blocked on its picture would get it
            // then and fail the first showsRed check instead of hanging.
            mayAnswer.tryAcquire(1, 20'000);
            peer.answer("200 OK", {}, redSquareFile());
        });
        HtmlPane pane;
        pane.setDetail({"<img src='" + server.url("/logo.png").toString() + "'>Texto"});
        pane.show();
        QVERIFY(!showsRed(pane));
        mayAnswer.release();
        test::settle();
        QVERIFY(showsRed(pane));
        QCOMPARE(server.heard().count("GET /logo.png"), 1);
    }

    void showsEmbeddedPicturesButNoLocalFile()
    {
        // The folder and its file exist throughout, so a missing square means the pane declined to
        // read the file, not that there was nothing to read.
        const QTemporaryDir folder;
        const QString file = folder.filePath("local.png");
        QVERIFY(redSquare().save(file));
        HtmlPane pane;
        pane.show();
        for (const QString& source :
             {file, "file://" + file, "data:image/png;base64," + QString(redSquareFile().toBase64())}) {
            pane.setDetail({"<img width=40 height=40 src='" + source + "'>"});
            test::settle();
            QCOMPARE(showsRed(pane), source.startsWith("data:"));
        }
    }

    void copiesThroughItsMenu()
    {
        HtmlPane pane;
        pane.setDetail({"<b>Prazo</b> fatal"});
        pane.show();
        for (const char* command : {"SelecionarTudo1", "Copiar1"}) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, {});
            // The pane scrolls, so it is the viewport that receives mouse and context menu events.
            // Each round asks for a new menu: the first selects everything, the second copies it.
            QCoreApplication::sendEvent(pane.viewport(), &event);
            auto* menu = test::child<QMenu>(&pane, "PopupDadosHTML");
            menu->findChild<QAction*>(command)->trigger();
            menu->close();
            test::settle();
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), "Prazo fatal");
    }

    void detailPaneLoadsAndFollowsLinks()
    {
        test::Office office;
        QString opened;
        Navigation::provide<AbreProcesso>([&](const auto& request, QObject*) { opened = request.argumento(); });
        DetailPane detail("Detalhe");
        detail.resize(430, 440);
        detail.show();

        detail.load(db::Statement{.sql = R"(select html_titulo('Contestação', 'Processual · 14/03/2026')
            || html_tabela(html_linha('Número', '1002345-67.2024.8.26.0100')
                || html_linha('Juízo', '3ª Vara Cível do Foro Central da Comarca de São Paulo')
                || html_linha_html('Pasta', html_link('CIV-0007', 'ABREMENUPROC<BUSCAPROCESSO>7</buscaprocesso>')))
            || html_secao('Descrição', html_paragrafo(repeat('Protocolada a defesa, com preliminar <de mérito>. ', 4)))
            || html_secao('Valores', html_tabela(html_linha('Valor da causa', texto_moeda(125000.5))
                || html_linha('Custas', texto_moeda(1250)))), null)",
                                  .supplied = true});
        // load() returns before the answer is in, so the state can be seen here only before events
        // are handled.
        QCOMPARE(detail.state(), StatePane::State::Loading);
        test::settle();
        test::screenshot(&detail, "detail");
        test::clickText(detail.pane(), "CIV-0007");
        QCOMPARE(opened, "7");

        // No row is not an error: the empty text is made from the title given to the constructor.
        // The missing function below does lead to the error state.
        detail.load(db::Statement{"select 'x' where false"});
        test::settle();
        QCOMPARE(detail.stateText(), "Nenhum Detalhe Encontrado");
        detail.load(db::Statement{"select * from funcao_ausente()"});
        test::settle();
        QCOMPARE(detail.state(), StatePane::State::Error);

        detail.load(db::Statement{"select 'tarde demais'"});
        // Called while the load is still under way; its answer must not replace the text when it
        // arrives.
        detail.showEmpty("Nada selecionado");
        test::settle();
        QCOMPARE(detail.stateText(), "Nada selecionado");
    }
};

QUORVAN_TEST_MAIN(HtmlTest)
#include "tst_html.moc"
