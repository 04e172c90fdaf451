/*
 * Breaks the connection to the database or the blob store at a chosen step of a save, lets the
 * user try again, and checks that the work ended up done exactly once. The helpers above the class
 * lay rows and blobs, open the windows and sum up the outcome in one short string; the tests arm a
 * relay, act, expect to be told of the failure, restore the relay and act again. A lost request
 * never reached the server, while a lost answer means that the step stood though the program could
 * not know it, so the second attempt must cope with both. Order matters throughout: rows first,
 * then the window, then the cut, and the relay restored before the outcome is read. Other tests
 * pass text with quotes, tags, paths and control characters through the same saves and check that
 * it comes out unchanged or is refused with a message.
 */
#include "documents/protocol.h"
#include "platform/paths.h"
#include "progress/fixture.h"
#include "publications/fixture.h"
#include "registration/module.h"
#include "support/cards.h"
#include "support/documents.h"
#include "support/journey.h"
#include "support/pageserver.h"
#include "support/relay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>
#include <QUrlQuery>

using namespace quorvan;
using Lost = test::Relay::Lost;

// The web engine frees some of its objects under a type of another size, which its own allocator allows.
extern "C" const char* __asan_default_options()
{
    // The AddressSanitizer runtime looks this function up by its C name as it starts, hence the C
    // linkage. In a build without the sanitizer nothing calls it.
    return "new_delete_type_mismatch=0";
}

namespace {

// Fixed keys, so that queries can address the rows without reading back a generated number. The
// petition and the sheet are inserted with theirs by addProtocol, both as files of this entry.
constexpr int entry = 9002;
constexpr int petition = 9100;
constexpr int sheet = 9101;

/// Adds a row for each step of a save, once with the request lost and once with its answer.
template <typename... Columns>
void cuts(const char* name, Peer peer, const QByteArrayList& requests, const Columns&... columns)
{
    // One call makes two rows: "commit" gives "commit, request lost" and "commit, answer lost".
    // The requests lead up to the step named, which is the last of the list; the earlier ones tell
    // it from others of its kind, as in "insert into Db_Protocolo" followed by "COMMIT".
    for (const Lost lost : {Lost::Request, Lost::Answer}) {
        QTestData& row = QTest::addRow("%s, %s lost", name, lost == Lost::Request ? "request" : "answer");
        // Qt Test matches values to columns by position and type, so this order must stay that of
        // cutColumns. The extra values follow in the order of the call, and need their own columns
        // added after cutColumns.
        row << peer << requests << lost;
        ((row << columns), ...);
    }
}

/// A row for each of the two ways in which a step is lost.
void lostRows()
{
    // For tests whose step is fixed in the test itself, so that the way of losing it is all that
    // varies.
    QTest::addColumn<Lost>("lost");
    QTest::newRow("request lost") << Lost::Request;
    QTest::newRow("answer lost") << Lost::Answer;
}

// Must run before the first call of cuts, which fills these three columns in this order.
void cutColumns()
{
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<QByteArrayList>("requests");
    QTest::addColumn<Lost>("lost");
}

/// The database through one relay and the blob store through another, for the test's lifetime.
struct Relays {
    // The real server's address comes from the environment. The body runs once both relays exist,
    // and from there the program is sent to the database through the relay. Tests build this after
    // laying their rows, so that the preparation does not depend on it.
    Relays()
        : database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"))
    {
        test::reachDatabaseThrough(database);
    }

    // Lets a test take its peer from the data row and arm or restore the right relay with one
    // expression. Whatever is not the database goes to the storage relay.
    test::Relay& of(Peer peer) { return peer == Peer::Database ? database : storage; }

