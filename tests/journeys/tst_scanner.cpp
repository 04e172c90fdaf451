/*
 * Follows a scan from the request for a record to the PDF attached to it, and through the ways it
 * can end with nothing attached. Two journeys start the real companion as a separate process on a
 * virtual display and work it with key presses; two others reach its controls directly through the
 * fixture. Both sides meet in files: a request envelope, page images in the scanner's temporary
 * folder and an answer envelope, on which the program's wait depends. The display must be up
 * before the companion starts, since a child process takes its environment at launch.
 */
#include "files/fixture.h"
#include "files/scan/watch.h"
#include "platform/processes.h"
#include "progress/fixture.h"
#include "scanner/companion.h"
#include "scanner/pdf.h"
#include "shared/envelope.h"
#include "shared/navigation.h"
#include "support/attachments.h"

#include <QClipboard>

#include <csignal>

using namespace quorvan;

namespace {

const QString mainTitle = "Quorvan - Scanner";
const QString settingsTitle = "Interface do Scanner";

/// A virtual display for the real companion, and the user at its keyboard. This process's own windows stay offscreen.
class Desktop {
public:
    Desktop()
    {
        // Without key repeat, which on a busy machine would make several presses of one.
        m_server.start("Xvfb",
                       {"-r", "-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"});
        // With -displayfd 1 the server picks a free display number itself and writes it to its
        // standard output once it is ready, so this line gives both the number and the signal to
        // go on. "99" becomes DISPLAY=":99".
        test::waitFor([this] { return m_server.canReadLine(); }, "the display");
        qputenv("DISPLAY", ':' + m_server.readLine().trimmed());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("LD_PRELOAD", QCoreApplication::applicationDirPath().toLocal8Bit() + "/libdeferredcancel.so");
        // AddressSanitizer refuses to start a program when another library is loaded ahead of its
        // runtime, which is what LD_PRELOAD causes. The option turns that check off and keeps the
        // options already set.
        qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    }

    ~Desktop()
    {
        platform::ProcessoExiste(platform::Program::Scanner);
        m_server.terminate();
        m_server.waitForFinished();
    }

    // Gives what the tool printed, without the final newline. A search without a match, or a tool
    // that fails to start, gives an empty string and no error, so callers have to check the
    // result.
    static QString xdotool(const QStringList& arguments)
    {
        QProcess tool;
        tool.start("xdotool", arguments);
        tool.waitForFinished();
        return tool.readAllStandardOutput().trimmed();
    }

    // The tool reads the name as a regular expression, so the anchors keep out windows whose title
    // merely contains this one. It prints one window id per line; skipping empty parts makes "no
    // window" an empty list instead of a list with one empty string.
    static QStringList windows(const QString& title)
    {
        return xdotool({"search", "--onlyvisible", "--name", '^' + title + '$'}).split('\n', Qt::SkipEmptyParts);
    }

    /// Waits for a window of that title, other than the one given, and focuses it: no window manager does that here.
    static QString focus(const QString& title, const QString& other = {})
    {
        QStringList found;
        // removeAll returns a count, so the comparison with 0 is always true: it is there to drop
        // the other window from the list before the list is tested for being empty.
        test::waitFor([&] { return (found = windows(title)).removeAll(other) >= 0 && !found.isEmpty(); }, title);
        // With --sync the tool returns after the focus has really moved; keys pressed sooner could
        // go to the previous window.
        xdotool({"windowfocus", "--sync", found.first()});
        return found.first();
    }

    // "Left Delete" becomes two key arguments, pressed in turn 40 ms apart. No window is named, so
    // the keys go to whichever has the focus: call focus first.
    static void press(const QString& keys) { xdotool(QStringList{"key", "--delay", "40"} + keys.split(' ')); }

    /// For a command that the window ignores while it is busy.
    static void pressUntil(const QString& keys, const std::function<bool()>& done)
    {
        // The condition is tested before each press, so nothing is pressed once it holds.
        // Otherwise the keys are repeated after 1.5 seconds without effect, which suits only
        // commands that may be given twice.
        test::waitFor([&] { return done() || (press(keys), QTest::qWaitFor(done, 1500)); }, keys + " to act");
    }

private:
    QProcess m_server;
};

QString page(int number)
{
    return tempFolder(TempFolder::ImagensScanner) + QString("/imgSCAN%1.bmp").arg(number);
}

bool isWaiting()
{
    return Session::current().service<files::ScanWatch>().isWaiting();
}

void askForAScan(const files::Origem& origem)
{
    Navigation::open(Digitalizar{.tabela = origem.tabela,
                                 .codigo = origem.codigo,
                                 .codTipo = origem.codTipo,
                                 .nomeTipo = origem.nomeTipo,
                                 .modulo = origem.modulo});
    test::settle(); // The right to scan is asked on a worker.
}

int companionProcess()
{
    const int process = Desktop::xdotool({"getwindowpid", Desktop::focus(mainTitle)}).toInt();
    // toInt gives 0 for empty or unreadable output. That must not reach kill, where 0 means the
    // whole process group of the test and -1 nearly every process of the user.
    if (process <= 0)
        test::abortTest("The companion's window names no process");
    return process;
}

} // namespace

