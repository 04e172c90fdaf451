/*
 * Runs a live inbox panel against a storage container and checks that its list, the document on
 * screen, the lock and the local copies follow what happens there. The tests change the container
 * directly through the store, as another workstation would, or through the panel's own commands.
 * What the ten looks a second bring is awaited with waitFor, what a command starts with
 * finishTransfers. Messages to the user collect in office.dialogs, and takeTexts hands them over
 * and empties the collection, so a later isEmpty speaks of new messages. A StorageRelay slows or
 * cuts the storage for as long as it is in scope.
 */
#include "inbox/fixture.h"
#include "inbox/viewer.h"
#include "platform/paths.h"
#include "support/relay.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>

using namespace quorvan;
using namespace quorvan::files;
using namespace quorvan::inbox;

namespace {

// The tooltips of the lock, by which the tests tell whether the document on screen counts as
// public or private. They are compared whole, so a change of wording in the panel must be made
// here too.
const QString publico = "Arquivo Publico, todos usuarios tem acesso a este arquivo.";
const QString particular = "Somente seu usuario tem acesso a este arquivo.";

} // namespace

// Qt Test runs each private slot as a test, in the order of declaration. The class has no data
// members: each slot builds its own InboxOffice, so a slot can be moved or run by itself.
class Panel : public QObject {
    Q_OBJECT

private slots:
    void documentsOfAnotherWorkstationComeAndGoWithinAPoll()
    {
        InboxOffice office;
        office.sincroniza();
        QCOMPARE(office.panel->arquivos(), QStringList());
        // Positions count from 1, and 0 stands for an empty list.
        QCOMPARE(office.panel->posicao(), 0);

        office.guarda("CAD_aPUBLICO.pdf", linhas({"Primeiro"}));
        office.guarda("CAD_bCODUSER1.pdf", linhas({"Segundo"}));
        // CODUSER10 begins with CODUSER1. A filter that looked for "CODUSER1" anywhere in the name
        // would show user 1 the document of user 10, so two documents are expected below, not
        // three.
        office.guarda("CAD_cCODUSER10.pdf", linhas({"De outro usuario"}));
        test::waitFor([&] { return office.panel->arquivos().size() == 2; }, "the new documents");
        test::settle();
        QCOMPARE(office.panel->arquivos(), QStringList({"CAD_aPUBLICO.pdf", "CAD_bCODUSER1.pdf"}));
        QCOMPARE(office.panel->posicao(), 1);
        QVERIFY(office.panel->viewer()->pageText(0).contains("Primeiro"));
        // The second document is not on screen, yet its local copy is there already. The first
        // five bytes show that it holds a PDF and is no empty file.
        QCOMPARE(test::readFile(copiaLocal({digidocumento, "CAD_bCODUSER1.pdf"})).left(5), "%PDF-");
        QCOMPARE(office.dica(), publico);
        test::screenshot(office.panel.get(), "inbox-panel");

        // The document on screen goes elsewhere: the user is told, and the next one is shown.
        Session::current().store()->remove({digidocumento, "CAD_aPUBLICO.pdf"});
        test::waitFor([&] { return office.panel->arquivos().size() == 1; }, "the removal");
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Este Arquivo foi removido da nuvem.\n"
                                              "Você não pode mais visualiza-lo."});
        QCOMPARE(office.panel->atual(), "CAD_bCODUSER1.pdf");
        QVERIFY(office.panel->viewer()->pageText(0).contains("Segundo"));
        // The local copy goes together with the blob, so a document removed from the cloud cannot
        // be opened from the disk.
        QVERIFY(!QFile::exists(copiaLocal({digidocumento, "CAD_aPUBLICO.pdf"})));
        QCOMPARE(office.dica(), particular);

        {
            test::StorageRelay relay;
            relay.cut();
            test::waitFor([&] { return !office.dialogs.isEmpty(); }, "the failed look");
            const QStringList aviso = office.dialogs.takeTexts();
            QCOMPARE(aviso.size(), 1);
            QVERIFY(aviso[0].startsWith("Quorvan - Aviso: Não foi possível verificar os arquivos da nuvem.\n"));
            // About six intervals of 100 ms pass with the storage still cut. An outage is told
            // once, not at each look that fails.
            QTest::qWait(600);
            QVERIFY(office.dialogs.isEmpty());
            // A look that fails is not a look at an empty container: the list stays as it was.
            QCOMPARE(office.panel->arquivos(), QStringList({"CAD_bCODUSER1.pdf"}));
        }
        // The relay ended with its scope, so the looks reach the storage again, and the watch must
        // have gone on by itself after the failure.
        office.guarda("CAD_dPUBLICO.pdf");
        test::waitFor([&] { return office.panel->arquivos().size() == 2; }, "a look after the failure");
        QCOMPARE(office.panel->atual(), "CAD_bCODUSER1.pdf");
    }

    void theMirroringOfAnOpeningSaysThatTheDocumentsComeUntilItEnds()
    {
        InboxOffice office;
        office.guarda("CAD_aPUBLICO.pdf");
        auto* aviso = test::child<QLabel>(office.panel.get(), "LblAvisoPdf");
        auto* sincronizar = test::child<QToolButton>(office.panel.get(), "BtnSincronizar");
        office.panel->sincronizaAoMostrar();
        // Its job has not started yet: the view is no empty inbox, and the command waits.
        QCOMPARE(aviso->text(), "Sincronizando os documentos, aguarde...");
        QVERIFY(!sincronizar->isEnabled());
        test::waitFor([&] { return office.panel->arquivos().size() == 1; }, "the mirroring");
        test::finishTransfers();
        QCOMPARE(office.panel->atual(), "CAD_aPUBLICO.pdf");
        QVERIFY(sincronizar->isEnabled());

        // Emptied, the container reads as empty once the next mirroring has looked.
        Session::current().store()->remove({digidocumento, "CAD_aPUBLICO.pdf"});
        test::waitFor([&] { return office.panel->arquivos().isEmpty(); }, "the removal");
        test::settle();
        // Drops the notice of the removal, which the first test checks.
        office.dialogs.takeTexts();
        office.panel->sincronizaAoMostrar();
        QCOMPARE(aviso->text(), "Sincronizando os documentos, aguarde...");
        test::waitFor([&] { return sincronizar->isEnabled(); }, "the second mirroring");
        test::finishTransfers();
        // The same label tells both states. The text for an empty inbox comes back when the
        // mirroring has ended, not while it runs.
        QCOMPARE(aviso->text(), "Nenhum documento na caixa.");
    }

    void anotherUserMakingTheShownDocumentPrivateTakesItAway()
    {
        InboxOffice office;
        // A user that exists in the table is needed, because the notice below gives the name that
        // belongs to the code in the blob's name.
        const auto [outro, nome] = office.outroUsuario();
        office.guarda("CAD_aPUBLICO.pdf");
        office.guarda("CAD_bPUBLICO.pdf");
        office.guarda("CAD_cPUBLICO.pdf");
        office.sincroniza();
        QCOMPARE(office.panel->arquivos().size(), 3);
        office.panel->lerPdf(3);

        // Two documents before the one shown go private at once: it stays on screen, two places up.
        office.tornaParticular("CAD_a", outro);
        office.tornaParticular("CAD_b", outro);
        test::waitFor([&] { return office.panel->arquivos().size() == 1; }, "the private documents to go");
        QCOMPARE(office.panel->posicao(), 1);
        QCOMPARE(office.panel->atual(), "CAD_cPUBLICO.pdf");
        // The user is told about the document on screen alone. The two that went were merely in
        // the list, so nothing is said of them.
        QVERIFY(office.dialogs.isEmpty());

        office.tornaParticular("CAD_c", outro);
        test::waitFor([&] { return office.panel->arquivos().isEmpty(); }, "the shown document to go");
        // Here the blob lives on as CAD_cCODUSER followed by the other user's code, so the notice
        // can name the new owner. When no such twin is left, as in the first test, the notice says
        // that the file was removed.
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Este Arquivo foi nomeado como particular pelo usuario "
                                              + nome + ".\nVocê não tem mais permissão para visualiza-lo."});
        QVERIFY(!office.panel->viewer()->isOpen());
        QCOMPARE(test::child<QLineEdit>(office.panel.get(), "EdtContaPub")->text(), "0");
    }

    void namesTheOwnerOfADocumentThatCameOnScreenDuringALook()
    {
        InboxOffice office;
        const auto [outro, nome] = office.outroUsuario();
        office.guarda("CAD_aPUBLICO.pdf");
        office.guarda("CAD_bPUBLICO.pdf");
        office.sincroniza();
        // A hidden panel does not look at the container. The wait lets a look already begun come
        // to its end, so the change that follows is not noticed before the panel is shown again.
        office.panel->hide();
        QTest::qWait(300);
        office.tornaParticular("CAD_b", outro);

        // A slow look begins while the first document is shown, and the user moves to the second meanwhile.
        test::StorageRelay relay;
        relay.setDelay(std::chrono::milliseconds(400));
        office.panel->show();
        // The look began when the panel was shown, and its answers are held back 400 ms. After 200
        // ms it is still under way, so the user moves to the second document before the result is
        // in.
        QTest::qWait(200);
        office.panel->lerPdf(2);
        test::waitFor([&] { return office.panel->arquivos().size() == 1; }, "the private document to go");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Este Arquivo foi nomeado como particular pelo usuario "
                                              + nome + ".\nVocê não tem mais permissão para visualiza-lo."});
        QCOMPARE(office.panel->atual(), "CAD_aPUBLICO.pdf");
        // The relay is declared after the office and so is destroyed before it. The panel is
        // hidden and the last delayed look given time to end, so that none is still passing
        // through the relay then.
        office.panel->hide();
        QTest::qWait(1000);
    }

    void switchesOnlyTheMarkerAndNeverOntoATakenName()
    {
        InboxOffice office;
        // The prosecutor's document is private, whatever its name says.
        UploadFileFormCadastro({escrevePdf(office.folder.filePath("MINISTERIO PUBLICO.pdf"), {linhas({"MP"})})},
                               {.codUser = 1, .nomeUnico = false}, digidocumento);
        office.guarda("CAD_xPUBLICO.pdf");
        office.guarda("CAD_xCODUSER1.pdf");
        test::finishTransfers();
        office.sincroniza();
        // The upload turns the space into a hyphen and puts the marker after the name: MINISTERIO
        // PUBLICO becomes CAD_MINISTERIO-PUBLICO, then CODUSER1. The word PUBLICO in the title is
        // no marker, and the lock must read as private. The list is in order of name, with
        // CODUSER1 before PUBLICO for the two that start with CAD_x.
        const QStringList nomes{"CAD_MINISTERIO-PUBLICOCODUSER1.pdf", "CAD_xCODUSER1.pdf", "CAD_xPUBLICO.pdf"};
        QCOMPARE(office.panel->arquivos(), nomes);
        QCOMPARE(office.dica(), particular);

        QWidget* lock = test::child<QToolButton>(office.panel.get(), "ImgLock");
        {
            // A slow switch, which the watch looks past: nothing is taken for removed meanwhile.
            test::StorageRelay relay;
            // The delay keeps the first switch running when the second click arrives. Were both
            // carried out, the document would end up private again and the checks below would
            // fail.
            relay.setDelay(std::chrono::milliseconds(100));
            test::click(lock);
            test::click(lock); // while the first runs: ignored
            test::finishTransfers();
            QTest::qWait(300);
            // The relay goes: no look may be on its way through it.
            office.panel->hide();
            QTest::qWait(500);
        }
        office.panel->show();
        // Just the marker at the end changes, from CODUSER1 to PUBLICO, so the word now stands
        // there twice. The switch back must again touch the last one alone.
        const QString aberto = "CAD_MINISTERIO-PUBLICOPUBLICO.pdf";
        QCOMPARE(office.panel->arquivos()[0], aberto);
        QCOMPARE(office.panel->posicao(), 1);
        QCOMPARE(office.dica(), publico);
        QVERIFY(office.panel->viewer()->pageText(0).contains("MP"));
        // The local copy is renamed along with the blob, and none is left under the old name.
        QVERIFY(QFile::exists(copiaLocal({digidocumento, aberto})));
        QVERIFY(!QFile::exists(copiaLocal({digidocumento, nomes[0]})));
        QCOMPARE(office.blobs(digidocumento), QStringList({aberto, nomes[1], nomes[2]}));

        test::click(lock);
        test::finishTransfers();
        QCOMPARE(office.panel->arquivos(), nomes);
        QCOMPARE(office.blobs(digidocumento), nomes);

        // The private twin exists already: nothing moves, and the user is told.
        office.panel->lerPdf(3);
        test::click(lock);
        test::finishTransfers();
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Aviso: Já existe um arquivo com o nome CAD_xCODUSER1.pdf na nuvem."});
        QCOMPARE(office.panel->arquivos(), nomes);
        QCOMPARE(office.panel->atual(), nomes[2]);
        QCOMPARE(office.blobs(digidocumento), nomes);
        QVERIFY(office.panel->viewer()->isOpen());
    }

    // A switch that cannot reach the storage says so, and the document keeps its name and its lock.
    void aSwitchThatFailsIsToldAndChangesNothing()
    {
        InboxOffice office;
        office.guarda("CAD_xCODUSER1.pdf");
        office.sincroniza();
        QStringList ditos;
        {
            test::StorageRelay relay;
            relay.cut();
            test::click(test::child<QToolButton>(office.panel.get(), "ImgLock"));
            test::finishTransfers();
            test::waitFor([&] { return !office.dialogs.isEmpty(); }, "the failure");
            QTest::qWait(300);
            ditos = office.dialogs.takeTexts();
        }
        // The watch goes on while the storage is cut and may add its own message, which contains
        // "verificar os arquivos". How many texts there are and in what order depends on timing,
        // so it is enough that one of them is about something else.
        QVERIFY2(
            std::ranges::any_of(ditos, [](const QString& dito) { return !dito.contains("verificar os arquivos"); }),
            qPrintable(ditos.join('|')));
        QCOMPARE(office.panel->arquivos(), QStringList{"CAD_xCODUSER1.pdf"});
        QCOMPARE(office.dica(), particular);
        QCOMPARE(office.blobs(digidocumento), QStringList{"CAD_xCODUSER1.pdf"});
    }

    void navigatesByPosition()
    {
        InboxOffice office;
        for (const QString nome : {"CAD_aPUBLICO.pdf", "CAD_bPUBLICO.pdf", "CAD_cPUBLICO.pdf"})
            office.guarda(nome);
        office.sincroniza();
        auto* posicao = test::child<QLineEdit>(office.panel.get(), "EdtContaPub");
        // What is typed is brought into the range from 1 to the number of documents: with three of
        // them, "0" and "-4" show the first and "99" the third. The field is then rewritten with
        // the position really shown.
        const struct {
            const char* digitado;
            int mostrado;
        } casos[] = {{"0", 1}, {"-4", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"99", 3}};
        for (const auto& caso : casos) {
            posicao->setText(caso.digitado);
            test::press(posicao, Qt::Key_Return);
            QCOMPARE(office.panel->posicao(), caso.mostrado);
            QCOMPARE(posicao->text(), QString::number(caso.mostrado));
        }
        // The table ends on the third document, so going forward has nowhere to go and the
        // position stays. Going back from the first does the same below.
        test::click(office.panel.get(), "BtnAvancar");
        QCOMPARE(office.panel->posicao(), 3);
        test::click(office.panel.get(), "BtnPrimeiro");
        test::click(office.panel.get(), "BtnVoltar");
        QCOMPARE(office.panel->posicao(), 1);
        test::click(office.panel.get(), "BtnUltimo");
        QCOMPARE(office.panel->posicao(), 3);

        // Removing the last document shows the new last one; removing the only one leaves nothing.
        office.dialogs.answer("Sim");
        test::click(office.panel.get(), "BtnDescartar");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Digitalização: Deseja Remover este Arquivo?"});
        test::finishTransfers();
        QCOMPARE(office.panel->atual(), "CAD_bPUBLICO.pdf");
        QCOMPARE(office.blobs(digidocumento), QStringList({"CAD_aPUBLICO.pdf", "CAD_bPUBLICO.pdf"}));
        // The second removal is asked for before the transfers of the first have been waited for,
        // so the two may overlap, and the list must still end up empty.
        office.panel->removeArquivo("CAD_aPUBLICO.pdf");
        office.panel->removeArquivo("CAD_bPUBLICO.pdf");
        test::finishTransfers();
        QCOMPARE(office.panel->posicao(), 0);
        QCOMPARE(test::child<QLabel>(office.panel.get(), "LblContadoPub")->text(), "0");
        QCOMPARE(office.blobs(digidocumento), QStringList());
        // Nothing that the watch may bring back.
        QTest::qWait(300);
        QCOMPARE(office.panel->arquivos(), QStringList());
    }

    void theDocumentTileDragsTheShownDocumentOutAsAFile()
    {
        InboxOffice office;
        for (const QString nome : {"CAD_aPUBLICO.pdf", "CAD_bPUBLICO.pdf"})
            office.guarda(nome);
        office.sincroniza();
        test::click(office.panel.get(), "BtnAvancar");
        QCOMPARE(office.panel->atual(), "CAD_bPUBLICO.pdf");
        QWidget* tile = test::child(office.panel.get(), "ImgPdf");
        const QPoint inicio = tile->rect().center();
        // Two pixels beyond the distance at which Qt takes a movement for a drag, so the single
        // move below is enough to start one.
        const QPoint longe = inicio + QPoint(QApplication::startDragDistance() + 2, 0);
        // Sends one move and returns what was dragged by it, empty when no drag began. The move
        // reports the left button as held whatever was pressed before, so after a press of the
        // right button the tile has to go by the press. The drags are found as children of the
        // tile.
        const auto arrastou = [&] {
            QMouseEvent move(QEvent::MouseMove, QPointF(longe), tile->mapToGlobal(QPointF(longe)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(tile, &move);
            const QList<QDrag*> drags = tile->findChildren<QDrag*>();
            QList<QUrl> levados;
            // Each drag gives its files followed by a mark: "copia:" if copying is the one action
            // it offers, otherwise an empty address, which makes the comparison fail.
            for (const QDrag* drag : drags)
                levados << drag->mimeData()->urls() << QUrl(drag->supportedActions() == Qt::CopyAction ? "copia:" : "");
            // Without this the next call would find the same drags again and count them as new.
            qDeleteAll(drags);
            return levados;
        };
        QTest::mousePress(tile, Qt::LeftButton, {}, inicio);
        QCOMPARE(arrastou(), QList<QUrl>({QUrl::fromLocalFile(files::copiaLocal({digidocumento, "CAD_bPUBLICO.pdf"})),
                                          QUrl("copia:")}));
        // One press drags once, and a press of the other button drags nothing.
        QCOMPARE(arrastou(), QList<QUrl>());
        QTest::mouseRelease(tile, Qt::LeftButton, {}, inicio);
        QTest::mousePress(tile, Qt::RightButton, {}, inicio);
        QCOMPARE(arrastou(), QList<QUrl>());
        QTest::mouseRelease(tile, Qt::RightButton, {}, inicio);
    }

    void uploadsChosenFilesAsTheUserSays()
    {
        InboxOffice office;
        office.sincroniza();
        const QString peticao = escrevePdf(office.folder.filePath("Petição inicial.pdf"), {linhas({"Peticao"})});
        test::click(office.panel.get(), "BtnCarregar");
        auto* dialog = office.panel->findChild<QFileDialog*>("DlgEnviarArquivos");
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), "Enviar Arquivos P/ o Servidor(Nuvem)");
        // The path goes into the name field of Qt's own dialog, which exists as a widget there; a
        // native dialog of the platform would have no such child.
        test::child<QLineEdit>(dialog, "fileNameEdit")->setText(peticao);
        // QFileDialog declares accept as protected, while QDialog has it public. As the method is
        // virtual, the call through the base still runs the one of QFileDialog.
        static_cast<QDialog*>(dialog)->accept();
        test::settle();
        QWidget* modo = test::window("FrmModoUploadUser");
        test::click(modo, "RbAtual");
        test::click(modo, "RbParticular");
        test::click(modo, "BtnConfirmar");
        test::finishTransfers();
        // The accents are dropped, the space becomes a hyphen, and the choice of the current user
        // and of private gives the marker CODUSER1.
        QCOMPARE(office.panel->arquivos(), {"CAD_Peticao-inicialCODUSER1.pdf"});
        QCOMPARE(office.panel->posicao(), 1);
        QCOMPARE(office.dica(), particular);
        QVERIFY(office.panel->viewer()->pageText(0).contains("Peticao"));
    }

    void readsTheQrCodeOfEachDocumentShownWhenAsked()
    {
        InboxOffice office;
        // figura draws the code at a quarter of its pixels, about 50 points wide. This one stands
        // in the top left corner of the page, the other near the middle, where it is not reported.
        office.guarda("CAD_aPUBLICO.pdf", figura(qrCode("DIGI-000077"), {12, 12}));
        office.guarda("CAD_bPUBLICO.pdf", figura(qrCode("DIGI-000078"), {300, 400}));
        office.sincroniza();
        QSignalSpy lido(office.panel.get(), &InboxPanel::qrCodeLido);
        auto* status = test::child<QLabel>(office.panel.get(), "LblStatusQrCode");
        // The synchronisation has put the first document on screen, but with the box unticked its
        // code is not read.
        QCOMPARE(lido.size(), 0);
        test::click(office.panel.get(), "ChkScanQRCODE");
        office.panel->lerPdf(1);
        test::settle();
        QCOMPARE(lido.size(), 1);
        QCOMPARE(lido[0][0].toString(), "DIGI-000077");
        QCOMPARE(status->text(), "QRCODE encontrado");
        office.panel->lerPdf(2);
        test::settle();
        // The count stays at one and the label is cleared, so the success of the first document is
        // not taken for one of the second.
        QCOMPARE(lido.size(), 1);
        QCOMPARE(status->text(), QString());

        // Unticked, the label says nothing of a document that is no longer on screen.
        office.panel->lerPdf(1);
        test::settle();
        QCOMPARE(status->text(), "QRCODE encontrado");
        test::click(office.panel.get(), "ChkScanQRCODE");
        office.panel->lerPdf(2);
        test::settle();
        // The second signal came from showing the first document again: a code is read at each
        // showing, not once per document.
        QCOMPARE(lido.size(), 2);
        QCOMPARE(status->text(), QString());
    }

    // A document that keeps the PDF library busy for good is told as unreadable once the installation's limit has
    // passed, in the inbox of the registration window as in that of the publications, and the next one opens.
    void tellsOfADocumentThatCannotBeReadAndGoesOn()
    {
        QSettings(platform::installationFile(), QSettings::IniFormat).setValue("pdf/limit_seconds", 2);
        // A check that fails returns from the method at once. The guard removes the setting even
        // then, so the short limit does not stay in the installation file for other tests.
        const auto restaura = qScopeGuard(
            [] { QSettings(platform::installationFile(), QSettings::IniFormat).remove("pdf/limit_seconds"); });
        for (const Instancia& instancia : {Instancia::cadastro(), Instancia::publicacao()}) {
            InboxOffice office(instancia);
            const QString hostil = pdfAutoReferente(office.folder.filePath("arvore.pdf"));
            // Uploaded by hand because guarda draws its own pages and cannot store a broken file.
            // The prefix PUB_ serves both instances, as the marker at the end is enough for the
            // panel to list the document.
            Session::current().store()->upload(hostil, {office.container(), "PUB_aPUBLICO.pdf"});
            office.guarda("PUB_bPUBLICO.pdf", linhas({"Documento legivel"}));
            office.sincroniza();
            QSignalSpy aberto(office.panel.get(), &InboxPanel::documentoAberto);
            office.panel->lerPdf(1);
            // The signal also comes for a document that could not be read. Six seconds leave room
            // above the limit of two.
            QTRY_COMPARE_WITH_TIMEOUT(aberto.size(), 1, 6000);
            QCOMPARE(office.panel->viewer()->aviso(),
                     "Não foi possível abrir o arquivo PUB_aPUBLICO.pdf.\nO arquivo não pôde ser lido em 2 segundos.");
            QVERIFY(!office.panel->viewer()->isOpen());
            office.panel->lerPdf(2);
            QTRY_COMPARE_WITH_TIMEOUT(aberto.size(), 2, 3000);
            QVERIFY(office.panel->viewer()->pageText(0).contains("Documento legivel"));
            QCOMPARE(office.panel->viewer()->aviso(), QString());
        }
    }

    void leavesOutNamesThatAreNoLocalFile()
    {
        InboxOffice office;
        office.guarda("CAD_bomPUBLICO.pdf");
        office.guardaDeFora("x/../../CAD_foraPUBLICO.pdf");
        // Makes sure that the name reached the container with its dots intact. Had it been
        // shortened on the way, the checks below would pass without having tested anything.
        QVERIFY(office.blobs(digidocumento).contains("x/../../CAD_foraPUBLICO.pdf"));
        office.sincroniza();
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Aviso: O nome destes arquivos da nuvem não é válido, e eles não foram sincronizados:\n"
                  "x/../../CAD_foraPUBLICO.pdf"});
        QCOMPARE(office.panel->arquivos(), {"CAD_bomPUBLICO.pdf"});
        const QString pasta = QFileInfo(copiaLocal({digidocumento, "CAD_bomPUBLICO.pdf"})).path();
        QCOMPARE(test::entriesOf(pasta), {"CAD_bomPUBLICO.pdf"});
        // Joined to the folder of the copies, x/../../ goes into x, back out, and one level above
        // the folder. That place is checked, and the next one up as well.
        QVERIFY(!QFile::exists(pasta + "/../CAD_foraPUBLICO.pdf"));
        QVERIFY(!QFile::exists(pasta + "/../../CAD_foraPUBLICO.pdf"));
        // Gives the watch about three more looks, which must leave the name out just as the
        // synchronisation did.
        QTest::qWait(300);
        QCOMPARE(office.panel->arquivos(), {"CAD_bomPUBLICO.pdf"});
    }
};

// A class with Q_OBJECT in a .cpp file needs its moc output included after the declaration, as
// below; without it the signals and slots code is missing and the program does not link.
QUORVAN_TEST_MAIN(Panel)
#include "tst_panel.moc"