    test::Relay database;
    test::StorageRelay storage;
};

QString uploaded(const QString& local)
{
    // Only the file's name goes into the blob, without its folder, so two files of the same name
    // would share one blob. The address returned is what the rows keep in Caminho, and
    // files::blobDoCaminho turns it back into a blob.
    const storage::BlobId blob{files::docdigitais, QFileInfo(local).fileName()};
    Session::current().store()->upload(local, blob);
    return Session::current().store()->address(blob);
}

/// Entry 9002 of case 30 with a PDF petition; with a sheet, a pending protocol at the counter whose sheet is stored.
QString addProtocol(test::Office& office, bool withSheet)
{
    // The entry must exist first, since both files name it as their origin.
    test::addEntries(office);
    const QString folder = QDir::homePath() + "/protocolo/";
    // The petition counts as marked, by Bit_Protocolo, only when a protocol is laid with it.
    // Without one it starts unmarked, so a test can see the generator set the mark.
    office.sql(
        "insert into Db_Arquivo (Cod_Arquivo, TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho, Bit_Protocolo) "
        "values (?, 'Db_Andamento', ?, 4, ?, ?)",
        {petition, entry, uploaded(escrevePdf(folder + "ARQ_0009100.pdf", {linhas({"Réplica à contestação."})})),
         withSheet});
    if (!withSheet)
        return {};
    // The sheet starts as a file of the entry, under Db_Andamento. A write-off with a receipt
    // moves it to Db_Protocolo, and protocolState shows the difference.
    office.sql(
        "insert into Db_Arquivo (Cod_Arquivo, TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho, Bit_Protocolo) "
        "values (?, 'Db_Andamento', ?, ?, ?, true)",
        {sheet, entry, documents::folhaDeProtocolo,
         uploaded(test::writeFile(folder + "ARQ_0009101.pdf", "%PDF-1.4 folha"))});
    // The protocol is saved through the program's own function rather than by SQL, which also
    // gives its code. That code is the number typed to file a scan on the protocol; without a
    // sheet there is no protocol, and the code is empty.
    return documents::gravaProtocolo(
               *Session::current().pool()->acquire(),
               {.codAndamento = entry, .codLocal = 2, .data = QDate::currentDate(), .codPeticao = petition})
        .codigoDigi;
}

QWidget* openGenerator(const test::ProgressTab& tab)
{
    // The button acts on the selected entry, so the selection comes first.
    tab.select({entry});
    tab.click("BtnProtocolo");
    return test::window("FrmGerarProtocolo");
}

QWidget* openWriteOff(const test::ProgressTab& tab)
{
    // The write-off is opened from inside the generator, which stays open behind it. That is why
    // the tests look for both windows: both remain after a failure, and both go once the protocol
    // is concluded.
    test::click(openGenerator(tab), "PnlBaixarProtocolo");
    return test::window("FrmBaixarProtocolo");
}

/// The write-off of a pending protocol, open, with the database behind a relay.
struct PendingWriteOff {
    // Members are initialised in the order of their declaration, and the test relies on it: the
    // office, then the protocol's rows, then the tab that shows them, then the relay, and the
    // window last. They are destroyed in reverse, so the office outlives all that uses it.
    FilesOffice office;
    QString code = addProtocol(office, true);
    test::ProgressTab tab = test::ProgressTab::open();
    test::Relay database{qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT")};
    // The comma runs the switch to the relay before the window opens, so the window's own
    // statements already pass through it.
    QWidget* window = (test::reachDatabaseThrough(database), openWriteOff(tab));
};

/// The generator of entry 9002, open with the database behind a relay; with its protocol pending, or to be made.
struct GeneratorBehindRelay {
    // Stands first because the initialiser of the code reads it. A test sets it with {.pending =
    // true}, and the other members then initialise themselves as usual.
    bool pending = false;
    FilesOffice office;
    QString code = addProtocol(office, pending);
    test::ProgressTab tab = test::ProgressTab::open();
    test::Relay database{qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT")};
    // As in PendingWriteOff, the relay must be in place before the generator opens. The cut is
    // armed later by the test, so opening the window does not meet it.
    QWidget* window = (test::reachDatabaseThrough(database), openGenerator(tab));
};

/// Confirms the write-off with the receipt, which its file dialog is given.
void writeOff(QWidget* window, const QString& receipt)
{
    // The click may destroy the window, and the pointer then turns null instead of dangling. This
    // happens on a second attempt when the first commit stood though its answer was lost.
    const QPointer confirming(window);
    test::click(window, "Image7");
    if (!confirming) // It found its protocol concluded.
        return;
    // No dialog is no error here: the click may have ended in a message, which the caller takes
    // from the office's dialogs.
    if (auto* dialog = window->findChild<QFileDialog*>()) {
        test::child<QLineEdit>(dialog, "fileNameEdit")->setText(receipt);
        // QFileDialog narrows accept to protected, while QDialog has it public. The call is
        // virtual, so the file dialog's own version still runs and takes the name typed above.
        static_cast<QDialog*>(dialog)->accept();
    }
    test::finishTransfers();
}

/// The protocol's state, and where its active sheets are: "CONCLUIDO Db_Protocolo".
QString protocolState(test::Office& office)
{
    // A sheet is a file of type 14, tied to the entry or to the protocol, and the table's name
    // tells which. Without an active sheet the join yields null and coalesce leaves the state
    // alone, as in "PENDENTE". A second active sheet would add its table's name again, as in
    // "PENDENTE Db_Andamento Db_Andamento", so a comparison with the whole string also rules out
    // duplicates.
    return office
        .scalar("select p.Status_Protocolo || coalesce(' ' || string_agg(a.TabelaOrigem, ' '), '') "
                "from Db_Protocolo p left join Db_Arquivo a on a.Cod_TpArquivo = 14 and a.Bit_Ativo "
                "and a.CodigoOrigem in (p.Cod_Andamento, p.Cod_Protocolo) where p.Cod_Andamento = ? "
                "group by p.Status_Protocolo",
                {entry})
        .toString();
}

const QString intimacao = "CAD_intimacaoPUBLICO.pdf";

/// A publication of case 1 in the inbox, on screen with its proposals.
void showPublication(PublicationsOffice& office, const QString& name = intimacao)
{
    // The words "fls. 120" of the last line are how filed() later finds the entry made from this
    // publication, so a text that replaces it in a test must keep them.
    office.guarda(name, {"Diário Pesquisado: DJE - TJSP", "Processo 1014007-34.2024.8.26.0100",
                         "Intimação das partes da decisão de fls. 120."});
    // The document is in the store only until the inbox is synchronised, and the proposals are
    // awaited after that. Tests that go on to file it need both.
    office.sincroniza();
    office.esperaPropostas();
}

/// Answers "Sim" to the question that the command asks, and waits for its transfer.
void confirmed(PublicationsOffice& office, void (*command)(PublicationsOffice&))
{
    // The answer is laid ready before the command, because the question is asked while the command
    // still runs. The command is a plain function pointer, so only lambdas without captures fit.
    office.dialogs.answer("Sim");
    command(office);
    test::finishTransfers();
}

/// What the filing of the publication left: its entries with their file, task and log, and the blobs of the entries.
QString filed(PublicationsOffice& office, const QString& name = intimacao)
{
    // Each number catches a different leftover. The file is counted only if the entry points to it
    // and it points back, while the last number counts every active row with the original name, so
    // a row abandoned by a cut attempt would show as "2 row". With no entry at all the sums are
    // null, and so is the whole concatenation: the result is then an empty string, not "0 entry".
    return office
        .scalar("select count(*) || ' entry, ' || count(f.Cod_Arquivo) || ' file, ' || "
                "sum((select count(*) from Db_Tarefa t where t.Cod_AndamentoOrigem = a.Cod_Andamento)) || ' task, ' || "
                "sum((select count(*) from sys_LogPublicacao l where l.Cod_Andamento = a.Cod_Andamento "
                "and l.Arquivo = ?)) || ' log, ' || "
                "(select count(*) from Db_Arquivo where Nome_Original = ? and Bit_Ativo) || ' row' "
                "from Db_Andamento a left join Db_Arquivo f on f.Cod_Arquivo = a.Cod_Arquivo and f.Bit_Ativo "
                "and f.CodigoOrigem = a.Cod_Andamento where a.Cod_Pasta = 1 and a.Descricao like '%fls. 120%'",
                {name, name})
        .toString();
}

/// The blobs of the repository, which has none before the first file.
qsizetype repositoryBlobs(FilesOffice& office)
{
    try {
        // Any storage error is read as an empty repository, so this is to be called with the relay
        // not yet cut or already restored; otherwise a broken connection would pass for zero
        // blobs.
        return office.blobs().size();
    } catch (const storage::Error&) {
        return 0;
    }
}

/// The demo's cost entry whose guide the portal issues, with the portal installed.
int guideEntry(test::Office& office, const test::PageServer& portal)
{
    // The engine's sandbox refuses to run as root, as test machines do, and they have no graphics card.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    // Sends the program to the local page server instead of a real portal. Both this and the
    // engine's flags must be set before the first guide is asked for.
    QSettings(platform::installationFile(), QSettings::IniFormat).setValue("guide/portal", portal.url("").toString());
    // The entry is found by its amount, which has to stay unique in the demo's data.
    return office.scalar("select Cod_Lancamento from Db_Lancamento where Vlr_Lancamento = 98765.4").toInt();
}

/// Asks for the entry's guide through the model repository, as the entry's file panel does, and waits for the job.
void askForTheGuide(int lancamento)
{
    // The search is opened anew at each call, so a test can repeat the whole request after a cut
    // just as a user would.
    test::doubleClickCard(test::searchModels({.listaCodigoOrigem = {lancamento},
                                              .modoOrigem = "FRAMELANCAMENTO",
                                              .tabelaOrigem = "Db_Lancamento",
                                              .modulo = "Fina"},
                                             "Guia de custas"),
                          1);
    test::finishTransfers();
}

} // namespace

// Qt Test runs each slot once for every row that the slot of the same name ending in _data has
// laid, so every combination of step and loss starts with an office of its own. The tests end by
// comparing the state in the database and, where files matter, in the store; messages alone would
// not show a step done twice.
class DocFaults : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, not just before each test.
    void init() { test::CaseWindow::forget(); }