class ScannerJourneys : public QObject {
    Q_OBJECT

private slots:
    void fromPaperToAnAttachedPdf()
    {
        FilesOffice office;
        const Companion bench;
        bench.plugIn("geometry_max 400.0");
        const Desktop desktop;
        const auto tab = test::ProgressTab::open(1);
        tab.select({office.origem.codigo});
        tab.click("BtnScannerArq");
        const int companion = companionProcess();

        // Three pages, told apart by their resolution: 75, 100 and 150 dpi.
        Desktop::press("Tab Tab Down Tab Tab space");
        for (int number = 1; number <= 3; ++number) {
            // The window may still be busy with the page before, so the shortcut is repeated until
            // the settings window shows.
            Desktop::pressUntil("ctrl+d", [] { return !Desktop::windows(settingsTitle).isEmpty(); });
            Desktop::focus(settingsTitle);
            Desktop::press("Down Return");
            test::waitFor([&] { return QFile::exists(page(number)); }, "a page");
            Desktop::focus(mainTitle);
        }
        // The question about deleting a page has the same title as the main window. Keeping this
        // id lets the later focus call leave the main window out and find the question.
        const QString window = Desktop::focus(mainTitle);
        Desktop::press("ctrl+r");
        // 297 mm at 150 dpi is about 1753 pixels, so the long side of the A4 page now lies across.
        // A file that is missing or cannot be read gives a width of 0, and the wait goes on.
        test::waitFor([] { return QImage(page(3)).width() == 1753; }, "the third page to turn");
        // Moves from the third page to the second and asks to delete it, which is why the PDF
        // below has no page at 100 ppi.
        Desktop::press("Left Delete");
        Desktop::focus(mainTitle, window);
        Desktop::press("Return");
        test::waitFor([] { return Desktop::windows(mainTitle).size() == 1; }, "the question to close");
        Desktop::focus(mainTitle);
        Desktop::pressUntil("ctrl+Return", [] { return QFile::exists(arquivoRespostaScanner()); });

        test::click(test::window("FrmEscolheTpArquivo"), "BtnSalvar");
        test::finishTransfers();
        QCOMPARE(office.listed(), "Contestação");
        QCOMPARE(test::fileTiles(tab.consulta.frame()), {"Contestação"});
        const QString caminho =
            office.scalar("select Caminho from Db_Arquivo order by Cod_Arquivo desc limit 1").toString();
        // Points are pixels * 72 / ppi: 620 * 72 / 75 = 595.2 and 1753 * 72 / 150 = 841.44. Both
        // pages are therefore A4 at their own resolution, and the second kept its turn.
        QCOMPARE(papersOf(office.stored(files::blobDoCaminho(caminho))).join(" | "),
                 "595.2 x 840.96 pts (A4): 620x876 at 75x75 ppi | 841.44 x 595.2 pts (A4): 1753x1240 at 150x150 ppi");
        QVERIFY(!isWaiting());
        // Signal 0 sends nothing and only asks whether the process exists. A child that has ended
        // but was not yet reaped still counts as existing, hence the wait.
        test::waitFor([&] { return ::kill(companion, 0) != 0; }, "the companion to end");
    }

    void fromDropsAndAPhone()
    {
        test::Dialogs dialogs;
        Companion companion;
        companion.open();
        QApplication::clipboard()->setText("0001234-56");

        // One good image and one unreadable file in the same drop: the bad one is reported by
        // name, and the good one still becomes the first page.
        companion.drop({companion.image("procuração.jpg"), test::writeFile(companion.folder.filePath("rasgado.jpg"))});
        QCOMPARE(dialogs.takeTexts(),
                 QStringList("Quorvan - Arquivo: Ocorreu um erro ao \"droppar\" o arquivo: O arquivo "
                             "rasgado.jpg não é uma imagem JPG ou BMP legível.\nTente novamente!"));
        QCOMPARE(QApplication::clipboard()->text(), "0001234-56");

        const QByteArray photo = Companion::photo(test::readFile(companion.image("foto.jpg", {1200, 900})));
        QCOMPARE(companion.phone("PAREAR 1234\n"), QStringList("ERRO CODIGO"));
        // Two answers are expected, one for the pairing and one for the photo sent right behind
        // it.
        QCOMPARE(companion.phone("PAREAR 9071\n" + photo, 2), QStringList({"OK", "OK"}));
        QCOMPARE(companion.total(), "2 imagens");
        QCOMPARE(test::entriesOf(tempFolder(TempFolder::ImagensScanner)),
                 QStringList({"imgSCAN1.bmp", "imgSCAN2.bmp"}));
        QCOMPARE(QImage(page(2)).size(), QSize(1200, 900));
    }

