/*
 * Cuts the connection to the database or the file storage at a chosen request while a user saves,
 * removes or approves a case's records, then checks that each record is stored once and that the
 * screen agrees with the database. A lost request means the server did nothing; a lost answer
 * means it did the work, and the program cannot tell the two apart. editors() describes six record
 * editors as data, so one test body serves them all through open, fill, paste and save. Further
 * tests cover double clicks, awkward text and the hourly fee.
 */
#include "files/fixture.h"
#include "files/uploads.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/lookup.h"
#include "support/mainthread.h"
#include "support/relay.h"
#include "ui/window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolButton>

using namespace quorvan;
using Lost = test::Relay::Lost;
using test::CaseWindow;

namespace {

/// After the cut: the user saves again, closes the editor, or opens a new one of its kind in its place; or the program
/// closes the editor without asking, as its opener may.
enum class Then { SaveAgain, Close, Reopen, Finish };

/// An editor of a case's records as a user opens and fills it, and where it stores them.
struct Editor {
    // Name under which the window is found, and by which a test later sees whether the save closed
    // it.
    QString window;
    QString table;
    // A record counts as the test's own when its key is above the highest one noted before the
    // save, so this column has to grow with each insert.
    QString key;
    /// The editor's own text inputs, and the columns that keep them, as SQL that joins them by bars.
    QStringList inputs;
    // The columns must stand in the order of the inputs, since paste() joins the shown texts in
    // that order and the two strings are compared whole.
    QString texts;
    /// Opens a new record's editor and waits for its load.
    std::function<QWidget*()> open;
    /// Fills the fields that a save needs.
    std::function<void(QWidget*)> fill;
    // Where true, the tests attach one file and expect one active row and one blob for it; where
    // false, they expect neither.
    bool files = false;
    /// The key of a stored record of case 1, and how that record's editor is opened.
    QString stored;
    // The assessment and the claim ignore the key, because their editors are reached through the
    // menu of the assessment that is still open.
    std::function<QWidget*(int)> edit;
};

// The save button becomes enabled when the load is done, so waiting for it keeps a test from
// filling fields too soon.
QWidget* loaded(const QString& name)
{
    QWidget* editor = test::window(name);
    test::waitFor([&] { return test::child(editor, "BtnSalvar")->isEnabled(); }, "the editor's load");
    return editor;
}

// Which card to click before the command: none for a new record, First for a card of the list
// itself, Child for one nested below another.
enum class Card { None, First, Child };

/// By the tab's command, on the card of that key.
QWidget* fromTab(int codPasta, const QString& tab, const QString& command, const QString& window,
                 Card card = Card::None, int key = 0)
{
    const auto consulta = CaseWindow::open(codPasta, tab);
    // With Card::None nothing is clicked and the key goes unused.
    auto* list = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
    if (card == Card::First)
        test::clickCard(list, key);
    else if (card == Card::Child)
        test::clickChildCard(list, key);
    test::click(consulta.frame(), command);
    return loaded(window);
}

// Also placed in brackets inside the claim's query, so it has to remain a select of one column
// that can stand as a subquery.
const QString assessment = "select Cod_Avaliacao from Db_Avaliacao where Cod_Pasta = 1 and not Bit_Aprovacao";

/// From the menu of case 1's assessment that is still open to changes.
QWidget* fromAssessment(test::Office& office, const QString& command, const QString& window)
{
    // The card is found by a key read from the database, so case 1 must have an assessment that is
    // not approved. Without one the query gives null, which toInt makes 0, and there would be no
    // such card.
    const auto consulta = CaseWindow::open(1, "Avaliac");
    test::chooseInCardMenu(test::child<ui::CardList>(consulta.frame(), "ScrollGrid"), office.scalar(assessment).toInt(),
                           command);
    return loaded(window);
}

/// Pastes the text into each input, and answers what they show, joined by bars.
QString paste(QWidget* editor, const QStringList& inputs, const QString& text)
{
    // Collects what the inputs show instead of trusting the given text, as a single line may cut
    // it at its length. Comparing the database with this result holds for short and long fields
    // alike.
    QStringList shown;
    for (const QString& name : inputs) {
        QWidget* input = test::child(editor, name);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(input)) {
            memo->setPlainText(text);
            shown << memo->toPlainText();
        } else {
            auto* line = test::child<QLineEdit>(editor, name);
            line->setText(text);
            shown << line->text().trimmed(); // Cut at its length, it may end in a blank, which is not stored.
        }
    }
    return shown.join('|');
}

// No row is clicked in the selection window, so the origin is whatever it offers on opening. The
// field's name is a parameter because costs and fees have separate origin fields.
void pickOrigin(QWidget* editor, const QString& field)
{
    test::press(test::child(editor, field), Qt::Key_Return);
    test::click(test::window("FrmSelAndaConcTar"), "PnlCheck");
}

