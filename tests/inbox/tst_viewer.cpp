#include "inbox/ocr.h"
#include "inbox/pdfs.h"
#include "inbox/readerclient.h"
#include "inbox/regionocr.h"
#include "inbox/viewer.h"
#include "platform/paths.h"
#include "shared/background.h"
#include "shared/temptree.h"
#include "support/files.h"
#include "support/gui.h"
#include "support/test.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <thread>

using namespace quorvan;
using namespace quorvan::inbox;

namespace {

/// Sets the installation's limit for a PDF from outside until the guard is gone.
auto limiteDoLeitorEm(int segundos)
{
    QSettings(platform::installationFile(), QSettings::IniFormat).setValue("pdf/limit_seconds", segundos);
    return qScopeGuard(
        [] { QSettings(platform::installationFile(), QSettings::IniFormat).remove("pdf/limit_seconds"); });
}

/// The longest that the main thread went without turning its event loop while the condition was not yet met.
template <typename Condicao>
qint64 maiorEsperaAte(Condicao condicao, int limite)
{
    QElapsedTimer relogio;
    relogio.start();
    QElapsedTimer volta;
    volta.start();
    qint64 maior = 0;
    while (!condicao() && relogio.elapsed() < limite) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        maior = std::max(maior, volta.restart());
    }
    return maior;
}

/// Whether the middle of the view, which a page fitted to its width covers, has nothing drawn on it.
bool meioEmBranco(const QImage& vista)
{
    const QRect meio =
        vista.rect().adjusted(vista.width() / 4, vista.height() / 4, -vista.width() / 4, -vista.height() / 4);
    const QImage cinza = vista.copy(meio).convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < cinza.height(); ++y)
        for (int x = 0; x < cinza.width(); ++x)
            if (qGray(cinza.pixel(x, y)) < 250)
                return false;
    return !cinza.isNull();
}

/// A viewer on screen, of the size that the tests look at, with the installation's limit for the reader set until it
/// is gone.
struct VistaComLimite : PdfViewer {
    explicit VistaComLimite(int segundos)
        : restaura(limiteDoLeitorEm(segundos))
    {
        resize(700, 500);
        show();
    }

    decltype(limiteDoLeitorEm(0)) restaura;
};

/// Whether a word is marked somewhere in the view: yellow laid over the page.
bool marcado(const QImage& vista)
{
    const QImage cores = vista.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < cores.height(); ++y)
        for (int x = 0; x < cores.width(); ++x)
            if (const QColor cor = cores.pixelColor(x, y); cor.red() > 230 && cor.green() > 190 && cor.blue() < 200)
                return true;
    return false;
}

} // namespace

class Viewer : public QObject {
    Q_OBJECT

private slots:
    void showsPagesAndTakesTheirText()
    {
        QTemporaryDir folder;
        const QString path =
            escrevePdf(folder.filePath("a.pdf"),
                       {linhas({"Processo 0001234-56.2024.8.26.0100", "Autor: Maria da Silva", "Réu: Banco X"}),
                        linhas({"Segunda pagina"})});
        PdfViewer viewer;
        viewer.resize(700, 500);
        viewer.show();
        // The PDF library reads in a program of its own, and never comes into this one.
        QVERIFY(viewer.open(path));
        QVERIFY(!test::isLoaded("libQt6Pdf.so.6"));
        QCOMPARE(viewer.pageCount(), 2);
        QVERIFY(viewer.pageText(0).contains("Autor: Maria da Silva"));
        QVERIFY(viewer.pageText(1).contains("Segunda pagina"));
        QCOMPARE(viewer.aviso(), QString());

        QSignalSpy selecionado(&viewer, &PdfViewer::textoSelecionado);
        arrasta(viewer, {76, 124}, {240, 125});
        QCOMPARE(selecionado.size(), 1);
        QVERIFY2(selecionado[0][0].toString().contains("Maria da Silva"), qPrintable(selecionado[0][0].toString()));
        QVERIFY(!selecionado[0][0].toString().contains("Processo"));

        viewer.setDestaques({"silva", "banco"});
        QTRY_VERIFY_WITH_TIMEOUT(marcado(viewer.imagemDaVista()), 5000);
        test::screenshot(&viewer, "inbox-viewer");

        viewer.setSelecao(PdfViewer::Selecao::Retangulo);
        QSignalSpy regiao(&viewer, &PdfViewer::regiaoSelecionada);
        arrasta(viewer, {60, 80}, {360, 110});
        QCOMPARE(regiao.size(), 1);
        const RegiaoPdf area = regiao[0][0].value<RegiaoPdf>();
        QCOMPARE(area.pagina, 0);
        const QImage imagem = viewer.renderRegion(area);
        // 300 dots for each inch of 72 points.
        QVERIFY(qAbs(imagem.width() - area.area.width() * 300 / 72) <= 1);
        QCOMPARE(qRound(imagem.dotsPerMeterX() * 0.0254), 300);
        QCOMPARE(selecionado.size(), 1);

        const double zoom = viewer.zoom();
        viewer.setZoom(zoom * 2);
        QCOMPARE(viewer.widget()->width() > 595 * zoom * 2, true);
        viewer.clear();
        QVERIFY(!viewer.isOpen());
        QCOMPARE(viewer.pageCount(), 0);
    }

