/*
 * Saves through the program's windows while a relay in front of the database or the file storage
 * loses a chosen request or its answer, and then checks that nothing is missing or stored twice.
 * Those tests arm the relay with cutAt() just before the save, take the dialogs that the cut
 * raises, and mostly call restore() before they save again or close the window. The office's own
 * queries then tell what was really stored. The later tests turn to awkward or very long text,
 * tags quoted inside errors, two uploads at once, and a question answered on two workstations.
 */
#include "attachments/panel.h"
#include "files/fixture.h"
#include "files/uploads.h"
#include "progress/fixture.h"
#include "shared/navigation.h"
#include "shared/requests/progress.h"
#include "shared/runner.h"
#include "support/attachments.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/lookup.h"
#include "support/mainthread.h"
#include "support/registration.h"
#include "support/relay.h"
#include "ui/grid/resultgrid.h"
#include "ui/window.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>

using namespace quorvan;
using Lost = test::Relay::Lost;

namespace {

/// A new entry of case 30, which has none, with its type chosen.
QWidget* newEntry(const QString& tipo)
{
    // Without codAndamento the request opens an editor for a new entry; an existing one is opened
    // by giving both keys.
    Navigation::open(AbreAndamento{.codPasta = 30});
    QWidget* editor = test::window("FrmInfAndamento");
    test::lookUp(test::child(editor, "BtnEdtTpAndamento"), tipo);
    return editor;
}

// Waits for the transfers after the click, so that the checks that follow see the files' outcome
// too and not only the entry's.
void save(QWidget* editor)
{
    test::click(editor, "BtnSalvar");
    test::finishTransfers();
}

/// What the blobs of the files of case 30's entries hold, in alphabetical order.
QByteArrayList storedFiles(FilesOffice& office)
{
    QByteArrayList contents;
    // CodigoOrigem is matched together with TabelaOrigem, because the number alone does not say
    // which table it points into. A blob that no row refers to does not show up here.
    for (const db::Row& row : office.sql("select f.Caminho from Db_Arquivo f join Db_Andamento a on Cod_Andamento = "
                                         "CodigoOrigem where Cod_Pasta = 30 and TabelaOrigem = 'Db_Andamento'"))
        contents << office.stored(files::blobDoCaminho(row[0].toString()));
    // The query sets no order, so the contents are sorted to compare with a fixed list: "dois"
    // comes before "um". Duplicates stay in the list and so fail the comparison.
    std::ranges::sort(contents);
    return contents;
}

} // namespace