    void withAScannerThatFails()
    {
        test::Dialogs dialogs;
        Companion companion;
        companion.unplug();
        companion.open();
        companion.click("BtnDigitalizar");
        QCOMPARE(dialogs.takeTexts(), QStringList("Quorvan - Scanner: Nehum scanner selecionado!"));

        companion.plugIn();
        companion.open();
        companion.click("BtnDigitalizar");
        // Only the first entry spells out std::pair, because the element type of the list is
        // deduced from it; the braces after it convert to that type.
        for (const auto& [status, words] : {std::pair("JAMMED", "Evento encontrado:\nPaper jam."),
                                            {"NO_DOCS", "Não há papel no alimentador."},
                                            {"COVER_OPEN", "A tampa está aberta."},
                                            {"IO_ERROR", "Device is unavailable."}}) {
            companion.plugIn(QByteArray("read-status-code \"SANE_STATUS_") + status + '"');
            companion.click("BtnDigitalizar");
            QVERIFY2(dialogs.takeTexts().join('|').endsWith(words), status);
        }
        // Chooses the second source and then leaves a single device, so the chosen one is gone
        // when the scan tries to open it.
        companion.control<QComboBox>("SourceList")->setCurrentIndex(1);
        companion.plugIn("number_of_devices 1");
        companion.click("BtnDigitalizar");
        QCOMPARE(dialogs.takeTexts(), QStringList("Quorvan - Scanner: Não foi possível abrir o scanner!"));
        // The one image comes from the scan made before the faults; none of the failed attempts
        // added a page.
        QCOMPARE(companion.total(), "1 imagem");
        QVERIFY(!leRespostaScanner());
    }

    void withACompanionThatIsReplacedOrKilled()
    {
        FilesOffice office;
        const Companion bench;
        const Desktop desktop;
        const OrigemScanner mine{.tabelaOrigem = office.origem.tabela, .codOrigem = office.origem.codigo};
        gravaRespostaScanner({.origem = mine, .arquivos = {page(1)}}); // Left by an earlier day.

        askForAScan(office.origem);
        const int first = companionProcess();
        askForAScan(office.origem);
        QVERIFY(::kill(first, 0) != 0);
        // Until the first window is gone, the search by title could return it instead of its
        // successor, and the process id would be the wrong one.
        test::waitFor([&] { return Desktop::windows(mainTitle).isEmpty(); }, "the first window to go");
        const int second = companionProcess();
        // The password can be read back from the request, yet it does not stand as plain text in
        // the envelope.
        QCOMPARE(lePedidoScanner()->database.password, office.parameters().password);
        QVERIFY(!readEnvelope(arquivoPedidoScanner())->toCode().contains(office.parameters().password));

        const QByteArray photo = Companion::photo(test::readFile(bench.image("foto.jpg")));
        QCOMPARE(bench.phone("PAREAR 9071\n" + photo, 2), QStringList({"OK", "OK"}));
        QVERIFY(isWaiting());
        ::kill(second, SIGKILL);
        test::waitFor([] { return !isWaiting(); }, "the wait to end");

        // An answer for another record is not taken either.
        askForAScan(office.origem);
        Desktop::focus(mainTitle);
        // Same table but another record number, so the number alone makes the answer foreign. The
        // wait ends without the dialog that asks for the type of file.
        gravaRespostaScanner(
            {.origem = {.tabelaOrigem = mine.tabelaOrigem, .codOrigem = 987654}, .arquivos = {page(1)}});
        test::waitFor([] { return !isWaiting(); }, "the wait to end");
        test::finishTransfers();
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        QCOMPARE(office.listed(), "");

        // Nor an unfinished one, which ends the wait: an answer that comes after it is not taken.
        askForAScan(office.origem);
        Desktop::focus(mainTitle);
        // Names the right record, so it is the status, not the origin, that keeps it from being
        // taken.
        EnvelopeRecord naoConcluida;
        naoConcluida.setText("STATUS", "CANCEL");
        naoConcluida.setText("MODO", "CONTINUO");
        naoConcluida.setText("TabelaOrigem", mine.tabelaOrigem);
        naoConcluida.setInteger("CODORIGEM", mine.codOrigem);
        naoConcluida.setText("Arquvios", page(1));
        QVERIFY(writeEnvelope(arquivoRespostaScanner(), naoConcluida));
        test::waitFor([] { return !isWaiting(); }, "the wait to end");
        // Puts a real image behind the late answer, so that a missing page cannot be the reason
        // for its being ignored.
        test::writeFile(page(1), test::readFile(bench.image("a.bmp")));
        QVERIFY(gravaRespostaScanner({.origem = mine, .arquivos = {page(1)}}));
        // Nothing is expected to happen, so there is no condition to wait for; a fixed pause gives
        // a wrong reaction the time to show.
        QTest::qWait(2500);
        test::finishTransfers();
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo") && !test::findWindow("FrmSync"));
        QCOMPARE(office.listed(), "");
    }

    void withoutTheRight()
    {
        FilesOffice office;
        const Companion bench;
        office.logOn(test::Office::restrictedUser);
        askForAScan(office.origem);
        // The refusal is one message, and it comes before a request is written or a wait begun.
        QCOMPARE(office.dialogs.take().size(), 1);
        QVERIFY(!lePedidoScanner() && !isWaiting());
    }
};

// The moc file has to be included below, because the class with Q_OBJECT is defined in this source
// file and not in a header.
QUORVAN_TEST_MAIN(ScannerJourneys)
#include "tst_scanner.moc"