/// The editors of a case's deposits, numbers, objects, assessments, claims and financial entries.
QMap<QString, Editor> editors(test::Office& office)
{
    // The lambdas of the assessment and the claim hold the office by reference, so an Editor taken
    // from this map must not be used after its office is gone.
    QMap<QString, Editor> all;
    all["deposit"] = {
        .window = "FrmInfDeposito",
        .table = "Db_Deposito",
        .key = "Cod_Deposito",
        .inputs = {"MmDescricao", "EdtIdDeposito", "EdtAgencia", "EdtConta"},
        .texts = "concat_ws('|', Descricao, Id_Deposito, Agencia, Conta)",
        .open = [] { return fromTab(2, "Deposito", "BtnNovo", "FrmInfDeposito"); },
        .fill =
            [](QWidget* editor) {
                // Bare digits are enough for the date, which the field sets as 05/03/2025. New
                // deposits go to case 2, while the one to be edited belongs to case 1.
                test::type(editor, "EdtDtDeposito", "05032025");
                test::lookUp(test::child(editor, "BtnEdtTpDeposito"), "judicial");
                test::type(editor, "EdtValorPrincipal", "1000000,01");
            },
        .files = true,
        .stored = "select min(Cod_Deposito) from Db_Deposito where Cod_Pasta = 1 and Bit_Ativo",
        .edit = [](int key) { return fromTab(1, "Deposito", "BtnEditar", "FrmInfDeposito", Card::Child, key); }};
    all["other number"] = {
        .window = "FrmInfOutCodigo",
        .table = "Db_OutroNumero",
        .key = "Cod_OutroNumero",
        .inputs = {"EdtNumero"},
        .texts = "Numero",
        .open = [] { return fromTab(30, "OutroNumero", "BtnAdicionar", "FrmInfOutCodigo"); },
        .fill = [](QWidget* editor) { test::lookUp(test::child(editor, "BtnEdtTpNumero"), "controle"); },
        .stored = "select min(Cod_OutroNumero) from Db_OutroNumero where Cod_Pasta = 1 and Cod_TpOutroNumero = 5",
        .edit = [](int key) { return fromTab(1, "OutroNumero", "BtnEditar", "FrmInfOutCodigo", Card::First, key); }};
    all["object"] = {
        .window = "FrmInfObjeto",
        .table = "Db_Objeto",
        .key = "Cod_Objeto",
        .inputs = {"EdtCampoDesc"},
        .texts = "Descricao",
        .open = [] { return fromTab(1, "Objeto", "LblNovoObjeto", "FrmInfObjeto"); },
        .fill = [](QWidget* editor) { test::lookUp(test::child(editor, "BtnEdtTpObjeto"), "imóv"); },
        .files = true,
        .stored = "select min(Cod_Objeto) from Db_Objeto where Cod_Pasta = 1 and Bit_Ativo",
        .edit = [](int key) { return fromTab(1, "Objeto", "LblEditaObjeto", "FrmInfObjeto", Card::First, key); }};
    all["assessment"] = {
        .window = "FrmInfAvaliacao",
        .table = "Db_Avaliacao",
        .key = "Cod_Avaliacao",
        .inputs = {"MmDescricao"},
        .texts = "Descricao",
        .open = [&office] { return fromAssessment(office, "Nova Avaliação", "FrmInfAvaliacao"); },
        .fill =
            [](QWidget* editor) {
                test::type(editor, "EdtDtAvaliacao", "01/06/2025");
                test::lookUp(test::child(editor, "BtnEdtTpAvaliacao"), "risco");
            },
        .stored = assessment,
        .edit = [&office](int) { return fromAssessment(office, "Editar Avaliação", "FrmInfAvaliacao"); }};
    // The edit command is the menu's own text for the claim, with its type and amount. It and the
    // stored query have to mean the same record, so changing the amount in the test data breaks
    // the edit.
    all["claim"] = {
        .window = "FrmInfPedido",
        .table = "db_Pedido",
        .key = "Cod_Pedido",
        .inputs = {"MmDescricao"},
        .texts = "Descricao",
        .open = [&office] { return fromAssessment(office, "Novo Pedido", "FrmInfPedido"); },
        .fill =
            [](QWidget* editor) {
                test::lookUp(test::child(editor, "BtnEdtTpPedido"), "materiais");
                test::chooseItem(test::child(editor, "CmbModoCalc"), "Estimativa do juízo");
            },
        .stored = "select Cod_Pedido from db_Pedido where Cod_TpPedido = 2 and Cod_Avaliacao = (" + assessment + ")",
        .edit = [&office](int) { return fromAssessment(office, "Danos materiais · R$ 12.480,50", "FrmInfPedido"); }};
    // Initial costs use the fields whose names end in Custa; the hourly fee further down uses
    // those ending in Honorario. The save needs an origin as well as a type and a value.
    all["financial entry"] = {
        .window = "FrmInfLancamento",
        .table = "Db_Lancamento",
        .key = "Cod_Lancamento",
        .inputs = {"MmDescricaoCusta", "EdtCodRecoCusta"},
        .texts = "concat_ws('|', Descricao, Codigo_Recolhimento)",
        .open = [] { return fromTab(2, "Lancamento", "BtnNovo", "FrmInfLancamento"); },
        .fill =
            [](QWidget* editor) {
                test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Custas iniciais");
                test::type(editor, "EdtValorCusta", "1000000,01");
                pickOrigin(editor, "BtnEdtAndamentoOriCusta");
            },
        .files = true,
        .stored = "select min(Cod_Lancamento) from Db_Lancamento where Cod_Pasta = 1 and "
                  "Dt_Baixa is null and Cod_NaturezaLancamento = 1",
        .edit = [](int key) { return fromTab(1, "Lancamento", "BtnEditar", "FrmInfLancamento", Card::Child, key); }};
    return all;
}