    void aCutWriteOffConcludesTheProtocolOnceWithItsReceipt_data()
    {
        cutColumns();
        // Four steps, lost in two ways, make eight rows. The receipt goes to the store, and the
        // other three steps are statements to the database, so the test picks its relay by the
        // peer.
        cuts("receipt", Peer::Storage, {"PUT /"});
        cuts("sheet's row", Peer::Database, {"update Db_Arquivo"});
        cuts("conclusion", Peer::Database, {"update Db_Protocolo"});
        cuts("commit", Peer::Database, {"update Db_Protocolo", "COMMIT"});
    }

    void aCutWriteOffConcludesTheProtocolOnceWithItsReceipt()
    {
        QFETCH(Peer, peer);
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        // The protocol is laid and the tab opened before the relays exist, so only the work on the
        // windows goes through them.
        FilesOffice office;
        office.useAzure();
        addProtocol(office, true);
        const auto tab = test::ProgressTab::open();
        Relays relays;
        const QString receipt = office.local("recibo.pdf", "%PDF-1.4 recibo");
        QWidget* window = openWriteOff(tab);

        // Armed once the window is open, so that no statement of its opening is taken for the one
        // to cut.
        relays.of(peer).cutAt(requests, lost);
        writeOff(window, receipt);
        QVERIFY(!office.dialogs.take().isEmpty());
        // After a failure both windows must still be there, or the user could not try again.
        QVERIFY(test::findWindow("FrmBaixarProtocolo") && test::findWindow("FrmGerarProtocolo"));

        relays.of(peer).restore();
        // The same steps serve both outcomes. If nothing was committed, the write-off is made now;
        // if the commit stood, the click finds the protocol concluded, the window goes, and the
        // helper returns before it looks for a file dialog.
        writeOff(window, receipt);
        // What is told here depends on the row, so it is emptied without a check.
        office.dialogs.take();
        QVERIFY(!test::findWindow("FrmBaixarProtocolo") && !test::findWindow("FrmGerarProtocolo"));
        // The single table name shows one active sheet, moved from the entry to the protocol.
        QCOMPARE(protocolState(office), "CONCLUIDO Db_Protocolo");
        // The path is read from the row again, as the receipt may lie under another blob than the
        // first sheet. Its content must be the receipt's, no longer "%PDF-1.4 folha".
        QCOMPARE(office.stored(files::blobDoCaminho(
                     office.scalar("select Caminho from Db_Arquivo where Cod_Arquivo = ?", {sheet}).toString())),
                 "%PDF-1.4 recibo");
    }

    /// The generator still shows the protocol pending; cancelling it must not undo a write-off that went through.
    void aProtocolWhoseWriteOffWentUnansweredIsNotCancelled_data()
    {
        QTest::addColumn<Lost>("lost");
        QTest::addColumn<QString>("state");
        // A commit that never arrived leaves the protocol pending, so the cancel is valid and
        // takes its sheet out of the active files. With only the answer lost the protocol is
        // already concluded, and the cancel must leave it so.
        QTest::newRow("commit lost") << Lost::Request << "CANCELADO";
        QTest::newRow("answer lost") << Lost::Answer << "CONCLUIDO Db_Protocolo";
    }

    void aProtocolWhoseWriteOffWentUnansweredIsNotCancelled()
    {
        QFETCH(Lost, lost);
        PendingWriteOff pending;
        FilesOffice& office = pending.office;
        pending.database.cutAt({"update Db_Protocolo", "COMMIT"}, lost);
        writeOff(pending.window, office.local("recibo.pdf", "%PDF-1.4 recibo"));
        office.dialogs.take();
        // Restored before the write-off is closed, so that only the write-off met the cut and the
        // cancel has a working database.
        pending.database.restore();
        pending.window->close();

        QWidget* generator = test::window("FrmGerarProtocolo");
        // The button still offers to cancel: the generator has not learned of the commit. This is
        // the stale state that the test is about, so it is checked before the click.
        QCOMPARE(test::child<QToolButton>(generator, "PnlGerar")->text(), "Cancelar");
        test::click(generator, "PnlGerar");
        office.dialogs.take();
        QTEST(protocolState(office), "state");
        // A concluded protocol keeps the marks of its files.
        QCOMPARE(office.scalar("select Bit_Protocolo from Db_Arquivo where Cod_Arquivo = ?", {petition}).toBool(),
                 lost == Lost::Answer);
    }

    /// Cancelling again after a cancel in doubt finds the protocol cancelled, and says so.
    void aCutCancelShowsTheProtocolCancelled_data() { lostRows(); }

    void aCutCancelShowsTheProtocolCancelled()
    {
        QFETCH(Lost, lost);
        // With the protocol pending, the generator's button cancels it instead of making one.
        GeneratorBehindRelay opened{.pending = true};
        FilesOffice& office = opened.office;
        QWidget* generator = opened.window;

        opened.database.cutAt({"update Db_Protocolo", "COMMIT"}, lost);
        test::click(generator, "PnlGerar");
        QVERIFY(!office.dialogs.take().isEmpty());
        opened.database.restore();
        test::click(generator, "PnlGerar");
        // With the request lost, this second click does the cancelling; with the answer lost, it
        // finds it done. Both must end the same way and in silence, apart from the one message
        // about a dropped connection that is allowed for below.
        QStringList told = office.dialogs.takeTexts();
        if (told.size() == 1 && told[0].contains("A conexão com o banco de dados foi perdida")) {
            test::click(generator, "PnlGerar"); // The first statement after the cut found its connection gone.
            told = office.dialogs.takeTexts();
        }
        QVERIFY2(told.isEmpty(), qPrintable(told.join('|')));
        QVERIFY(test::findWindow("FrmGerarProtocolo"));
        QCOMPARE(test::child<QLabel>(generator, "EdtStatus")->text(), "Protocolo Cancelado");
        // The state stands alone, without a table name: the cancel has also left no active sheet.
        QCOMPARE(protocolState(office), "CANCELADO");
        QCOMPARE(office.scalar("select Bit_Protocolo from Db_Arquivo where Cod_Arquivo = ?", {petition}).toBool(),
                 false);
    }

    void aWriteOffWithoutAFileInDoubtConcludesOnce_data()
    {
        QTest::addColumn<Lost>("lost");
        QTest::addColumn<int>("told"); // The lost commit; when it stood, the news that the protocol is concluded.
        // With the commit lost, the second click concludes the protocol itself and has nothing to
        // tell. With the answer lost, it finds the work done and gives one message.
        QTest::newRow("commit lost") << Lost::Request << 0;
        QTest::newRow("answer lost") << Lost::Answer << 1;
    }

