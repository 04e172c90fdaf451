/*
 * Turns scanned images into PDFs through uploadFileScanner and checks who ends up with them: an
 * editor's callback, a record, the registration inbox or, after a refusal, the user. The upload
 * tests share one path: scanned() writes the images, upload() hands them over and removes their
 * folder, and clicks on the chooser window decide what follows where one appears. Results are read
 * back from the callbacks and from the FilesOffice, which gathers dialogs, opened paths and stored
 * blobs. The last two tests leave the upload out and drive ImagePdf and the PDF module directly.
 */
#include "files/fixture.h"
#include "files/inbox.h"
#include "files/scan/imagepdf.h"
#include "files/scan/pdfmodule.h"
#include "files/scan/upload.h"
#include "platform/library.h"
#include "scanner/fixture.h"
#include "scanner/pdf.h"
#include "shared/temptree.h"
#include "shared/text.h"

#include <QLabel>

using namespace quorvan;
using namespace quorvan::files;
using Destino = Digitalizar::Destino;

namespace {

/// Leaves an image of each width in the companion's folder.
QStringList scanned(const QList<int>& widths)
{
    // Stays alive through the loop, since the source images are read from it on each pass.
    const ScannerBench bench;
    QStringList paths;
    for (const int width : widths) {
        // The width is part of the name, so {140, 35} gives imgSCAN140.bmp and then imgSCAN35.bmp,
        // in page order. A width repeated in one call would name the same file twice.
        paths << tempFolder(TempFolder::ImagensScanner) + QString("/imgSCAN%1.bmp").arg(width);
        // The bench image is always called a.bmp, so its bytes are copied out before the next
        // width is drawn. Each page is 70 pixels tall, which is why the checks below speak of
        // 35x70 and 140x70.
        test::writeFile(paths.last(), test::readFile(bench.image("a.bmp", {width, 70})));
    }
    return paths;
}

// Runs one upload as the companion would. The image folder is gone by the time the transfers are
// finished, so whatever is still to be sent cannot depend on the scanned images.
void upload(const Digitalizar& pedido, const RespostaScanner& resposta)
{
    uploadFileScanner(pedido, resposta, nullptr);
    DeleteDirectory(tempFolder(TempFolder::ImagensScanner)); // As the next companion does.
    test::finishTransfers();
}

} // namespace

class ScanUpload : public QObject {
    Q_OBJECT

private slots:
    void handsAnEditorOnePdfForEachPage()
    {
        FilesOffice office;
        // Held by pointer so that the test can destroy the editor at a chosen moment while the
        // request lives on.
        auto editor = std::make_unique<QObject>();
        QList<Digitalizar::Documento> recebidos;
        const Digitalizar pedido{
            .destino = Destino::Editor,
            .tabela = office.origem.tabela,
            .codigo = office.origem.codigo,
            .escolhido = {editor.get(), [&](const Digitalizar::Documento& documento) { recebidos << documento; }}};
        upload(pedido, {.modo = ModoArquivo::Unico, .arquivos = scanned({140, 35})});
        // The chooser is answered once per file. The window is looked up again before each click,
        // so no pointer to a window that has closed is kept.
        for (int file = 0; file < 2; ++file) {
            test::click(test::window("FrmEscolheTpArquivo"), "RBNInformado");
            test::click(test::window("FrmEscolheTpArquivo"), "BtnSalvar");
        }
        QCOMPARE(recebidos.size(), 2);
        // The second document is the second page, so the files arrive in the order they were
        // scanned.
        QCOMPARE(pageSizesOf(test::readFile(recebidos[1].arquivo)), "35x70");
        const QImage first = pagesOf(test::readFile(recebidos[0].arquivo)).first();
        // Three corners fix the page's orientation: dark at the top left, blue near 200 at the
        // bottom left, strong red at the top right. A flipped or mirrored page fails here, while
        // the tolerances leave room for small colour changes.
        QVERIFY(qGray(first.pixel(5, 5)) < 20);
        QVERIFY(qAbs(qBlue(first.pixel(5, 65)) - 200) < 10 && qRed(first.pixel(135, 5)) > 240);
        // The request names a table and a code, yet with the editor as its destination nothing is
        // attached to that record.
        QCOMPARE(office.listed(), "");

        // An editor that has closed, behind the chooser or before it, leaves the files to the user.
        const auto leftToTheUser = [&] {
            // Expects a single dialog, so a second message for the same scan would fail as well.
            // Both takes also empty what they read, which lets the check run again after the next
            // upload.
            const QStringList texts = office.dialogs.takeTexts();
            return texts.size() == 1 && texts[0].contains("não foi anexado") && !test::findWindow("FrmEscolheTpArquivo")
                && test::entriesOf(office.opened.take().value(0).toLocalFile()).size() == 1;
        };
        upload(pedido, {.arquivos = scanned({35})});
        // The chooser is already open here, so the loss of the editor can be noticed only once the
        // choice is saved.
        editor.reset();
        test::click(test::window("FrmEscolheTpArquivo"), "RBNInformado");
        test::click(test::window("FrmEscolheTpArquivo"), "BtnSalvar");
        QVERIFY(leftToTheUser());
        // The request is not rebuilt and still names the destroyed editor. This time the file has
        // to go to the user with no chooser left open.
        upload(pedido, {.arquivos = scanned({35})});
        QVERIFY(leftToTheUser());
    }