/// What the database holds of the records that the test added, and what the blobs of their files hold.
struct Stored {
    // One entry for each new row in key order, so the size tells a record stored twice from one
    // stored once.
    QStringList records;
    QByteArrayList files;
};

Stored stored(FilesOffice& office, const Editor& editor, int before)
{
    // The bound is exclusive: with 40 as the highest key before the save, rows from 41 on are
    // found. Table and column names cannot be bound as parameters and are put into the text. The
    // file's table is compared in lower case, as its spelling varies between db_ and Db_.
    Stored found;
    for (const db::Row& row :
         office.sql(QString("select %1 from %2 where %3 > ? order by %3").arg(editor.texts, editor.table, editor.key),
                    {before}))
        found.records << row[0].toString();
    // Follows each active row to its blob and reads the bytes, so a file counts by its content and
    // not merely by having a row.
    for (const db::Row& row : office.sql("select Caminho from Db_Arquivo where lower(TabelaOrigem) = lower(?) and "
                                         "CodigoOrigem > ? and Bit_Ativo",
                                         {editor.table, before}))
        found.files << office.stored(files::blobDoCaminho(row[0].toString()));
    return found;
}

// An empty table gives null for max, and coalesce makes it 0, below the key of a first row.
int newest(test::Office& office, const Editor& editor)
{
    return office.scalar(QString("select coalesce(max(%1), 0) from %2").arg(editor.key, editor.table)).toInt();
}

/// What the case's tab shows: its cards and its record's details.
QString shown(const CaseWindow& consulta)
{
    // Cards of both levels are joined, so the caller need not know on which one the tab lists its
    // records. The details are added only where the tab has them.
    QStringList texts;
    auto* list = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
    for (const ui::Card& card : list->cards() + list->childCards())
        texts << card.text();
    if (auto* detail = consulta.frame()->findChild<QTextEdit*>("HtmlDados"))
        texts << detail->toPlainText();
    return texts.join('\n');
}

// Files travel after the record is stored and may outlast the editor, so a check made right after
// the click could miss them.
void save(QWidget* editor)
{
    test::click(editor, "BtnSalvar");
    test::finishTransfers();
}

} // namespace

// Lets QVariant carry the enums through addColumn and QFETCH. The macro specialises a Qt template
// and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Then)
Q_DECLARE_METATYPE(Card)