    void aWriteOffWithoutAFileInDoubtConcludesOnce()
    {
        QFETCH(Lost, lost);
        PendingWriteOff pending;
        FilesOffice& office = pending.office;
        // Without a receipt there is no file dialog and no transfer, so the test clicks the button
        // itself instead of going through writeOff.
        test::child<QRadioButton>(pending.window, "RbNao")->setChecked(true);
        pending.database.cutAt({"update Db_Protocolo", "COMMIT"}, lost);
        test::click(pending.window, "Image7");
        QCOMPARE(office.dialogs.take().size(), 1);
        pending.database.restore();
        test::click(pending.window, "Image7");
        QTEST(int(office.dialogs.take().size()), "told");
        QVERIFY(!test::findWindow("FrmBaixarProtocolo") && !test::findWindow("FrmGerarProtocolo"));
        // No receipt replaced the sheet, so it stays with the entry, unlike the "CONCLUIDO
        // Db_Protocolo" of a write-off with one.
        QCOMPARE(protocolState(office), "CONCLUIDO Db_Andamento");
    }

    void aCutProtocolWithoutASheetIsMadeOnce_data()
    {
        cutColumns();
        // All three cuts hit the database, so the test does not read the peer and uses the
        // generator's own relay.
        cuts("record", Peer::Database, {"insert into Db_Protocolo"});
        cuts("marks", Peer::Database, {"insert into Db_Protocolo", "update Db_Arquivo"});
        cuts("commit", Peer::Database, {"insert into Db_Protocolo", "COMMIT"});
    }

    void aCutProtocolWithoutASheetIsMadeOnce()
    {
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        GeneratorBehindRelay opened;
        FilesOffice& office = opened.office;
        test::Relay& database = opened.database;
        QWidget* generator = opened.window;
        auto* place = test::child<QComboBox>(generator, "CmbLocalProt");
        // The place is looked up by its code, so the test does not depend on the order of the
        // list.
        place->setCurrentIndex(place->findData(1)); // The electronic filing, which takes no sheet.

        database.cutAt(requests, lost);
        test::click(generator, "PnlGerar");
        QVERIFY(!office.dialogs.take().isEmpty());
        QVERIFY(test::findWindow("FrmGerarProtocolo"));
        database.restore();
        test::click(generator, "PnlGerar");
        QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
        QVERIFY(!test::findWindow("FrmGerarProtocolo"));
        // All protocols of the entry are joined, whatever their state. A second one, made by the
        // retry after a lost answer, would give "PENDENTE 1|PENDENTE 1".
        QCOMPARE(office.scalar("select string_agg(Status_Protocolo || ' ' || Cod_LocalProtocolo, '|') "
                               "from Db_Protocolo where Cod_Andamento = ?",
                               {entry}),
                 "PENDENTE 1");
        QCOMPARE(office.scalar("select Bit_Protocolo from Db_Arquivo where Cod_Arquivo = ?", {petition}).toBool(),
                 true);
    }

    void aCutProtocolSheetIsMadeAndFiledOnce_data()
    {
        cutColumns();
        // The record and the sheet's row are committed apart, so "COMMIT" alone would not say
        // which is meant; the insert before it does. The mark comes after the row's commit, and is
        // the last step that can fail.
        const QByteArray protocolo = "insert into Db_Protocolo";
        const QByteArray folha = "insert into Db_Arquivo";
        cuts("record", Peer::Database, {protocolo});
        cuts("record's commit", Peer::Database, {protocolo, "COMMIT"});
        cuts("sheet's row", Peer::Database, {folha});
        cuts("sheet's row's commit", Peer::Database, {folha, "COMMIT"});
        cuts("sheet", Peer::Storage, {"PUT /"});
        cuts("sheet's mark", Peer::Database, {folha, "COMMIT", "set Bit_Protocolo"});
    }

    void aCutProtocolSheetIsMadeAndFiledOnce()
    {
        QFETCH(Peer, peer);
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        FilesOffice office;
        office.useAzure();
        addProtocol(office, false);
        const auto tab = test::ProgressTab::open();
        // Both relays are needed, since this save alternates between the database and the store.
        Relays relays;
        QWidget* generator = openGenerator(tab);
        auto* place = test::child<QComboBox>(generator, "CmbLocalProt");
        place->setCurrentIndex(place->findData(2)); // The counter, which takes a sheet with bars.

        // Wherever the cut falls, the retry has to take up what stands: a record without a sheet,
        // a row without its blob, or a sheet without its mark.
        relays.of(peer).cutAt(requests, lost);
        test::click(generator, "PnlGerar");
        test::finishTransfers();
        QVERIFY(!office.dialogs.take().isEmpty());
        QVERIFY(test::findWindow("FrmGerarProtocolo"));
        // With its sheet made, "Gerar" only marks it: what it would ignore cannot be changed.
        QCOMPARE(place->isEnabled(), requests.last() != "set Bit_Protocolo");
        QCOMPARE(test::child(generator, "EdtDtProtocolo")->isEnabled(), place->isEnabled());
        relays.of(peer).restore();
        test::click(generator, "PnlGerar");
        test::finishTransfers();
        // The job's own connection went with the cut, and the pool's idle ones may have too: the first check after it
        // can find its connection gone, and the user presses again.
        QStringList told = office.dialogs.takeTexts();
        if (told.size() == 1
            && told[0].startsWith("Quorvan - Regras de Usuário: A conexão com o banco de dados foi "
                                  "perdida.")) {
            test::click(generator, "PnlGerar");
            test::finishTransfers();
            told = office.dialogs.takeTexts();
        }
        QVERIFY2(told.isEmpty(), qPrintable(told.join('|')));
        QVERIFY(!test::findWindow("FrmGerarProtocolo"));
        // One protocol with one active sheet: neither the record nor the sheet was made a second
        // time.
        QCOMPARE(protocolState(office), "PENDENTE Db_Andamento");
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where Cod_TpArquivo = 14 and Bit_Protocolo"), 1);
        // A blob left behind by the first attempt would make this three.
        QCOMPARE(repositoryBlobs(office), 2); // The petition, and its sheet.
    }

    /// A generator whose sheet went unmarked marks it as it closes, or asks before leaving it unmarked.
    void aGeneratorClosedWithItsSheetUnmarkedMarksIt()
    {
        GeneratorBehindRelay opened;
        FilesOffice& office = opened.office;
        test::Relay& database = opened.database;
        QWidget* generator = opened.window;
        auto* place = test::child<QComboBox>(generator, "CmbLocalProt");
        place->setCurrentIndex(place->findData(2));
        // Counts the marked sheets, of which there must be exactly one at the end.
        const auto marked = [&] {
            return office.scalar("select count(*) from Db_Arquivo where Cod_TpArquivo = 14 and Bit_Protocolo");
        };

        // The sheet itself is made and stored, and only its mark never reaches the database.
        database.cutAt({"insert into Db_Arquivo", "COMMIT", "set Bit_Protocolo"}, Lost::Request);
        test::click(generator, "PnlGerar");
        test::finishTransfers();
        office.dialogs.take();
        // "Não" refuses to leave the sheet unmarked, so the window must stay open with the
        // connection still cut.
        office.dialogs.answer("Não");
        generator->close(); // The mark is tried again on a worker, and the question waits for its answer.
        test::settle();
        const QStringList told = office.dialogs.takeTexts();
        QCOMPARE(told.size(), 2); // The failed mark, and the question.
        QVERIFY2(told[1].contains("não foi marcada"), qPrintable(told[1]));
        QVERIFY(test::findWindow("FrmGerarProtocolo"));

        database.restore();
        // The first statement after the cut may find its connection gone.
        for (int tries = 0; test::findWindow("FrmGerarProtocolo") && tries < 2; ++tries) {
            generator->close(); // Were it asked again, the question is dismissed, and the window stays.
            test::settle();
            office.dialogs.take();
        }
        QVERIFY(!test::findWindow("FrmGerarProtocolo"));
        QCOMPARE(marked(), 1);
    }