class Faults : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init() before each test function and each of its data rows, so the reset also
    // happens between the rows of one table.
    void init() { test::CaseWindow::forget(); }

    void aCutSaveEndsWithOneEntryAndTwoBlobs_data()
    {
        QTest::addColumn<Peer>("peer");
        QTest::addColumn<QByteArrayList>("requests");
        QTest::addColumn<Lost>("lost");
        QTest::addColumn<bool>("staysOpen");
        // Each step becomes two rows. With Lost::Request the peer never gets the request; with
        // Lost::Answer it carries the request out and the program does not learn of it. The same
        // end result is expected of both.
        const auto step = [](const char* name, Peer peer, const QByteArrayList& requests, bool staysOpen) {
            QTest::addRow("%s, request lost", name) << peer << requests << Lost::Request << staysOpen;
            QTest::addRow("%s, answer lost", name) << peer << requests << Lost::Answer << staysOpen;
        };
        const QByteArray entry = "insert into Db_Andamento";
        const QByteArray file = "insert into Db_Arquivo";
        step("entry", Peer::Database, {entry}, true);
        // The list gives the requests in the order in which they pass, and the cut falls on the
        // last one. A lone "COMMIT" would not say which commit is meant, so the insert before it
        // is named as well.
        step("entry's commit", Peer::Database, {entry, "COMMIT"}, true);
        // From this step on the entry itself is committed and only its files are unfinished, so
        // the editor is expected to close.
        step("first row", Peer::Database, {file}, false);
        step("first row's commit", Peer::Database, {file, "COMMIT"}, false);
        step("first blob", Peer::Storage, {"PUT /"}, false);
        step("second row's address", Peer::Database, {file, "COMMIT", "update Db_Arquivo"}, false);
        // One file's insert and commit pass first; the second pair belongs to the other file, and
        // its commit is the one cut.
        step("second row's commit", Peer::Database, {file, "COMMIT", file, "COMMIT"}, false);
        step("second blob", Peer::Storage, {"PUT /", "PUT /"}, false);
    }

    void aCutSaveEndsWithOneEntryAndTwoBlobs()
    {
        QFETCH(Peer, peer);
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        QFETCH(bool, staysOpen);
        RelayedFilesOffice office(peer);
        test::Relay& relay = office.relay();

        QWidget* editor = newEntry("despacho");
        test::type(editor, "MmDescricao", "Cite-se.");
        test::attachFiles(editor, {office.local("a.pdf", "um"), office.local("b.pdf", "dois")}, {"Petição", "Guia"});
        relay.cutAt(requests, lost);
        save(editor);
        QVERIFY(!office.dialogs.take().isEmpty());
        // The editor stays only while the entry itself is unsaved or in doubt. Once it has closed,
        // the test saves no more and does not restore the relay itself, yet the checks at the end
        // are the same.
        QCOMPARE(test::findWindow("FrmInfAndamento") != nullptr, staysOpen);

        if (staysOpen) {
            save(editor); // Too early.
            QVERIFY(!office.dialogs.take().isEmpty());
            relay.restore();
            // The same editor is saved a third time. If the first commit went through and only its
            // answer was lost, this save has to recognise the entry instead of inserting another.
            save(editor);
            QVERIFY(!test::findWindow("FrmInfAndamento"));
        }
        // string_agg shows a duplicate as well as a loss: two entries would read
        // "Cite-se.|Cite-se.", and none would give null.
        QCOMPARE(office.scalar("select string_agg(Descricao, '|') from Db_Andamento where Cod_Pasta = 30"), "Cite-se.");
        QCOMPARE(storedFiles(office), QByteArrayList({"dois", "um"}));
        // Counts the blobs themselves. A repeated upload that left its first blob behind would
        // make three, although the rows still led to the right two.
        QCOMPARE(office.blobs().size(), 2);
    }

    void closingAnEntryInDoubtFinishesItsSave()
    {
        // Declared before the office, so that it is destroyed after it and the relay is still
        // there while the office shuts down.
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        FilesOffice office;
        const auto tab = test::ProgressTab::open(30);
        test::reachDatabaseThrough(database);
        QWidget* editor = newEntry("despacho");
        test::type(editor, "MmDescricao", "Cite-se.");
        test::attachFiles(editor, {office.local("a.pdf", "um"), office.local("b.pdf", "dois")}, {"Petição", "Guia"});
        // The server commits the entry but its answer never arrives, so the entry stands while the
        // editor cannot know it.
        database.cutAt({"insert into Db_Andamento", "COMMIT"}, Lost::Answer);
        save(editor);
        QCOMPARE(office.dialogs.take().size(), 2); // The lost answer, and what to do about it.

        database.restore();
        // Created after the failed save, so it records only what the close sends from the main
        // thread.
        const test::MainThreadStatements sent; // the question whether the entry stands travels on a worker
        // Closing has to do the work of a second save: find out that the entry stands, then store
        // its two files.
        editor->close();
        test::finishTransfers();
        QVERIFY(sent.taken().filter("select 1 from").isEmpty());
        QVERIFY(!test::findWindow("FrmInfAndamento"));
        QCOMPARE(office.scalar("select string_agg(Descricao, '|') from Db_Andamento where Cod_Pasta = 30"), "Cite-se.");
        QCOMPARE(storedFiles(office), QByteArrayList({"dois", "um"}));
        // The tab was opened before the entry existed, so this also checks that it took up the new
        // entry, and only once.
        QCOMPARE(tab.entries().size(), 1);
    }

    /// An update whose commit went unanswered may stand: what it wrote is no other workstation's change.
    void anUpdateInDoubtSavesAgainWithoutAQuestion()
    {
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::Office office;
        const int entry = office.scalar("select min(Cod_Andamento) from Db_Andamento where Cod_Pasta = 1").toInt();
        reachDatabaseThrough(database);
        Navigation::open(AbreAndamento{.codPasta = 1, .codAndamento = entry});
        QWidget* editor = test::window("FrmInfAndamento");
        test::type(editor, "MmDescricao", "Cite-se.");
        database.cutAt({"update Db_Andamento", "COMMIT"}, Lost::Answer);
        save(editor);
        // One message only: unlike a new entry in doubt, which brings a second dialog about what
        // to do, an update just reports the lost confirmation.
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Andamento: A conexão com o banco de dados foi perdida, e não foi possível "
                             "confirmar a gravação."});
        // Read while the relay is still cut, so the office's own query does not pass through it.
        // It proves that the update was committed and only its answer lost.
        QCOMPARE(office.scalar("select Descricao from Db_Andamento where Cod_Andamento = ?", {entry}), "Cite-se.");

        database.restore();
        // The row now holds the text of the unconfirmed save and not the one loaded when the
        // editor opened. A plain comparison with the loaded text would take that for someone
        // else's change and ask about it.
        test::type(editor, "MmDescricao", "Cite-se com urgência.");
        save(editor);
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(!test::findWindow("FrmInfAndamento"));
        QCOMPARE(office.scalar("select Descricao from Db_Andamento where Cod_Andamento = ?", {entry}),
                 "Cite-se com urgência.");
    }

    void anEntryInDoubtWhoseFilesFailAtTheCloseWritesItsGroupsOnce()
    {
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        FilesOffice office;
        test::reachDatabaseThrough(database);
        QWidget* editor = newEntry("Sessão de mediação");
        test::click(test::child(editor, "db_mediacaoproposta"), "advBtnAdicionar");
        test::settle();
        // settle() has to come first: the proposal's window is taken to be the newest one, which
        // holds only once it has opened.
        QWidget* proposta = ui::Window::all().last();
        test::chooseItem(test::field(proposta, "Feita por"), "Mediador");
        test::type(test::field(proposta, "Valor"), "42000");
        test::click(proposta, "LblCommit");
        test::attachFiles(editor, {office.local("a.pdf", "um")}, {"Petição"});
        database.cutAt({"insert into Db_Andamento", "COMMIT"}, Lost::Answer);
        save(editor);
        QCOMPARE(office.dialogs.take().size(), 2);

        // The entry was stored after all, but the file to send has gone astray.
        database.restore();
        // The path is taken from the panel's list, as that is the file the save will look for.
        // With an empty list value(0) gives an empty path, and the rename below fails the test.
        const QString arquivo =
            test::child<attachments::AttachmentPanel>(editor, "PnlArquivo")->anexos().value(0).caminho;
        QVERIFY(QFile::rename(arquivo, arquivo + ".fora"));
        // The close settles the doubt about the entry and then fails on the missing file, so the
        // window has to stay open and say so.
        editor->close();
        test::settle(); // The extra fields are read again, and the save waits for them.
        QVERIFY(test::findWindow("FrmInfAndamento"));
        QVERIFY(!office.dialogs.take().isEmpty());
        QVERIFY(QFile::rename(arquivo + ".fora", arquivo));
        // With the file back under its name, this save has only the file left to store. The entry
        // and its proposal already stand.
        save(editor);
        QVERIFY(!test::findWindow("FrmInfAndamento"));
        // A save that wrote the extra fields again would leave 2 proposals here.
        QCOMPARE(office.scalar("select count(*) from Db_MediacaoProposta join Db_Andamento using (Cod_Andamento) "
                               "where Cod_Pasta = 30"),
                 1);
        QCOMPARE(storedFiles(office), QByteArrayList{"um"});
    }

    void aFormWhoseCommitWentUnansweredStoresItsRecordOnce()
    {
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::Office office;
        test::reachDatabaseThrough(database);
        QWidget* browser = test::browseTable("Escritório parceiro");
        test::child<ui::ResultGrid>(browser, "GridPesquisa")->selectByKey("Codigo_Hide", 0);
        test::click(browser, "BtnNovo");
        QWidget* form = test::window("FrmCampos");
        test::type(test::field(form, "Nome"), "Farias Advogados");
        // The relay is given the table's name in lower case, while the query at the end writes
        // Tb_Parceiro. PostgreSQL folds unquoted names to lower case, so both mean the same table.
        database.cutAt({"insert into tb_parceiro", "COMMIT"}, Lost::Answer);
        test::click(form, "LblCommit");
        // The first dialog reports the loss and the second, at index 1, says how to go on. value()
        // gives an empty text if there is no second dialog, so the comparison fails instead of
        // reading past the end.
        QCOMPARE(office.dialogs.takeTexts().value(1), "Quorvan - Escritório parceiro: Clique em Confirmar novamente "
                                                      "para concluir. O registro não será duplicado.");
        // The fields are locked while the commit is in doubt: a change made now would be lost if
        // the first commit turns out to stand.
        QVERIFY(!test::field(form, "Nome")->isEnabled());

        database.restore();
        test::click(form, "LblCommit");
        QVERIFY(!test::findWindow("FrmCampos"));
        QCOMPARE(office.scalar("select count(*) from Tb_Parceiro where Nome = 'Farias Advogados'"), 1);
    }

    void aPartyWhoseCommitWentUnansweredIsAddedOnce()
    {
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::Office office;
        const auto consulta = test::CaseWindow::open(1, "Participante");
        test::reachDatabaseThrough(database);
        test::click(consulta.frame(), "BtnAddParte");
        QWidget* editor = test::window("frminfParticipante");
        QWidget* pessoas = test::window("FrmModuloPessoa");
        test::type(pessoas, "BtnEdtBusca", "Kobayashi");
        test::press(test::child(pessoas, "BtnEdtBusca"), Qt::Key_Return);
        test::click(pessoas, "PnlSeleciona");
        auto* grid = test::child<QTableView>(editor, "GridParticipante");
        // match() stops at the first hit by default, so the size is 1 or 0. The comparison after
        // it guards first() against an empty list.
        const QModelIndexList tereza = grid->model()->match(grid->model()->index(0, 1), Qt::DisplayRole, "Tereza");
        QCOMPARE(tereza.size(), 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(tereza.first().siblingAtColumn(0)).center());
        // The type's combo box is looked up inside the grid only after the click on the row has
        // been handled.
        test::settle();
        test::chooseItem(test::child(grid, "CmbTpParticipante"), "Perito");

        database.cutAt({"insert into Db_Participante", "COMMIT"}, Lost::Answer);
        test::click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.take().size(), 2);
        QVERIFY(test::findWindow("frminfParticipante"));
        // A change to the list now would be lost if the commit went through.
        for (const char* command : {"BtnAddPessoa", "BtnEdtPessoa", "BtnDelParte", "BtnConfiguracoes"})
            QVERIFY2(!test::child(editor, command)->isEnabled(), command);
        // Saving has to remain possible, because it is what resolves the doubt.
        QVERIFY(test::child(editor, "BtnSalvar")->isEnabled());
        database.restore();
        test::click(editor, "BtnSalvar");
        QVERIFY(!test::findWindow("frminfParticipante"));
        // Each pair is person:type, ordered by person so that the text is fixed. A party added
        // twice would repeat its pair, such as "40:6 40:6".
        QCOMPARE(office.scalar("select string_agg(Cod_Pessoa || ':' || Cod_TpParticipante, ' ' order by Cod_Pessoa) "
                               "from Db_Participante where Cod_Pasta = 1 and Bit_Ativo"),
                 "1:1 3:2 33:3 38:4 40:6");
    }

    void aFormRecordWhoseCommitWentUnansweredIsAddedOnce()
    {
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::Office office;
        QWidget* browser = test::browseTable("Campos por carteira");
        test::reachDatabaseThrough(database);
        test::click(browser, "BtnNovo");
        QWidget* form = test::window("FrmCampos");
        test::type(test::field(form, "Nome"), "Família");
        test::lookUp(test::field(form, "Carteira"), "família"); // Which another configuration may not take.

        database.cutAt({"insert into tb_configcadastro", "COMMIT"}, Lost::Answer);
        test::click(form, "LblCommit");
        QCOMPARE(office.dialogs.take().size(), 2);
        QVERIFY(!test::field(form, "Nome")->isEnabled());
        database.restore();
        // The portfolio is already taken by the record of the first commit. A blind second insert
        // would be refused and leave the form open, so its closing shows that the record was
        // recognised.
        test::click(form, "LblCommit");
        QVERIFY(!test::findWindow("FrmCampos"));
        QCOMPARE(office.scalar("select string_agg(Nome, '|') from Tb_ConfigCadastro where Cod_Carteira = 104"),
                 "Família");
    }

    void aCaseWhoseCommitWentUnansweredIsRegisteredOnce_data()
    {
        QTest::addColumn<Lost>("lost");
        QTest::addColumn<bool>("closing");
        QTest::newRow("answer lost, saved again") << Lost::Answer << false;
        QTest::newRow("answer lost, closed") << Lost::Answer << true;
        // Here the commit never reaches the server, so no case exists and the second save has to
        // register it. In the rows with a lost answer the case exists and must not be registered
        // again.
        QTest::newRow("commit lost, saved again") << Lost::Request << false;
    }

    void aCaseWhoseCommitWentUnansweredIsRegisteredOnce()
    {
        QFETCH(Lost, lost);
        QFETCH(bool, closing);
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::Office office;
        // The portfolio alone registers a case then, and without a number nothing refuses a second one.
        office.sql("update Tb_PoloCadastro set Uso = 'Opcional'");
        // Only the difference counts, so the test does not depend on how many cases the database
        // starts with.
        const int before = office.scalar("select count(*) from Db_Processo").toInt();
        QWidget* dialog = test::startRegistration("Família");
        test::reachDatabaseThrough(database);

        const test::MainThreadStatements sent; // the registration and the question after it travel on workers
        database.cutAt({"PCD_CAD_Processo", "COMMIT"}, lost);
        test::click(dialog, "BtnSalvar");
        QCOMPARE(office.dialogs.take().size(), 2);
        // The portfolio cannot be changed while it is open whether a case with it was already
        // registered.
        QVERIFY(!test::child(dialog, "CmbCarteira")->isEnabled());
        database.restore();
        // Queued before the close or the click, because the question whether to open the new case
        // comes up while that is being handled.
        office.dialogs.answer("Não");
        if (closing)
            dialog->close();
        else
            test::click(dialog, "BtnSalvar");
        test::settle();
        // Covers the first save as well as the second, since the recording began before the cut.
        // Neither the registration nor the question whether the case stands may run on the main
        // thread.
        QVERIFY(sent.taken().filter(QRegularExpression("PCD_CAD_Processo|select 1 from")).isEmpty());
        // Both ways out, closing and saving again, have to end with the same two messages.
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList({"Quorvan - Aviso: Processo cadastrado com sucesso. As informações serão atualizadas.",
                              "Quorvan - Aviso: Processo cadastrado com sucesso. Deseja consultar o processo?"}));
        QVERIFY(!test::findWindow("FrmCadastroProcesso"));
        QCOMPARE(office.scalar("select count(*) from Db_Processo").toInt(), before + 1);
    }

    void hostileTextIsStoredAndShownAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << R"(d'Ávila "x"'); drop table Db_Andamento; --)";
        // Mixes signs that various layers read as more than text: % and _ are wildcards in LIKE,
        // %1 is a place for QString::arg, and ? and $1 are query parameters.
        QTest::newRow("placeholders") << "100% _ %1 %s ? {call x} @COD_USER $1 [a-z] (*";
        QTest::newRow("server tags") << "<AVISO2>Apagar?</AVISO2> <AVISO0>Oi</AVISO0>";
        QTest::newRow("markup") << "<h1>Oi</h1> <img src=x> &amp; <!-- <a href='x'>";
        QTest::newRow("emoji") << "Acordo 🤝 👩‍⚖️ שלום";
    }

    void hostileTextIsStoredAndShownAsText()
    {
        QFETCH(QString, text);
        FilesOffice office;
        office.sql("update Db_Processo set Identificacao = ? where Cod_Pasta = 30", {text});
        office.sql("update Tb_TpAndamento set Nome = ?, Ajuda = ? where Cod_TpAndamento = 13", {text, text});
        office.sql("update Tb_TpArquivo set Nome = ? where Cod_TpArquivo = 4", {text});

        const auto tab = test::ProgressTab::open(1);
        tab.consulta.search(text);
        // The text was given to case 30 alone, so a search that takes it literally lists that case
        // and nothing else.
        QCOMPARE(tab.consulta.listedKeys(), {30});
        QVERIFY(tab.consulta.cards()->cards().first().text().contains(text));

        QWidget* editor = newEntry(text);
        test::type(editor, "MmDescricao", text);
        test::type(test::field(editor, "Com quem"), text);
        // A slash would split the file name into directories, so "</h1>" becomes "<h1>" in it.
        const QString file = office.local(QString(text).remove('/') + ".pdf", "um");
        QVERIFY(test::dropFiles(editor, {file}));
        QCOMPARE(test::rendering("<h1>"), QStringList());
        test::chooseFileType(text);
        QCOMPARE(test::rendering("<h1>"), QStringList());
        save(editor);

        // In the row of quotes, "d'Ávila" becomes "dÁvila"; the other texts have no apostrophe and
        // stay as they are.
        const QString extra = QString(text).remove(u'\''); // A key that such a field does not take.
        // The extra field is kept between its own tags, and the angle brackets inside the text are
        // expected there unchanged.
        QCOMPARE(office.scalar("select Descricao || Info_Adicional from Db_Andamento where Cod_Pasta = 30"),
                 QString(text + "<Contato>" + extra + "</Contato>"));
        QCOMPARE(storedFiles(office), {"um"});

        test::ProgressTab::open(30);
        // In the row of quotes the extra field's text differs from the full one, so the two
        // occurrences cannot come from that field. The second condition checks it separately.
        QVERIFY2(tab.detail().count(text) >= 2 && tab.detail().contains("Com quem\n" + extra),
                 qPrintable(tab.detail()));
        QVERIFY(tab.cards()->childCards().first().text().contains(text));
        QVERIFY(test::fileTiles(tab.consulta.frame()).value(0).startsWith(text));
        QCOMPARE(test::rendering("<h1>"), QStringList());
    }

    void aMegabyteIsStoredWhole()
    {
        // The sentence with its space has 32 characters, so 32 * 1024 copies make 1,048,576;
        // trimming the last space leaves 1,048,575. The trim keeps the end of the text free of a
        // blank.
        const QString text = QString("Vistos e relatados estes autos. ").repeated(32 * 1024).trimmed();
        test::Office office;
        const auto tab = test::ProgressTab::open(30);
        QWidget* editor = newEntry("despacho");
        // The text is set in one go instead of being typed key by key.
        test::child<QPlainTextEdit>(editor, "MmDescricao")->setPlainText(text);
        save(editor);
        // QVERIFY on a plain comparison keeps the long text out of the report if it fails.
        QVERIFY(office.scalar("select Descricao from Db_Andamento where Cod_Pasta = 30") == text);
        QVERIFY(tab.detail().contains(text));

        QWidget* busca = test::child(tab.consulta, "BtnEdtBusca");
        qobject_cast<QLineEdit*>(busca)->setText(text);
        test::press(busca, Qt::Key_Return);
        QCOMPARE(tab.consulta.listedKeys(), QList<int>());
    }

    void tagsThatAnErrorQuotesAreNotTheServers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("tag");
        // The value is no date, and PostgreSQL quotes a value it cannot read in its error. The tag
        // thus comes back inside an error message without the server having meant it.
        QTest::newRow("unreadable") << "update Db_Andamento set Dt_Andamento = ?"
                                    << "AVISO2";
        QTest::newRow("check") << "update Tb_GrupoAndamento set Cor = ?"
                               << "AVISO2";
        QTest::newRow("check, as a refusal") << "update Tb_GrupoAndamento set Cor = ?"
                                             << "AVISO1";
        // Here the routine builds its refusal from the value, so the tag stands in the middle of a
        // message that is the server's own.
        QTest::newRow("a routine's refusal") << "select recusa('Não: ' || ?)"
                                             << "AVISO1";
    }

    void tagsThatAnErrorQuotesAreNotTheServers()
    {
        QFETCH(QString, sql);
        QFETCH(QString, tag);
        test::Office office;
        // arg() fills both places of %1, giving "<AVISO2>Salvo.</AVISO2>" for the first row.
        const Outcome outcome = TExecRaisErrorQuery("Teste").executaQuery(
            {.sql = sql, .values = {QString("<%1>Salvo.</%1>").arg(tag)}, .supplied = true});
        QCOMPARE(outcome.kind, Outcome::Kind::Refused);
        const QList<messages::Message> shown = office.dialogs.take();
        QCOMPARE(shown.size(), 1);
        // The tag has to be visible in the message, which shows that it was treated as quoted text
        // and not acted upon.
        QVERIFY2(shown[0].text.contains(tag + ">Salvo."), qPrintable(shown[0].text));
    }

    void twoClientsUploadToOneEntry_data()
    {
        QTest::addColumn<bool>("substitui");
        QTest::addColumn<QString>("listed");
        QTest::newRow("side by side") << false << "Procuração, Procuração";
        // When both uploads replace, one of the two rows ends up marked with a trailing "-". Which
        // client's row that is stays open.
        QTest::newRow("each replacing the other") << true << "Procuração, Procuração-";
    }

    void twoClientsUploadToOneEntry()
    {
        QFETCH(bool, substitui);
        FilesOffice office;
        office.useAzure();
        test::StorageRelay relay;
        // The storage stalls from the start, so both rows can be written before either file has
        // been sent.
        relay.stallAfter(0);
        const auto upload = [&](const QString& folder, test::JobResult& result) {
            // Both uploads use the same origin, file name and type. Only the content, which is the
            // folder's name, tells them apart later.
            files::UploadFileComBD({office.origem,
                                    office.local(folder + "/procuracao.pdf", folder.toUtf8()),
                                    {FilesOffice::procuracao, "Procuração", substitui}},
                                   result);
        };

        // Without its queue the session makes another, and the two take no turns with each other.
        test::JobResult ana, rui;
        upload("ana", ana);
        // Takes over the session's queue. Clearing its parent leaves the unique_ptr as the sole
        // owner, so the queue is not deleted twice.
        const std::unique_ptr<files::Transfers> anasQueue(&files::transfers());
        anasQueue->setParent(nullptr);
        upload("rui", rui);
        test::waitFor([&] { return office.listed() == "Procuração, Procuração"; }, "both rows");
        relay.restore();
        test::waitFor([&] { return !anasQueue->isBusy(); });

        // Each result has to lead to its own client's content, even when its row was replaced by
        // the other.
        QCOMPARE(office.stored(files::blobDoCaminho(ana.take().caminho)), "ana");
        QCOMPARE(office.stored(files::blobDoCaminho(rui.take().caminho)), "rui");
        QStringList listed = office.listed().split(", ");
        // The order of the two rows is not fixed; sorted, "Procuração" comes before "Procuração-".
        listed.sort();
        QTEST(listed.join(", "), "listed");
        test::destroyWindows();
    }

    void anAnswerHoldsOnlyForItsWorkstation()
    {
        test::Office office;
        // The same connection parameters under another workstation name, so the two clients differ
        // in nothing else.
        db::Parameters elsewhere = office.parameters();
        elsewhere.workstation = "outra-mesa";
        // Gives case 1 the number that case 2 already has, which makes the server ask before it
        // allows the update.
        const db::Statement repeatNumber{"update Db_Processo set Nr_Processo = (select Nr_Processo from Db_Processo "
                                         "where Cod_Pasta = 2) where Cod_Pasta = 1"};
        // The answers are used in the order in which they are queued: Yes goes to this client's
        // first try and No to the other client.
        office.dialogs.answer("Sim");
        office.dialogs.answer("Não");

        // The other client comes between this one's Yes and its second try, and says No.
        int tries = 0;
        Outcome other;
        // A Yes makes the transaction run its function again. Try 1 raises the question and gets
        // Yes; in try 2 the other client runs first and is declined, and then this client's
        // statement goes through. Had the stored Yes served the other client, there would have
        // been one dialog instead of two.
        const Outcome mine = TExecRaisErrorQuery("Aqui").transaction([&](db::Connection& db) {
            if (++tries == 2)
                other = TExecRaisErrorQuery("Lá", std::make_shared<db::Pool>(elsewhere)).executaQuery(repeatNumber);
            db.execute(repeatNumber);
        });
        QCOMPARE(office.dialogs.take().size(), 2);
        QCOMPARE(other.kind, Outcome::Kind::Declined);
        QCOMPARE(mine.kind, Outcome::Kind::Done);
        // No answer may be left behind, or a later statement could find a question already
        // answered.
        QCOMPARE(office.scalar("select count(*) from Sys_LogPrompt"), 0);
    }
};

QUORVAN_TEST_MAIN(Faults)
#include "tst_faults.moc"