    void saysWhyADocumentCannotBeReadOrHasNoText()
    {
        QTemporaryDir folder;
        PdfViewer viewer;
        viewer.resize(700, 500);
        viewer.show();
        const QString corrupto = test::writeFile(folder.filePath("corrupto.pdf"), "%PDF-1.4\n1 0 obj <<\nlixo");
        QString erro;
        QVERIFY(!viewer.open(corrupto, &erro));
        QVERIFY(!viewer.isOpen());
        QCOMPARE(erro, "O arquivo não é um PDF válido.");
        QCOMPARE(viewer.aviso(), "Não foi possível abrir o arquivo corrupto.pdf.\nO arquivo não é um PDF válido.");
        QVERIFY(!viewer.open(folder.filePath("sumiu.pdf"), &erro));
        QCOMPARE(erro, "O arquivo não foi encontrado.");

        QImage escaneado(400, 200, QImage::Format_RGB32);
        escaneado.fill(Qt::gray);
        const QString semTexto = escrevePdf(folder.filePath("scan.pdf"), {figura(escaneado, {72, 72})});
        QVERIFY(viewer.open(semTexto));
        QCOMPARE(viewer.aviso(), QString());
        QCOMPARE(viewer.pageText(0), QString());
        QSignalSpy selecionado(&viewer, &PdfViewer::textoSelecionado);
        arrasta(viewer, {72, 72}, {150, 100});
        QCOMPARE(selecionado.size(), 0);
        QVERIFY(viewer.aviso().startsWith("Esta página não tem texto para selecionar."));
        // A picture of the view leaves the notice out, and keeps it on screen.
        const QImage comAviso = viewer.viewport()->grab().toImage();
        const QImage vista = viewer.imagemDaVista();
        QCOMPARE(vista.size(), comAviso.size());
        QVERIFY(vista != comAviso);
        QVERIFY(!viewer.aviso().isEmpty());
        test::screenshot(&viewer, "inbox-viewer-no-text");
    }

    void readsADocumentOnAWorkerAndDropsOneNoLongerWanted()
    {
        QTemporaryDir folder;
        const QString primeiro = escrevePdf(folder.filePath("primeiro.pdf"), {linhas({"Primeiro documento"})});
        const QString segundo =
            escrevePdf(folder.filePath("segundo.pdf"), {linhas({"Segundo documento"}), linhas({"Sua segunda pagina"})});
        PdfViewer viewer;
        viewer.resize(700, 500);
        viewer.show();
        QSignalSpy aberto(&viewer, &PdfViewer::aberto);

        // Until it has been read the view says so; a document asked for later takes its place.
        viewer.abre(primeiro);
        QVERIFY(!viewer.isOpen());
        QCOMPARE(viewer.aviso(), "Abrindo o documento, aguarde...");
        viewer.abre(segundo);
        test::settle();
        QCOMPARE(aberto.size(), 1);
        QCOMPARE(viewer.file(), segundo);
        QCOMPARE(viewer.pageCount(), 2);
        QVERIFY(viewer.pageText(0).contains("Segundo documento"));
        QCOMPARE(viewer.aviso(), QString());
        // As wide as the view, the way it is read.
        QVERIFY(viewer.zoom() > 0.5);

        // Cleared before it is read, nothing comes.
        viewer.abre(primeiro);
        viewer.clear();
        test::settle();
        QCOMPARE(aberto.size(), 1);
        QVERIFY(!viewer.isOpen());
        QCOMPARE(viewer.aviso(), QString());

        // A file that cannot be read is told as open() tells it.
        viewer.abre(folder.filePath("sumiu.pdf"));
        test::settle();
        QCOMPARE(aberto.size(), 2);
        QVERIFY(!viewer.isOpen());
        QCOMPARE(viewer.aviso(), "Não foi possível abrir o arquivo sumiu.pdf.\nO arquivo não foi encontrado.");
    }