    /// The sheet's job ends in the generator, which marks the sheet: the window waits for it.
    void aGeneratorStaysOpenWhileItsSheetIsMade()
    {
        FilesOffice office;
        office.useAzure();
        addProtocol(office, false);
        const auto tab = test::ProgressTab::open();
        // Only the store is slowed down, so the database needs no relay here.
        test::StorageRelay storage;
        QWidget* generator = openGenerator(tab);
        auto* place = test::child<QComboBox>(generator, "CmbLocalProt");
        place->setCurrentIndex(place->findData(2));

        // Holds the upload back, so that the close surely meets a job still running; without this
        // a fast job could finish first and the refusal would not be seen.
        storage.stallAfter(0);
        test::click(generator, "PnlGerar");
        generator->close();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Protocolo: Aguarde o fim da geração da folha de protocolo."});
        QVERIFY(test::findWindow("FrmGerarProtocolo"));
        storage.restore();
        test::finishTransfers();
        QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
        // The test does not close the window again: once the sheet is stored and marked, the
        // generator goes by itself, as after any successful save.
        QVERIFY(!test::findWindow("FrmGerarProtocolo"));
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where Cod_TpArquivo = 14 and Bit_Protocolo"), 1);
    }

    /// The case's number and the files' types are shown as text in the generator, and the petition's name and the
    /// number never change a statement.
    void hostileTextInTheGeneratorIsShownAsText_data()
    {
        QTest::addColumn<QString>("text");
        // Each row aims at another reader of the text: SQL, the program's own tags in messages
        // from the server, rich text in the widgets, and file paths.
        QTest::newRow("quotes") << R"(d'Ávila "x"'); drop table Db_Protocolo; --)";
        QTest::newRow("server tags") << "<AVISO2>Apagar?</AVISO2>";
        QTest::newRow("markup") << "<h1>Oi</h1> <img src=x> &amp;";
        QTest::newRow("paths") << R"(../../x\y)";
    }

    void hostileTextInTheGeneratorIsShownAsText()
    {
        QFETCH(QString, text);
        FilesOffice office;
        addProtocol(office, false);
        // The text is bound as a parameter, so the preparation itself stores it unchanged.
        office.sql("update Db_Processo set Nr_Processo = ? where Cod_Pasta = 30", {text});
        office.sql("update Tb_TpArquivo set Nome = ? where Cod_TpArquivo = 4", {text});
        const auto tab = test::ProgressTab::open();
        QWidget* generator = openGenerator(tab);
        QVERIFY(test::child<QPlainTextEdit>(generator, "MmNProtocolo")->toPlainText().contains(text));
        QCOMPARE(test::child<QLabel>(generator, "LblTipo")->text(), text);
        // Every widget is searched, not just the two known to show the text, so a tool tip or
        // label added later is covered too.
        for (const QWidget* widget : generator->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(widget);
            // Markup that stands unescaped in a tool tip or a rich label would be drawn.
            const bool rich = (label && label->textFormat() != Qt::PlainText && label->text().contains(text))
                           || widget->toolTip().contains(text);
            // Only text with "<" could be drawn as markup, so for the rows "quotes" and "paths"
            // this check holds by itself, and the plain comparisons above do the work.
            QVERIFY2(!text.contains('<') || !rich, qPrintable(widget->objectName()));
        }
        auto* place = test::child<QComboBox>(generator, "CmbLocalProt");
        place->setCurrentIndex(place->findData(1));
        test::click(generator, "PnlGerar");
        QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
        // Electronic filing makes no sheet, hence no table name. That the protocol can be read at
        // all also shows that the "drop table" in the quotes was not executed.
        QCOMPARE(protocolState(office), "PENDENTE");
        QCOMPARE(office.scalar("select Nr_Processo from Db_Processo where Cod_Pasta = 30"), text);
    }

    void aCutGuideIsFiledOnce_data()
    {
        cutColumns();
        // The file's row is committed before the guide is uploaded, so a cut can leave a row
        // without its blob. The retry must not add another row beside it.
        cuts("file row", Peer::Database, {"insert into Db_Arquivo"});
        cuts("file row's commit", Peer::Database, {"insert into Db_Arquivo", "COMMIT"});
        cuts("guide", Peer::Storage, {"PUT /"});
    }

    void aCutGuideIsFiledOnce()
    {
        QFETCH(Peer, peer);
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        test::Journey journey;
        journey.useAzure();
        test::PageServer portal;
        const int lancamento = guideEntry(journey, portal);
        Relays relays;

        // The cut is set before the guide is asked for, since fetching it from the portal and
        // filing it are one job with no pause between them.
        relays.of(peer).cutAt(requests, lost);
        askForTheGuide(lancamento);
        QVERIFY(!journey.dialogs.take().isEmpty());
        relays.of(peer).restore();
        askForTheGuide(lancamento);
        const QStringList told = journey.dialogs.takeTexts();
        // The one message allowed is that of the lost connection; the guide is then asked for once
        // more, and that time nothing may be told.
        QVERIFY2(told.isEmpty() || told.first().contains("A conexão com o banco de dados foi perdida"),
                 qPrintable(told.join('|')));
        if (!told.isEmpty()) // The first read after the cut found its connection gone.
            askForTheGuide(lancamento);
        QVERIFY2(journey.dialogs.isEmpty(), qPrintable(journey.dialogs.takeTexts().join('|')));
        const db::Rows linhas = journey.sql("select Caminho from Db_Arquivo where Bit_Ativo "
                                            "and TabelaOrigem = 'Db_Lancamento' and CodigoOrigem = ?",
                                            {lancamento});
        // Exactly one active file for the cost entry, whichever attempt made it.
        QCOMPARE(linhas.size(), 1);
        const QString baixado = QDir::homePath() + "/guia-baixada.pdf";
        Session::current().store()->download(files::blobDoCaminho(linhas[0][0].toString()), baixado);
        // The row alone would not prove the upload, so the blob it names is fetched and must begin
        // as a PDF does.
        QCOMPARE(test::readFile(baixado).left(5), "%PDF-");
    }

