/*
 * Drives the scanner companion through its window and its phone port, with simulated scanners
 * behind it. A test that needs a request or saved defaults writes them before companion.open(),
 * then drops files, scans or clicks, and at the end reads the answer back. Some tests compare all
 * dialog texts as one list, so the order of their clicks matters. Phone tests send raw command
 * lines; those that need small limits or a slow reply build a PhoneReceiver of their own on the
 * bench's port.
 */
#include "scanner/companion.h"
#include "scanner/defaults.h"
#include "scanner/phonereceiver.h"
#include "shared/envelope.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QListView>
#include <QTcpSocket>
#include <QTimer>

using namespace quorvan;

namespace {

// Finds the action by its object name below the window, so the name must be that of an existing
// action. The events it causes are run before this returns, and the caller can check the result at
// once.
void command(const Companion& companion, const QString& name)
{
    companion.window->findChild<QAction*>(name)->trigger();
    test::settle();
}

// Keeps the order of the panel's own action list, so a comparison checks the order as well as the
// state.
QStringList enabledCommands(const Companion& companion)
{
    QStringList texts;
    for (const QAction* action : companion.control("PnlArquivosDigi")->actions()) {
        if (action->isEnabled())
            texts << action->text();
    }
    return texts;
}

// Numbers start at 1 and are not given out again after a removal: with pages 1 to 3 stored and
// page 2 removed, the next image becomes page 4.
QString page(int number)
{
    return tempFolder(TempFolder::ImagensScanner) + QString("/imgSCAN%1.bmp").arg(number);
}

/// The header of a BMP file of that many pixels, with none of them.
QByteArray bmpHeader(int width, int height)
{
    // The 54 bytes are a file header of 14 and an info header of 40, with 32 bits for a pixel. The
    // sizes in it are those of the full picture: 8000 by 8000 claims 256,000,000 bytes of pixels,
    // though only 1024 bytes are returned, the last 970 of them zero. The product is taken in 64
    // bits, so that a large width and height do not overflow an int.
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const qint64 pixelBytes = qint64(width) * height * 4;
    out.writeRawData("BM", 2);
    out << quint32(54 + pixelBytes) << quint32(0) << quint32(54) << quint32(40) << qint32(width) << qint32(height)
        << quint16(1) << quint16(32) << quint32(0) << quint32(pixelBytes) << qint32(2835) << qint32(2835) << quint32(0)
        << quint32(0);
    return header + QByteArray(1024 - header.size(), '\0');
}

} // namespace

