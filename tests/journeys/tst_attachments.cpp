/*
 * Drives the attachment panels through real clicks, drops and drags, then compares three views of
 * the result: the panel's own texts, the stored bytes and the listing that PanelOffice gives of
 * the database. Every slot builds its own PanelOffice first and then a Host around a LivePanel,
 * which writes as the user acts, or an EditorPanel, which holds its changes until a commit. In the
 * expected listings a trailing "*" marks the principal file and a trailing "-" a removed one.
 * Uploads run through the shared files::transfers(), so a slot has to wait for them before it
 * reads the database.
 */
#include "attachments/filemodel.h"
#include "attachments/fixture.h"
#include "files/scan/upload.h"
#include "shared/navigation.h"
#include "shared/temptree.h"
#include "ui/dropoverlay.h"

#include <QDirIterator>
#include <QDrag>
#include <QListView>
#include <QMimeData>

using namespace quorvan;
using namespace quorvan::attachments;

namespace {

/// The drag that starts when the pointer moves that far from the first tile, if one does.
QDrag* dragFirstTile(QWidget* host, int distance)
{
    // Press, move and release go to the viewport, because an item view receives its mouse events
    // there and not on the view itself.
    QWidget* viewport = test::child<QListView>(host, "ScrollGridArquivo")->viewport();
    const QPoint from(40, 20);
    const QPoint to = from + QPoint(distance, 0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The move is built by hand so that it reports the left button as held, which a drag needs.
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    auto* drag = host->findChild<QDrag*>();
    // A pending deleteLater would destroy the drag at the next turn of the event loop. Dropping
    // that event keeps it readable, and from then on the caller owns it.
    if (drag)
        QCoreApplication::removePostedEvents(drag, QEvent::DeferredDelete);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    return drag;
}

// Reads the files that a drag carries, in the order of its URLs, and deletes the drag. The drag
// must not be null; one without URLs gives an empty list.
QByteArrayList delivered(QDrag* drag)
{
    QByteArrayList contents;
    // urls() returns its list by value, so the loop can go on reading even after the temporary
    // pointer has deleted the drag.
    for (const QUrl& url : std::unique_ptr<QDrag>(drag)->mimeData()->urls())
        contents << test::readFile(url.toLocalFile());
    return contents;
}

} // namespace

// QtTest runs the private slots in the order of their declaration. A failed QVERIFY or QCOMPARE
// only returns from the function it stands in, so the rest of that slot is skipped and the next
// slot still runs.
class Attachments : public QObject {
    Q_OBJECT

private slots:
    void livePanelWritesAtOnce()
    {
        PanelOffice office;
        auto* host = new Host<LivePanel>(office.config());
        host->panel->setCodDigi("A1042");
        QCOMPARE(host->count(), "Nenhum arquivo encontrado");
        test::screenshot(host, "attachments-empty");

        // The count's bar says that the files go as each is given its type, and then how many went.
        auto* status = test::child<QLabel>(host, "LblStatusEnvio");
        // Gathers the bar's text at the end of each job. The lambda writes to this local list by
        // reference, so the connection is cut as soon as the attaching is over.
        QStringList aoTerminar;
        const QMetaObject::Connection terminou =
            connect(&files::transfers(), &files::Transfers::jobEnded, status, [&] { aoTerminar << status->text(); });
        test::attachFiles(
            host, {office.local("a/doc.pdf", "um"), office.local("b/doc.pdf", "dois"), office.local("c.png", "tres")},
            {"Contestação", "Procuração", "Documento pessoal"});
        disconnect(terminou);
        // Any number from 1 to 3 fits, since the first job may end before the other files have a
        // type. If no job ended, value(0) is an empty string and the match fails instead of
        // crashing.
        QVERIFY2(aoTerminar.value(0).contains(QRegularExpression("^Enviando [1-3] arquivo\\(s\\)\\.\\.\\.$")),
                 qPrintable(aoTerminar.join(" | ")));
        QCOMPARE(status->text(), "3 arquivo(s) enviado(s).");
        QCOMPARE(host->tiles(), "Contestação, Procuração, Documento pessoal");
        const QList<Anexo> anexos = host->panel->anexos();
        // Two of the files are both named doc.pdf, so only their bytes, joined in listing order,
        // show that neither replaced the other.
        QCOMPARE(office.bytesOf(anexos[0]) + office.bytesOf(anexos[1]) + office.bytesOf(anexos[2]), "umdoistres");

        test::clickFileTile(host, 1);
        // The answer is queued before the click, because the question opens while the click is
        // being handled.
        office.dialogs.answer("Sim");
        test::click(host, "BtnExcluirArq");
        QVERIFY(office.said().startsWith("Quorvan - Exclusão de Arquivo: Deseja remover este arquivo?"));
        QCOMPARE(office.listed(), "Contestação, Documento pessoal, Procuração-");
        QCOMPARE(host->count(), "2 arquivo(s) encontrado(s)");

        // The grid also shows removed files, so its count goes from 2 to 3 and the removed one, in
        // row 2, is struck out.
        test::click(host, "AdvBtnLayoutArquivo");
        QVERIFY(!host->detail->isVisible());
        QCOMPARE(host->count(), "3 arquivo(s) encontrado(s)");
        QVERIFY(host->grid()->model()->index(2, FileModel::Tipo).data(Qt::FontRole).value<QFont>().strikeOut());
        test::screenshot(host, "attachments-grid");
        // Clicking the status cell of the removed file brings it back: its "-" is gone from the
        // next listing, which also has it as principal.
        host->clickCell(2, FileModel::Status);
        QVERIFY(test::fileCommand(host, "Definir Principal"));
        QCOMPARE(office.listed(), "Contestação, Procuração*, Documento pessoal");
        // The code comes from the list read before the removal, so this also shows that the
        // restored file kept its row.
        QCOMPARE(office.scalar("select Cod_UserRemovido from Db_Arquivo where Cod_Arquivo = ?", {anexos[1].codigo}), 1);

        test::click(host, "AdvBtnLayoutArquivo");
        QCOMPARE(host->tiles(), "Contestação, Procuração*, Documento pessoal");
        test::screenshot(host, "attachments-strip");

        // Tile 1 is already selected and tile 0 is added to it. The drag is expected to give
        // "dois" before "um", which is not the order of the tiles.
        test::clickFileTile(host, 0, Qt::ControlModifier);
        QDrag* drag = dragFirstTile(host, 21);
        QVERIFY(drag && !files::transfers().isBusy());
        QCOMPARE(delivered(drag), QByteArrayList({"dois", "um"}));
        // Together with the drag above this pins the threshold: 21 pixels start a drag and 20 do
        // not.
        QVERIFY(!dragFirstTile(host, 20));

        // Spoils the stored path of one file out of three. The whole drag then carries nothing,
        // not the two that could still be read, and the user gets a single message.
        office.sql("update Db_Arquivo set Caminho = Caminho || 'x' where Cod_Arquivo = ?", {anexos[2].codigo});
        host->panel->load();
        test::settle();
        QVERIFY(test::fileCommand(host, "Selecionar todos"));
        QCOMPARE(delivered(dragFirstTile(host, 21)), QByteArrayList());
        QCOMPARE(office.dialogs.take().size(), 1);
    }

