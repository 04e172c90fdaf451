/*
 * Drives the entries tab of a case window, its entry editor and the fee stopwatch through their
 * widgets, then checks what reached the database, the stopwatch's file and the message boxes. Each
 * test builds a test::Office before it opens a case, and finds controls by object name or label.
 * Loads, saves and file writes run in the background, so a step that depends on one waits for a
 * visible sign of its end. Messages pile up in the office until they are taken, so a test takes
 * them before it provokes the next one it wants to compare.
 */
#include "caseentries/stopwatch.h"
#include "db/pool.h"
#include "shared/session.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/gui.h"
#include "support/lookup.h"
#include "support/relay.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/buttonedit.h"
#include "ui/grid/resultgrid.h"
#include "ui/html/detailpane.h"
#include "ui/inputs/valueedit.h"
#include "ui/statepane.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <thread>

using namespace quorvan;
using test::CaseWindow;

namespace {

// The order matters to the tests that match pieces of the joined row: amount, user, party,
// description, guide and code stand side by side, and Info_Adicional comes last so that endsWith
// can check it. The cast to text keeps the amount as the server writes it, with both decimals, as
// in 96.50.
constexpr auto colunas = "Dt_Lancamento, Cod_TpLancamento, Cod_Cliente, Cod_OutroNumero, Cod_RoteiroFin, Cod_ModoFin, "
                         "Cod_NaturezaLancamento, Vlr_Lancamento::text, Cod_UserLancamento, Cod_ParteFin, Descricao, "
                         "Cod_TpGuiaRecolhimento, Codigo_Recolhimento, Cod_AndamentoCriacao, Info_Adicional";

// Takes the messages shown since the last call, so a second call returns only newer ones and an
// empty string means that nothing was said. A caption such as "Quorvan - Lançameto" loses its
// prefix, while a caption that is just "Quorvan" stays; two messages come back joined by a bar.
QString said(test::Office& office)
{
    return office.dialogs.takeTexts().join('|').remove("Quorvan - ");
}

// Looks the list up in the frame that the window has now, so it must be called again after a
// reload instead of keeping an old pointer.
ui::CardList* cards(const CaseWindow& consulta)
{
    return test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
}

// Returns what the field displays, formatting included: an amount reads "1.138,88" here where the
// stored column reads 1138.88.
QString text(QWidget* parent, const QString& name)
{
    return test::child<QLineEdit>(parent, name)->text();
}

// The name goes into the content too, so files with different names also differ in their bytes.
QString pdf(const QString& name)
{
    return test::writeFile(QDir::homePath() + '/' + name, "%PDF " + name.toUtf8());
}

/// The stored entry, its columns joined by bars.
QString stored(test::Office& office, int codigo)
{
    // A null column becomes an empty piece, which shows as two bars in a row, so the position of
    // every value in the joined text stays fixed.
    QStringList values;
    const db::Rows rows =
        office.sql(QString("select %1 from Db_Lancamento where Cod_Lancamento = ?").arg(colunas), {codigo});
    // A removed entry gives the word "none", which no stored row can equal because a stored row
    // always contains bars.
    if (rows.isEmpty())
        return "none";
    for (int i = 0; i < rows.columnCount(); ++i)
        values.append(rows.cell(0, i).toString());
    return values.join('|');
}

// Finds the entry that a test has just saved, on the understanding that keys grow with each
// insert. Taken before and after a refused save, the same value shows that no entry was added to
// the case.
int newest(test::Office& office, int codPasta)
{
    return office.scalar("select max(Cod_Lancamento) from Db_Lancamento where Cod_Pasta = ?", {codPasta}).toInt();
}

// Clicks a command of the tab and returns the editor only when its save button is enabled, which
// marks the end of its background load. Fields read before that could still lack the defaults or
// the stored values.
QWidget* openEditor(const CaseWindow& consulta, const QString& command)
{
    test::click(consulta.frame(), command);
    QWidget* editor = test::window("FrmInfLancamento");
    test::waitFor([&] { return test::child(editor, "BtnSalvar")->isEnabled(); }, "the editor's load");
    return editor;
}

/// Picks the newest progress entry of the case as the origin.
void pickOrigin(QWidget* editor, const QString& field)
{
    // Works in whichever nature's panel holds the named field. QVERIFY and QCOMPARE return from
    // the function they stand in, so a failure here is recorded but leaves the calling test
    // running.
    test::press(test::child(editor, field), Qt::Key_Return);
    QWidget* picker = test::window("FrmSelAndaConcTar");
    test::click(picker, "PnlCheck");
    QVERIFY(!text(editor, field).isEmpty());
    // The cursor at the start keeps the beginning of a long description in view instead of its
    // end.
    QCOMPARE(test::child<QLineEdit>(editor, field)->cursorPosition(), 0);
}

/// The stopwatch of the case, once it shows.
QWidget* stopwatch(int codPasta)
{
    // Goes by the case as well as the class, because one stopwatch window passes from case to
    // case: finding a window by its name would not tell whose measurement it shows. Hidden windows
    // are passed over, since a closed stopwatch can live on unseen.
    caseentries::TFrmCronometroHonorario* found = nullptr;
    test::waitFor(
        [&] {
            for (ui::Window* window : ui::Window::all()) {
                auto* cronometro = qobject_cast<caseentries::TFrmCronometroHonorario*>(window);
                if (cronometro && cronometro->isVisible() && cronometro->caso().codPasta == codPasta)
                    found = cronometro;
            }
            return found != nullptr;
        },
        "the stopwatch");
    return found;
}

/// The stopwatch's file, as it stands.
QByteArray arquivo()
{
    // A missing file and an empty one both give an empty array, so a test that needs to know
    // whether the file is gone asks QFile::exists instead.
    QFile file(caseentries::TFrmCronometroHonorario::arquivo());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Emits the timer's signal by hand, each emission counting as one second, so 310 seconds pass at
// once. The timer must be active first: an emission would be delivered even from a stopped timer
// and would count time that the program could not have measured.
void tick(QWidget* cronometro, int seconds)
{
    auto* timer = cronometro->findChild<QTimer*>("TmCronometro");
    QVERIFY(timer->isActive());
    for (int i = 0; i < seconds; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

// Test functions share no fields; what could pass from one to the next is the case window, the
// stopwatch's file and the session. The stopwatch tests that start from zero therefore delete the
// file first.
class Entries : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function, so it runs before that test's own office
    // exists.
    void init() { CaseWindow::forget(); }

    // Journey 1 and 4: a cost with a guide, an origin and a PDF; amounts to the cent.
    void addsACostWithItsGuideOriginAndFile()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Lancamento");
        // Case 2 starts without entries, so whatever newest() finds in it later was saved by the
        // test.
        QCOMPARE(cards(consulta)->cards().size(), 0);
        QWidget* editor = openEditor(consulta, "BtnNovo");
        // This panel stands in for the fields until a type is chosen; the type then decides which
        // nature's panel shows and fills its defaults, here 250,00 and the requester.
        QVERIFY(test::child(editor, "PnlLoad")->isVisible());
        QCOMPARE(text(editor, "BtnEdtCliente"), "João Batista Figueiredo");
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Custas iniciais");
        QVERIFY(test::child(editor, "PnlCusta")->isVisible());
        QCOMPARE(text(editor, "EdtValorCusta"), "250,00");
        QCOMPARE(text(editor, "BtnEdtSolicitanteCusta"), "Helena Vasconcelos");
        // Typing into the amount shown replaces it, wherever the clicks put the cursor.
        auto* valor = test::child<QLineEdit>(editor, "EdtValorCusta");
        // One click lands near the left edge and one near the right. If the text were not
        // selected, typing 150 into 250,00 would insert the digits, giving for instance 150250,00
        // instead of 150,00.
        for (const int x : {30, valor->width() - 6}) {
            // Moves the focus away first, so that the next click is the one that enters the
            // amount.
            test::press(test::child(editor, "EdtCodRecoCusta"), Qt::Key_End);
            QTest::mouseClick(valor, Qt::LeftButton, {}, QPoint(x, valor->height() / 2));
            QTest::mouseClick(valor, Qt::LeftButton, {}, QPoint(x, valor->height() / 2));
            QTest::keyClicks(valor, "150");
            test::press(valor, Qt::Key_Tab);
            QCOMPARE(valor->text(), "150,00");
            // Puts the default back so that the second round starts from 250,00 as the first did,
            // and not from the 150,00 just typed.
            qobject_cast<ui::ValueEdit*>(valor)->setValue(db::Decimal(250));
        }
        test::type(editor, "EdtValorCusta", "1234567,89");
        test::lookUp(test::child(editor, "BtnEdtGuiaRecoCusta"), "GRU");
        test::type(editor, "EdtCodRecoCusta", " 18.999  -1"); // the code is stored as typed
        test::child<QPlainTextEdit>(editor, "MmDescricaoCusta")->setPlainText("Custas   da  distribuição.");
        pickOrigin(editor, "BtnEdtAndamentoOriCusta");
        test::attachFiles(editor, {pdf("guia.pdf")}, {"Guia de recolhimento"});
        test::screenshot(editor, "caseentries-editor-cost");

        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        // The file travels apart from the entry, so its transfer must end before its row is
        // counted.
        test::finishTransfers();
        const int codigo = newest(office, 2);
        const QString gravado = stored(office, codigo);
        // Read in the order of the columns: the amount, user 1, no party, the description with its
        // runs of spaces reduced to one, guide 1, and the code with its leading and double spaces
        // kept.
        QVERIFY2(gravado.contains("|1234567.89|1||Custas da distribuição.|1| 18.999  -1|"), qPrintable(gravado));
        QCOMPARE(office
                     .scalar("select count(*) from Db_Arquivo where TabelaOrigem = 'Db_Lancamento' and "
                             "CodigoOrigem = ? and Bit_Ativo",
                             {codigo})
                     .toInt(),
                 1);

        // Saving reloads the tab, during which there may be no frame, so the wait asks for the
        // frame before it asks for its tiles.
        const CaseWindow again;
        test::waitFor([&] { return again.frame() && test::fileTiles(again.frame()).size() == 1; }, "the file");
        QCOMPARE(cards(again)->selectedKeys(), {codigo});
        // The outer cards stand for natures and the inner ones for entries: the list opens nature
        // 1 and has the new entry selected inside it.
        QCOMPARE(cards(again)->expandedKey(), 1);
        QVERIFY(cards(again)->cards()[0].text().contains("Total R$ 1.234.567,89"));
        test::screenshot(again, "caseentries-tab");

        editor = openEditor(again, "BtnEditar");
        QCOMPARE(text(editor, "EdtValorCusta"), "1.234.567,89");
        test::click(editor, "EdtValorCusta");
        // A click drops the thousands dots for editing and keeps the comma; at rest the field
        // shows them again.
        QCOMPARE(text(editor, "EdtValorCusta"), "1234567,89");
        QCOMPARE(text(editor, "BtnEdtGuiaRecoCusta"), "GRU - Guia de Recolhimento da União");
        QCOMPARE(text(editor, "EdtCodRecoCusta"), " 18.999  -1");
        QVERIFY(!text(editor, "BtnEdtAndamentoOriCusta").isEmpty());
        QCOMPARE(test::child<QLineEdit>(editor, "BtnEdtAndamentoOriCusta")->cursorPosition(), 0);
        QCOMPARE(test::fileTiles(editor).size(), 1);
        // A guide typed by hand must be one of the guides; an emptied guide and code leave the stored ones.
        test::type(editor, "BtnEdtGuiaRecoCusta", "Guia qualquer");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "Tarefa: Guia da Custa Invalida, Verifique!");
        QCOMPARE(QApplication::focusWidget(), test::child(editor, "BtnEdtGuiaRecoCusta"));
        test::type(editor, "BtnEdtGuiaRecoCusta", "");
        test::type(editor, "EdtCodRecoCusta", "  ");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        QCOMPARE(stored(office, codigo), gravado);

        // Numbers that are no longer the case's: no process number is chosen, and the first client number.
        office.sql("update Db_Lancamento set (Cod_OutroNumero, Cod_OutroNumeroCliente) = (select min(Cod_OutroNumero), "
                   "max(Cod_OutroNumero) from Db_OutroNumero where Cod_Pasta <> 2) where Cod_Lancamento = ?",
                   {codigo});
        // Gives the case a number of its own, so that the lists have something to offer.
        office.sql("insert into Db_OutroNumero (Cod_Pasta, Cod_TpOutroNumero, Numero) values (2, 5, 'JUR-2')");
        editor = openEditor(CaseWindow(), "BtnEditar");
        const auto* processo = test::child<QComboBox>(editor, "CmbNProcesso");
        const auto* cliente = test::child<QComboBox>(editor, "CmbNcliente");
        // With empty lists an index of -1 would prove nothing, so both must hold choices before
        // their selection is judged.
        QVERIFY(processo->count() > 0 && cliente->count() > 0);
        QCOMPARE(processo->currentIndex(), -1);
        QCOMPARE(cliente->currentIndex(), 0);
    }

    // Journey 4: an hourly fee of 3h25 at R$ 333,33.
    void anHourlyFeeIsExact()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Lancamento");
        QWidget* editor = openEditor(consulta, "BtnNovo");
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Honorários por hora");
        QVERIFY(test::child(editor, "PnlValorHora")->isVisible());
        QCOMPARE(text(editor, "EdtValorHoraHonorario"), "333,33");
        test::type(editor, "EdtHoraHonorario", "3");
        test::type(editor, "EdtMinHonorario", "25");
        // 3 hours give 999,99 and 25 minutes give 138,8875; the sum 1.138,8775 is rounded once, at
        // the end, to 1.138,88.
        QCOMPARE(text(editor, "EdtValorTotalHonorario"), "1.138,88");
        test::type(editor, "EdtMinHonorario", "");
        // Emptied minutes turn into "00" and count as zero, which leaves 3 x 333,33 = 999,99.
        QCOMPARE(text(editor, "EdtMinHonorario"), "00");
        QCOMPARE(text(editor, "EdtValorTotalHonorario"), "999,99");
        // Letters, signs and full stops are not typed.
        test::type(editor, "EdtMinHonorario", "2a-5.");
        // Each character is judged as it is typed: "2a-5." loses the letter, the sign and the stop
        // and leaves 25.
        QCOMPARE(text(editor, "EdtMinHonorario"), "25");
        test::type(editor, "EdtValorHoraHonorario", "3.33a,3-3");
        QCOMPARE(text(editor, "EdtValorHoraHonorario"), "333,33");
        test::press(test::child(editor, "BtnEdtAndamentoOriHonorario"), Qt::Key_Return);
        QCOMPARE(test::window("FrmSelAndaConcTar")->windowTitle(), "Honorario - Andamento de Origem");
        // The picker is closed here because pickOrigin opens its own, and both carry the same
        // object name.
        static_cast<ui::Window*>(test::window("FrmSelAndaConcTar"))->finish();
        pickOrigin(editor, "BtnEdtAndamentoOriHonorario");
        // The extra fields belong to the chosen type and are found by their label, not by an
        // object name.
        test::type(test::field(editor, "Atividade"), "Audiência");
        test::screenshot(editor, "caseentries-editor-fee");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        const int codigo = newest(office, 2);
        // The extra field, the time and the hourly value are kept as tagged text in one column.
        // The hours stand there as typed, "3:25" without a leading zero.
        QVERIFY2(stored(office, codigo)
                     .endsWith("|<Atividade>Audiência</Atividade><Hora:Min>3:25</Hora:Min>"
                               "<Valor Hora>R$ 333,33</Valor Hora>"),
                 qPrintable(stored(office, codigo)));
        QVERIFY(stored(office, codigo).contains("|1138.88|"));

        // Shown again as stored; a routine of the type is kept.
        editor = openEditor(CaseWindow(), "BtnEditar");
        QCOMPARE(text(editor, "EdtHoraHonorario"), "3");
        QCOMPARE(text(editor, "EdtValorTotalHonorario"), "1.138,88");
        const QString gravado = stored(office, codigo);
        test::click(editor, "BtnSalvar");
        // Saving without a change must write back the same row, so the whole row is compared and
        // not just the fee.
        QCOMPARE(stored(office, codigo), gravado);
    }