    /// The portal's fields are filled by script from the database's data, which never becomes script or markup.
    void hostileTextReachesTheGuidesPortalAsItStands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << R"(d'Ávila "x"'); alert(1); //)";
        // In HTML, "</script>" ends a script element even inside a string literal, so data pasted
        // into a page's script would break out of it.
        QTest::newRow("script") << "</script><script>alert(1)</script> <b>x</b>";
        // A backslash, "${x}" and backquotes have a meaning in script literals, and U+2028 used to
        // end a line inside a string in JavaScript. The QChar is joined on because the raw literal
        // would hold the escape as plain characters.
        QTest::newRow("escapes") << QString(R"(a\b \' \n ${x} `y`)") + QChar(0x2028) + "fim";
    }

    void hostileTextReachesTheGuidesPortalAsItStands()
    {
        QFETCH(QString, text);
        test::Journey journey;
        test::PageServer portal;
        const int lancamento = guideEntry(journey, portal);
        // The portal is given the number of the case to which the cost entry belongs, so that case
        // is looked up from the entry.
        journey.sql("update Db_Processo set Nr_Processo = ? where Cod_Pasta = "
                    "(select Cod_Pasta from Db_Lancamento where Cod_Lancamento = ?)",
                    {text, lancamento});

        askForTheGuide(lancamento);
        QVERIFY2(journey.dialogs.isEmpty(), qPrintable(journey.dialogs.takeTexts().join('|')));

        const QStringList enviados = portal.requests().filter("guia_2.jsp");
        // Text that ran as script or broke the form could send it twice or not at all.
        QCOMPARE(enviados.size(), 1);
        // A form writes its spaces as "+", and its own "+" escaped.
        const QUrlQuery enviado(QUrl(enviados.first()).query(QUrl::FullyEncoded).replace('+', "%20"));
        // The query stays encoded until a single field is taken from it, so an "&" or "=" in the
        // text cannot be mistaken for a separator of the form.
        QCOMPARE(enviado.queryItemValue("num_processo", QUrl::FullyDecoded), text);
    }

    void aCutFilingOfAPublicationMakesOneEntry_data()
    {
        cutColumns();
        // Tells whether the publication counts as filed although the cut was reported. Then only
        // its removal from the inbox failed, and filing it again would make a second entry.
        QTest::addColumn<bool>("filed");
        const QByteArray andamento = "insert into Db_Andamento";
        const QByteArray arquivo = "insert into Db_Arquivo";
        const QByteArray aponta = "update Db_Andamento set";
        cuts("entry", Peer::Database, {andamento}, false);
        cuts("entry's commit", Peer::Database, {andamento, "COMMIT"}, false);
        cuts("file row", Peer::Database, {arquivo}, false);
        cuts("file row's commit", Peer::Database, {arquivo, "COMMIT"}, false);
        cuts("copy", Peer::Storage, {"PUT /"}, false);
        cuts("entry's file", Peer::Database, {aponta}, false);
        cuts("log", Peer::Database, {aponta, "PCD_PUB_LogPublicacao"}, false);
        cuts("last commit", Peer::Database, {aponta, "COMMIT"}, false);
        cuts("removal from the inbox", Peer::Storage, {"DELETE /"}, true);
    }

    void aCutFilingOfAPublicationMakesOneEntry()
    {
        QFETCH(Peer, peer);
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        QFETCH(bool, filed);
        PublicationsOffice office;
        showPublication(office);
        // Counted before the relays are in place, as the base for the check at the end; the
        // repository may still be empty.
        const qsizetype copies = repositoryBlobs(office);
        Relays relays;

        relays.of(peer).cutAt(requests, lost);
        office.window->processar();
        test::finishTransfers();
        QVERIFY(!office.dialogs.take().isEmpty());
        relays.of(peer).restore();
        // The publication must still be the current one, so that the user can simply press again.
        // The second filing completes what the first left, and takes the document out of the
        // inbox.
        if (!filed) {
            QCOMPARE(office.inbox()->atual(), intimacao);
            office.window->processar();
            test::finishTransfers();
            QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
            QVERIFY(!office.naCaixa(files::publicacao, intimacao));
        }
        // The data column of the same name hides the helper here, hence the "::".
        QCOMPARE(::filed(office), "1 entry, 1 file, 1 task, 1 log, 1 row");
        // One copy more than before, even where the first attempt's upload arrived and only its
        // answer was lost.
        QCOMPARE(repositoryBlobs(office), copies + 1);
    }

    void aCutMoveLeavesThePublicationInOneInbox_data()
    {
        cutColumns();
        // A move is a copy to the other inbox and then a removal from this one, both in the store,
        // so the database is left alone and the test reads no peer.
        cuts("copy", Peer::Storage, {"PUT /"});
        cuts("removal", Peer::Storage, {"DELETE /"});
    }

    void aCutMoveLeavesThePublicationInOneInbox()
    {
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        PublicationsOffice office;
        showPublication(office);
        test::StorageRelay relay;
        // Answers the question and waits for the transfer, and is used again as it stands for the
        // second attempt.
        const auto move = [&] { confirmed(office, [](PublicationsOffice& o) { o.window->moverParaCadastro(); }); };

        relay.cutAt(requests, lost);
        move();
        QCOMPARE(office.dialogs.take().size(), 2); // The question, and the failure.
        relay.restore();
        // If the removal went through and only its answer was lost, the document has already moved
        // and there is nothing to repeat. In the other cases the inbox is synchronised first, and
        // the move made again over a copy that may already be there.
        if (office.naCaixa(files::publicacao, intimacao)) {
            office.sincroniza();
            move();
            office.dialogs.take();
        }
        // In the new inbox and no longer in the old: neither lost nor doubled.
        QVERIFY(office.naCaixa(files::digidocumento, intimacao));
        QVERIFY(!office.naCaixa(files::publicacao, intimacao));
    }

    /// A discard whose removal went unanswered is logged and counted once the mirroring finds the blob gone; one
    /// whose removal never arrived is discarded again, and logged once.
    void aCutDiscardIsLoggedOnce_data() { lostRows(); }

    void aCutDiscardIsLoggedOnce()
    {
        QFETCH(Lost, lost);
        PublicationsOffice office;
        showPublication(office);
        test::StorageRelay relay;
        const auto discard = [&] { confirmed(office, [](PublicationsOffice& o) { o.inbox()->descarta(); }); };

        relay.cutAt({"DELETE /"}, lost);
        discard();
        QCOMPARE(office.dialogs.take().size(), 2); // The question, and the failure.
        relay.restore();
        // The mirroring is what settles the doubt. With the request lost the blob is still there
        // and the document returns to the screen; with the answer lost it is gone, and the discard
        // counts as done.
        office.sincroniza();
        QCOMPARE(office.naCaixa(files::publicacao, intimacao), lost == Lost::Request);
        if (lost == Lost::Request) {
            QCOMPARE(office.inbox()->atual(), intimacao);
            discard();
            office.dialogs.take();
        }
        QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
        QVERIFY(!office.naCaixa(files::publicacao, intimacao));
        // The counter must read the same on both paths, whether the discard was completed by the
        // mirroring or by the second command.
        QCOMPARE(office.texto("LblRemovido"), "1");
        QCOMPARE(
            office.scalar("select count(*) || ' ' || count(Cod_Andamento) from sys_LogPublicacao where Arquivo = ?",
                          {intimacao}),
            "1 0"); // Logged once, with no entry.
    }