    void tellsARecordOfEachFileAsItGoesAndAsItEnded()
    {
        FilesOffice office;
        using Estado = Digitalizar::Envio::Estado;
        QList<Estado> estados;
        // No destination is given, so this also covers the default one, which attaches to the
        // record named by table and code.
        const Digitalizar pedido{.tabela = office.origem.tabela,
                                 .codigo = office.origem.codigo,
                                 .enviado = {this, [&](const Digitalizar::Envio& envio) { estados << envio.estado; }}};
        upload(pedido, {.modo = ModoArquivo::Unico, .arquivos = scanned({140, 35})});
        // One batch, each page a PDF of a name of its own.
        QCOMPARE(test::child<QLabel>(test::window("FrmEscolheTpArquivo"), "lblTTLArq")->text(), "1 de 2");
        QVERIFY(test::child<QLabel>(test::window("FrmEscolheTpArquivo"), "LblNomeArquivoOrigem")
                    ->text()
                    .contains(QRegularExpression("^[0-9A-F]{32}\\.pdf$")));
        for (int file = 0; file < 2; ++file) {
            test::click(test::window("FrmEscolheTpArquivo"), "RBNInformado");
            test::click(test::window("FrmEscolheTpArquivo"), "BtnSalvar");
        }
        // Needed a second time: the call inside upload() ran before the clicks on BtnSalvar that
        // send these files.
        test::finishTransfers();
        QCOMPARE(estados.size(), 4);
        // Two files give four reports, two of each state. Only the first report's place is fixed,
        // so the files may overlap: sending, sending, sent, sent passes as well as sending, sent,
        // sending, sent.
        QCOMPARE(estados.first(), Estado::Enviando);
        QCOMPARE(estados.count(Estado::Enviando), 2);
        QCOMPARE(estados.count(Estado::Enviado), 2);
        const QString listados = office.listed();
        // Empty parts are skipped so that an empty listing counts as zero files and not as one.
        QVERIFY2(listados.split(", ", Qt::SkipEmptyParts).size() == 2, qPrintable(listados));
    }

    void fillsTheRegistrationInbox()
    {
        FilesOffice office;
        // The window is told that the files go, and then how that ended.
        QStringList avisos;
        const auto conta = [&](const Digitalizar::Envio& envio) {
            // Puts a report on one line: state, number of files and the first line of the reason.
            // Without a reason the line ends in a space, as in "0 2 ".
            avisos
                << QString("%1 %2 %3").arg(int(envio.estado)).arg(envio.arquivos).arg(envio.motivo.section('\n', 0, 0));
        };
        const Digitalizar pedido{.destino = Destino::Cadastro, .enviado = {this, conta}};
        // Two private pages become two files marked with user 6. The next upload leaves mode and
        // visibility at their defaults and becomes one public file of two pages.
        upload(pedido, {.modo = ModoArquivo::Unico, .publico = false, .codUser = 6, .arquivos = scanned({35, 70})});
        upload(pedido, {.arquivos = scanned({140, 35})});
        // The inbox reports per batch and not per file: two files give one "0 2 " and one "1 2 ",
        // unlike the record above.
        QCOMPARE(avisos, QStringList({"0 2 ", "1 2 ", "0 1 ", "1 1 "}));

        const QStringList blobs = office.blobs(digidocumento);
        QCOMPARE(blobs.filter(QRegularExpression("^CAD_[0-9A-F]{32}CODUSER6\\.pdf$")).size(), 2);
        const QString publico = blobs.filter(QRegularExpression("^CAD_[0-9A-F]{32}PUBLICO\\.pdf$")).value(0);
        QCOMPARE(pageSizesOf(office.stored({digidocumento, publico})), "140x70 35x70");
        // What was sent can also be found as a local copy under the same container and name.
        QVERIFY(QFile::exists(copiaLocal({digidocumento, publico})));

        // Nothing goes past the size limit, and the window hears why.
        avisos.clear();
        office.sql("update Sys_TpArquivoExtensao set Max_Size = 3 where Ext_Arquivo = 'pdf'");
        // The page 7000 pixels wide breaks the limit, and the narrow one beside it is held back
        // too: the report counts 0 files and the number of blobs stays as it was.
        upload(pedido, {.modo = ModoArquivo::Unico, .arquivos = scanned({35, 7000})});
        QCOMPARE(avisos, QStringList({"0 2 ", "3 0 Arquivo Deve ser menor que 3 KB"}));
        QCOMPARE(office.blobs(digidocumento).size(), blobs.size());
        office.dialogs.takeTexts();
        office.opened.take();
    }