    // Only a cost's amount takes every key, and one it cannot read is refused; the others take digits and a comma.
    void eachAmountTakesTheKeysOfItsNature()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Lancamento");
        QWidget* editor = openEditor(consulta, "BtnNovo");
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Custas iniciais");
        pickOrigin(editor, "BtnEdtAndamentoOriCusta");
        test::type(editor, "EdtValorCusta", "12a,5");
        // The field shows the letter because a cost's amount is checked when it is saved, not
        // while it is typed; the refusal below leaves it there and returns the focus to it.
        QCOMPARE(text(editor, "EdtValorCusta"), "12a,5");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "Quorvan: Insira um valor de Custa valida!");
        QCOMPARE(QApplication::focusWidget(), test::child(editor, "EdtValorCusta"));
        // Another type of the same nature keeps what the user wrote; only another nature's defaults fill its panel.
        test::type(editor, "EdtValorCusta", "75,00");
        test::type(editor, "EdtCodRecoCusta", "999");
        test::child<QPlainTextEdit>(editor, "MmDescricaoCusta")->setPlainText("Minha descrição");
        // Both types belong to the cost nature, so the panel stays and so do the amount, code and
        // description typed into it.
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Custas de recurso");
        QCOMPARE(text(editor, "EdtValorCusta"), "75,00");
        QCOMPARE(text(editor, "EdtCodRecoCusta"), "999");
        QCOMPARE(test::child<QPlainTextEdit>(editor, "MmDescricaoCusta")->toPlainText(), "Minha descrição");
        // Each requester's search window is captioned with its nature.
        for (const auto& [campo, legenda] : {std::pair{"BtnEdtTpLCTO", "Tipo de Lançamento"},
                                             std::pair{"BtnEdtSolicitanteCusta", "solicitante custa"}}) {
            test::child<ui::ButtonEdit>(editor, campo)->button()->trigger();
            QWidget* busca = test::window("FrmModuloPesquisa");
            QCOMPARE(busca->windowTitle(), QString("Módulo de pesquisa - ") + legenda);
            // Closed before the next round, because each requester opens a window of the same name
            // and the lookup could otherwise return the earlier one.
            static_cast<ui::Window*>(busca)->finish();
        }
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Diligência");
        test::type(editor, "EdtValorDespesa", "12a.,5");
        // The expense field drops the letter and the stop at once, so "12a.,5" becomes "12,5";
        // leaving the field then completes the cents to "12,50".
        QCOMPARE(text(editor, "EdtValorDespesa"), "12,5");
        test::press(test::child(editor, "EdtValorDespesa"), Qt::Key_Tab);
        QCOMPARE(text(editor, "EdtValorDespesa"), "12,50");
    }

    // An editor opened for a new entry over one editing another keeps nothing of it.
    void aNewEntryOverAnEditKeepsNothingOfIt()
    {
        test::Office office;
        const int codigo = office
                               .scalar("select Cod_Lancamento from Db_Lancamento where Cod_Pasta = 1 and "
                                       "Cod_TpLancamento = 3")
                               .toInt();
        const int natureza =
            office.scalar("select Cod_NaturezaLancamento from Tb_TpLancamento where Cod_TpLancamento = 3").toInt();
        const QString gravado = stored(office, codigo);
        // Opening with both the nature and the entry unfolds that nature and selects the entry, so
        // that the edit command acts on this one.
        QWidget* editor =
            openEditor(CaseWindow::open(1, "Lancamento", {.natureza = natureza, .lancamento = codigo}), "BtnEditar");
        // The edited entry must have an origin, otherwise the empty origin checked in the new
        // editor below would prove nothing.
        QVERIFY(!text(editor, "BtnEdtAndamentoOriDespesa").isEmpty());
        QWidget* novo = openEditor(CaseWindow(), "BtnNovo");
        QCOMPARE(novo->windowTitle(), "Cadastro de Lançamento");
        test::lookUp(test::child(novo, "BtnEdtTpLCTO"), "Diligência");
        QCOMPARE(text(novo, "BtnEdtAndamentoOriDespesa"), "");
        QVERIFY(test::fileTiles(novo).isEmpty());
        // The refusal shows that the origin's key is gone along with its text. The comparison
        // after it shows that this save did not reach the entry that was being edited.
        test::click(novo, "BtnSalvar");
        QCOMPARE(said(office), "Quorvan: Selecione um Andamento de origem para este lançamento!");
        QCOMPARE(stored(office, codigo), gravado);
    }

    // A fixed fee that is no number is refused in words of its own; one under 1,00 as every nature's amount.
    void aFixedFeeIsRefusedInItsOwnWords()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Lancamento");
        QWidget* editor = openEditor(consulta, "BtnNovo");
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Honorários fixos");
        QVERIFY(test::child(editor, "PnlValor")->isVisible());
        pickOrigin(editor, "BtnEdtAndamentoOriHonorario");
        const int antes = newest(office, 2);
        // An empty amount is treated like one that is no number and gets "valido"; 0,50 is a
        // number but below 1,00 and gets "valida". The texts differ by one letter, so they are
        // compared exactly.
        for (const auto& [texto, recusa] : {std::pair{"12a", "Quorvan: Insira um valor de Honorario valido!"},
                                            std::pair{"", "Quorvan: Insira um valor de Honorario valido!"},
                                            std::pair{"0,50", "Quorvan: Insira um valor de Honorario valida!"}}) {
            // setText goes past the key filter, which would not let the letter of "12a" be typed.
            test::child<QLineEdit>(editor, "EdtValorHonorario")->setText(texto);
            test::click(editor, "BtnSalvar");
            QCOMPARE(said(office), recusa);
            // A refusal must leave the text as the user wrote it, neither cleared nor reformatted.
            QCOMPARE(text(editor, "EdtValorHonorario"), texto);
        }
        QCOMPARE(newest(office, 2), antes);
    }

    // An editor closed while its save is held inside a statement goes without the window waiting for it: hidden until
    // the save has ended, which stands whole, and whose answer is dropped.
    void anEditorClosedDuringItsSaveDoesNotWaitForIt()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Lancamento");
        QWidget* editor = openEditor(consulta, "BtnNovo");
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Honorários fixos");
        pickOrigin(editor, "BtnEdtAndamentoOriHonorario");
        test::type(editor, "EdtValorHonorario", "1.500,00");
        const int antes = newest(office, 2);

        // Another workstation's transaction holds the table, so that the save's insert waits inside the server.
        db::Pool::Lease outra = Session::current().pool()->acquire();
        // In PostgreSQL this lock mode holds back writers but still allows plain reads, so the
        // save's insert waits while selects on the table go on. It lasts until this connection's
        // transaction ends.
        outra->execute({"begin"});
        outra->execute({"lock table Db_Lancamento in exclusive mode"});
        // Sent straight through QTest, so that the test can go on while the save is still held.
        QTest::mouseClick(test::child(editor, "BtnSalvar"), Qt::LeftButton);
        test::waitFor(
            [&] {
                // Waits until the server itself reports a statement on the table that is waiting
                // for a lock. This query names the table too, but it does not wait for a lock and
                // so does not count itself.
                return office
                           .scalar("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and "
                                   "query ilike '%Db_Lancamento%'")
                           .toInt()
                     > 0;
            },
            "the save to wait for the lock");
        // A QPointer turns null when its widget is destroyed, which lets the test tell a hidden
        // editor from a deleted one.
        const QPointer<QWidget> fechado = editor;
        static_cast<ui::Window*>(editor)->finish();
        // Should the close wait for the save, only this would end the wait.
        std::jthread solta([&outra](std::stop_token parar) {
            // Gives up after 300 rounds of 10 ms, about 3 seconds, and commits anyway, so that a
            // blocked window ends in a failed check and not in a test that hangs. A stop request
            // cuts the wait short.
            for (int i = 0; i < 300 && !parar.stop_requested(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            outra->execute({"commit"});
        });
        QElapsedTimer espera;
        espera.start();
        QTest::qWait(300);
        // The limit lies between the 300 ms waited here and the 3 seconds of the thread: an event
        // loop held up by the save would go well beyond 1500 ms.
        QVERIFY2(espera.elapsed() < 1500, qPrintable(QString::number(espera.elapsed())));
        // Hidden but not yet destroyed, because its save is still running; findWindow must no
        // longer offer it.
        QVERIFY(fechado && !fechado->isVisible());
        QVERIFY(!test::findWindow("FrmInfLancamento"));

        solta.request_stop();
        // The thread works on the lease by reference, so it must have ended before the lease is
        // given back.
        solta.join();
        outra.reset();
        test::waitFor([&] { return !fechado; }, "the closed editor to go");
        test::settle();
        QCOMPARE(said(office), "");
        // Exactly one entry newer than before: the save went through whole although its editor was
        // closed, and it was not repeated.
        QCOMPARE(office.scalar("select count(*) from Db_Lancamento where Cod_Pasta = 2 and Cod_Lancamento > ?", {antes})
                     .toInt(),
                 1);
    }

    // A routine that waits for an event asks for its progress type; a type without routines keeps none of another's.
    void aRoutineThatWaitsForAnEventAsksItsType()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Lancamento");
        QWidget* editor = openEditor(consulta, "BtnNovo");
        auto* roteiros = test::child<QTabBar>(editor, "PnlGrupoTabela");
        // This box asks for the progress type that the routine waits for, and it shows only with
        // routines that name an event.
        QWidget* evento = test::child(editor, "PnlRoteiroAndamento");
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Custas iniciais");
        // The routine chosen at the start is "PAGAR", although "AGUARDAR EVENTO" stands before it
        // in the bar.
        QCOMPARE(roteiros->tabText(roteiros->currentIndex()), "PAGAR");
        roteiros->setCurrentIndex(0);
        QCOMPARE(roteiros->tabText(0), "AGUARDAR EVENTO");
        QVERIFY(evento->isVisible());
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Custas de recurso");
        // The routines are rebuilt for each type; if the old ones stayed, the entry could be saved
        // with a routine that its type does not have.
        QCOMPARE(roteiros->count(), 0);
        QVERIFY(!evento->isVisible());
        // Another routine that names an event shows the box when it is clicked, not as it loads.
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Honorários fixos");
        QCOMPARE(roteiros->tabText(roteiros->currentIndex()), "FATURAR NO EVENTO");
        QVERIFY(!evento->isVisible());
        // The clicked tab is already the current one, so the index does not change and the box has
        // to answer to the click itself.
        QTest::mouseClick(roteiros, Qt::LeftButton, {}, roteiros->tabRect(roteiros->currentIndex()).center());
        QVERIFY(evento->isVisible());
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Custas iniciais");
        QCOMPARE(roteiros->tabText(roteiros->currentIndex()), "PAGAR");
        roteiros->setCurrentIndex(0);
        pickOrigin(editor, "BtnEdtAndamentoOriCusta");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "Andamento: Insira um Tipo de Andamento p/ o Evento!");
        // A progress type that finds nothing leaves the typed text as it is, with no list and no marker.
        QWidget* tpAndamento = test::child(editor, "BtnEdtTpAndamento");
        QCOMPARE(test::quickSearch(tpAndamento, "xyz"), QStringList());
        QVERIFY(!test::showsList(tpAndamento));
        QCOMPARE(text(editor, "BtnEdtTpAndamento"), "xyz");
        // The other lookups mark it, once however often it is searched again.
        QWidget* cliente = test::child(editor, "BtnEdtCliente");
        const QString nome = text(editor, "BtnEdtCliente");
        QCOMPARE(test::quickSearch(cliente, "Zzz"), QStringList());
        QCOMPARE(text(editor, "BtnEdtCliente"), "Zzz <Não encontrado>");
        // Searches again with the marker still in the field; the marker must not become part of
        // the search text or be added a second time.
        test::press(cliente, Qt::Key_Return);
        QCOMPARE(text(editor, "BtnEdtCliente"), "Zzz <Não encontrado>");
        test::lookUp(cliente, nome);
        test::lookUp(tpAndamento, "Despacho");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        QCOMPARE(office
                     .sql("select Cod_RoteiroFin, t.Nome from Db_Lancamento l join Tb_TpAndamento t on "
                          "t.Cod_TpAndamento = l.Cod_TpAndamentoEvento where Cod_Lancamento = ?",
                          {newest(office, 2)})
                     .first()[1]
                     .toString(),
                 "Despacho");

        // Another type, without routines, takes the entry's routine away; the event's type stays as stored.
        editor = openEditor(CaseWindow(), "BtnEditar");
        // The new editor has a tab bar of its own; the earlier pointer belonged to the editor that
        // closed when it saved.
        roteiros = test::child<QTabBar>(editor, "PnlGrupoTabela");
        QCOMPARE(roteiros->tabText(roteiros->currentIndex()), "AGUARDAR EVENTO");
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Custas de recurso");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        // concat_ws leaves out nulls, so "2|t" means type 2, no routine, no mode, and an event
        // type that is still stored. Had a routine or a mode been left behind, its number would
        // stand between the two.
        QCOMPARE(office
                     .sql("select concat_ws('|', Cod_TpLancamento, Cod_RoteiroFin, Cod_ModoFin, "
                          "Cod_TpAndamentoEvento is not null) from Db_Lancamento where Cod_Lancamento = ?",
                          {newest(office, 2)})
                     .scalar()
                     .toString(),
                 "2|t");
    }

    // A stored hourly fee shows its own total, and a change that another workstation saved in between is not lost.
    void anEditedFeeKeepsWhatWasStoredAndWhatOthersChanged()
    {
        test::Office office;
        const int codigo =
            office.scalar("select Cod_Lancamento from Db_Lancamento where Cod_Pasta = 1 and Cod_TpLancamento = 6")
                .toInt();
        const auto consulta = CaseWindow::open(1, "Lancamento", {.natureza = 4, .lancamento = codigo});
        QCOMPARE(cards(consulta)->selectedKeys(), {codigo});
        QWidget* editor = openEditor(consulta, "BtnEditar");
        QCOMPARE(text(editor, "EdtHoraHonorario"), "3");
        QCOMPARE(text(editor, "EdtMinHonorario"), "25");
        QCOMPARE(text(editor, "EdtValorHoraHonorario"), "333,33");
        QCOMPARE(test::child<QTabBar>(editor, "PnlGrupoTabela")->tabText(0), "FATURAR");

        // Changes the row behind the open editor, which still holds 3h25 at 333,33, that is
        // 1.138,88.
        office.sql("update Db_Lancamento set Vlr_Lancamento = 2000 where Cod_Lancamento = ?", {codigo});
        test::child<QPlainTextEdit>(editor, "MmDescricaoHonorario")->setPlainText("Outra descrição.");
        // The answer is set before the click because the question comes up while the save is
        // running. It names the button to press, here the one that reloads and gives up what was
        // typed.
        office.dialogs.answer("Recarregar o registro, descartando o que foi digitado aqui");
        test::click(editor, "BtnSalvar");
        const QList<messages::Message> shown = office.dialogs.take();
        QCOMPARE(shown.size(), 1);
        // Only the field that differs from what the editor had loaded is named; the description
        // typed here is no change made by others.
        QCOMPARE(shown[0].text, "Campo alterado: Valor.");
        // The total now shows the stored 2.000,00 and not the 1.138,88 that the hours and the
        // hourly value would give, so a stored total is not worked out anew when it is loaded.
        test::waitFor([&] { return text(editor, "EdtValorTotalHonorario") == "2.000,00"; }, "the stored total");
        QCOMPARE(test::child<QPlainTextEdit>(editor, "MmDescricaoHonorario")->toPlainText(),
                 "Preparo da audiência de conciliação.");
    }

    // An edit whose extra fields are all emptied leaves the stored additional information as it was.
    void anEditWithItsExtraFieldsEmptiedKeepsWhatTheyStored()
    {
        test::Office office;
        const int codigo = office
                               .scalar("select Cod_Lancamento from Db_Lancamento where Cod_Pasta = 1 and "
                                       "Cod_TpLancamento = 3")
                               .toInt();
        // The tab opens by nature, so the nature of type 3 is read from its table and not written
        // here as a number.
        const int natureza =
            office.scalar("select Cod_NaturezaLancamento from Tb_TpLancamento where Cod_TpLancamento = 3").toInt();
        // Without the progress entry that it came from, it opens with no origin, and asks for one.
        office.sql("update Db_Lancamento set Cod_AndamentoCriacao = null where Cod_Lancamento = ?", {codigo});
        const auto consulta = CaseWindow::open(1, "Lancamento", {.natureza = natureza, .lancamento = codigo});
        QWidget* editor = openEditor(consulta, "BtnEditar");
        QCOMPARE(text(editor, "BtnEdtAndamentoOriDespesa"), "");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "Quorvan: Selecione um Andamento de origem para este lançamento!");
        pickOrigin(editor, "BtnEdtAndamentoOriDespesa");
        // The label shown is "Oficial de justiça" while the stored tag is "Oficial", so the two
        // must not be taken for one another when a field is looked up.
        auto* oficial = qobject_cast<QLineEdit*>(test::field(editor, "Oficial de justiça"));
        QCOMPARE(oficial->text(), "José Amaral");
        test::type(oficial, "");
        test::child<QLineEdit>(editor, "EdtValorDespesa")->setText("96,50");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        test::waitFor([] { return !test::findWindow("FrmInfLancamento"); }, "the editor to close");
        // The new amount proves that the save did take place, so the unchanged additional
        // information below is not merely the result of a save that never happened.
        QVERIFY(stored(office, codigo).contains("|96.50|"));
        QCOMPARE(
            office.scalar("select Info_Adicional from Db_Lancamento where Cod_Lancamento = ?", {codigo}).toString(),
            "<Oficial>José Amaral</Oficial>");
    }

    // "Cadastrar" asks its right on a worker, the window going on meanwhile; started again before the answer, the
    // stopwatch measures on and opens no editor with the fee of the click.
    void theStopwatchsRightIsDroppedWhenItStartsAgain()
    {
        test::Office office;
        QFile::remove(caseentries::TFrmCronometroHonorario::arquivo());
        const auto consulta = CaseWindow::open(2, "Lancamento");
        test::click(consulta.frame(), "BtnCronometro");
        QWidget* cronometro = test::window("FrmCronometroHonorario");
        // The relay stands between the program and the server, so that the test can hold an answer
        // back without stopping the server. The direct address is kept to be put back at the end.
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        const db::Parameters direct = Session::current().pool()->parameters();
        test::reachDatabaseThrough(database);

        // Stalled before the click, so that the answer about the right cannot arrive before the
        // stopwatch is started again.
        database.stallAfter(0);
        QTest::mouseClick(test::child(cronometro, "BtnCadastrar"), Qt::LeftButton);
        QTest::mouseClick(test::child(cronometro, "LblBtnStartPause"), Qt::LeftButton);
        // The start takes effect while the question is still unanswered, which shows that the
        // window does not wait for the database.
        QVERIFY(static_cast<caseentries::TFrmCronometroHonorario*>(cronometro)->isRunning());
        database.restore();
        // Lets the late answer arrive and be handled before the test looks for an editor that must
        // not have opened.
        test::settle();
        QVERIFY(!test::findWindow("FrmInfLancamento"));
        QCOMPARE(said(office), "");

        // Paused, it opens the editor once the right has come.
        test::click(cronometro, "LblBtnStartPause");
        test::click(cronometro, "BtnCadastrar");
        static_cast<ui::Window*>(test::window("FrmInfLancamento"))->finish();
        static_cast<ui::Window*>(cronometro)->finish();
        // Later statements must not go through a relay that ends with this test, so the pool gets
        // its direct address back.
        Session::current().pool()->setParameters(direct);
    }

    // Its questions answered No change nothing; its rights are asked before it opens, and before the editor does, once
    // it has paused.
    void theStopwatchAsksItsRightsAndItsQuestions()
    {
        test::Office office;
        QFile::remove(caseentries::TFrmCronometroHonorario::arquivo());
        const auto consulta = CaseWindow::open(2, "Lancamento");
        test::click(consulta.frame(), "BtnCronometro");
        auto* cronometro = static_cast<caseentries::TFrmCronometroHonorario*>(test::window("FrmCronometroHonorario"));
        test::type(cronometro, "EdtValorHora", "100");
        test::press(test::child(cronometro, "EdtValorHora"), Qt::Key_Tab);
        test::click(cronometro, "LblBtnStartPause");
        tick(cronometro, 310);
        // Only full minutes are charged: 310 seconds are 5 minutes and 10 seconds, and 5/60 of
        // 100,00 is 8,33. Counting the seconds too would give 8,61.
        QCOMPARE(text(cronometro, "EdtTotal"), "R$ 8,33");
        // Only the reset drops what was measured: its question keeps the time by default, so Enter loses nothing.
        for (const auto& [comando, padrao] : {std::pair{"BtnZerar", "Não"}, std::pair{"BtnCadastrar", "Sim"}}) {
            office.dialogs.answer("Não");
            test::click(cronometro, comando);
            const QList<messages::Message> perguntas = office.dialogs.take();
            QCOMPARE(perguntas.size(), 1);
            QCOMPARE(perguntas[0].caption + ": " + perguntas[0].text,
                     "Quorvan - Cronometro Honorario: O cronometro esta ativo, deseja parar?");
            QCOMPARE(perguntas[0].buttons.value(perguntas[0].defaultButton), padrao);
            // After a No the clock must still be running and show the same 5 minutes and 10
            // seconds.
            QVERIFY2(cronometro->isRunning(), comando);
            QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:05:10");
        }
        QVERIFY(!test::findWindow("FrmInfLancamento"));

        // Takes rule 40, the right to register an entry, from the user who is logged on; the
        // question about stopping still comes first.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 40, false)",
                   {test::Office::administrator});
        office.dialogs.answer("Sim");
        test::click(cronometro, "BtnCadastrar");
        const QStringList ditos = office.dialogs.takeTexts();
        // The two messages are the question and then the refusal. They are taken from the office
        // directly, so the "Quorvan - " prefix is still there.
        QCOMPARE(ditos.size(), 2);
        QVERIFY2(ditos[1].startsWith("Quorvan - Regras de Usuário: "), qPrintable(ditos.join('|')));
        // The Yes has already stopped the clock when the right is refused, and the measured time
        // and the hourly value stay for another try.
        QVERIFY(!cronometro->isRunning());
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:05:10");
        QCOMPARE(text(cronometro, "EdtValorHora"), "100,00");
        QVERIFY(!test::findWindow("FrmInfLancamento"));

        // Reset while paused asks nothing and keeps the hourly value; the next start counts from one second.
        test::click(cronometro, "BtnZerar");
        QCOMPARE(said(office), "");
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:00:00");
        QCOMPARE(text(cronometro, "EdtValorHora"), "100,00");
        test::click(cronometro, "LblBtnStartPause");
        tick(cronometro, 1);
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:00:01");
        test::click(cronometro, "LblBtnStartPause");
        cronometro->finish();

        // Rule 66 guards the opening of the stopwatch itself, so it is taken away only after the
        // window has been closed.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 66, false)",
                   {test::Office::administrator});
        test::settle();
        test::click(consulta.frame(), "BtnCronometro");
        QVERIFY(said(office).startsWith("Regras de Usuário: "));
        QVERIFY(!test::findWindow("FrmCronometroHonorario"));
    }

    // Journey 2: the stopwatch outlives its window, and its fee takes its hours.
    void theStopwatchIsKeptAndRegistered()
    {
        test::Office office;
        QFile::remove(caseentries::TFrmCronometroHonorario::arquivo());
        const auto consulta = CaseWindow::open(2, "Lancamento");
        test::click(consulta.frame(), "BtnCronometro");
        QWidget* cronometro = test::window("FrmCronometroHonorario");
        // Three characters search, counted as the text stands, before its not-found marker goes.
        QWidget* tipo = test::child(cronometro, "BtnEdtTpHonorario");
        // With the marker behind it the text is long enough to search, and the list still finds
        // names beginning with "Ho" because the marker is not searched for.
        QCOMPARE(test::quickSearch(tipo, " Ho "), QStringList());
        QVERIFY(test::quickSearch(tipo, "Ho <Não encontrado>").contains("Honorários por hora"));
        test::pressInList(tipo, Qt::Key_Escape);
        test::lookUp(tipo, "Honorários por hora");
        test::type(cronometro, "EdtValorHora", "333,33");
        test::click(cronometro, "LblBtnStartPause");
        tick(cronometro, 61);
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:01:01");
        // 61 seconds hold one full minute, and 333,33 / 60 = 5,5555 is rounded to 5,56.
        QCOMPARE(text(cronometro, "EdtTotal"), "R$ 5,56");
        test::screenshot(cronometro, "caseentries-stopwatch");
        // Its commands end the window from edge to edge, as every editor's do.
        const QWidget* comandos = test::child(cronometro, "PnlComandos");
        QCOMPARE(comandos->parentWidget(), cronometro);
        QVERIFY(comandos->width() >= cronometro->width() - 4); // inside the window's border
        // A click into the amount takes it whole, so that what is typed replaces it.
        auto* valorHora = test::child<QLineEdit>(cronometro, "EdtValorHora");
        // Takes the focus out of the amount, so that the click after it is the one that enters the
        // field.
        test::click(cronometro, "BtnEdtTpHonorario");
        QTest::mouseClick(valorHora, Qt::LeftButton, {}, QPoint(valorHora->width() / 2, valorHora->height() / 2));
        QTest::keyClicks(valorHora, "150");
        test::press(valorHora, Qt::Key_Tab);
        QCOMPARE(valorHora->text(), "150,00");
        test::type(cronometro, "EdtValorHora", "333,33");
        test::click(cronometro, "BtnEncolher");
        QVERIFY2(cronometro->height() < 80, qPrintable(QString::number(cronometro->height())));
        test::screenshot(cronometro, "caseentries-stopwatch-mini");
        test::click(cronometro, "BtnVoltar");

        // Its file keeps the measurement of the last full minute.
        test::settle();
        const QString codigoPasta = text(cronometro, "EdtCodPasta");
        // The whole file is expected byte for byte: its keys, their order and the line ends. The
        // clock shows 00:01:01, but the last write came at the sixtieth tick.
        const QByteArray aos60 = "[TEMPO]\nCODPASTA=" + codigoPasta.toUtf8()
                               + "\nTEMPO=00:01:00\nVLRHORA=R$ 333,33\nCODTPLCTO=6\nTPLCTO=Honorários por hora\n";
        QCOMPARE(arquivo(), aos60);
        // An INI reader of its own takes the same five keys back.
        QSettings ini(caseentries::TFrmCronometroHonorario::arquivo(), QSettings::IniFormat);
        ini.beginGroup("TEMPO");
        QCOMPARE(ini.childKeys(), QStringList({"CODPASTA", "CODTPLCTO", "TEMPO", "TPLCTO", "VLRHORA"}));
        QCOMPARE(ini.value("CODPASTA").toString(), codigoPasta);
        QCOMPARE(ini.value("TEMPO").toString(), "00:01:00");
        // That reader takes a comma for a list's separator.
        QCOMPARE(ini.value("VLRHORA").toStringList().join(','), "R$ 333,33");
        QCOMPARE(ini.value("CODTPLCTO").toInt(), 6);
        QCOMPARE(ini.value("TPLCTO").toString(), "Honorários por hora");

        // Opening it again clears it, stopped, and takes the measurement back from the file, which is given the
        // seconds since the last full minute first.
        test::click(consulta.frame(), "BtnCronometro");
        // The same window comes back, not a second one beside it.
        QCOMPARE(test::window("FrmCronometroHonorario"), cronometro);
        QVERIFY(!static_cast<caseentries::TFrmCronometroHonorario*>(cronometro)->isRunning());
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:01:01");

        // Closing hides it without a question, and it goes on counting while hidden; the next opening takes back
        // what it measured, to the second.
        test::click(cronometro, "LblBtnStartPause");
        tick(cronometro, 40);
        test::click(test::child(cronometro, "PnlFechar"));
        QCOMPARE(said(office), "");
        QVERIFY(!cronometro->isVisible());
        // One more second while hidden: 61 + 40 + 1 = 102 seconds, which the next opening must
        // show as 00:01:42.
        tick(cronometro, 1);
        test::click(consulta.frame(), "BtnCronometro");
        QCOMPARE(test::window("FrmCronometroHonorario"), cronometro);
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:01:42");

        // Its window gone, the file restores what it kept.
        static_cast<ui::Window*>(cronometro)->finish();
        test::settle();
        test::click(consulta.frame(), "BtnCronometro");
        cronometro = test::window("FrmCronometroHonorario");
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:01:42");
        QCOMPARE(text(cronometro, "EdtValorHora"), "333,33");
        QCOMPARE(text(cronometro, "BtnEdtTpHonorario"), "Honorários por hora");
        // 102 seconds still hold only one full minute, so the total stays at 5,56.
        QCOMPARE(text(cronometro, "EdtTotal"), "R$ 5,56");

        test::click(cronometro, "BtnCadastrar");
        QWidget* editor = test::window("FrmInfLancamento");
        // The stopwatch opened this editor and not openEditor(), so the wait for the end of the
        // load is repeated here.
        test::waitFor([&] { return test::child(editor, "BtnSalvar")->isEnabled(); }, "the editor's load");
        // The fee takes over the full minute of the 00:01:42 and drops the 42 seconds, so that
        // time and total agree.
        QCOMPARE(text(editor, "EdtHoraHonorario"), "00");
        QCOMPARE(text(editor, "EdtMinHonorario"), "01");
        QCOMPARE(text(editor, "EdtValorTotalHonorario"), "5,56");
        pickOrigin(editor, "BtnEdtAndamentoOriHonorario");
        // A refused save leaves the measurement and its window as they were.
        QWidget* solicitante = test::child(editor, "BtnEdtSolicitanteHonorario");
        const QString quem = text(editor, "BtnEdtSolicitanteHonorario");
        test::type(solicitante, "");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "Tarefa: Insira o Solicitante do Honorario!");
        // File and window may go only once the fee is stored; if they went earlier, a refused save
        // would lose the measurement.
        QVERIFY(QFile::exists(caseentries::TFrmCronometroHonorario::arquivo()));
        QCOMPARE(test::findWindow("FrmCronometroHonorario"), cronometro);
        test::lookUp(solicitante, quem);
        // Started again meanwhile, it ends with the registered fee all the same.
        test::click(cronometro, "LblBtnStartPause");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        // The time handed over by the stopwatch is stored with two digits, "00:01", unlike hours
        // typed by hand, which are kept as typed.
        QVERIFY(
            stored(office, newest(office, 2)).endsWith("<Hora:Min>00:01</Hora:Min><Valor Hora>R$ 333,33</Valor Hora>"));
        test::settle();
        QVERIFY(!QFile::exists(caseentries::TFrmCronometroHonorario::arquivo()));
        QVERIFY(!test::findWindow("FrmCronometroHonorario"));

        // "Zerar" clears the window and leaves the file to the next full minute.
        test::click(CaseWindow().frame(), "BtnCronometro");
        cronometro = test::window("FrmCronometroHonorario");
        test::click(cronometro, "LblBtnStartPause");
        // Exactly one full minute, which makes the window write the file for the first time since
        // it was removed.
        tick(cronometro, 60);
        test::settle();
        const QByteArray zerado = arquivo();
        // A stopwatch without a type or an hourly value is saved all the same, with type 0, an
        // empty name and R$ 0,00.
        QVERIFY(zerado.contains("\nTEMPO=00:01:00\nVLRHORA=R$ 0,00\nCODTPLCTO=0\nTPLCTO=\n"));
        office.dialogs.answer("Sim");
        test::click(cronometro, "BtnZerar");
        QCOMPARE(said(office), "Cronometro Honorario: O cronometro esta ativo, deseja parar?");
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:00:00");
        test::settle();
        // The reset touches only the window: the file still reads one minute until something newer
        // is written over it.
        QCOMPARE(arquivo(), zerado);

        // One stopwatch and one measurement: another case takes the window, cleared, and the file once it has run a
        // minute; the first case's is then gone. Until then the file keeps what the first case measured.
        test::click(cronometro, "LblBtnStartPause");
        // Half a minute after the reset, too short for the regular write at the full minute.
        tick(cronometro, 30);
        test::click(CaseWindow::open(1, "Lancamento").frame(), "BtnCronometro");
        QCOMPARE(test::window("FrmCronometroHonorario"), cronometro);
        QVERIFY(!static_cast<caseentries::TFrmCronometroHonorario*>(cronometro)->isRunning());
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:00:00");
        test::settle();
        // Passing to another case first writes the seconds of the old one: the 30 measured since
        // the reset replace the minute in the file. Nothing else in it changes.
        QCOMPARE(arquivo(), QByteArray(zerado).replace("TEMPO=00:01:00", "TEMPO=00:00:30"));
        test::click(cronometro, "LblBtnStartPause");
        tick(cronometro, 125);
        test::settle();
        // 125 seconds write the file at 60 and at 120, so it holds two minutes and now belongs to
        // the other case.
        QVERIFY(arquivo().contains("\nTEMPO=00:02:00\n"));
        QVERIFY(!arquivo().contains(codigoPasta.toUtf8()));

        // The program ends while it runs, and starts again.
        office.logOn(test::Office::administrator);
        test::click(CaseWindow::open(2, "Lancamento").frame(), "BtnCronometro");
        // The file belongs to case 1, so case 2 starts at zero. That opening must not disturb the
        // file, as the next lines restore from it.
        QCOMPARE(test::child<QLabel>(stopwatch(2), "LBlTimer")->text(), "00:00:00");
        test::click(CaseWindow::open(1, "Lancamento").frame(), "BtnCronometro");
        // The clock had reached 125 seconds, but only the two full minutes had been written when
        // the program ended.
        QCOMPARE(test::child<QLabel>(stopwatch(1), "LBlTimer")->text(), "00:02:00");
    }

    // The hourly value takes digits and its comma only, and is edited without its thousands dots; Esc in the type's
    // list gives back what was typed, and a type chosen there keeps the hourly value.
    void theStopwatchsHourlyValueTakesOnlyAnAmount()
    {
        test::Office office;
        QFile::remove(caseentries::TFrmCronometroHonorario::arquivo());
        const auto consulta = CaseWindow::open(2, "Lancamento");
        test::click(consulta.frame(), "BtnCronometro");
        QWidget* cronometro = test::window("FrmCronometroHonorario");
        // This label starts as "R$ 00,00" and changes to the form "R$ 0,00" once a total has been
        // worked out.
        QCOMPARE(test::child<QLabel>(cronometro, "lblTotal")->text(), "R$ 00,00");
        auto* valorHora = test::child<QLineEdit>(cronometro, "EdtValorHora");
        test::type(valorHora, "1500");
        test::press(valorHora, Qt::Key_Tab);
        QCOMPARE(valorHora->text(), "1.500,00");
        QTest::mouseClick(valorHora, Qt::LeftButton, {}, QPoint(valorHora->width() / 2, valorHora->height() / 2));
        QCOMPARE(valorHora->text(), "1500,00");
        test::type(valorHora, "1a2.5,5");
        // Typed over the old amount, "1a2.5,5" loses its letter and its stop and leaves 125,5; the
        // second decimal is added when the field is left.
        QCOMPARE(valorHora->text(), "125,5");
        test::press(valorHora, Qt::Key_Tab);
        QCOMPARE(valorHora->text(), "125,50");
        QCOMPARE(text(cronometro, "EdtTotal"), "R$ 0,00");

        QWidget* tipo = test::child(cronometro, "BtnEdtTpHonorario");
        QVERIFY(test::quickSearch(tipo, "Honor").contains("Honorários por hora"));
        test::pressInList(tipo, Qt::Key_Escape);
        QCOMPARE(text(cronometro, "BtnEdtTpHonorario"), "Honor");
        test::lookUp(tipo, "Honorários por hora");
        // The editor fills in the type's own 333,33, but here the value that the user has entered
        // must survive the choice of a type.
        QCOMPARE(valorHora->text(), "125,50");

        // Emptied, it counts as no value, and the clock goes on counting and saving.
        test::type(valorHora, "");
        test::press(valorHora, Qt::Key_Tab);
        test::click(cronometro, "LblBtnStartPause");
        // One full minute with an empty value: the total is zero, no message appears, and the file
        // is still written.
        tick(cronometro, 60);
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "00:01:00");
        QCOMPARE(text(cronometro, "EdtTotal"), "R$ 0,00");
        test::settle();
        QVERIFY(arquivo().contains("\nTEMPO=00:01:00\n"));
        QCOMPARE(said(office), "");
        static_cast<ui::Window*>(cronometro)->finish();
    }

    // Forty seconds, then the window closed: nothing is asked, it goes on while hidden, and no opening loses what it
    // measured. Its case takes it back stopped, until "Iniciar"; another case gets its own, and the file keeps the
    // first case's.
    void closingTheStopwatchLosesNoTime()
    {
        test::Office office;
        QFile::remove(caseentries::TFrmCronometroHonorario::arquivo());
        const auto consulta = CaseWindow::open(2, "Lancamento");
        test::click(consulta.frame(), "BtnCronometro");
        auto* cronometro = static_cast<caseentries::TFrmCronometroHonorario*>(test::window("FrmCronometroHonorario"));
        const QString codigoPasta = text(cronometro, "EdtCodPasta");
        // Reads the label through the same pointer each time, which works because the tests below
        // confirm that every opening gives back this same window.
        const auto relogio = [&] { return test::child<QLabel>(cronometro, "LBlTimer")->text(); };
        test::click(cronometro, "LblBtnStartPause");
        tick(cronometro, 40);
        test::click(test::child(cronometro, "PnlFechar"));
        QCOMPARE(said(office), "");
        QVERIFY(!cronometro->isVisible());
        QVERIFY(cronometro->isRunning());
        tick(cronometro, 5);
        // The hidden window keeps its label up to date as well: 40 seconds before the closing and
        // 5 after it.
        QCOMPARE(relogio(), "00:00:45");

        test::click(consulta.frame(), "BtnCronometro");
        QCOMPARE(test::window("FrmCronometroHonorario"), cronometro);
        QCOMPARE(relogio(), "00:00:45");
        // Opening the stopwatch again stops it, so the start button reads "Iniciar" and the clock
        // stays at 45 until it is pressed.
        QVERIFY(!cronometro->isRunning());
        QCOMPARE(test::child<QToolButton>(cronometro, "LblBtnStartPause")->text(), "Iniciar");
        test::click(cronometro, "LblBtnStartPause");
        tick(cronometro, 1);
        QCOMPARE(relogio(), "00:00:46");
        test::click(test::child(cronometro, "PnlFechar"));
        test::settle();
        // 46 seconds are less than a full minute, so it is the closing that wrote them.
        QVERIFY(arquivo().startsWith("[TEMPO]\nCODPASTA=" + codigoPasta.toUtf8() + "\nTEMPO=00:00:46\n"));

        test::click(CaseWindow::open(1, "Lancamento").frame(), "BtnCronometro");
        QCOMPARE(test::window("FrmCronometroHonorario"), cronometro);
        QVERIFY(text(cronometro, "EdtCodPasta") != codigoPasta);
        QCOMPARE(relogio(), "00:00:00");
        QVERIFY(!cronometro->isRunning());
        test::settle();
        // Nothing was measured for case 1, so its opening has nothing to write and the first
        // case's 46 seconds stay in the file.
        QVERIFY(arquivo().startsWith("[TEMPO]\nCODPASTA=" + codigoPasta.toUtf8() + "\nTEMPO=00:00:46\n"));

        test::click(CaseWindow::open(2, "Lancamento").frame(), "BtnCronometro");
        // Only the file can supply this time, because the window was cleared when it passed to the
        // other case.
        QCOMPARE(relogio(), "00:00:46");
        cronometro->finish();
    }

    // A file written elsewhere: its section is read by key, missing keys take their defaults, and only the file of
    // the opened case is restored; any other, or one whose time or type does not read, is left as it is.
    void theStopwatchRestoresOnlyTheFileOfItsCase()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Lancamento");
        test::click(consulta.frame(), "BtnCronometro");
        // The file names the case by the code shown in this field and not by its key, so the
        // stopwatch is opened once to learn it.
        const QString codigoPasta = text(test::window("FrmCronometroHonorario"), "EdtCodPasta");
        // The strip shows no total until one is summed, as a restore does.
        struct Case {
            // The bytes put into the file as they are; the strings after them are what the window
            // must show once it has been opened.
            QByteArray file;
            QString tempo, valorHora, tipo, total, strip;
        };
        // The first file has a foreign section, CRLF line ends and its keys in another order, and
        // is restored: 01:30:45 holds 90 full minutes, which at 150,00 an hour give 225,00. The
        // second names only the case, so it is restored with defaults and its strip shows "R$
        // 0,00". The others are not restored, which only the strip's "R$ 00,00" tells apart from a
        // restored zero.
        QList<Case> cases{
            {"[OUTRA]\r\nCODPASTA=X\r\n[TEMPO]\r\nTPLCTO=Consultoria\r\nCODTPLCTO=8\r\nVLRHORA=R$ 150,00\r\n"
             "TEMPO=01:30:45\r\nCODPASTA="
                 + codigoPasta.toUtf8() + "\r\n",
             "01:30:45", "150,00", "Consultoria", "R$ 225,00", "R$ 225,00"},
            {"[TEMPO]\nCODPASTA=" + codigoPasta.toUtf8() + "\n", "00:00:00", "0,00", "", "R$ 0,00", "R$ 0,00"},
            {"[TEMPO]\nCODPASTA=" + codigoPasta.toUtf8() + "X\nTEMPO=01:30:45\nVLRHORA=150,00\n", "00:00:00", "0,00",
             "", "R$ 0,00", "R$ 00,00"},
            {"CODPASTA=" + codigoPasta.toUtf8() + "\nTEMPO=01:30:45\n", "00:00:00", "0,00", "", "R$ 0,00", "R$ 00,00"},
            {"[TEMPO]\nCODPASTA=" + codigoPasta.toUtf8() + "\nTEMPO=2147483647:59:59\nVLRHORA=R$ 150,00\n", "00:00:00",
             "0,00", "", "R$ 0,00", "R$ 00,00"},
            {"[TEMPO]\nCODPASTA=" + codigoPasta.toUtf8() + "\nTEMPO=01:30:45\nCODTPLCTO=oito\nTPLCTO=Consultoria\n",
             "00:00:00", "0,00", "", "R$ 0,00", "R$ 00,00"},
        };
        // Whatever else another program leaves there is ignored alike, and the program goes on.
        const QString ignorado = "[TEMPO]\nCODPASTA=" + codigoPasta + "\n%1\n";
        // Letters, negative parts, 75 minutes, a type too large for an integer and a negative type
        // each make the whole file count as unreadable, although it does name the opened case.
        for (const QString& valor : {QString("TEMPO=ab:cd:ef"), QString("TEMPO=-1:-5:00"), QString("TEMPO=00:75:99"),
                                     QString("CODTPLCTO=99999999999999999999"), QString("CODTPLCTO=-7")})
            cases << Case{ignorado.arg(valor).toUtf8(), "00:00:00", "0,00", "", "R$ 0,00", "R$ 00,00"};
        // An empty file comes first. The bytes after it include a zero, at which a plain C string
        // would end, so their length is given. The last two have an hourly value that is no amount
        // or is negative.
        cases << Case{QByteArray(), "00:00:00", "0,00", "", "R$ 0,00", "R$ 00,00"}
              << Case{QByteArray("\xff\xfe[\x00TEMPO]\n\x80\x01=\x02\n", 14),
                      "00:00:00",
                      "0,00",
                      "",
                      "R$ 0,00",
                      "R$ 00,00"}
              << Case{ignorado.arg("VLRHORA=R$ abc").toUtf8(), "00:00:00", "0,00", "", "R$ 0,00", "R$ 00,00"}
              << Case{ignorado.arg("VLRHORA=-R$ 150,00").toUtf8(), "00:00:00", "0,00", "", "R$ 0,00", "R$ 00,00"};
        for (const Case& c : cases) {
            QFile file(caseentries::TFrmCronometroHonorario::arquivo());
            // Truncating drops the previous round's content, so no rest of a longer file is left
            // behind a shorter one.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.file);
            file.close();
            test::click(consulta.frame(), "BtnCronometro");
            QWidget* cronometro = test::window("FrmCronometroHonorario");
            QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), c.tempo);
            QCOMPARE(text(cronometro, "EdtValorHora"), c.valorHora);
            QCOMPARE(text(cronometro, "BtnEdtTpHonorario"), c.tipo);
            QCOMPARE(text(cronometro, "EdtTotal"), c.total);
            QCOMPARE(test::child<QLabel>(cronometro, "lblTotal")->text(), c.strip);
            QVERIFY(!static_cast<caseentries::TFrmCronometroHonorario*>(cronometro)->isRunning());
            test::settle();
            // Compared after pending writes have ended: reading a file, restored or ignored, must
            // not rewrite it in the program's own form.
            QCOMPARE(arquivo(), c.file);
        }

        // The most hours that fit the file's time read back, and the clock counts on past them.
        test::writeFile(caseentries::TFrmCronometroHonorario::arquivo(),
                        "[TEMPO]\nCODPASTA=" + codigoPasta.toUtf8() + "\nTEMPO=99:59:59\n");
        test::click(consulta.frame(), "BtnCronometro");
        QWidget* cronometro = test::window("FrmCronometroHonorario");
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "99:59:59");
        test::click(cronometro, "LblBtnStartPause");
        tick(cronometro, 1);
        // The clock gains a third digit for the hours instead of starting again at zero.
        QCOMPARE(test::child<QLabel>(cronometro, "LBlTimer")->text(), "100:00:00");
        test::click(cronometro, "LblBtnStartPause");
        static_cast<ui::Window*>(cronometro)->finish();
    }

    // The guide and the principal file both let go of a file that is removed; e-mail takes the shown entry.
    void aRemovedFileLeavesNoPointerAndMailOpens()
    {
        test::Office office;
        const int codigo = office.scalar("select min(Cod_Lancamento) from Db_Lancamento where Cod_Pasta = 1").toInt();
        test::writeFile(QDir::homePath() + "/x.pdf", "%PDF x");
        // Only the row is added, which is enough for the tab to show a tile.
        const int arquivo = office
                                .scalar("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                                        "values ('Db_Lancamento', ?, 19, 'docdigitais/ARQ_9000001.pdf') "
                                        "returning Cod_Arquivo",
                                        {codigo})
                                .toInt();
        // Both pointers name the same file, so its removal has to clear the two of them.
        office.sql("update Db_Lancamento set Cod_Arquivo = ?, Cod_ArquivoGuia = ? where Cod_Lancamento = ?",
                   {arquivo, arquivo, codigo});
        const auto consulta = CaseWindow::open(1, "Lancamento", {.natureza = 1, .lancamento = codigo});
        test::waitFor([&] { return test::fileTiles(consulta.frame()).size() == 1; }, "the file");

        test::click(consulta.frame(), "BtnEmail");
        QWidget* email = test::window("FrmEmail");
        QVERIFY2(text(email, "EdtAssunto").endsWith(" - Custas iniciais"), qPrintable(text(email, "EdtAssunto")));
        static_cast<ui::Window*>(email)->finish();

        // A picked file that cannot be read is refused in the tab's own words.
        const QString sumiu = QDir::homePath() + "/sumiu.pdf";
        test::pickFilesToAdd(consulta.frame(), {sumiu});
        QCOMPARE(said(office), "Aviso: O arquivo + " + sumiu + " esta aberto em outro processo, verifique!");

        // The entry's edit rule guards the retype of its files too.
        office.sql(
            QString("call define_regra_edicao('Db_Lancamento', 20, 'Travado.', 'select where $1 = %1')").arg(codigo));
        // The rule's condition returns a row only when $1 is the key of this entry, and its text
        // "Travado." then ends the refusal. The place marked %1 was filled in by the test, while
        // $1 is left for the server.
        test::clickFileTile(consulta.frame(), 0);
        QVERIFY(test::fileCommand(consulta.frame(), "Renomear"));
        QVERIFY(said(office).endsWith("Travado."));
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        // With the rule still in force, the removal that follows would be refused as well.
        office.sql("delete from Sys_RegraEdicao where Tabela = 'Db_Lancamento'");

        test::clickFileTile(consulta.frame(), 0);
        office.dialogs.answer("Sim");
        QVERIFY(test::fileCommand(consulta.frame(), "Remover"));
        // Takes the question and its texts away so that they do not turn up in a later check.
        said(office);
        test::waitFor([&] { return test::fileTiles(CaseWindow().frame()).isEmpty(); }, "the removal");
        // The tab counts its tiles: the removed file, still listed, is none of them.
        QCOMPARE(test::child<QLabel>(CaseWindow().frame(), "LblTTLArquivoEncontrado")->text(),
                 "Nenhum arquivo encontrado");
        QCOMPARE(office.sql("select Cod_Arquivo, Cod_ArquivoGuia from Db_Lancamento where Cod_Lancamento = ?", {codigo})
                     .first()[0]
                     .isNull(),
                 true);
        // The second pointer is asked for on its own, since clearing just one of them would leave
        // the entry naming a removed file.
        QVERIFY(office.scalar("select Cod_ArquivoGuia is null from Db_Lancamento where Cod_Lancamento = ?", {codigo})
                    .toBool());
    }

    // The editor retypes a stored file by the right to remove it, 122, as its rules ask; a file added since it opened
    // needs none.
    void retypesAStoredFileByTheRightToRemoveIt()
    {
        test::Office office;
        const int codigo = office.scalar("select min(Cod_Lancamento) from Db_Lancamento where Cod_Pasta = 1").toInt();
        const db::Value arquivo =
            office.scalar("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                          "values ('Db_Lancamento', ?, 19, 'docdigitais/ARQ_9000001.pdf') returning Cod_Arquivo",
                          {codigo});
        // Declares this one file as an item of rule 122, so that the next statement can deny the
        // right for it alone and leave the rule otherwise as it was.
        office.sql("insert into Sys_RegraItem (Cod_Regra, Cod_Item, Nome) values (122, ?, 'deste arquivo')", {arquivo});
        office.sql("insert into Tb_Permissao (Cod_Regra, Cod_User, Cod_Item, Bit_Permitido) values (122, 1, ?, false)",
                   {arquivo});
        const auto consulta = CaseWindow::open(1, "Lancamento", {.natureza = 1, .lancamento = codigo});
        QWidget* editor = openEditor(consulta, "BtnEditar");
        // The files load separately from the fields, so an enabled save button does not yet mean
        // that the tile is there.
        test::waitFor([&] { return test::fileTiles(editor).size() == 1; }, "the entry's file");
        test::clickFileTile(editor, 0);
        QVERIFY(test::fileCommand(editor, "Renomear"));
        QVERIFY2(said(office).contains("sem permissão"), "the retype was not refused");
        // The right is asked before the choice of a type opens, so a refusal leaves no window
        // behind.
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
    }

    // With two files selected, the tab makes the first its guide.
    void twoSelectedFilesMakeTheFirstTheGuide()
    {
        test::Office office;
        const int codigo = office.scalar("select min(Cod_Lancamento) from Db_Lancamento where Cod_Pasta = 1").toInt();
        // Two rows of the same type for one entry; their order in the table decides which tile
        // comes first.
        for (const char* caminho : {"docdigitais/ARQ_9000001.pdf", "docdigitais/ARQ_9000002.pdf"}) {
            office.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                       "values ('Db_Lancamento', ?, 19, ?)",
                       {codigo, caminho});
        }
        const auto consulta = CaseWindow::open(1, "Lancamento", {.natureza = 1, .lancamento = codigo});
        // Two files are not retyped at once.
        test::retypeTwoFiles(consulta.frame());
        QCOMPARE(
            said(office),
            "Lançamento: Não é possivel renomear varios arquivos ao mesmo tempo!\nSelecione um e tente novamente.");
        QVERIFY(test::fileCommand(consulta.frame(), "Definir como Guia"));
        QCOMPARE(said(office), "");
        // An asterisk at the end of a tile's text marks the guide, and it appears once the tab has
        // shown its files again.
        test::waitFor([&] { return test::fileTiles(consulta.frame()).constFirst().endsWith('*'); }, "the mark");
        QVERIFY(!test::fileTiles(consulta.frame()).constLast().endsWith('*'));
        // The choice sets the entry's principal file too, not only the mark on the tile.
        QVERIFY(!office.scalar("select Cod_Arquivo from Db_Lancamento where Cod_Lancamento = ?", {codigo}).isNull());
    }

    // A case without entries says so in place of its list, with no details beside it and no message box; a tab that
    // its gate refuses is not built, and the gate's words stand in its place.
    void anEmptyCaseAndARefusedTabSaySo()
    {
        test::Office office;
        auto consulta = CaseWindow::open(2, "Lancamento");
        QCOMPARE(cards(consulta)->state(), ui::StatePane::State::Empty);
        QCOMPARE(cards(consulta)->stateText(), "Nenhum lançamento encontrado.");
        // The details panel is hidden as a whole, since there is no entry that it could describe.
        QVERIFY(!test::child(consulta.frame(), "PnlFrameInf")->isVisible());

        // The original is renamed so that a function with the old name can stand before it and
        // still call it. Rule 3 with validation 8 gets a refusal, and every other pair goes
        // through to the original; the last condition keeps the refused pair from returning two
        // rows.
        office.sql("alter function FN_SYS_RegraValidacao rename to FN_SYS_RegraValidacao_Base");
        office.sql("create function FN_SYS_RegraValidacao(p_cod_regra integer, p_cod_user integer, "
                   "p_cod_validacao integer) returns table (Bit_Permitido boolean, Mensagem text) "
                   "language sql stable as $$ select false, 'Sem acesso ao financeiro' where p_cod_regra = 3 and "
                   "p_cod_validacao = 8 union all select * from FN_SYS_RegraValidacao_Base(p_cod_regra, p_cod_user, "
                   "p_cod_validacao) where not (p_cod_regra = 3 and p_cod_validacao = 8) $$");
        consulta = CaseWindow::open(1, "Lancamento");
        // No frame exists for a refused tab, so the refusal is read from the window and not from a
        // widget of the tab.
        QVERIFY(!consulta.frame());
        QCOMPARE(consulta.frameMessage(), "Sem acesso ao financeiro");
        QVERIFY(office.dialogs.isEmpty());
    }

    // Entries chosen with Ctrl keep the order of the clicks; the last one chosen stays shown while one is left, and
    // with none left the details say so.
    void theSelectionKeepsTheOrderOfTheClicks()
    {
        test::Office office;
        // Two more entries beside the first one of the nature that opens.
        office.sql("insert into Db_Lancamento (Cod_Pasta, Cod_TpLancamento, Cod_NaturezaLancamento, Cod_RoteiroFin, "
                   "Cod_ModoFin, Dt_Lancamento, Vlr_Lancamento, Descricao, Cod_Cliente, Cod_UserLancamento, "
                   "Cod_UserCadastro, Bit_Ativo) select Cod_Pasta, Cod_TpLancamento, Cod_NaturezaLancamento, "
                   "Cod_RoteiroFin, Cod_ModoFin, Dt_Lancamento, Vlr_Lancamento + n, Descricao, Cod_Cliente, "
                   "Cod_UserLancamento, Cod_UserCadastro, Bit_Ativo from Db_Lancamento, generate_series(1, 2) n "
                   "where Cod_Lancamento = ?",
                   {cards(CaseWindow::open(1, "Lancamento"))->childCards().value(0).key});
        // Opened again after the insert, because the list that supplied the key was loaded before
        // the two copies existed. The copies cost 1 and 2 more than the first entry, so their
        // details can be told apart.
        const auto consulta = CaseWindow::open(1, "Lancamento");
        ui::CardList* lista = cards(consulta);
        const QList<ui::Card> filhos = lista->childCards();
        QVERIFY(filhos.size() >= 3);
        auto* detalhe = test::child<ui::DetailPane>(consulta.frame(), "PnlListaScrollDados");
        // The details load in the background; the text is taken only when loading has ended, from
        // the pane if there is content and otherwise from the message that stands in its place.
        const auto mostrado = [&] {
            test::waitFor([&] { return detalhe->state() != ui::StatePane::State::Loading; }, "the details");
            return detalhe->state() == ui::StatePane::State::Content ? detalhe->pane()->toPlainText()
                                                                     : detalhe->stateText();
        };
        // Plain keys are kept instead of cards, as they go on naming the same entries whatever
        // happens to the list.
        const int a = filhos[0].key;
        const int b = filhos[1].key;
        const int c = filhos[2].key;
        test::clickChildCard(lista, a);
        test::clickChildCard(lista, b, Qt::ControlModifier);
        test::clickChildCard(lista, c, Qt::ControlModifier);
        const QString doUltimo = mostrado();
        // Ctrl on an entry already chosen takes it out: {a, b, c} becomes {b, c} in the order of
        // the clicks, and c, the last one chosen, stays in the details.
        test::clickChildCard(lista, a, Qt::ControlModifier);
        QCOMPARE(lista->selectedKeys(), (QList<int>{b, c}));
        QCOMPARE(mostrado(), doUltimo);
        test::clickChildCard(lista, b, Qt::ControlModifier);
        test::clickChildCard(lista, c, Qt::ControlModifier);
        QCOMPARE(lista->selectedKeys(), QList<int>());
        QCOMPARE(mostrado(), "Nenhum lançamento selecionado");
    }

    void commandsOnOneEntryNeedExactlyOne()
    {
        test::Office office;
        auto consulta = CaseWindow::open(2, "Lancamento");
        QCOMPARE(consulta.frameMessage(), "");
        test::click(consulta.frame(), "BtnEditar");
        test::click(consulta.frame(), "BtnEmail");
        // With no entry at all, both commands say that none was found, which differs from the
        // message for entries that exist but are not selected.
        QCOMPARE(said(office), "lançamento: Nenhum lançamento encontrado!|LCTO: Nenhum lançamento encontrado.");

        consulta = CaseWindow::open(1, "Lancamento");
        const QList<ui::Card> custas = cards(consulta)->childCards();
        // The tab opens with one entry selected, so Ctrl on the second makes two.
        test::clickChildCard(cards(consulta), custas[1].key, Qt::ControlModifier);
        test::click(consulta.frame(), "BtnEditar");
        test::click(consulta.frame(), "BtnEmail");
        QCOMPARE(said(office), "lançamento: Para editar selecione apenas um lançamento!|Lançamento: Para enviar email, "
                               "selecione apenas um lançamento!");
        // Ctrl toggles, so only the entries that are selected may be clicked; a click on another
        // would select it.
        for (const ui::Card& card : custas) {
            if (cards(consulta)->selectedKeys().contains(card.key))
                test::clickChildCard(cards(consulta), card.key, Qt::ControlModifier);
        }
        test::click(consulta.frame(), "BtnEditar");
        QCOMPARE(said(office), "lançamento: Nenhum lançamento selecioando!");
        // "Remover" asks its rights and then its question, whose Yes removes nothing when none is selected.
        const qint64 antes = office.scalar("select count(*) from Db_Lancamento").toInt64();
        office.dialogs.answer("Sim");
        test::click(consulta.frame(), "BtnDeletar");
        QCOMPARE(said(office),
                 "Aviso: Deseja remover este Lancamento?\nLembre-se, Lançamento é Excluido permanentemente!");
        // The whole table is counted, so an entry of any other case would be missed as well.
        QCOMPARE(office.scalar("select count(*) from Db_Lancamento").toInt64(), antes);
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 42, false)",
                   {test::Office::administrator});
        // No answer is prepared this time: the right is asked first and the refusal ends the
        // command before its question.
        test::click(consulta.frame(), "BtnDeletar");
        QVERIFY(said(office).startsWith("Regras de Usuário: "));
    }

    // Journey 3: only the selected entry, and its files, are removed.
    void removesTheSelectionForGood()
    {
        test::Office office;
        const int guia = office
                             .scalar("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                                     "select 'Db_Lancamento', min(Cod_Lancamento), 19, 'docdigitais/x.pdf' "
                                     "from Db_Lancamento where Cod_Pasta = 1 returning Cod_Arquivo")
                             .toInt();
        const auto consulta = CaseWindow::open(1, "Lancamento");
        // The keys are copied at the start because the cards are loaded again after each removal.
        // Their order is that of the list.
        const QList<int> custas = [&] {
            QList<int> keys;
            for (const ui::Card& card : cards(consulta)->childCards())
                keys.append(card.key);
            return keys;
        }();
        QCOMPARE(custas.size(), 2);
        office.sql("update Db_Lancamento set Cod_Arquivo = ?, Cod_ArquivoGuia = ? where Cod_Lancamento = ?",
                   {guia, guia, custas[1]});
        // The file is given to the second entry, whose two pointers were just set to it, so that
        // it goes with that entry at the end.
        office.sql("update Db_Arquivo set CodigoOrigem = ? where Cod_Arquivo = ?", {custas[1], guia});

        // The entry and its files go together or not at all.
        office.sql("create function recusa() returns trigger language plpgsql as "
                   "$$begin raise exception 'Arquivo preso.'; end$$");
        // Without "for each row" the trigger fires once per statement, even when the update
        // touches no row, so it stops the removal whether or not the selected entry has files.
        office.sql("create trigger recusa before update on Db_Arquivo execute function recusa()");
        office.dialogs.answer("Sim");
        test::click(consulta.frame(), "BtnDeletar");
        QVERIFY(said(office).contains("Arquivo preso."));
        // The error on the files must undo the removal of the entry too, as both belong to one
        // transaction.
        QVERIFY(stored(office, custas[0]) != "none");
        office.sql("drop trigger recusa on Db_Arquivo");
        // The failed removal loads the tab again, and the frame can be absent while it does.
        test::waitFor([&] { return consulta.frame() && cards(consulta)->childCards().size() == 2; }, "the reload");

        // Editing and removing are rights on the case, asked with its key.
        office.sql("insert into Sys_RegraItem (Cod_Regra, Cod_Item, Nome) values (41, 1, 'do processo 1'), "
                   "(42, 1, 'do processo 1') on conflict do nothing");
        // Denies rules 41 and 42, editing and removing, for item 1, which is the key of the case
        // and not of an entry.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Cod_Item, Bit_Permitido) "
                   "values (1, 41, 1, false), (1, 42, 1, false)");
        // The entry's key must not happen to equal the case's key 1, or the test could not tell
        // which of the two was asked about; the larger of the two keys is taken.
        const int outra = std::ranges::max(custas);
        test::clickChildCard(cards(consulta), outra);
        test::click(consulta.frame(), "BtnEditar");
        test::click(consulta.frame(), "BtnDeletar");
        // One refusal for each command, and the removal is refused before its question, for which
        // no answer was prepared.
        QCOMPARE(said(office).count("sem permissão"), 2);
        QVERIFY(!test::findWindow("FrmInfLancamento"));
        QVERIFY(stored(office, outra) != "none");
        office.sql("delete from Tb_Permissao where Cod_Item = 1");
        test::clickChildCard(cards(consulta), custas[0]);
        // Removing a file asks the entry's edit rule first; an entry without files then says so.
        office.sql(QString("call define_regra_edicao('Db_Lancamento', 20, 'Travado.', 'select where $1 = %1')")
                       .arg(custas[0]));
        test::click(consulta.frame(), "BtnExcluirArq");
        QVERIFY(said(office).endsWith("Travado."));
        office.sql("delete from Sys_RegraEdicao where Tabela = 'Db_Lancamento'");
        test::click(consulta.frame(), "BtnExcluirArq");
        // Once the rule is gone the same command gets as far as looking for files, and this entry
        // has none.
        QCOMPARE(said(office), "Aviso: Nenhum Arquivo Encontado para este lançamento!");

        test::clickChildCard(cards(consulta), custas[1], Qt::ControlModifier);
        QCOMPARE(cards(consulta)->selectedKeys().size(), 2);
        test::click(consulta.frame(), "BtnAdicionarArq");
        QCOMPARE(said(office), "Andamento: Para adicionar arquivo selecione apenas um lançamento!");
        // The edit rule holds for each selected entry, not only for the one shown.
        office.sql(QString("call define_regra_edicao('Db_Lancamento', 20, 'Travado.', 'select where $1 = %1')")
                       .arg(custas[0]));
        test::click(consulta.frame(), "BtnDeletar");
        QVERIFY(said(office).endsWith("Travado."));
        // Only the first entry is locked, yet the second must stay as well: one refusal stops the
        // removal of the whole selection.
        QVERIFY(stored(office, custas[0]) != "none" && stored(office, custas[1]) != "none");
        office.sql("delete from Sys_RegraEdicao where Tabela = 'Db_Lancamento'");
        // Takes the first entry out of the selection, which leaves the second, the one that owns
        // the file.
        test::clickChildCard(cards(consulta), custas[0], Qt::ControlModifier);
        QCOMPARE(cards(consulta)->selectedKeys(), {custas[1]});
        office.dialogs.answer("Sim");
        test::click(consulta.frame(), "BtnDeletar");
        QCOMPARE(said(office), "Aviso: Deseja remover este Lancamento?\nLembre-se, Lançamento é Excluido "
                               "permanentemente!");
        QCOMPARE(stored(office, custas[1]), "none");
        QVERIFY(stored(office, custas[0]) != "none");
        // The entry's row is deleted, but the file's row stays and is only marked inactive.
        QVERIFY(!office.scalar("select Bit_Ativo from Db_Arquivo where Cod_Arquivo = ?", {guia}).toBool());
    }

    // A new entry takes the case's first number and, when it is the client's only one, "N/A".
    void aNewEntryPreselectsTheFirstNumberAndALoneNA()
    {
        test::Office office;
        // Replaces the database function that fills both number lists. Without a column name it
        // returns the case's numbers, and with one the client's, which are given here as a list of
        // SQL values. Key 40 stands before 39, so taking the first row differs from taking the
        // lowest key.
        const auto numeros = [&](const QString& doCliente) {
            office.sql(QString("create or replace function FN_PROC_PESQUISA_OutroNumero(p_cod_pasta integer, p_tabela "
                               "text, p_coluna text, p_codigo integer) returns table (Cod_OutroNumero integer, "
                               "Combo_Item text, Codigo integer) language sql stable as $$ select * from (values "
                               "(40, '0001234-55.2024', 40), (39, '0009999-11.2023', 39)) p where p_coluna is null "
                               "union all select * from (values %1) c where p_coluna is not null $$")
                           .arg(doCliente));
        };
        numeros("(41, 'N/A', 41)");
        const auto consulta = CaseWindow::open(2, "Lancamento");
        QWidget* editor = openEditor(consulta, "BtnNovo");
        QCOMPARE(test::child<QComboBox>(editor, "CmbNProcesso")->currentText(), "0001234-55.2024");
        QCOMPARE(test::child<QComboBox>(editor, "CmbNcliente")->currentText(), "N/A");
        // Closed before the function changes, so that the next editor loads its lists from the new
        // version.
        static_cast<ui::Window*>(editor)->finish();
        numeros("(41, 'N/A', 41), (42, 'CLI-77', 42)");
        editor = openEditor(CaseWindow(), "BtnNovo");
        // "N/A" is still first in the list, but it is no longer the only number, so the choice is
        // left to the user.
        QCOMPARE(test::child<QComboBox>(editor, "CmbNcliente")->currentIndex(), -1);
    }

    // The search window of a lookup, opened empty, shows the names whole and gives its hidden keys no room.
    void theClientSearchShowsItsNamesWhole()
    {
        test::Office office;
        QWidget* editor = openEditor(CaseWindow::open(2, "Lancamento"), "BtnNovo");
        auto* cliente = test::child<ui::ButtonEdit>(editor, "BtnEdtCliente");
        // Emptied so that the search is not narrowed to the client already filled in; the wait for
        // more than one row depends on it.
        test::type(cliente, "");
        cliente->button()->trigger();
        QWidget* janela = test::window("FrmModuloPesquisa");
        QCOMPARE(janela->windowTitle(), "Módulo de pesquisa - Cliente");
        auto* grid = test::child<ui::ResultGrid>(janela, "GridPesquisa");
        test::waitFor([&] { return grid->rows().size() > 1; }, "the clients");
        test::screenshot(janela, "caseentries-client-search");
        QStringList colunas;
        for (int coluna = 0; coluna < grid->rows().columnCount(); ++coluna) {
            const QString nome = grid->rows().columns()[coluna].name;
            colunas << nome;
            // A column whose name contains "hide" carries a key for the program and must not be
            // among the visible ones.
            if (nome.contains("hide", Qt::CaseInsensitive))
                QVERIFY2(!grid->visibleColumns().contains(coluna), qPrintable(nome));
        }
        const int nome = grid->rows().indexOf("Nome");
        QVERIFY2(nome >= 0 && grid->visibleColumns().contains(nome), qPrintable(colunas.join(", ")));
        // cutTexts lists the names that do not fit their column, so an empty list means that all
        // of them can be read in full.
        QCOMPARE(test::cutTexts(grid, nome), QStringList());
    }

    // Journey 5: bad input is refused with the input kept, and an interrupted save stores nothing twice.
    void refusesBadInputAndSavesOnce()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(2, "Lancamento");
        QWidget* editor = openEditor(consulta, "BtnNovo");
        // The last key before any save; the refused and failed saves below must leave it as it is.
        const int antes = newest(office, 2);
        // Each check is captioned as the window that it comes from.
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "Edição de Processo: Campo Tp. de Lançamento é obrigatório, Verifique!");
        test::click(editor, "BtnAdicionarArq");
        QCOMPARE(said(office), "Lançamento: Antes de inserir o arquivo informe um tipo de lançamento!");
        // Enter in the close question keeps what was typed.
        office.dialogs.answer("Não");
        test::click(editor, "PnlFechar");
        const QList<messages::Message> perguntas = office.dialogs.take();
        QCOMPARE(perguntas.size(), 1);
        QCOMPARE(perguntas[0].caption + ": " + perguntas[0].text,
                 "Quorvan - Lançameto: Deseja Fechar esta janela de Lançameto?");
        // The default button is looked up by its position, so the check follows what Enter would
        // press and not the order of the buttons.
        QCOMPARE(perguntas[0].buttons.value(perguntas[0].defaultButton), "Não");
        QVERIFY(editor->isVisible());
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Diligência");
        QVERIFY(!text(editor, "BtnEdtTpLCTO").isEmpty());
        // Yes closes it, storing nothing, and the next editor starts empty.
        test::child<QLineEdit>(editor, "EdtValorDespesa")->setText("95,50");
        office.dialogs.answer("Sim");
        test::click(editor, "PnlFechar");
        QCOMPARE(said(office), "Lançameto: Deseja Fechar esta janela de Lançameto?");
        test::settle();
        QVERIFY(!test::findWindow("FrmInfLancamento"));
        QCOMPARE(newest(office, 2), antes);
        editor = openEditor(consulta, "BtnNovo");
        // The type chosen in the editor that was closed must not turn up in the new one.
        QCOMPARE(text(editor, "BtnEdtTpLCTO"), "");
        QVERIFY(test::child(editor, "PnlLoad")->isVisible());
        QCOMPARE(test::child<QLabel>(editor, "PnlLoad")->text(), "Nenhum Tipo de Lançamento Pesquisado");
        test::lookUp(test::child(editor, "BtnEdtTpLCTO"), "Diligência");
        // Esc in a lookup's list empties the field, and so its key.
        QWidget* cliente = test::child(editor, "BtnEdtCliente");
        const QString nome = text(editor, "BtnEdtCliente");
        test::quickSearch(cliente, nome);
        test::pressInList(cliente, Qt::Key_Escape);
        QCOMPARE(text(editor, "BtnEdtCliente"), "");
        test::lookUp(cliente, nome);
        test::click(editor, "BtnSalvar");
        // The lookups were accepted, so the save gets as far as its next check, the origin. The
        // checks come one at a time, each with a message of its own.
        QCOMPARE(said(office), "Quorvan: Selecione um Andamento de origem para este lançamento!");
        pickOrigin(editor, "BtnEdtAndamentoOriDespesa");
        test::child<QLineEdit>(editor, "EdtValorDespesa")->setText("95,50");
        test::type(editor, "BtnEdtFavorecidoDespesa", "");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "Tarefa: Insira o Favorecido da Despesa!");
        test::lookUp(test::child(editor, "BtnEdtFavorecidoDespesa"), "Banco Horizonte");

        struct Caso {
            const char* campo;
            const char* texto;
            const char* recusa;
        };
        // The texts are set directly, past the key filters. "12a,5" is no number, 0,50 lies below
        // 1,00, and "31022025" would be 31 February, a date that does not exist.
        for (const Caso& caso : {Caso{"EdtValorDespesa", "12a,5", "Quorvan: Insira um valor de Despesa valida!"},
                                 Caso{"EdtValorDespesa", "0,50", "Quorvan: Insira um valor de Despesa valida!"},
                                 Caso{"EdtDtLCTO", "31022025", "Tarefa: Informe a Data do Lançamento!"}}) {
            test::child<QLineEdit>(editor, caso.campo)->setText(caso.texto);
            test::click(editor, "BtnSalvar");
            QCOMPARE(said(office), caso.recusa);
            QCOMPARE(text(editor, caso.campo), caso.texto);
            // Puts a valid value back, so that the next refusal can only come from the field under
            // test. The names are compared as a QString because == on two char pointers would
            // compare addresses.
            test::child<QLineEdit>(editor, caso.campo)
                ->setText(caso.campo == QString("EdtDtLCTO") ? "05/03/2025" : "95,50");
        }
        test::attachFiles(editor, {pdf("comprovante.pdf")}, {"Nota fiscal"});
        test::screenshot(editor, "caseentries-editor-expense");
        // A save without a connection must report the failure, store nothing and keep the amount
        // in the field.
        office.setReachable(false);
        test::click(editor, "BtnSalvar");
        QVERIFY(!said(office).isEmpty());
        QCOMPARE(newest(office, 2), antes);
        QCOMPARE(text(editor, "EdtValorDespesa"), "95,50");
        office.setReachable(true);
        // The insert's commit goes unanswered: that is told and the editor stays; the next save, a double click,
        // stores the entry and its file once.
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        const db::Parameters direct = Session::current().pool()->parameters();
        test::reachDatabaseThrough(database);
        // Lets the insert and its commit reach the server and loses the reply, so the entry is
        // stored while the program cannot know it. A plain repetition of the save would store it
        // twice.
        database.cutAt({"insert into Db_Lancamento", "COMMIT"}, test::Relay::Lost::Answer);
        test::click(editor, "BtnSalvar");
        QVERIFY(!said(office).isEmpty());
        QVERIFY(test::findWindow("FrmInfLancamento"));
        database.restore();
        // Three presses in quick succession: those that come while a save is running must not
        // start another.
        QTest::mouseClick(test::child(editor, "BtnSalvar"), Qt::LeftButton);
        QTest::mouseDClick(test::child(editor, "BtnSalvar"), Qt::LeftButton);
        test::settle();
        QCOMPARE(said(office), "");
        QVERIFY(!test::findWindow("FrmInfLancamento"));
        // The file is sent after the entry is saved, so the relay has to stay in use until the
        // transfer has ended.
        test::finishTransfers();
        Session::current().pool()->setParameters(direct);
        // Counts all entries of the case, so it covers both the save whose answer was lost and the
        // repeated clicks.
        QCOMPARE(office.scalar("select count(*) from Db_Lancamento where Cod_Pasta = 2").toInt(), 1);
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where TabelaOrigem = 'Db_Lancamento'").toInt(), 1);
    }
};

// Supplies the program's entry point. The moc output is included after it because the Q_OBJECT
// class is declared in this source file and not in a header.
QUORVAN_TEST_MAIN(Entries)
#include "tst_entries.moc"