    void editorPanelWaitsForTheSave()
    {
        PanelOffice office;
        // Three active files and one that the next statement makes inactive, so the editor starts
        // with a removed file that its strip does not show.
        office.store({office.procuracao, office.contrato, office.guia, 16});
        office.sql("update Db_Arquivo set Bit_Ativo = false where Cod_TpArquivo = 16");
        const QString before = "Procuração*, Contrato, Guia, Correspondência-";

        const auto edit = [&] {
            auto* host = new Host<EditorPanel>(office.config());
            test::attachFiles(host, {office.local("a/x.pdf", "a"), office.local("b/x.pdf", "b")}, {"Laudo", "Petição"});
            // The new files stand ahead of the stored ones here: tile 0 is Petição, 3 is Contrato
            // and 4 is Guia, which becomes Comprovante. Tiles 1 and 2 are Laudo and Procuração,
            // and removing them passes the principal mark to Petição.
            test::clickFileTile(host, 4);
            test::fileCommand(host, "Renomear");
            test::chooseFileType("Comprovante");
            test::clickFileTile(host, 1);
            test::clickFileTile(host, 2, Qt::ControlModifier);
            office.dialogs.answer("Sim");
            test::fileCommand(host, "Remover");
            return host;
        };
        auto* host = edit();
        QVERIFY(office.said().contains("Deseja remover estes 2 arquivos?\nLembre-se, essa ação só sera executada"));
        QCOMPARE(host->tiles(), "Petição*, Contrato, Comprovante");
        test::screenshot(host, "attachments-editor");
        host->close();
        // Waiting before the listing is read makes sure that a late write from the closed editor
        // would be noticed.
        test::finishTransfers();
        QCOMPARE(office.listed(), before);

        host = edit();
        // Throws away the removal question, so that the exact comparison below sees only the
        // message of the failed save.
        office.dialogs.take();
        // Makes the database refuse the removal in the middle of the save. The listing must then
        // equal the earlier one, so the rename and the new file may not be stored on their own
        // either.
        office.before("update of Bit_Ativo on Db_Arquivo", "perform recusa('Agora não.')");
        QVERIFY(!commitFiles(host->panel));
        QCOMPARE(office.said(), "Quorvan - Arquivo: Agora não.");
        test::finishTransfers();
        QCOMPARE(office.listed(), before);

        // The cascade drops the trigger along with its function. The same panel is then saved
        // again, which works only if the refused save left its pending changes in place.
        office.sql("drop function test_trigger cascade");
        QVERIFY(commitFiles(host->panel));
        // Repeated saves, one straight after the first and one after the transfers, must not store
        // Petição twice.
        QVERIFY(commitFiles(host->panel));
        test::finishTransfers();
        QVERIFY(commitFiles(host->panel));
        test::finishTransfers();
        // Laudo is absent, not marked with "-", because it was removed before it was ever saved.
        QCOMPARE(office.listed(), "Contrato, Comprovante, Petição*, Procuração-, Correspondência-");
        QCOMPARE(office.bytesOf(host->panel->anexos().first()), "b");
        delete host;

        // A save whose editor is gone before the answer comes stands all the same, and its new file goes.
        host = new Host<EditorPanel>(office.config());
        // Taken before Laudo is attached, while the tiles are still just the stored files, so tile
        // 1 is Comprovante.
        test::clickFileTile(host, 1);
        office.dialogs.answer("Sim");
        test::fileCommand(host, "Remover");
        test::attachFiles(host, {office.local("c/x.pdf", "c")}, {"Laudo"});
        QVERIFY(office.said().contains("Deseja remover este arquivo?"));
        host->panel->commit([](bool) { QFAIL("An answer for a panel that is gone"); });
        delete host;
        test::settle();
        test::finishTransfers();
        QCOMPARE(office.listed(), "Contrato, Petição*, Laudo, Procuração-, Comprovante-, Correspondência-");
    }