    void takesNoFileFromOutsideTheImageFolder()
    {
        FilesOffice office;
        const ScannerBench bench;
        const QString outside = bench.image("private.bmp");
        const QString folder = tempFolder(TempFolder::ImagensScanner);
        // Four ways to name a wrong file: its absolute path, a relative path that climbs out of
        // the folder, a link inside the folder that points outside, and a name with no file behind
        // it.
        for (const QString& path : {outside, folder + '/' + QDir(folder).relativeFilePath(outside),
                                    folder + "/link.bmp", folder + "/missing.bmp"}) {
            // The good image is written again in each round because upload() deletes the folder.
            // It comes first, so the bad path is the one reported as 2 of 2.
            const QStringList listed = scanned({35}) << path;
            // Made after scanned() and again in each round, since the link goes away with the
            // folder.
            QFile::link(outside, folder + "/link.bmp");
            upload({.tabela = office.origem.tabela, .codigo = office.origem.codigo}, {.arquivos = listed});
            QCOMPARE(office.dialogs.takeTexts(),
                     QStringList("Quorvan - Scanner: Erro ao converter o arquivo pdf 2 de 2!"));
        }
        // The original must outlive the deletion of a folder that held a link to it. One bad path
        // also stops the whole scan, so the good image brings up no chooser.
        QVERIFY(QFile::exists(outside) && !test::findWindow("FrmEscolheTpArquivo"));
    }

    void stopsAtTheSizeLimit()
    {
        FilesOffice office;
        const Digitalizar pedido{.tabela = office.origem.tabela, .codigo = office.origem.codigo};
        office.sql("update Sys_TpArquivoExtensao set Max_Size = 3 where Ext_Arquivo = 'pdf'");
        upload(pedido, {.modo = ModoArquivo::Unico, .arquivos = scanned({35, 7000})});
        // Only the start is compared, because the text goes on with the file's actual size.
        QVERIFY(office.dialogs.takeTexts().value(0).startsWith("Quorvan - Aviso: Arquivo Deve ser menor que 3 KB\n"));
        // The opened path holds both PDFs, the small one included, so the user gets the whole
        // scan.
        QCOMPARE(test::entriesOf(office.opened.take().value(0).toLocalFile()).size(), 2);

        office.sql("update Sys_TpArquivoExtensao set Bit_Ativo = false where Ext_Arquivo = 'pdf'");
        upload(pedido, {.arquivos = scanned({35})});
        QVERIFY(office.dialogs.takeTexts().value(0).contains("O arquivo será aberto"));
        // A scan joined into one PDF is opened as that file, under a fixed name.
        QCOMPARE(office.opened.take().value(0).fileName(), "PDFSCAN.pdf");

        // When the limit cannot be read the scan is not let through unchecked: it ends in a
        // message of its own and no chooser.
        office.setReachable(false);
        upload(pedido, {.arquivos = scanned({35})});
        QVERIFY(office.dialogs.takeTexts().value(0).contains("verificação do tamanho de arquivo"));
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
    }