class CaseFaults : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each data row, not once per test function, so rows of one test
    // do not share what is forgotten here.
    void init() { CaseWindow::forget(); }

    // An editor without files gets 7 rows: two for the record, two for its commit and three for
    // other ways to go on. Files add 6, for 13, and three editors of each kind make 60 rows.
    void aCutSaveStoresTheRecordAndItsFileOnce_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<Peer>("peer");
        QTest::addColumn<QByteArrayList>("requests");
        QTest::addColumn<Lost>("lost");
        QTest::addColumn<Then>("then");
        // Until the record is known to be stored the editor has to stay, as the user's only copy
        // of the input. Once only the file is left to send, the editor closes.
        QTest::addColumn<bool>("staysOpen");
        const QByteArray file = "insert into Db_Arquivo";
        for (const auto& [name, insert, files] : {std::tuple("deposit", "insert into Db_Deposito", true),
                                                  std::tuple("other number", "insert into Db_OutroNumero", false),
                                                  std::tuple("object", "insert into Db_Objeto", true),
                                                  std::tuple("assessment", "insert into Db_Avaliacao", false),
                                                  std::tuple("claim", "insert into db_Pedido", false),
                                                  std::tuple("financial entry", "insert into Db_Lancamento", true)}) {
            // The requests are reached in order: with the insert and then "COMMIT", the cut falls
            // on the commit that ends this insert, not on that of some earlier transaction.
            const auto step = [&](const char* what, Peer peer, const QByteArrayList& requests, bool staysOpen) {
                for (const Lost lost : {Lost::Request, Lost::Answer}) {
                    QTest::addRow("%s, %s, %s lost", name, what, lost == Lost::Request ? "request" : "answer")
                        << QString(name) << peer << requests << lost << Then::SaveAgain << staysOpen;
                }
            };
            step("record", Peer::Database, {insert}, true);
            step("record's commit", Peer::Database, {insert, "COMMIT"}, true);
            // These run only with the commit's answer lost, where the record stands although the
            // editor was told of a failure. Leaving the editor then must not leave the record
            // without its file.
            for (const auto& [then, how] : {std::pair(Then::Close, "closed"), std::pair(Then::Reopen, "replaced"),
                                            std::pair(Then::Finish, "finished")}) {
                QTest::addRow("%s, record's commit, answer lost, %s", name, how)
                    << QString(name) << Peer::Database << QByteArrayList{insert, "COMMIT"} << Lost::Answer << then
                    << true;
            }
            // The record is already committed in these rows, so what is cut concerns the file
            // alone.
            if (files) {
                step("file's row", Peer::Database, {file}, false);
                step("file's commit", Peer::Database, {file, "COMMIT"}, false);
                step("blob", Peer::Storage, {"PUT /"}, false);
            }
        }
    }

    void aCutSaveStoresTheRecordAndItsFileOnce()
    {
        QFETCH(QString, editor);
        QFETCH(Peer, peer);
        QFETCH(QByteArrayList, requests);
        QFETCH(Lost, lost);
        QFETCH(Then, then);
        QFETCH(bool, staysOpen);
        // The relay is placed before the database or the storage according to the row, and the
        // other one is reached as usual.
        RelayedFilesOffice office(peer);
        test::Relay& relay = office.relay();

        const Editor kind = editors(office).value(editor);
        // Has to be read before the editor saves, since it marks where the test's own records
        // begin.
        const int before = newest(office, kind);
        QWidget* window = kind.open();
        kind.fill(window);
        const QString typed = paste(window, kind.inputs, "Guia paga.");
        if (kind.files)
            test::attachFiles(window, {office.local("guia.pdf", "um")});
        // Armed only now, so that the load, the lookups of fill() and the choice of the file pass
        // undisturbed.
        relay.cutAt(requests, lost);
        save(window);
        QVERIFY(!office.dialogs.take().isEmpty());
        QCOMPARE(test::findWindow(kind.window) != nullptr, staysOpen);

        if (staysOpen) {
            save(window); // Too early.
            // The second attempt fails as well, and it has to tell the user again and keep the
            // editor with its content.
            QVERIFY(!office.dialogs.take().isEmpty());
            QVERIFY(test::findWindow(kind.window));
            relay.restore();
            const test::MainThreadStatements sent; // whether the record stands is asked on a worker
            if (then == Then::Close) {
                // The user closes an editor whose record is in doubt. No question may come up, and
                // the file still has to arrive, which is why the transfers are awaited here as in
                // the other branches.
                window->close();
                test::finishTransfers();
            } else if (then == Then::Reopen) {
                // A new editor of the same kind takes the place of the one in doubt, whose record
                // and file have to be completed behind it.
                QVERIFY(kind.open() != window);
                test::finishTransfers();
            } else if (then == Then::Finish) {
                qobject_cast<ui::Window*>(window)->finish();
                test::finishTransfers();
            } else {
                save(window);
            }
            // The query for the record must have gone out on a worker; on the main thread it would
            // hold up the window for as long as the network does.
            QVERIFY(sent.taken().filter("select 1 from").isEmpty());
            QVERIFY(office.dialogs.isEmpty());
            // After Reopen the window found is the new, empty editor. In the other three cases
            // none may be left.
            QCOMPARE(test::findWindow(kind.window) != nullptr, then == Then::Reopen);
        }
        const Stored found = stored(office, kind, before);
        // The user may have saved three times by now: at the cut, too early and after restore().
        // One record means that the last attempt recognised what the first had stored, or stored
        // it if nothing was there.
        QCOMPARE(found.records.size(), 1);
        QCOMPARE(found.records[0], typed);
        QCOMPARE(found.files, kind.files ? QByteArrayList{"um"} : QByteArrayList());
        // Counts the blobs themselves, since a copy left over from a broken attempt would have no
        // row and so would not show in found.files.
        QCOMPARE(office.blobs().size(), kind.files ? 1 : 0);
    }

    /// A command whose commit went unanswered may have done its work: the tab is read again, never left as it was.
    void aCutCommandLeavesTheTabOnWhatTheDatabaseHolds_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("statement");
        // A query that is true as long as the command has had no effect. For the approval it
        // negates the flag, and for the financial entry, whose row is deleted, it counts rows.
        QTest::addColumn<QString>("untouched");
        // A removal takes the card from the list; the approval changes the assessment but leaves
        // its card there.
        QTest::addColumn<bool>("removes");
        QTest::addColumn<Card>("card");
        const QList<std::tuple<const char*, QString, QString, QString, QByteArray, QString, bool>> commands{
            {"deposit removal", "PnlProcDeposito", "BtnDeletar",
             "select min(Cod_Deposito) from Db_Deposito where Cod_Pasta = 1 and Bit_Ativo", "update Db_Deposito",
             "select Bit_Ativo from Db_Deposito where Cod_Deposito = ?", true},
            {"financial entry removal", "PnlProcLancamento", "BtnDeletar",
             "select min(Cod_Lancamento) from Db_Lancamento where Cod_Pasta = 1 and Dt_Baixa is null",
             "delete from Db_Lancamento", "select count(*) = 1 from Db_Lancamento where Cod_Lancamento = ?", true},
            {"object removal", "PnlProcObjeto", "LblRemoveObjeto",
             "select min(Cod_Objeto) from Db_Objeto where Cod_Pasta = 1 and Bit_Ativo", "update Db_objeto",
             "select Bit_Ativo from Db_Objeto where Cod_Objeto = ?", true},
            {"number removal", "PnlProcOutroNumero", "BtnRemover",
             "select min(Cod_OutroNumero) from Db_OutroNumero where Cod_Pasta = 1 and Bit_Ativo and not Bit_Principal",
             "update Db_OutroNumero", "select Bit_Ativo from Db_OutroNumero where Cod_OutroNumero = ?", true},
            {"assessment removal", "PnlProcAvaliacao", "Label9", assessment, "PCD_PROC_RemoveAvaliacao",
             "select Bit_Ativo from Db_Avaliacao where Cod_Avaliacao = ?", true},
            {"assessment approval", "PnlProcAvaliacao", "Label15", assessment, "update Db_Avaliacao",
             "select not Bit_Aprovacao from Db_Avaliacao where Cod_Avaliacao = ?", false}};
        for (const auto& [name, tab, command, record, statement, untouched, removes] : commands) {
            for (const Lost lost : {Lost::Request, Lost::Answer}) {
                // Deposits and financial entries are listed as nested cards, the other records as
                // cards of the list itself.
                QTest::addRow("%s, commit's %s lost", name, lost == Lost::Request ? "request" : "answer")
                    << tab << command << record << statement << untouched << removes
                    << (tab == "PnlProcDeposito" || tab == "PnlProcLancamento" ? Card::Child : Card::First);
            }
        }
    }

    void aCutCommandLeavesTheTabOnWhatTheDatabaseHolds()
    {
        QFETCH(QString, tab);
        QFETCH(QString, command);
        QFETCH(QString, record);
        QFETCH(QByteArray, statement);
        QFETCH(QString, untouched);
        QFETCH(bool, removes);
        QFETCH(Card, card);
        // Read from the row's name, as no column carries it. The word "request" must therefore
        // stay in the names of those rows and out of the names of the commands.
        const bool requestLost = QByteArray(QTest::currentDataTag()).contains("request");
        // Declared before the office, so it is destroyed after it and still stands while the
        // office closes down.
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::Office office;
        const int key = office.scalar(record).toInt();
        const auto consulta = CaseWindow::open(1, tab);
        auto* list = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
        if (card == Card::Child)
            test::clickChildCard(list, key);
        else
            test::clickCard(list, key);
        // The record was read and its card selected over the direct connection; only what follows
        // passes the relay.
        test::reachDatabaseThrough(database);

        office.dialogs.answer("Sim");
        database.cutAt({statement, "COMMIT"}, requestLost ? Lost::Request : Lost::Answer);
        // A QPointer turns null when its widget is deleted. That it is null after the command
        // proves that the tab was built anew, even with the connection lost, and did not keep its
        // old cards on view.
        const QPointer<QWidget> before = consulta.frame();
        test::click(consulta.frame(), command);
        QCOMPARE(office.dialogs.take().size(), 2); // The question, and the connection that was lost.
        QVERIFY(!before);

        database.restore();
        // With the connection back, the tab is opened once more so that it can read what really
        // happened.
        consulta.clickTab(tab);
        // Only a lost request leaves the record untouched. With the answer lost the server had
        // committed, although the user was told of a failure.
        QCOMPARE(office.scalar(untouched, {key}).toBool(), requestLost);
        list = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
        const QList<ui::Card> listed = card == Card::Child ? list->childCards() : list->cards();
        // The card is expected unless a removal was carried out. Deposit removal with its answer
        // lost gives false || !true, so the card must be gone; the approval gives true either way.
        QCOMPARE(std::ranges::any_of(listed, [key](const ui::Card& card) { return card.key == key; }),
                 requestLost || !removes);
    }

    /// An assessment's removal asks the user before it reads its removal command: a read that fails is reported after
    /// the question, and nothing is removed.
    void anAssessmentRemovalAsksBeforeItReadsItsCommand()
    {
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::Office office;
        const int key = office.scalar(assessment).toInt();
        const auto consulta = CaseWindow::open(1, "PnlProcAvaliacao");
        test::clickCard(test::child<ui::CardList>(consulta.frame(), "ScrollGrid"), key);
        test::reachDatabaseThrough(database);

        office.dialogs.answer("Sim");
        // The cut falls on a read, so there is no commit to wait for, and one kind of loss is
        // enough: nothing has been changed yet.
        database.cutAt({"FN_Proc_PesquisaVariaveis"}, Lost::Request);
        test::click(consulta.frame(), "Label9");
        const QStringList shown = office.dialogs.takeTexts();
        QCOMPARE(shown.size(), 2); // The question, and the connection that was lost.
        // The question has to be the first of the two dialogs; the other order would mean that the
        // command was read before the user agreed.
        QVERIFY2(shown[0].contains("Deseja remover esta Avaliação?"), qPrintable(shown.join(" | ")));

        database.restore();
        QVERIFY(office.scalar("select Bit_Ativo from Db_Avaliacao where Cod_Avaliacao = ?", {key}).toBool());
    }

    /// The same of the files that the tab shows beside the record: a removal that went unanswered is read again.
    void aCutFileRemovalLeavesThePanelOnWhatTheDatabaseHolds_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("codPasta");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<Card>("card");
        QTest::addColumn<Lost>("lost");
        // The case must be the one in which the editor's open() creates its record, 2 for deposits
        // and financial entries and 1 for objects, or the new card would not be on the tab.
        for (const auto& [editor, codPasta, tab, card] :
             {std::tuple("deposit", 2, "Deposito", Card::Child), std::tuple("object", 1, "Objeto", Card::First),
              std::tuple("financial entry", 2, "Lancamento", Card::Child)}) {
            for (const Lost lost : {Lost::Request, Lost::Answer}) {
                QTest::addRow("%s, commit's %s lost", editor, lost == Lost::Request ? "request" : "answer")
                    << QString(editor) << codPasta << QString(tab) << card << lost;
            }
        }
    }

    void aCutFileRemovalLeavesThePanelOnWhatTheDatabaseHolds()
    {
        QFETCH(QString, editor);
        QFETCH(int, codPasta);
        QFETCH(QString, tab);
        QFETCH(Card, card);
        QFETCH(Lost, lost);
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        FilesOffice office;
        const Editor kind = editors(office).value(editor);
        // First stores a record with one file over the direct connection, so that the removal
        // works on a file of the test's own. No dialog may appear here.
        QWidget* window = kind.open();
        kind.fill(window);
        test::attachFiles(window, {office.local("guia.pdf", "um")});
        save(window);
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
        // The record just saved has the highest key, so this is the card to look for.
        const int key = newest(office, kind);

        const auto consulta = CaseWindow::open(codPasta, tab);
        auto* list = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
        if (card == Card::Child)
            test::clickChildCard(list, key);
        else
            test::clickCard(list, key);
        // The tiles arrive after the card is clicked. Waiting for them before the relay is
        // switched in keeps that load out of reach of the cut.
        test::waitFor([&] { return test::fileTiles(consulta.frame()).size() == 1; }, "the file");
        test::reachDatabaseThrough(database);
        test::clickFileTile(consulta.frame(), 0);
        office.dialogs.answer("Sim");
        database.cutAt({"update Db_Arquivo", "COMMIT"}, lost);
        test::click(consulta.frame(), "BtnExcluirArq");
        QCOMPARE(office.dialogs.take().size(), 2); // The question, and the connection that was lost.

        database.restore();
        // With the answer lost the commit had been carried out, so no active row may remain; with
        // the request lost the one row must still be there.
        const bool removed = lost == Lost::Answer;
        QCOMPARE(office
                     .scalar("select count(*) from Db_Arquivo where lower(TabelaOrigem) = lower(?) and "
                             "CodigoOrigem = ? and Bit_Ativo",
                             {kind.table, key})
                     .toInt(),
                 removed ? 0 : 1);
        // The panel reads them again: it shows what the database holds, or, while it cannot reach it, says so.
        const auto* count = test::child<QLabel>(consulta.frame(), "LblTTLArquivoEncontrado");
        // Either outcome ends the wait: the number of tiles that matches the database, or the
        // message that the files could not be loaded. A panel that goes on showing a removed file
        // without saying so fails.
        test::waitFor(
            [&] {
                return test::fileTiles(consulta.frame()).size() == (removed ? 0 : 1)
                    || count->text() == "Não foi possível carregar os arquivos.";
            },
            "the files");
    }

    void aDoubleClickSavesOnce_data()
    {
        QTest::addColumn<QString>("editor");
        for (const char* editor : {"deposit", "other number", "object", "assessment", "claim", "financial entry"})
            QTest::newRow(editor) << QString(editor);
    }

    void aDoubleClickSavesOnce()
    {
        QFETCH(QString, editor);
        FilesOffice office;
        const Editor kind = editors(office).value(editor);
        const int before = newest(office, kind);
        QWidget* window = kind.open();
        kind.fill(window);
        const QString typed = paste(window, kind.inputs, "Guia paga.");
        if (kind.files)
            test::attachFiles(window, {office.local("guia.pdf", "um")});
        auto* salvar = test::child<QToolButton>(window, "BtnSalvar");
        // The click and the double click follow without settling in between, so the later ones can
        // arrive while the first save is under way. They must neither store a second record nor
        // raise a dialog.
        QTest::mouseClick(salvar, Qt::LeftButton);
        QTest::mouseDClick(salvar, Qt::LeftButton);
        // The save has to end before the transfers can be awaited, because the file is sent after
        // its record.
        test::settle();
        test::finishTransfers();
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
        QVERIFY(!test::findWindow(kind.window));
        const Stored found = stored(office, kind, before);
        QCOMPARE(found.records, QStringList{typed});
        QCOMPARE(found.files, kind.files ? QByteArrayList{"um"} : QByteArrayList());
    }

    /// What an update whose commit went unanswered may have written is no other workstation's change.
    void anUpdateInDoubtIsSavedAgainWithoutAQuestion_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<Lost>("lost");
        for (const char* editor : {"deposit", "other number", "object", "assessment", "claim", "financial entry"}) {
            QTest::addRow("%s, request lost", editor) << QString(editor) << Lost::Request;
            QTest::addRow("%s, answer lost", editor) << QString(editor) << Lost::Answer;
        }
    }

    void anUpdateInDoubtIsSavedAgainWithoutAQuestion()
    {
        QFETCH(QString, editor);
        QFETCH(Lost, lost);
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::Office office;
        const Editor kind = editors(office).value(editor);
        // A record that was there before the test, so that the save is an update and not an
        // insert.
        const int key = office.scalar(kind.stored).toInt();
        const auto texts = [&] {
            return office.scalar(QString("select %1 from %2 where %3 = ?").arg(kind.texts, kind.table, kind.key), {key})
                .toString();
        };
        QWidget* window = kind.edit(key);
        test::reachDatabaseThrough(database);
        // What the fields show is not kept: this text is only there to be in doubt. With the
        // answer lost it is in the row, with the request lost the row has its former text.
        paste(window, kind.inputs, "Primeira.");
        database.cutAt({"update " + kind.table.toUtf8(), "COMMIT"}, lost);
        save(window);
        QCOMPARE(office.dialogs.takeTexts().size(), 1);
        QVERIFY(test::findWindow(kind.window));

        database.restore();
        // A different text is needed to tell the second save from the first, as the final
        // comparison could not do with equal ones.
        const QString typed = paste(window, kind.inputs, "Segunda.");
        save(window);
        // With the answer lost the row no longer holds what the editor loaded, which would look
        // like a change from elsewhere. The editor has to recognise its own text, and no question
        // may appear.
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
        QVERIFY(!test::findWindow(kind.window));
        QCOMPARE(texts(), typed);
    }

    /// A field's value that reads as an hourly fee's own items is the user's text, and the fee's hours stay its own.
    void anHourlyFeeKeepsWhatItsFieldsHold()
    {
        test::Office office;
        // Gives the type of entry a memo labelled "Observações" and kept under the tag Obs. The
        // field is found by its label below, while the stored text shows the tag.
        office.sql("call define_info_adicional('Tb_TpLancamento', 6, 'MEMO', 'Observações', 'Obs')");
        QWidget* editor = fromTab(2, "Lancamento", "BtnNovo", "FrmInfLancamento");
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Honorários por hora");
        test::type(editor, "EdtHoraHonorario", "3");
        test::type(editor, "EdtMinHonorario", "25");
        pickOrigin(editor, "BtnEdtAndamentoOriHonorario");
        // Imitates the tags in which the fee keeps its own hours and hourly value, with other
        // numbers, to see whether they are mistaken for the real ones.
        const QString atividade = "Audiência <Hora:Min>99:59</Hora:Min><Valor Hora>R$ 1,00</Valor Hora>";
        test::type(test::field(editor, "Atividade"), atividade);
        auto* observacoes = qobject_cast<QPlainTextEdit*>(test::field(editor, "Observações"));
        QVERIFY(observacoes);
        observacoes->setPlainText("Primeira linha\nSegunda linha");
        save(editor);
        QVERIFY(!test::findWindow("FrmInfLancamento"));
        const int key = office.scalar("select max(Cod_Lancamento) from Db_Lancamento where Cod_Pasta = 2").toInt();
        // The fields come first and the fee's own items last: 3 hours and 25 minutes become 3:25,
        // and 333,33 is the hourly value, which the test did not type. The imitated tags are kept
        // as typed, and the memo's line break is stored as CR LF.
        QCOMPARE(office.scalar("select Info_Adicional from Db_Lancamento where Cod_Lancamento = ?", {key}),
                 "<Atividade>" + atividade + "</Atividade><Obs>Primeira linha\r\nSegunda linha</Obs>"
                     + "<Hora:Min>3:25</Hora:Min><Valor Hora>R$ 333,33</Valor Hora>");

        // Reading back has to take 3:25 and 333,33 from the fee's own items at the end, not 99:59
        // and 1,00 from the activity's text.
        editor = fromTab(2, "Lancamento", "BtnEditar", "FrmInfLancamento", Card::Child, key);
        QCOMPARE(test::child<QLineEdit>(editor, "EdtHoraHonorario")->text(), "3");
        QCOMPARE(test::child<QLineEdit>(editor, "EdtMinHonorario")->text(), "25");
        QCOMPARE(test::child<QLineEdit>(editor, "EdtValorHoraHonorario")->text(), "333,33");
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(editor, "Atividade"))->text(), atividade);
        QCOMPARE(qobject_cast<QPlainTextEdit*>(test::field(editor, "Observações"))->toPlainText(),
                 "Primeira linha\nSegunda linha");
    }

    void hostileTextIsStoredAndShownAsText_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        // The flag tells whether the save is accepted. PostgreSQL text cannot hold the character
        // zero, so that row is refused. The long one repeats 32 characters 32 * 1024 times,
        // 1,048,576 in all, and loses its last blank because fields are stored without one at the
        // end.
        const QList<std::tuple<const char*, QString, bool>> texts{
            {"quotes", R"(d'Ávila "x"'); drop table Db_Processo; --)", true},
            {"server tags", "<AVISO2>Apagar?</AVISO2> <AVISO1>Não</AVISO1>", true},
            {"markup", "<h1>Oi</h1> <img src=x> &amp; <!-- <a href='x'>", true},
            {"path separators", R"(../../etc/passwd ..\..\Windows\win.ini)", true},
            {"a megabyte", QString("Vistos e relatados estes autos. ").repeated(32 * 1024).trimmed(), true},
            {"NUL", QString("Antes") + QChar(0) + "depois", false}};
        // Six editors with six texts make 36 rows.
        for (const char* editor : {"deposit", "other number", "object", "assessment", "claim", "financial entry"}) {
            for (const auto& [name, text, taken] : texts)
                QTest::addRow("%s, %s", editor, name) << QString(editor) << text << taken;
        }
    }

    void hostileTextIsStoredAndShownAsText()
    {
        QFETCH(QString, editor);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        FilesOffice office;
        const Editor kind = editors(office).value(editor);
        const int before = newest(office, kind);
        QWidget* window = kind.open();
        kind.fill(window);
        // A single line may hold less than the megabyte, so the record is compared with what the
        // field kept.
        const QString typed = paste(window, kind.inputs, text);
        if (kind.files) // Named as the text, as far as this system's file names go.
            test::attachFiles(window,
                              {office.local(QString(text).remove('/').remove(QChar(0)).left(100) + ".pdf", "um")});
        // Looks while the editor still shows the text, and the last line of the test looks again
        // with the case's tab on view.
        QCOMPARE(test::rendering("<h1>"), QStringList());
        save(window);

        const Stored found = stored(office, kind, before);
        // A refusal has to be told, has to keep the editor open with the user's text and must
        // leave no row behind.
        if (!taken) {
            QVERIFY(!office.dialogs.take().isEmpty());
            QVERIFY(test::findWindow(kind.window));
            QCOMPARE(found.records, QStringList());
            return;
        }
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
        QVERIFY(!test::findWindow(kind.window));
        QCOMPARE(found.records.size(), 1);
        // Prints only the first 200 characters on a failure, since the text may be a megabyte
        // long.
        QVERIFY2(found.records[0] == typed, qPrintable(found.records[0].left(200)));
        QCOMPARE(found.files, kind.files ? QByteArrayList{"um"} : QByteArrayList());
        for (const QString& blob : kind.files ? office.blobs() : QStringList()) // One component, leading nowhere else.
            QVERIFY2(!blob.contains('/') && !blob.contains('\\') && !blob.contains(".."), qPrintable(blob));

        // Nothing is opened here: this refers to the case window from which the editor was opened,
        // which has to show the new record by itself.
        const CaseWindow consulta;
        // The frame can be missing while the tab is replaced, so it is tested before its content
        // is read. The first 100 characters are enough to find the record and stay clear of the
        // place where a field may have cut the text.
        test::waitFor([&] { return consulta.frame() && shown(consulta).contains(text.left(100)); }, "the text");
        QCOMPARE(test::rendering("<h1>"), QStringList());
    }
};

QUORVAN_TEST_MAIN(CaseFaults)
#include "tst_casefaults.moc"