    void aCutFilingByNumberFilesTheScanOnce_data()
    {
        cutColumns();
        // These follow the common columns, in the order in which cuts receives them: whether the
        // scan is already filed when the cut strikes, and whether the number typed is a
        // protocol's.
        QTest::addColumn<bool>("filed");
        QTest::addColumn<bool>("protocol");
        const QByteArray arquivo = "insert into Db_Arquivo";
        cuts("file row", Peer::Database, {arquivo}, false, false);
        cuts("file row's commit", Peer::Database, {arquivo, "COMMIT"}, false, false);
        cuts("copy", Peer::Storage, {"PUT /"}, false, false);
        cuts("removal from the inbox", Peer::Storage, {"DELETE /"}, true, false);
        // A protocol's number: the scan becomes the protocol's sheet, and concludes it.
        cuts("protocol's copy", Peer::Storage, {"PUT /"}, false, true);
        cuts("protocol's sheet", Peer::Database, {"update Db_Arquivo"}, false, true);
        cuts("protocol's commit", Peer::Database, {"update Db_Protocolo", "COMMIT"}, false, true);
    }

    void aCutFilingByNumberFilesTheScanOnce()
    {
        QFETCH(Peer, peer);
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        QFETCH(bool, filed);
        QFETCH(bool, protocol);
        using registration::TFrmModuloCadProcesso;
        test::Journey journey;
        journey.useAzure();
        const QString nome = "CAD_ReciboPUBLICO.pdf";
        const QString pdf = escrevePdf(QDir::homePath() + "/recibo.pdf", {linhas({"Recibo"})});
        Session::current().store()->upload(pdf, {files::digidocumento, nome});
        // Takes the first active entry, with its key and the code by which a scan is filed on it.
        // The key is needed later to find the file.
        const db::Row entrada =
            journey.sql("select Cod_Andamento, Codigo_Digi from Db_Andamento where Bit_Ativo order by Cod_Andamento")
                .first();
        // The same box takes both kinds of number, and the number alone decides whether the scan
        // goes to the entry or concludes the protocol.
        const QString numero = protocol ? addProtocol(journey, true) : entrada[1].toString();
        journey.clickTile(Modulo::Cadastro);
        auto* modulo = qobject_cast<TFrmModuloCadProcesso*>(test::window("FrmModuloCadProcesso"));
        // Filing acts on the document on screen, so the scan must be open first. The relays come
        // up only later, so this loading cannot meet the cut.
        test::waitFor([&] { return modulo->inbox()->atual() == nome && modulo->inbox()->viewer()->isOpen(); },
                      "the scan");
        const auto arquiva = [&] {
            test::child<QLineEdit>(modulo, "BtnEdtDigitalizar")->setText(numero);
            test::press(test::child(modulo, "BtnEdtDigitalizar"), Qt::Key_Return);
            test::waitFor(
                [&] {
                    const QLabel* status = test::child<QLabel>(modulo, "LblStatusDigi");
                    return !status->isVisible() || status->text().startsWith("O documento");
                },
                "the filing");
        };
        Relays relays;

        relays.of(peer).cutAt(requests, lost);
        arquiva();
        test::finishTransfers();
        QVERIFY(!journey.dialogs.take().isEmpty());
        relays.of(peer).restore();
        // If only the removal failed, typing the number again would file the scan twice, so the
        // retry is left out for those rows.
        if (!filed) {
            QCOMPARE(test::child<QLabel>(modulo, "LblStatusDigi")->text(),
                     "O documento não foi arquivado; ele continua na caixa.");
            arquiva();
            test::finishTransfers();
            QVERIFY2(journey.dialogs.isEmpty(), qPrintable(journey.dialogs.takeTexts().join('|')));
            QCOMPARE(modulo->inbox()->arquivos(), QStringList());
        }
        // For a protocol no new row is expected: the scan takes the place of the stored sheet,
        // whose key stays the same. For an entry the file is found by its origin and by the scan's
        // original name.
        const db::Rows linhas = protocol
                                  ? journey.sql("select Caminho from Db_Arquivo where Cod_Arquivo = ?", {sheet})
                                  : journey.sql("select Caminho from Db_Arquivo where TabelaOrigem = 'Db_Andamento' "
                                                "and CodigoOrigem = ? and Bit_Ativo and Nome_Original = ?",
                                                {entrada[0], nome});
        QCOMPARE(linhas.size(), 1);
        if (protocol) {
            QCOMPARE(protocolState(journey), "CONCLUIDO Db_Protocolo");
        }
        Session::current().store()->download(files::blobDoCaminho(linhas[0][0].toString()), pdf + ".baixado");
        // The whole content is compared, so neither a truncated upload nor the old sheet could
        // pass.
        QCOMPARE(test::readFile(pdf + ".baixado"), test::readFile(pdf));
    }

    void aCutUploadToTheInboxStoresTheDocumentOnce_data() { lostRows(); }

    void aCutUploadToTheInboxStoresTheDocumentOnce()
    {
        QFETCH(Lost, lost);
        FilesOffice office;
        office.useAzure();
        // The container exists, so the document is one request.
        Session::current().store()->upload(office.local("antigo"), {files::digidocumento, "antigo"});
        // Only the container is to remain, since the check at the end expects the new document to
        // be alone in it.
        Session::current().store()->remove({files::digidocumento, "antigo"});
        const QString pdf = office.local("Citação.pdf", "%PDF-1.4 citação");
        test::StorageRelay relay;
        // Each call is a complete upload with its own job. As the name is made unique each time, a
        // second attempt could leave a second blob beside the first.
        const auto upload = [&] {
            test::JobResult job;
            files::UploadFileFormCadastro({pdf}, {.nomeUnico = true}, files::digidocumento, job);
            return job.take();
        };

        relay.cutAt({"PUT /"}, lost);
        QVERIFY(!upload());
        QVERIFY(!office.dialogs.take().isEmpty());
        relay.restore();
        const files::Result sent = upload();
        QVERIFY(sent);
        // Holds only if the container has exactly the blobs that the second upload names. One left
        // by the first attempt, when only its answer was lost, would show here.
        QCOMPARE(office.blobs(files::digidocumento), sent.nomes);
        QCOMPARE(office.stored({files::digidocumento, sent.nomes.value(0)}), "%PDF-1.4 citação");
    }