class ScannerWindow : public QObject {
    Q_OBJECT

private slots:
    void editsTheListAndAnswersWithoutARequest()
    {
        test::Dialogs dialogs;
        test::OpenedUrls opened;
        Companion companion;
        // Written before the window opens: a page file from an earlier run must not show up in the
        // list, where only adding an image is then possible.
        test::writeFile(page(1), "left by the last run");
        companion.open();
        test::screenshot(companion.window, "scanner-empty");
        QCOMPARE(enabledCommands(companion), QStringList("Adicionar imagem"));
        companion.click("BtnConcluir");

        // These become pages 1 to 3, whatever their format and the case of their extension. The
        // last one is current afterwards, which is why the rotation changes page 3.
        companion.drop({companion.image("a.JPEG"), companion.image("b.BMP", {20, 20}), companion.image("c.jpg")});
        auto* list = companion.control<QListView>("JVImageList");
        command(companion, "Girarimagem1");
        QCOMPARE(QImage(page(3)).size(), QSize(80, 60));
        // The black quarter started at the top left of 60x80; a clockwise turn takes it to the top
        // right of 80x60, where (75, 5) lies. The bound of 30 leaves room for what JPEG does to
        // pure black.
        QVERIFY(qGray(QImage(page(3)).pixel(75, 5)) < 30);

        // With nothing selected, the removal only brings up the notice that no image is selected.
        list->clearSelection();
        command(companion, "Remover1");
        // Row 1 is the second image, so page 2 is opened and then removed by the Delete key. The
        // "Sim" has to be given before the key press, because the question comes up while the key
        // is handled.
        list->setCurrentIndex(list->model()->index(1, 0));
        command(companion, "Abrir1");
        QCOMPARE(opened.take(), QList{QUrl::fromLocalFile(page(2))});
        dialogs.answer("Sim");
        test::press(list, Qt::Key_Delete);
        QCOMPARE(companion.total(), "2 imagens");

        // The file dialog is modal and holds up the command that opens it, so the code that fills
        // it in is queued beforehand and runs inside the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            dialog->findChild<QLineEdit*>()->setText(companion.image("d.bmp"));
            // QFileDialog makes accept() protected; through QDialog it is public, and the virtual
            // call still ends in the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
        });
        command(companion, "Adicionarimagem1");
        // The window stays open after its closing question, since the next click still reaches it
        // and brings up the notice about the missing type.
        companion.click("PnlFechar");
        companion.click("BtnConcluir");
        QCOMPARE(dialogs.takeTexts(),
                 QStringList({"Quorvan - Scanner: Nenhum documento digitalizado!",
                              "Quorvan - Aviso: Nenhuma imagem selecionada!",
                              "Quorvan - Scanner: Deseja remover essa(s) imagem(ns)?",
                              "Quorvan - Scanner: Deseja Fechar a Janela do Scanner? As Imagens serão perdidas",
                              "Quorvan - Scanner: Tipo de digitalização não informada!"}));
        // None of the refused attempts to finish may leave an answer behind.
        QVERIFY(!leRespostaScanner());

        companion.chooseType(1);
        companion.click("BtnConcluir");
        QVERIFY(!test::findWindow("FrmScanner"));
        const EnvelopeRecord answer = readEnvelope(arquivoRespostaScanner()).value();
        QCOMPARE(answer.text("MODO"), "UNICO");
        QCOMPARE(answer.text("Arquvios"), QStringList({page(1), page(3), page(4)}).join('|'));
    }

    // A drop is taken whole or not at all: the good a.jpg goes first in two of the lists, and the
    // total must still say that there is no image. Image bytes without a file are accepted after
    // that, which shows that the refusals did not spoil the list.
    void refusesWhatIsNoImageFile()
    {
        test::Dialogs dialogs;
        Companion companion;
        companion.open();
        const QString image = companion.image("a.jpg");
        const auto refused = [&](const QString& words) {
            return dialogs.takeTexts().join('\n').contains(words) && companion.total() == "Nenhuma imagem";
        };

        companion.drop({image, test::writeFile(companion.folder.filePath("b.txt"))});
        QVERIFY(refused("Apenas JPG, JPEG e BMP"));
        companion.drop({image, companion.folder.filePath("gone.jpg")});
        QVERIFY(refused("Não foi possivel acessar o arquivo"));
        companion.drop({"https://example.com/a.jpg"});
        QVERIFY(refused("direto da Internet"));

        QMimeData data;
        data.setData("text/rtf", "{}");
        companion.drop(data);
        QVERIFY(refused("texto como arquivo"));
        // Formats add up in a QMimeData, so the rejected text has to go before the image bytes are
        // put in.
        data.clear();
        data.setData("image/jpeg", test::readFile(image));
        companion.drop(data);
        QCOMPARE(companion.total(), "1 imagem");

        // As a mail program offers an attachment.
        data.clear();
        // The link is not a local file, yet the drop succeeds, because the bytes come along under
        // a type that carries the file name.
        data.setUrls({QUrl("imap://mail.example.com/1")});
        data.setData("application/octet-stream;name=\"anexo.jpg\"", test::readFile(image));
        companion.drop(data);
        QCOMPARE(companion.total(), "2 imagens");
    }

    // The saved defaults select the second scanner and the second type on opening. The test then
    // picks the first of both and plays a return to the application, which must not bring the
    // defaults back. The saved default itself must also stay as it was, since the box for it is
    // not ticked.
    void appliesTheDefaultsOnceAndAsksForTheSettings()
    {
        test::Dialogs dialogs;
        Companion companion;
        const QList<acquisition::Source> sources = acquisition::sources();
        scanner::SalvaDefault({sources[1].name, "Unico - (Cada Pagina um unico Arquivo)", true});
        companion.open();
        auto* source = companion.control<QComboBox>("SourceList");
        auto* type = companion.control<QComboBox>("CmbTipoDigitalizacao");
        QCOMPARE(std::pair(source->currentIndex(), type->currentIndex()), std::pair(1, 1));

        test::press(source, Qt::Key_Up);
        companion.chooseType(0);
        QVERIFY(!companion.control<QCheckBox>("ChkDefault")->isChecked());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        companion.click("BtnDigitalizar");
        QWidget* settings = test::window("FrmInterfaceScanner");
        // End picks the last entry of each box. For the simulated scanner these are colour and a
        // paper source with ten sheets, hence the ten pages and the check that the tenth is not
        // grey.
        test::press(test::child(settings, "CmbModoCor"), Qt::Key_End);
        test::press(test::child(settings, "CmbOrigemPapel"), Qt::Key_End);
        test::screenshot(settings, "scanner-settings");
        test::click(settings, "BtnIniciar");

        QCOMPARE(companion.total(), "10 imagens");
        QVERIFY(!QImage(page(10)).allGray());
        QCOMPARE(std::pair(source->currentIndex(), type->currentIndex()), std::pair(0, 0));
        QCOMPARE(scanner::LeDefault()->scanner, sources[1].name);
        test::screenshot(companion.window, "scanner-pages");
    }

    void offersToScanOnceTheScannersAreKnown()
    {
        const Companion companion;
        // Looked up before any events have run, while the scanners are still unknown and the
        // button must be off. Opening the companion the usual way would miss this moment.
        const QWidget* digitalizar = test::child(ui::single<scanner::TFrmPrincipal>(), "BtnDigitalizar");
        QVERIFY(!digitalizar->isEnabled());
        test::settle();
        QVERIFY(digitalizar->isEnabled());
    }

    void cancelsASlowScan()
    {
        test::Dialogs dialogs;
        Companion companion;
        // Reads of one byte at a time with a delay keep the scan going long enough to be
        // cancelled.
        companion.plugIn("read-limit true\nread-limit-size 1\nread-delay true\nread-delay-duration 200000");
        companion.open();
        // QTest's click delivers the event and returns without waiting for the scan, so the next
        // check sees the window while it is busy.
        QTest::mouseClick(companion.control("BtnDigitalizar"), Qt::LeftButton);
        QVERIFY(!companion.control("BtnConcluir")->isEnabled());
        companion.click("BtnCancelar");
        QCOMPARE(companion.total(), "Nenhuma imagem");
        QVERIFY(companion.control("BtnDigitalizar")->isEnabled());
    }

    void marksAScanAsAnotherUsers()
    {
        test::Office office;
        Companion companion;
        const OrigemScanner origem{"digidocumento", "Cad", "Db_X", "Módulo de cadastro", "Frm", "0", 7, 8};
        // The request carries the code of the user who asks, here 1, and where the scan belongs.
        // It must be stored before the window opens, and its origin has to come back unchanged in
        // the answer.
        QVERIFY(gravaPedidoScanner({office.parameters(), 1, "Helena", origem}));
        companion.open();
        companion.drop({companion.image("a.bmp")});
        companion.chooseType(0);
        companion.click("RbParticular");
        companion.click("BtnConcluir");
        // Nobody picked yet: the question names nobody.
        QCOMPARE(
            office.dialogs.takeTexts().value(0),
            "Quorvan - Scanner: Essa digitalização sera marcada como particular para o usuario \nDeseja continuar?");

        const QString nome = office.scalar("select Nome from Tb_Usuario where Cod_User = 6").toString();
        auto* field = companion.control<QLineEdit>("BtnEdtUser");
        test::type(field, nome.left(6));
        // Each round starts from the six typed letters; Return in the field completes them to the
        // full name. Escape in the search list must bring the six letters back, which the first
        // check of the second round proves, and Return then keeps the name. Swapping the keys
        // would leave the full name in the field when the second round begins.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            QCOMPARE(field->text(), nome.left(6));
            test::press(field, Qt::Key_Return);
            QCOMPARE(field->text(), nome);
            QTest::keyClick(companion.control("CmbBusca"), key);
        }
        companion.click("BtnConcluir");
        const RespostaScanner resposta = leRespostaScanner().value();
        QCOMPARE(std::pair(resposta.publico, resposta.codUser), std::pair(false, 6));
        QCOMPARE(resposta.origem, origem);
    }

    /// "Particular" with nobody picked: No goes back to the user box, Yes gives the scan to the requester.
    void aPrivateScanOfNobodyPickedIsTheRequesters()
    {
        test::Office office;
        Companion companion;
        const OrigemScanner origem{"docdigitais", "Cons", "Db_Andamento", "", "Frm", "0", 7, 8};
        // The requester is user 15 here, so the 15 in the final answer can come only from the
        // request, as nobody is picked in the window.
        QVERIFY(gravaPedidoScanner({office.parameters(), 15, "Helena", origem}));
        companion.open();
        companion.drop({companion.image("a.bmp")});
        companion.chooseType(0);
        companion.click("RbParticular");
        office.dialogs.answer("Não");
        companion.click("BtnConcluir");
        // One question and no more: after "Não" the window must stay, with the focus in the user
        // box and no answer written.
        QCOMPARE(office.dialogs.take().size(), 1);
        QCOMPARE(QApplication::focusWidget(), companion.control("BtnEdtUser"));
        QVERIFY(!leRespostaScanner());

        office.dialogs.answer("Sim");
        companion.click("BtnConcluir");
        QCOMPARE(office.dialogs.take().size(), 1);
        const RespostaScanner resposta = leRespostaScanner().value();
        QCOMPARE(std::pair(resposta.publico, resposta.codUser), std::pair(false, 15));
    }

    void answersEveryPhotoOfOneWrite()
    {
        Companion companion;
        companion.open();
        const QByteArray photo = Companion::photo(test::readFile(companion.image("a.bmp")));
        // Four answers are awaited, one for the pairing and one for each photo. They must all come
        // although the bytes arrive together, perhaps in a single read.
        QCOMPARE(companion.phone("PAREAR 9071\n" + photo + photo + photo, 4), QStringList({"OK", "OK", "OK", "OK"}));
        // The phone may have its answers before the window shows the pages, so the total is waited
        // for.
        test::waitFor([&] { return companion.total() != "Nenhuma imagem"; });
        QCOMPARE(companion.total(), "3 imagens");
    }

    /// What follows a photo in the same write fills the socket's buffer while the page is stored, and still gets its
    /// answers: more photos of that very size, or a photo no bigger than a command's room.
    void answersWhatCameWhileAPhotoWasStored()
    {
        const ScannerBench bench;
        scanner::PhoneReceiver receiver(
            {"127.0.0.1", bench.port, "9071"}, [](const QByteArray&, const Reply<bool>& aceita) {
                // The reply is copied into the timer's function, because the reference ends with
                // this call while the answer is given 300 ms later. In between, the bytes after
                // the photo pile up.
                QTimer::singleShot(std::chrono::milliseconds(300), [aceita] { aceita(true); });
            });
        QCOMPARE(receiver.listen(), "");
        const QByteArray paired = "PAREAR 9071\n";
        const QByteArray photo = ScannerBench::photo(test::readFile(bench.image("a.bmp")));
        QCOMPARE(bench.phone(paired + photo + photo + photo, 4), QStringList(4, "OK"));
        const QByteArray tiny = test::readFile(bench.image("b.bmp", {3, 6}));
        // A 3x6 bitmap has 126 bytes, 54 of headers and 72 of pixels, and so fits into the 128
        // that a command may take. The check keeps the picture in that range, without which the
        // case would test nothing new.
        QVERIFY(tiny.size() > 100 && tiny.size() <= 128);
        QCOMPARE(bench.phone(paired + photo + ScannerBench::photo(tiny), 3), QStringList(3, "OK"));
    }

    /// Each phone fills only so much of the disk, and photos that it did not get in take no room.
    void limitsWhatOnePhoneMayStore()
    {
        const ScannerBench bench;
        const QByteArray photo = Companion::photo(test::readFile(bench.image("a.bmp", {50, 50})));
        // Room is reckoned at four bytes for each pixel: 10,000 for a photo of 50x50, so a phone
        // may store two. The pixel limit of 2500 is met exactly by such a photo.
        const qint64 photoBytes = 50 * 50 * 4;
        bool accepts = false;
        // The function holds accepts by reference, so setting it to true later changes the replies
        // of the running receiver.
        scanner::PhoneReceiver receiver({"127.0.0.1", bench.port, "9071"},
                                        [&](const QByteArray&, const Reply<bool>& aceita) { aceita(accepts); },
                                        {.photoPixels = 2500, .pageBytes = 2 * photoBytes});
        QCOMPARE(receiver.listen(), "");
        const QByteArray paired = "PAREAR 9071\n";
        // Both photos are turned down by the page store. Had they counted, they would have used up
        // the 20,000 bytes and the photo accepted further down would be refused.
        QCOMPARE(bench.phone(paired + photo + photo, 3), QStringList({"OK", "ERRO IMAGEM", "ERRO IMAGEM"}));
        accepts = true;
        // 51 * 50 = 2550 pixels, just over the limit of 2500.
        QCOMPARE(bench.phone(paired + Companion::photo(test::readFile(bench.image("b.bmp", {51, 50}))), 2),
                 QStringList({"OK", "ERRO TAMANHO"}));
        QCOMPARE(bench.phone(paired + photo, 2), QStringList({"OK", "OK"}));
        // One photo is stored from the connection before, so the first of these fills the room and
        // the second is too much. The count outlasts a connection.
        QCOMPARE(bench.phone(paired + photo + photo, 3), QStringList({"OK", "OK", "ERRO TAMANHO"}));
    }

    /// A phone's pages count against its pairing and against the receiver, from whatever address they come.
    void limitsWhatPhonesMayStoreWhateverTheirAddress()
    {
        const ScannerBench bench;
        const QByteArray photo = Companion::photo(test::readFile(bench.image("a.bmp", {50, 50})));
        const qint64 twoPhotos = 2 * 50 * 50 * 4;
        // Each round sets one of the two limits and leaves the other at its default, so that each
        // is seen to work alone. The receiver ends with its round and frees the port for the next.
        for (const scanner::PhoneLimits limits :
             {scanner::PhoneLimits{.pageBytes = twoPhotos}, scanner::PhoneLimits{.receiverBytes = twoPhotos}}) {
            scanner::PhoneReceiver receiver(
                {"127.0.0.1", bench.port, "9071"}, [&](const QByteArray&, const Reply<bool>& aceita) { aceita(true); },
                limits);
            QCOMPARE(receiver.listen(), "");
            QStringList answers;
            for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
                answers += bench.phone("PAREAR 9071\n" + photo, 2, QHostAddress(address));
            // Two answers from each of three addresses: the first two phones store a photo each,
            // and the third can pair but finds the room used up.
            QCOMPARE(answers, QStringList({"OK", "OK", "OK", "OK", "OK", "ERRO TAMANHO"}));
        }
    }

    /// Connections that never pair give way to one that does, and a phone that pairs is always answered.
    void connectionsThatNeverPairKeepNoPhoneOut()
    {
        const ScannerBench bench;
        std::optional<scanner::PhoneReceiver> receiver;
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        // Old sockets and the old receiver go before the new one listens, so each part starts
        // without connections and on a free port.
        const auto restart = [&] {
            sockets.clear();
            receiver.reset();
            receiver.emplace(Installation::PhoneReceiver{"127.0.0.1", bench.port, "9071"},
                             [&](const QByteArray&, const Reply<bool>& aceita) { aceita(true); });
            QCOMPARE(receiver->listen(), "");
        };
        const auto connectFrom = [&](const QString& address) {
            // The sockets are held by pointer, so the address returned stays valid while the
            // vector grows, until the next restart.
            auto& socket = sockets.emplace_back(std::make_unique<QTcpSocket>());
            socket->bind(QHostAddress(address));
            socket->connectToHost(QHostAddress::LocalHost, bench.port);
            if (!socket->waitForConnected())
                qFatal("No connection from %s", qPrintable(address));
            return socket.get();
        };
        const auto answerOf = [](QTcpSocket* socket) {
            // Also ends when the connection is lost; the answer is then empty and the comparison
            // fails instead of waiting for a line that cannot come.
            test::waitFor([&] { return socket->canReadLine() || socket->state() != QTcpSocket::ConnectedState; });
            return socket->readLine().trimmed();
        };
        const auto connected = [&] {
            return std::ranges::count_if(
                sockets, [](const auto& socket) { return socket->state() == QTcpSocket::ConnectedState; });
        };

        restart();
        // Addresses 2 to 9 make eight connections, as many as the receiver holds. Settling lets it
        // take them all in before the phone comes.
        for (int address = 2; address < 10; ++address)
            connectFrom(QString("127.0.0.%1").arg(address));
        test::settle();
        QCOMPARE(bench.phone("PAREAR 9071\n"), QStringList("OK"));

        // The connections of one crowded address give way before those of others, the phone's among them.
        restart();
        for (int address = 2; address < 9; ++address)
            connectFrom(QString("127.0.0.%1").arg(address));
        QTcpSocket* phone = connectFrom("127.0.0.1");
        phone->write("PAREAR 9071\n");
        // The code is handed to the system before the crowd connects, but its answer is read only
        // afterwards, so the phone has to keep its place in the meantime.
        QVERIFY(phone->waitForBytesWritten());
        for (int crowd = 0; crowd < 10; ++crowd)
            connectFrom("127.0.0.20");
        QCOMPARE(answerOf(phone), "OK");
        // The first of the crowd found all addresses even and took the place of the oldest connection.
        test::waitFor([&] { return connected() == 6 + 1 + 1; }, "the crowd to give way");
        QCOMPARE(phone->state(), QTcpSocket::ConnectedState);

        // Eight paired phones fill the receiver; the ninth is told so.
        restart();
        for (int address = 2; address < 10; ++address) {
            QTcpSocket* paired = connectFrom(QString("127.0.0.%1").arg(address));
            paired->write("PAREAR 9071\n");
            QCOMPARE(answerOf(paired), "OK");
        }
        QCOMPARE(bench.phone("PAREAR 9071\n"), QStringList("ERRO OCUPADO"));
        sockets.front()->disconnectFromHost();
        // The receiver learns of the freed place only when it handles the disconnection, so an
        // attempt may still be told that it is full; new ones are made until one pairs.
        test::waitFor([&] { return bench.phone("PAREAR 9071\n") == QStringList("OK"); }, "a place to pair");
    }

    /// Wrong codes from many addresses shut out whoever has not paired yet, but not a phone that has paired already;
    /// and a shut-out, of one address or of all, lasts only as long as the wrong codes count, not until a restart.
    void strangersWrongCodesKeepNoPairedPhoneOut()
    {
        const ScannerBench bench;
        const int memory = 4000; // milliseconds
        // Started before the first wrong code, so the time checked below is never less than the
        // age of the oldest one.
        QElapsedTimer clock;
        clock.start();
        scanner::PhoneReceiver receiver({"127.0.0.1", bench.port, "9071"},
                                        [](const QByteArray&, const Reply<bool>& aceita) { aceita(true); },
                                        {.wrongCodeMemory = std::chrono::milliseconds(memory)});
        QCOMPARE(receiver.listen(), "");
        const QHostAddress phone("127.0.0.2");
        QCOMPARE(bench.phone("PAREAR 9071\n", 1, phone), QStringList("OK"));
        // Four addresses send five wrong codes each, 20 in all. No address sends more than the
        // five that shut it out by itself, so what later blocks an address without wrong codes is
        // their sum.
        for (int stranger = 3; stranger < 7; ++stranger) {
            for (int attempt = 0; attempt < 5; ++attempt) {
                QCOMPARE(bench.phone("PAREAR 0000\n", 1, QHostAddress(QString("127.0.0.%1").arg(stranger))),
                         QStringList("ERRO CODIGO"));
            }
        }
        // This is a new connection, as phone() drops its socket on return; what counts is that the
        // address has paired before.
        QCOMPARE(bench.phone("PAREAR 9071\n", 1, phone), QStringList("OK"));
        const QHostAddress another("127.0.0.9"); // holds the code, but has not paired since the companion started
        QCOMPARE(bench.phone("PAREAR 9071\n", 1, another), QStringList("ERRO BLOQUEADO"));
        QVERIFY2(clock.elapsed() < memory, "the wrong codes were sent too slowly to count together");

        // Once they no longer count, it pairs; and its own wrong codes hold it out as long, no longer.
        QTest::qWait(memory);
        QCOMPARE(bench.phone("PAREAR 9071\n", 1, another), QStringList("OK"));
        for (int attempt = 0; attempt < 5; ++attempt)
            QCOMPARE(bench.phone("PAREAR 0000\n", 1, another), QStringList("ERRO CODIGO"));
        QCOMPARE(bench.phone("PAREAR 9071\n", 1, another), QStringList("ERRO BLOQUEADO"));
        // The wait starts after the last wrong code, so by its end all five are older than the
        // memory.
        QTest::qWait(memory);
        QCOMPARE(bench.phone("PAREAR 9071\n", 1, another), QStringList("OK"));
    }

    void boundsWhatAPhoneMaySend()
    {
        Companion companion;
        companion.open();
        const QByteArray paired = "PAREAR 9071\n";
        // A photo before pairing is refused as a command.
        QCOMPARE(companion.phone(Companion::photo("x")), QStringList("ERRO COMANDO"));
        // 128 bytes without a line end are refused at once, not kept in the hope of more.
        QCOMPARE(companion.phone(QByteArray(128, 'x')), QStringList("ERRO COMANDO"));
        // 33554433 is one byte more than 32 MiB (32 * 1024 * 1024 = 33554432); the others are
        // negative and no number.
        for (const char* size : {"33554433", "-1", "muito"})
            QCOMPARE(companion.phone(paired + "FOTO " + size + '\n', 2), QStringList({"OK", "ERRO TAMANHO"}));
        // Bytes that are no image cost only that photo: the next command on the connection is
        // still answered.
        QCOMPARE(companion.phone(paired + Companion::photo("BM, but no image") + "SALVAPROFILE\n", 3),
                 QStringList({"OK", "ERRO IMAGEM", "OK"}));
        // Four of the 900 promised bytes arrive before the phone leaves. The total at the end
        // shows that no page came of them.
        QCOMPARE(companion.phone(paired + "FOTO 900\nhalf"), QStringList("OK"));
        // The file is small, but its header claims 64 million pixels. Unlike after a broken image,
        // the command that follows gets no answer.
        QCOMPARE(companion.phone(paired + Companion::photo(bmpHeader(8000, 8000)) + "SALVAPROFILE\n", 3),
                 QStringList({"OK", "ERRO TAMANHO"}));

        // The right code follows the wrong one in the same write and gets no answer, so a
        // connection has one try. After five such tries the right code alone is refused too.
        for (int attempt = 0; attempt < 5; ++attempt)
            QCOMPARE(companion.phone("PAREAR 0000\n" + paired, 2), QStringList("ERRO CODIGO"));
        QCOMPARE(companion.phone(paired), QStringList("ERRO BLOQUEADO"));
        QCOMPARE(companion.total(), "Nenhuma imagem");
    }
};

QUORVAN_TEST_MAIN(ScannerWindow)
#include "tst_window.moc"