    /// An editor's scan past the limit is opened for the user and reaches neither the chooser nor the editor. With no
    /// active limit for PDF files the limit is none at all.
    void aScanPastTheLimitIsOpenedAndHandedToNoOne()
    {
        FilesOffice office;
        auto editor = std::make_unique<QObject>();
        int recebidos = 0;
        const Digitalizar pedido{.destino = Destino::Editor,
                                 .tabela = office.origem.tabela,
                                 .escolhido = {editor.get(), [&](const Digitalizar::Documento&) { ++recebidos; }}};
        // The order matters. The second statement switches the row off and nothing switches it on
        // again, so run first it would leave the 3 KB case without an active limit.
        for (const auto& [limite, texto] :
             {std::pair("update Sys_TpArquivoExtensao set Max_Size = 3 where Ext_Arquivo = 'pdf'", "3 KB"),
              std::pair("update Sys_TpArquivoExtensao set Bit_Ativo = false where Ext_Arquivo = 'pdf'", "0 bytes")}) {
            office.sql(limite);
            upload(pedido, {.arquivos = scanned({7000})});
            // The message quotes the size of the file that was opened, so the expected text is
            // built from that same file.
            const QString pdf = office.opened.take().value(0).toLocalFile();
            QCOMPARE(office.dialogs.takeTexts(),
                     {QString("Quorvan - Aviso: Arquivo Deve ser menor que %1\nTamanho Atual do arquivo é %2\n\n"
                              "O arquivo será aberto, tente diminuir o tamanho e faça o envio manualmente.")
                          .arg(texto, TamanhoArquivoFormatado(TamanhoArquivoBytes(pdf)))});
            QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        }
        QCOMPARE(recebidos, 0);
    }

    void sizesEachPageByItsResolutionAndKeepsItsPixels()
    {
        const QTemporaryDir folder;
        ImagePdf pdf;
        // Paper size is pixels / dpi * 72 on each axis: 2480 / 300 * 72 = 595.2 points. The third
        // image has a different resolution on each axis, so 100x50 pixels become a square of 36
        // points.
        const std::tuple<QSize, int, int> images[] = {
            {{2480, 3508}, 300, 300},
            {{1100, 850}, 100, 100},
            {{100, 50}, 200, 100},
            // A phone's photo, which says 72 dpi, and a panorama: a point for each pixel, as before.
            {{4000, 3000}, 72, 72},
            {{16000, 100}, 72, 72}};
        for (const auto& [size, dpiX, dpiY] : images) {
            QImage image(size, QImage::Format_Grayscale8);
            image.fill(128);
            // QImage keeps whole dots per metre, and an inch is 0.0254 m. 300 dpi is stored as
            // 11811, or 299.9994 dpi, and the page must still come out as 595.2 points wide.
            image.setDotsPerMeterX(qRound(dpiX / 0.0254));
            image.setDotsPerMeterY(qRound(dpiY / 0.0254));
            QVERIFY(image.save(folder.filePath("page.bmp")));
            // The same file is overwritten in the next round, so addPage has to take what it needs
            // from it before returning.
            pdf.addPage(folder.filePath("page.bmp"));
        }
        pdf.write(folder.filePath("scan.pdf"));
        QCOMPARE(papersOf(test::readFile(folder.filePath("scan.pdf"))),
                 QStringList({"595.2 x 841.92 pts (A4): 2480x3508 at 300x300 ppi",
                              "792 x 612 pts (letter): 1100x850 at 100x100 ppi", "36 x 36 pts: 100x50 at 200x100 ppi",
                              "4000 x 3000 pts: 4000x3000 at 72x72 ppi", "16000 x 100 pts: 16000x100 at 72x72 ppi"}));
    }

    /// What the module is handed is checked there, and a failure comes back as a message that fits its buffer.
    void refusesPagesWithoutAPictureAtTheModule()
    {
        const platform::SharedLibrary module(platform::codeFolder() + '/' + pdfModuleFile);
        const auto write = module.function<QuorvanWriteImagePdf>("quorvan_write_image_pdf");
        // Captures nothing, so it can serve as a plain function pointer; the flag travels through
        // the untyped first argument.
        const auto sink = [](void* written, const char*, std::size_t) { *static_cast<bool*>(written) = true; };
        const QuorvanPdfPage empty{.jpeg = nullptr, .size = 100, .width = 10, .height = 10, .grey = 0};
        // Two refusals: a page that claims 100 bytes but has no picture, and a count of two with
        // no page array at all.
        for (const auto& [pages, count] : {std::pair{&empty, std::size_t(1)}, {nullptr, std::size_t(2)}}) {
            bool written = false;
            char error[8];
            // Filled without a terminator, so a length of 7 in the 8 byte buffer shows that the
            // module cut its message short and ended it itself.
            std::memset(error, 'x', sizeof error);
            QCOMPARE(write(pages, count, sink, &written, error, sizeof error), 0);
            // The sink was not called, so the pages are checked before any output is produced.
            QVERIFY(!written);
            QCOMPARE(std::strlen(error), sizeof error - 1);
        }
    }
};

QUORVAN_TEST_MAIN(ScanUpload)
#include "tst_scanupload.moc"