    void hostileTextOfAPublicationIsFiledAsItStands_data()
    {
        QTest::addColumn<QString>("text");
        // The first line of the message expected, or an empty string where the text must be filed
        // in silence.
        QTest::addColumn<QString>("told");
        QTest::newRow("quotes") << R"(d'Ávila "x"'); drop table Db_Andamento; --)"
                                << "";
        QTest::newRow("placeholders") << "100% _ %1 ? {call x} @COD_USER $1 :nome"
                                      << "";
        QTest::newRow("server tags") << "<AVISO2>Apagar?</AVISO2> <AVISO1>Não</AVISO1>"
                                     << "";
        QTest::newRow("markup") << "<h1>Oi</h1> <img src=x> &amp; <!--"
                                << "";
        QTest::newRow("paths") << R"(../../etc/passwd C:\Windows\)"
                               << "";
        // The sentence with its final space has 32 characters, so 32 * 1024 copies make 1,048,576,
        // far above the 2000 from which the program asks.
        QTest::newRow("a megabyte") << QString("Vistos e relatados estes autos. ").repeated(32 * 1024)
                                    << "Quorvan - Publicação: O texto da publicação tem mais de 2000 caracteres.";
        // A character that the database cannot hold, nor the text box draw, is refused and shown selected.
        QTest::newRow("NUL") << QString("antes") + QChar(0) + "depois"
                             << "Quorvan - Publicação: O texto da publicação contém um caractere nulo, que não aparece "
                                "na tela e não pode ser gravado.";
    }

    void hostileTextOfAPublicationIsFiledAsItStands()
    {
        QFETCH(QString, text);
        QFETCH(QString, told);
        PublicationsOffice office;
        showPublication(office);
        // The ending lets filed() find the entry whatever the text, and becomes part of what must
        // be stored.
        const QString texto = text + " fls. 120";
        test::child<QPlainTextEdit>(office.window, "MmPublicacao")->setPlainText(texto);
        // The answer is laid ready only when the question will come; one left over would stay for
        // a later dialog.
        if (texto.size() > 2000)
            office.dialogs.answer("Sim");
        office.window->processar();
        test::finishTransfers();
        // Only the first line is compared. With no message the joined text is empty, which matches
        // the rows that expect silence.
        QCOMPARE(office.dialogs.takeTexts().join('|').section('\n', 0, 0), told);
        if (told.contains("nulo")) {
            // An empty string means that no entry was made: the refusal comes before anything is
            // saved, and the publication stays in the inbox.
            QCOMPARE(::filed(office), QString());
            QVERIFY(office.naCaixa(files::publicacao, intimacao));
            auto* box = test::child<QPlainTextEdit>(office.window, "MmPublicacao");
            QCOMPARE(box->textCursor().selectedText(), QString(QChar(0)));
            // The refusal left just the null character selected, so removing the selection mends
            // the text and the second filing must succeed.
            box->textCursor().removeSelectedText();
            office.window->processar();
            test::finishTransfers();
            QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
            QCOMPARE(::filed(office), "1 entry, 1 file, 1 task, 1 log, 1 row");
            // "antes" and "depois" now touch, and nothing else was changed or cut off at the null.
            QCOMPARE(office.scalar("select txt_publicacao from sys_LogPublicacao where Arquivo = ?", {intimacao}),
                     "antesdepois fls. 120");
            return;
        }
        QCOMPARE(::filed(office), "1 entry, 1 file, 1 task, 1 log, 1 row");
        // The entry just made has the highest key, and both it and the log must hold the text to
        // the last character.
        QVERIFY(office.scalar("select Descricao from Db_Andamento where Cod_Andamento = "
                              "(select max(Cod_Andamento) from Db_Andamento)")
                == texto);
        QVERIFY(office.scalar("select txt_publicacao from sys_LogPublicacao where Arquivo = ?", {intimacao}) == texto);
    }

    /// A name from the inbox is stored and shown as it stands, and never names a place outside the repository.
    void aHostilePublicationIsFiledAsText_data()
    {
        QTest::addColumn<QString>("name");
        // All four names keep the prefix and the ending of an ordinary publication, so that the
        // inbox takes them and only the middle is unusual.
        QTest::newRow("quotes") << R"(CAD_d'Ávila "x"'); drop table Db_Andamento; --PUBLICO.pdf)";
        QTest::newRow("tags") << "CAD_<AVISO2>Apagar?<AVISO0><h1>Oi<img src=x>PUBLICO.pdf";
        QTest::newRow("dots") << "CAD_..PUBLICO.pdf";
        QTest::newRow("emoji") << "CAD_Acordo 🤝 👩‍⚖️ שלוםPUBLICO.pdf";
    }

    void aHostilePublicationIsFiledAsText()
    {
        QFETCH(QString, name);
        PublicationsOffice office;
        showPublication(office, name);
        QCOMPARE(office.inbox()->atual(), name);
        office.window->processar();
        test::finishTransfers();
        QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
        QCOMPARE(::filed(office, name), "1 entry, 1 file, 1 task, 1 log, 1 row");
        // The original name is kept in the row as it stands, while the blob may have another. The
        // path is therefore read from the row, not built from the name.
        const QString caminho =
            office.scalar("select Caminho from Db_Arquivo where Nome_Original = ?", {name}).toString();
        const storage::BlobId blob = files::blobDoCaminho(caminho);
        QCOMPARE(blob.container, files::docdigitais);
        // Neither separator may appear, so the name cannot lead into another folder or container,
        // whichever system reads it.
        QVERIFY2(!blob.name.contains('/') && !blob.name.contains('\\'), qPrintable(blob.name));
        QCOMPARE(office.stored(blob).left(5), "%PDF-");
        QVERIFY(!office.naCaixa(files::publicacao, name));
    }

    /// A blob whose name holds a path separator, as another program may store, is left out of the inbox, and nothing
    /// is written for it.
    void aPublicationNamedWithSeparatorsIsLeftOut()
    {
        const QString name = "CAD_<a>x</a>/CAD_foraPUBLICO.pdf";
        PublicationsOffice office;
        // An ordinary publication lies beside the odd one, which shows that the one left out does
        // not stop the others from being mirrored.
        office.guarda("CAD_intimacaoPUBLICO.pdf", {"Intimação."});
        Session::current().store()->upload(office.local("fora.pdf", "%PDF-1.4 fora"), {files::publicacao, name});
        office.sincroniza();
        // The name is reported to the user, so the document is not passed over in silence.
        QVERIFY(office.dialogs.takeTexts().join('|').contains(name));
        QCOMPARE(office.inbox()->arquivos(), QStringList{"CAD_intimacaoPUBLICO.pdf"});
        // The folder is found by asking where some blob of this container would be copied; "x.pdf"
        // itself need not exist.
        const QString mirror = QFileInfo(files::copiaLocal({files::publicacao, "x.pdf"})).absolutePath();
        QCOMPARE(test::entriesOf(mirror), QStringList{"CAD_intimacaoPUBLICO.pdf"});
        // The mirror holds just the ordinary file, and two folders above it nothing was written
        // either.
        QVERIFY(!QFile::exists(mirror + "/../../CAD_foraPUBLICO.pdf"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it; without that the test would not link.
QUORVAN_TEST_MAIN(DocFaults)
#include "tst_docfaults.moc"