    void refusesWhatMayNotBeStored()
    {
        PanelOffice office;
        office.sql("update Sys_TpArquivoExtensao set Max_Size = 1 where Ext_Arquivo = 'txt'");
        auto* host = new Host<LivePanel>(office.config());
        // Exactly 1024 bytes, the limit that a Max_Size of 1 stands for, with an upper-case
        // extension. Its folder is named like a PDF and serves below as the case of a dropped
        // folder.
        const QString good = office.local("pasta.pdf/limite.TXT", QByteArray(1024, 'x'));
        const auto copies = [] {
            int count = 0;
            for (QDirIterator each(tempFolder(TempFolder::Envio), QDir::Files, QDirIterator::Subdirectories);
                 each.hasNext(); each.next())
                ++count;
            return count;
        };
        // The folder may already hold copies from earlier slots, so the checks compare with this
        // count and not with zero.
        const int copiesBefore = copies();

        // 3000 / 1024 gives the 2,93 KB of the fourth case, while 1025 bytes would round to 1,00
        // KB and look equal to the limit.
        const QList<std::pair<QString, QString>> cases{
            {office.local("virus.exe"), "Extenção de Arquivo exe não Liberada para uso."},
            // An extension is looked up by its first four letters.
            {office.local("Main.class"), "Extenção de Arquivo clas não Liberada para uso."},
            // The sizes show the file larger than its limit, in bytes where their units would not.
            {office.local("grande.txt", QByteArray(1025, 'x')),
             "Arquivo Deve ser menor que 1024 bytes\nTamanho Atual do arquivo é 1025 bytes"},
            {office.local("maior.txt", QByteArray(3000, 'x')),
             "Arquivo Deve ser menor que 1024 bytes\nTamanho Atual do arquivo é 2,93 KB"},
            {office.folder.filePath("pasta.pdf"), "é uma pasta."},
            {office.folder.filePath("sumiu/limite.TXT"), "esta aberto em outro processo"},
        };
        for (const auto& [path, refusal] : cases) {
            // The acceptable file comes first, yet one refused file stops the whole drop: no type
            // is asked for and no copy stays behind.
            test::dropFiles(host, {good, path});
            const QString said = office.said();
            QVERIFY2(said.contains(refusal), qPrintable(said));
            QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
            QCOMPARE(copies(), copiesBefore);
        }

        QMimeData mail;
        // Dropped content without a file on disk: its name is part of the format string, and here
        // it tries to climb out of the folder.
        mail.setData("application/octet-stream;name=\"../../x.pdf\"", "anexo");
        test::dropData(host, mail);
        test::chooseFileType("Contrato");
        test::finishTransfers();
        const Anexo anexo = host->panel->anexos().value(0);
        QCOMPARE(office.bytesOf(anexo), "anexo");
        // cleanPath resolves the ".." parts first. Otherwise a path that starts with the folder
        // and then climbs out of it would still pass the prefix test.
        QVERIFY(QDir::cleanPath(anexo.caminhoOrigem).startsWith(tempFolder(TempFolder::Envio)));

        office.deny(124);
        test::dropFiles(host, {good});
        test::click(host, "BtnAdicionarArq");
        // One message for the drop and one for the button, and neither the type chooser nor the
        // file dialog opens.
        QCOMPARE(office.dialogs.takeTexts().filter("sem permissão").size(), 2);
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo") && !test::findWindow("DlgAbrirArquivo"));
        QCOMPARE(office.listed(), "Contrato");
    }