    void givesUpADocumentThatTheLibraryCannotGetThrough()
    {
        using namespace std::chrono_literals;
        QTemporaryDir folder;
        const QString bom = escrevePdf(folder.filePath("bom.pdf"), {linhas({"Documento bom"})});
        const auto restaura = limiteDoLeitorEm(3);
        PdfViewer viewer;
        viewer.resize(700, 500);
        viewer.show();
        QSignalSpy aberto(&viewer, &PdfViewer::aberto);
        for (const QString& hostil : {pdfAutoReferente(folder.filePath("arvore.pdf")),
                                      pdfDuzentasMilReferencias(folder.filePath("referencias.pdf"))}) {
            const qsizetype antes = aberto.size();
            QElapsedTimer relogio;
            relogio.start();
            viewer.abre(hostil);
            QTRY_COMPARE_WITH_TIMEOUT(aberto.size(), antes + 1, 8000);
            QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
            QVERIFY(!viewer.isOpen());
            QCOMPARE(viewer.aviso(), "Não foi possível abrir o arquivo " + QFileInfo(hostil).fileName()
                                         + ".\nO arquivo não pôde ser lido em 3 segundos.");
            // Everything else goes on: the next document opens at once.
            viewer.abre(bom);
            QTRY_COMPARE_WITH_TIMEOUT(aberto.size(), antes + 2, 5000);
            QVERIFY(viewer.pageText(0).contains("Documento bom"));
        }
        QCOMPARE(test::childProcesses("quorvan-pdfreader").size(), 1);

        // Let go of while the library is stuck, as when the program ends, nothing is left running.
        auto saindo = std::make_unique<PdfViewer>();
        saindo->abre(pdfAutoReferente(folder.filePath("saida.pdf")));
        QTest::qWait(300);
        QElapsedTimer relogio;
        relogio.start();
        saindo.reset();
        viewer.clear();
        QTRY_VERIFY_WITH_TIMEOUT(background::isIdle(), 1000);
        QVERIFY(relogio.elapsed() < 1000);
        QTRY_COMPARE_WITH_TIMEOUT(test::childProcesses("quorvan-pdfreader"), QStringList(), 1000);
    }