    // A drop is checked once it has ended: what it held is kept for its checks, and its files go to the record that
    // it was dropped on, or nowhere once the panel shows another one by then.
    void aDropIsCheckedOnceItHasEnded()
    {
        PanelOffice office;
        auto* host = new Host<LivePanel>(office.config());
        const auto drop = [&](const QByteArray& bytes) {
            // The data dies when the lambda returns, as it does after a real drop, so the panel
            // can only work later from what it kept.
            auto data = std::make_unique<QMimeData>();
            data->setData("application/octet-stream;name=\"oficio.pdf\"", bytes);
            const auto* overlay = test::child<ui::DropOverlay>(host, "PnlTarget");
            const QWidget* covered = overlay->parentWidget();
            // The overlay's area receives the events, so the centre of the covered widget is
            // mapped into its coordinates.
            const QPoint at = covered->mapTo(overlay->area(), covered->rect().center());
            QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(overlay->area(), &enter);
            QDropEvent dropped(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(overlay->area(), &dropped);
            QVERIFY(dropped.isAccepted());
        };

        drop("primeiro");
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        test::settle();
        test::chooseFileType("Contrato");
        test::finishTransfers();
        QCOMPARE(office.bytesOf(host->panel->anexos().value(0)), "primeiro");

        drop("segundo");
        // Another record is shown between the drop and its check. The file is then given up
        // without a message, and the first record keeps only its Contrato.
        office.shown.codigo += 1000;
        host->panel->load();
        test::settle();
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        QCOMPARE(office.said(), "");
        QCOMPARE(office.listed(), "Contrato");
        QVERIFY(host->panel->anexos().isEmpty());
    }

    void aSecondClickStartsNothingWhileTheWriteRuns()
    {
        PanelOffice office;
        office.store({office.procuracao, office.contrato, office.guia});
        auto* host = new Host<LivePanel>(office.config());
        // The stored files load in the background, so a click on tile 1 has to wait until all
        // three are there.
        test::waitFor([&] { return host->panel->anexos().size() == 3; }, "the stored files");
        test::clickFileTile(host, 1);
        office.dialogs.answer("Sim");
        // The second press comes while the first removal is on its way to the database: it asks nothing.
        auto* remover = test::child<QWidget>(host, "BtnExcluirArq");
        QTest::mouseClick(remover, Qt::LeftButton);
        QTest::mouseClick(remover, Qt::LeftButton);
        test::settle();
        QCOMPARE(office.said().count("Deseja remover este arquivo?"), 1);
        test::waitFor([&] { return office.listed().count('-') == 1; }, "one file removed");
        QCOMPARE(host->count(), "2 arquivo(s) encontrado(s)");
    }

    void anUploadThatDoesNotEndSaysWhyBesideTheFiles()
    {
        PanelOffice office;
        Config config = office.config();
        // With copiaSoltos off, deleting the source after the drop makes the upload fail, which
        // the second half of this slot depends on.
        config.copiaSoltos = false;
        auto* host = new Host<LivePanel>(config);
        auto* status = test::child<QLabel>(host, "LblStatusEnvio");
        test::attachFiles(host, {office.local("inicial.pdf", "um")}, {"Contestação"});
        QCOMPARE(status->text(), "1 arquivo(s) enviado(s).");

        // A file that is gone by the time that its type is chosen: the bar keeps saying why, not what went before.
        const QString sumiu = office.local("sumiu.pdf", "dois");
        // The file still exists at the drop and so passes its checks; it has to vanish after them
        // and before the type is chosen.
        QVERIFY(test::dropFiles(host, {sumiu}));
        QVERIFY(QFile::remove(sumiu));
        test::chooseFileType("Procuração");
        test::finishTransfers();
        // Lets any later update of the bar happen first, so the comparisons show that the reason
        // stays there.
        test::settle();
        QVERIFY(office.said().contains("Erro ao enviar o Arquivo sumiu.pdf"));
        QCOMPARE(status->text(), "Envio não concluído: Erro ao inserir o arquivo no banco de dados");
        QVERIFY(status->toolTip().endsWith("Erro ao enviar o Arquivo sumiu.pdf"));
        QCOMPARE(office.listed(), "Contestação");
        test::screenshot(host, "attachments-upload-failed");
    }

    void aScanForTheRecordIsToldBesideItsFiles()
    {
        PanelOffice office;
        auto pedido = std::make_shared<std::optional<Digitalizar>>();
        // The handler shares ownership of the request, so it stays valid even if it is called
        // after this slot has returned.
        Navigation::provide<Digitalizar>([pedido](const Digitalizar& scan, QObject*) { *pedido = scan; });
        auto* host = new Host<LivePanel>(office.config());
        auto* status = test::child<QLabel>(host, "LblStatusEnvio");
        test::click(host, "BtnScannerArq");
        QVERIFY(*pedido && (*pedido)->destino == Digitalizar::Destino::Registro);

        // The companion leaves a page, which goes to the record once the user has given it a type.
        const QString pagina = tempFolder(TempFolder::ImagensScanner) + "/imgSCAN1.bmp";
        QImage imagem(35, 70, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QVERIFY(imagem.save(pagina));
        files::uploadFileScanner(**pedido, {.modo = ModoArquivo::Unico, .arquivos = {pagina}}, host);
        // The type chooser is looked for only once the first round of transfers is over; the
        // second wait covers the write to the record.
        test::finishTransfers();
        test::chooseFileType("Contestação");
        test::finishTransfers();
        test::settle();
        QCOMPARE(status->text(), "1 arquivo(s) enviado(s).");
        QCOMPARE(office.listed(), "Contestação");
    }
};

// The class is declared in a .cpp file, so its moc code has to be included below, after the class
// definition.
QUORVAN_TEST_MAIN(Attachments)
#include "tst_attachments.moc"