    // A page that keeps the reader busy is asked for on a worker: the window goes on, the page shows blank until its
    // picture comes or the limit passes, and letting go of the document ends the reader at once.
    void drawsPagesWithoutHoldingTheWindow()
    {
        QTemporaryDir folder;
        VistaComLimite viewer(3);
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(viewer.open(pdfConteudoQueIncha(folder.filePath("incha.pdf"))));
        qInfo() << "opened in" << relogio.restart() << "ms";
        // While the reader is busy with the page, the window turns its events, and the page is white.
        QVERIFY2(maiorEsperaAte([] { return false; }, 1000) < 500, "the window waited for the page");
        QVERIFY(meioEmBranco(viewer.imagemDaVista()));
        // After the limit the reader is given up, and the page stays white.
        QTRY_COMPARE_WITH_TIMEOUT(test::childProcesses("quorvan-pdfreader"), QStringList(), 6000);
        QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
        test::settle();
        QVERIFY(meioEmBranco(viewer.imagemDaVista()));

        // A reader stuck on a page is ended as soon as the document is let go.
        QVERIFY(viewer.open(pdfConteudoQueIncha(folder.filePath("outro.pdf"))));
        QTRY_COMPARE_WITH_TIMEOUT(test::childProcesses("quorvan-pdfreader").size(), 1, 1000);
        QTest::qWait(300);
        relogio.restart();
        viewer.clear();
        QTRY_VERIFY_WITH_TIMEOUT(background::isIdle(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(test::childProcesses("quorvan-pdfreader"), QStringList(), 1000);
        QVERIFY(relogio.elapsed() < 1000);
    }

    // A page whose drawing would take memory without bound (a content stream that inflates to 560 MB) ends the reader
    // as soon as it holds more than its share, long before the time limit: the page comes out blank.
    void givesUpAPageThatWouldTakeMemoryWithoutBound()
    {
        QTemporaryDir folder;
        const auto restaura = limiteDoLeitorEm(90);
        QString motivo;
        const std::unique_ptr<PaginasPdf> documento =
            abreNoLeitor(pdfConteudoQueIncha(folder.filePath("incha.pdf")), motivo);
        QVERIFY2(documento, qPrintable(motivo));
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(documento->render(0, {612, 792}).isNull());
        QVERIFY2(relogio.elapsed() < 45000, qPrintable(QString::number(relogio.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(test::childProcesses("quorvan-pdfreader"), QStringList(), 1000);
        QCOMPARE(documento->pageText(0).texto, QString());
    }

    // The places of the words marked are looked for on a worker: a page that keeps the reader busy holds the window
    // no more than any other, and the marks of the pages read come once the reader is through with it.
    void marksWordsWithoutHoldingTheWindow()
    {
        QTemporaryDir folder;
        VistaComLimite viewer(60);
        QVERIFY(viewer.open(pdfConteudoQueIncha(folder.filePath("incha.pdf"), true)));
        QVERIFY(viewer.pageText(0).contains("Primeira"));
        test::settle();
        QVERIFY(!marcado(viewer.imagemDaVista()));
        QElapsedTimer relogio;
        relogio.start();
        viewer.setDestaques({"primeira"});
        QVERIFY2(relogio.elapsed() < 300, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY2(maiorEsperaAte([] { return false; }, 1000) < 500, "the window waited for the search");
        QTRY_VERIFY_WITH_TIMEOUT(marcado(viewer.imagemDaVista()), 45000);
    }

    // The reader lives as long as its document, whatever thread opened it: a worker of the pool that opened a
    // document ends once it has been idle for a while, and the document is still read afterwards. Its text is at
    // hand while one of its pages is still being drawn.
    void aDocumentOutlivesTheThreadThatOpenedIt()
    {
        QTemporaryDir folder;
        const QString path =
            escrevePdf(folder.filePath("dois.pdf"), {linhas({"Primeira"}), linhas({"Segunda pagina"})});
        std::unique_ptr<PaginasPdf> documento;
        QString motivo;
        std::thread([&] { documento = abreNoLeitor(path, motivo); }).join();
        QVERIFY2(documento, qPrintable(motivo));
        QTest::qWait(300);
        QVERIFY(documento->pageText(0).texto.contains("Primeira"));
        QVERIFY(documento->pageText(1).texto.contains("Segunda pagina"));
        QVERIFY(!documento->render(1, {300, 420}).isNull());
        QCOMPARE(test::childProcesses("quorvan-pdfreader").size(), 1);

        const auto restaura = limiteDoLeitorEm(3);
        std::shared_ptr<PaginasPdf> incha =
            abreNoLeitor(pdfConteudoQueIncha(folder.filePath("incha.pdf"), true), motivo);
        QVERIFY2(incha, qPrintable(motivo));
        QVERIFY(incha->pageText(0).texto.contains("Primeira"));
        std::thread desenho([incha] { incha->render(1, {612, 792}); });
        QTest::qWait(300);
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(incha->pageText(0).texto.contains("Primeira"));
        QVERIFY2(relogio.elapsed() < 500, qPrintable(QString::number(relogio.elapsed())));
        desenho.join();
    }

    // An answer that comes for another zoom or another document is not shown: the page is drawn anew for the view.
    void dropsAPictureThatNoLongerFits()
    {
        QTemporaryDir folder;
        const QString primeiro = escrevePdf(folder.filePath("um.pdf"), {linhas({"Primeiro documento"})});
        const QString segundo = escrevePdf(folder.filePath("dois.pdf"), {linhas({"Segundo documento"})});
        PdfViewer viewer;
        viewer.resize(700, 500);
        viewer.show();
        QVERIFY(viewer.open(primeiro));
        viewer.setZoom(2);
        QVERIFY(viewer.open(segundo));
        viewer.setZoom(1);
        PdfViewer referencia;
        referencia.resize(700, 500);
        referencia.show();
        QVERIFY(referencia.open(segundo));
        referencia.setZoom(1);
        QTRY_COMPARE_WITH_TIMEOUT(viewer.imagemDaVista(), referencia.imagemDaVista(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(background::isIdle(), 5000);
        test::settle();
        QCOMPARE(viewer.imagemDaVista(), referencia.imagemDaVista());
        QVERIFY(viewer.pageText(0).contains("Segundo documento"));
    }

    // A page of absurd size is laid out and left blank, without a picture asked of the reader; what a window asks of
    // it at that size is refused at once.
    void leavesAPageOfAbsurdSizeBlank()
    {
        QTemporaryDir folder;
        PdfViewer viewer;
        viewer.resize(700, 500);
        viewer.show();
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(viewer.open(pdfPaginaEnorme(folder.filePath("enorme.pdf"))));
        QCOMPARE(viewer.pageCount(), 1);
        QVERIFY(maiorEsperaAte([] { return false; }, 500) < 300);
        QVERIFY(meioEmBranco(viewer.imagemDaVista()));
        QVERIFY(viewer.renderRegion({0, {}}).isNull());
        QVERIFY(relogio.elapsed() < 3000);
        QCOMPARE(test::childProcesses("quorvan-pdfreader").size(), 1);
    }

    void findsAQrCodeOnlyInTheTopLeftCorner()
    {
        QTemporaryDir folder;
        const QImage codigo = qrCode("DIGI-000123");
        PdfViewer viewer;
        QVERIFY(viewer.open(escrevePdf(folder.filePath("canto.pdf"), {figura(codigo, {10, 10})})));
        QCOMPARE(qrCodeNoCanto(viewer), "DIGI-000123");
        QVERIFY(viewer.open(escrevePdf(folder.filePath("meio.pdf"), {figura(codigo, {300, 500})})));
        QCOMPARE(qrCodeNoCanto(viewer), QString());
        viewer.clear();
        QCOMPARE(qrCodeNoCanto(viewer), QString());
    }

    void correctsOcrMisreadingsButNotInsideNumbers()
    {
        const struct {
            const char* lido;
            const char* corrigido;
        } casos[] = {
            {"2\u2019 VARA CIVEL", "2º VARA CIVEL"},
            {"Cartério do 1\u2019 Oficio", "Cartório do 1º Oficio"},
            {"DC acordo, redcsenho", "de acordo, redesenho"},
            {"I150 consta; 21950 de cobranca", "não consta; ação de cobranca"},
            {"Processo 0021950-11.2023 e I1500", "Processo 0021950-11.2023 e I1500"},
            {"Processos 583.21950-7 e 21950/2019; I150.", "Processos 583.21950-7 e 21950/2019; não."},
            {"Ordinério qua] presents", "Ordinário qual presente"},
        };
        for (const auto& caso : casos)
            QCOMPARE(corrigeOcr(QString::fromUtf8(caso.lido)), QString::fromUtf8(caso.corrigido));
    }

    void readsARegionByOcr()
    {
        if (QStandardPaths::findExecutable("tesseract").isEmpty())
            QSKIP("The OCR engine is not installed");
        QTemporaryDir folder;
        PdfViewer viewer;
        viewer.resize(700, 500);
        viewer.show();
        QVERIFY(viewer.open(escrevePdf(folder.filePath("numero.pdf"), {linhas({"Outro texto", "1234567"}, 24)})));
        viewer.setSelecao(PdfViewer::Selecao::Retangulo);
        OcrDaRegiao leitor(&viewer, Tesseract::Config{});
        QSignalSpy lido(&leitor, &OcrDaRegiao::textoLido);
        // Only the second line lies inside the region.
        arrasta(viewer, {60, 125}, {260, 165});
        QCOMPARE(viewer.aviso(), "Lendo o texto da área selecionada...");
        QVERIFY(lido.wait(30000));
        QCOMPARE(lido[0][0].toString(), "1234567");
        QCOMPARE(viewer.aviso(), QString());
        // A region without text says so over the document, and sends nothing to take the place of what was read.
        arrasta(viewer, {400, 300}, {600, 340});
        QTRY_COMPARE_WITH_TIMEOUT(viewer.aviso(), "Nenhum texto foi lido na área selecionada.", 30000);
        QCOMPARE(lido.size(), 1);

        const QImage regiao = viewer.renderRegion({0, QRectF(60, 125, 200, 40)});
        const QStringList trabalho = test::entriesOf(tempFolder(TempFolder::Drop));
        Tesseract ocr(Tesseract::Config{});
        QSignalSpy terminou(&ocr, &Tesseract::terminou);
        QSignalSpy falhou(&ocr, &Tesseract::falhou);
        QVERIFY(ocr.run(regiao, Tesseract::umaLinha));
        QVERIFY(!ocr.run(regiao));
        QVERIFY(terminou.wait(30000));
        QCOMPARE(falhou.size(), 0);
        QCOMPARE(terminou[0][0].toString(), "1234567");
        // Its picture and text are gone.
        QCOMPARE(test::entriesOf(tempFolder(TempFolder::Drop)), trabalho);

        QVERIFY(ocr.run(regiao, Tesseract::umaLinha));
        ocr.cancel();
        QVERIFY(terminou.wait(30000));
        QCOMPARE(terminou[1][0].toString(), QString());
        QCOMPARE(falhou.size(), 0);
    }

    void saysWhenTheOcrEngineIsMissing()
    {
        QTemporaryDir folder;
        QImage imagem(10, 10, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        // What is missing before the engine runs starts no run; an engine that fails ends its run without text.
        const struct {
            Tesseract::Config config;
            const char* aviso;
            bool rodou;
        } casos[] = {
            {{.programa = folder.filePath("tesseract")}, "O Tesseract, que faz o OCR, não foi encontrado", false},
            {{.programa = "/bin/true", .dados = folder.path()},
             "O idioma \"eng\" do Tesseract não foi encontrado",
             false},
            {{.programa = "/bin/false"}, "O Tesseract terminou com o código 1.", true},
        };
        for (const auto& caso : casos) {
            Tesseract ocr(caso.config);
            QSignalSpy terminou(&ocr, &Tesseract::terminou);
            QSignalSpy falhou(&ocr, &Tesseract::falhou);
            QCOMPARE(ocr.run(imagem), caso.rodou);
            if (caso.rodou) {
                QVERIFY(terminou.wait(10000));
                QCOMPARE(terminou[0][0].toString(), QString());
            }
            QCOMPARE(terminou.size(), caso.rodou ? 1 : 0);
            QCOMPARE(falhou.size(), 1);
            QVERIFY2(falhou[0][0].toString().startsWith(caso.aviso), qPrintable(falhou[0][0].toString()));
            QVERIFY(!ocr.isRunning());
        }

        // Reading a region, the user is told, and no text arrives to replace what was captured before.
        test::Dialogs dialogs;
        PdfViewer viewer;
        viewer.resize(700, 500);
        viewer.show();
        QVERIFY(viewer.open(escrevePdf(folder.filePath("a.pdf"), {linhas({"123"})})));
        viewer.setSelecao(PdfViewer::Selecao::Retangulo);
        OcrDaRegiao leitor(&viewer, {.programa = folder.filePath("tesseract")});
        QSignalSpy lido(&leitor, &OcrDaRegiao::textoLido);
        arrasta(viewer, {60, 80}, {200, 110});
        QCOMPARE(lido.size(), 0);
        QCOMPARE(viewer.aviso(), QString());
        const QStringList avisos = dialogs.takeTexts();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos[0].startsWith("Quorvan - OCR: O Tesseract, que faz o OCR, não foi encontrado"),
                 qPrintable(avisos[0]));

        // An engine that fails as it reads is told once, and leaves the captured text as it was.
        PdfViewer outro;
        outro.resize(700, 500);
        outro.show();
        QVERIFY(outro.open(folder.filePath("a.pdf")));
        outro.setSelecao(PdfViewer::Selecao::Retangulo);
        OcrDaRegiao falho(&outro, {.programa = "/bin/false"});
        QSignalSpy lidoDoFalho(&falho, &OcrDaRegiao::textoLido);
        arrasta(outro, {60, 80}, {200, 110});
        QTRY_VERIFY(!falho.motor().isRunning() && outro.aviso().isEmpty());
        QCOMPARE(dialogs.takeTexts(), {"Quorvan - OCR: O Tesseract terminou com o código 1."});
        QCOMPARE(lidoDoFalho.size(), 0);
    }
};

QUORVAN_TEST_MAIN(Viewer)
#include "tst_viewer.moc"
