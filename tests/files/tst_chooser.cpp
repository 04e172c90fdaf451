/*
 * Drives the window that asks for the type of a file, and the one that asks how a document enters
 * an inbox, by clicking and typing as a user would. A PedidoTpArquivo goes in through open(); the
 * outcome comes back through its `escolhido` callback in the Info modes, or as rows that
 * FilesOffice lists from the database. An upload runs in the background, so a test lets it finish
 * before it reads those rows. Warnings collect in office.dialogs and are taken out before the next
 * ones are expected. Failures, delays and questions from the server are staged by changing the
 * schema with SQL.
 */
#include "files/fixture.h"
#include "files/typeprompt.h"
#include "files/typequeries.h"
#include "files/uploadmode.h"
#include "files/uploads.h"
#include "platform/paths.h"
#include "shared/temptree.h"
#include "support/grid.h"
#include "support/mainthread.h"
#include "ui/statepane.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

using namespace quorvan;
using namespace quorvan::files;
using Modo = PedidoTpArquivo::Modo;

namespace {

// The pointer serves for a whole batch, because the same window moves on from file to file.
// Opening a second request hides the window of the first, so keep both pointers when a test
// returns to the earlier one.
QWidget* open(const PedidoTpArquivo& pedido)
{
    msgTpArquivo(pedido, nullptr);
    return test::window("FrmEscolheTpArquivo");
}

QListWidget* list(QWidget* chooser)
{
    return test::child<QListWidget>(chooser, "lstTpArquivo");
}

// Empty both when nothing is selected and when several types are, so a comparison with "" does not
// tell these two apart.
QString selected(QWidget* chooser)
{
    return list(chooser)->selectedItems().size() == 1 ? list(chooser)->selectedItems().first()->text() : QString();
}

// Text such as "3 de 6": the place of the file in hand, counting the files skipped before it, and
// the size of the batch.
QString counter(QWidget* chooser)
{
    return test::child<QLabel>(chooser, "lblTTLArq")->text();
}

/// Takes the first type that the search window finds for that text.
void addType(QWidget* chooser, const QString& text)
{
    // The text goes into the chooser's own filter, from which the search takes it over. It stays
    // there afterwards, so later checks of the chooser's list see only the types that match it.
    test::type(chooser, "EdtFiltroTpArquivo", text);
    // The right and the filter's fields are read on a worker before the search opens.
    const test::MainThreadStatements sent;
    test::click(chooser, "AdvBtnAddArquivo");
    QWidget* search = test::window("FrmModuloPesquisa");
    // Read only once the search window is up, so that it covers the whole way from the click to
    // the opening. A statement on the main thread would freeze the interface until the server
    // answers, so one is enough to end the test.
    if (const QStringList waited = sent.taken(); !waited.isEmpty())
        test::abortTest("The main thread waited for: " + waited.join(" | "));
    test::click(search, "BtnSelecionar");
}

} // namespace

// Qt Test runs each private slot as a test of its own. Each one starts with its own FilesOffice;
// several replace, rename or drop database functions and do not put them back, so a new test must
// build an office too and not count on what another slot leaves.
class Chooser : public QObject {
    Q_OBJECT

private slots:
    // In this mode the window only reports: an accepted file calls `record` with its type, a
    // skipped one calls nothing, and nothing is uploaded. Of the six files, a, Laudo_final, d and
    // e are answered, b is skipped and f is never asked about, hence four answers and an empty
    // listing.
    void walksABatchForAnEditor()
    {
        FilesOffice office;
        QStringList answers;
        const auto record = [&](const QString& arquivo, const TipoEscolhido& tipo) {
            answers << QString("%1 %2 %3").arg(arquivo, tipo.nome).arg(tipo.substitui);
        };
        QWidget* chooser = open({.modo = Modo::InfoInserir,
                                 .origem = office.origem,
                                 .arquivos = {"a.pdf", "b.pdf", "Laudo_final.pdf", "d.pdf", "e.pdf", "f.pdf"},
                                 .escolhido = {this, record}});
        QCOMPARE(selected(chooser), "Contestação");
        test::press(list(chooser), Qt::Key_Return);
        test::click(chooser, "PnlFechar");
        QCOMPARE(counter(chooser), "3 de 6");
        // The file's name can propose its type: Laudo_final.pdf gets Laudo, where a.pdf got the
        // entry's default, Contestação.
        QCOMPARE(selected(chooser), "Laudo");

        // The Return key and the button go through the same check. A filter that matches nothing
        // leaves no type to select, which gives the third warning. A refusal must not move the
        // batch on, so the counter still says 3.
        list(chooser)->selectAll();
        test::press(list(chooser), Qt::Key_Return);
        test::click(chooser, "BtnSalvar");
        test::type(chooser, "EdtFiltroTpArquivo", "nada");
        test::click(chooser, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(), QStringList({"Quorvan - Aviso: Selecione apenas um tipo de arquivo!",
                                                          "Quorvan - Aviso: Selecione apenas um tipo de arquivo!",
                                                          "Quorvan - Aviso: Selecione um tipo de arquivo!"}));
        QCOMPARE(counter(chooser), "3 de 6");

        // Upper-case "CURAÇ" leaves only Procuração, which this one save takes for
        // Laudo_final.pdf. The filter outlives the step: d.pdf, now in hand, still sees one row,
        // and nothing is selected in it.
        test::type(chooser, "EdtFiltroTpArquivo", "CURAÇ");
        test::click(chooser, "BtnSalvar");
        QCOMPARE(list(chooser)->count(), 1);
        QCOMPARE(selected(chooser), "");

        test::type(chooser, "EdtFiltroTpArquivo", "");
        // A double click on the button must count as one save. The counter goes from 4 to 5; taken
        // as two saves, it would also answer e.pdf with a type that the user had no time to look
        // at. The events go to the window's handle, so the point in the button is mapped to window
        // coordinates.
        QTest::mouseDClick(chooser->windowHandle(), Qt::LeftButton, {},
                           test::child(chooser, "BtnSalvar")->mapTo(chooser, QPoint(9, 9)));
        test::settle();
        QCOMPARE(counter(chooser), "5 de 6");

        // Several types are refused first, also when the file is to stay without one.
        test::click(chooser, "RBNInformado");
        list(chooser)->selectAll();
        test::click(chooser, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(), QStringList({"Quorvan - Aviso: Selecione apenas um tipo de arquivo!"}));
        QCOMPARE(counter(chooser), "5 de 6");
        list(chooser)->clearSelection();
        // Ticked before a save, the box still lets e.pdf be answered, here as "Não informado", and
        // ends the batch after it. Ticked before the close button, it drops the file in hand as
        // well, as the next test shows.
        test::click(chooser, "chkFechaTodos");
        test::click(chooser, "BtnSalvar");
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        QCOMPARE(answers, QStringList({"a.pdf Contestação 0", "Laudo_final.pdf Procuração 0", "d.pdf Comprovante 0",
                                       "e.pdf Não informado 0"}));
        QVERIFY(!transfers().isBusy());
        QCOMPARE(office.listed(), "");
    }

    /// The filter keeps the types that hold its text in any case; the close button skips the file in hand, or ends
    /// the batch when told to close them all.
    void filtersTheTypesAndSkipsFiles()
    {
        FilesOffice office;
        // Fixed rows make the order and the matches known, and none is marked as default. The
        // names, argument types and result columns have to stay as they are: PostgreSQL refuses to
        // replace a function whose parameter names or result differ, and other argument types
        // would create a second function beside it.
        office.sql(
            "create or replace function FN_ARQ_Lista_TpArquivo(p_modulo text, p_codigo integer, p_tipo integer, "
            "p_tabela text, p_user integer, p_arquivo text) returns table (Cod_TpArquivo integer, "
            "Nm_TpArquivo text, Bit_Unico boolean, Bit_Default boolean, Bit_Salvo boolean) language sql as $$ "
            "values (5, 'AGRAVO REGIMENTAL', false, false, false), "
            "(3, 'ACORDÃO DE AGRAVO DE INSTRUMENTO', false, false, false), (7, 'PROCURACAO', false, false, false) "
            "$$");
        QWidget* chooser = open({.origem = office.origem,
                                 .arquivos = {office.local("a.pdf"), office.local("b.pdf"), office.local("c.pdf")}});
        const auto shown = [&] {
            QStringList texts;
            for (int row = 0; row < list(chooser)->count(); ++row)
                texts << list(chooser)->item(row)->text();
            return texts;
        };
        QCOMPARE(counter(chooser), "1 de 3");
        QVERIFY(test::child(chooser, "chkFechaTodos")->isVisible());
        QCOMPARE(selected(chooser), "AGRAVO REGIMENTAL");
        // The text may stand anywhere in the name: it begins the first type and is in the middle
        // of the second, and PROCURACAO drops out. The rows that remain keep the order in which
        // the server sent them.
        test::type(chooser, "EdtFiltroTpArquivo", "agravo");
        QCOMPARE(shown(), QStringList({"AGRAVO REGIMENTAL", "ACORDÃO DE AGRAVO DE INSTRUMENTO"}));
        test::type(chooser, "EdtFiltroTpArquivo", "");
        QCOMPARE(shown(), QStringList({"AGRAVO REGIMENTAL", "ACORDÃO DE AGRAVO DE INSTRUMENTO", "PROCURACAO"}));
        // With no default and no hint in the file's name, the first row is the one selected, and
        // clearing the filter brings that selection back.
        QCOMPARE(selected(chooser), "AGRAVO REGIMENTAL");

        test::click(chooser, "PnlFechar");
        QCOMPARE(counter(chooser), "2 de 3");
        test::click(chooser, "chkFechaTodos");
        test::click(chooser, "PnlFechar");
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        QVERIFY(!transfers().isBusy());
        QCOMPARE(office.listed(), "");

        // A batch of one has nothing further to close, so the box that closes them all is not
        // offered.
        chooser = open({.origem = office.origem, .arquivos = {office.local("d.pdf")}});
        QCOMPARE(counter(chooser), "1 de 1");
        QVERIFY(!test::child(chooser, "chkFechaTodos")->isVisible());
        test::click(chooser, "PnlFechar");
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
    }

    // A new request may arrive while a batch is half done. The first batch is hidden at its second
    // file and returns with that file in hand once the last request is answered. The type edit
    // opened in between does not return: after `last` the window is `first` again, and after
    // `first` none is left.
    void anInterruptedBatchComesBack()
    {
        FilesOffice office;
        QWidget* first =
            open({.origem = office.origem, .arquivos = {office.local("a.pdf"), office.local("laudo.pdf")}});
        test::click(first, "BtnSalvar");
        open({.modo = Modo::InfoEditarTipo, .origem = office.origem, .arquivos = {"b.pdf"}});
        QWidget* last = open({.origem = office.origem, .arquivos = {office.local("contrato.pdf")}});
        QVERIFY(!first->isVisible());
        test::click(last, "BtnSalvar");

        QCOMPARE(test::window("FrmEscolheTpArquivo"), first);
        test::click(first, "BtnSalvar");
        test::finishTransfers();
        // a.pdf was saved before the interruption and laudo.pdf after it, so all three types show
        // that neither batch lost a file.
        QCOMPARE(office.listed(), "Contestação, Contrato, Laudo");
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
    }

    // A scan exists only in a temporary folder, so a failed upload could lose the user's only
    // copy. It has to end up in the user's data folder, with its content intact.
    void aScanThatCannotBeStoredIsKept()
    {
        FilesOffice office;
        // FilesOffice::before() creates a function and a trigger with fixed names and does not
        // replace them, so a test can call it only once for its office.
        office.before("insert on Db_Arquivo", "perform recusa('Falhou.')");
        const QString scan = test::writeFile(freshTempPath(TempFolder::ArqConvert, "PDFSCAN.pdf"), "folhas");
        test::click(open({.origem = office.origem, .arquivos = {scan}}), "BtnSalvar");
        test::finishTransfers();
        // The path of the kept copy is the last line of the second message. value(1) gives an
        // empty text if that message never came, so the test fails on the check below instead of
        // reading past the end of the list.
        const QString kept = office.dialogs.takeTexts().value(1).section('\n', -1);
        QVERIFY(kept.startsWith(platform::userDataFolder()));
        QCOMPARE(test::readFile(kept), "folhas");
    }

    // The two Info and non-Info editing modes are run on the same stored file. a.pdf already holds
    // the unique type Contestação and b.pdf has no type, so giving b.pdf that type has to replace
    // a.pdf.
    void retypesAStoredFile()
    {
        FilesOffice office;
        test::JobResult job;
        UploadFileComBD({office.origem, office.local("a.pdf"), {FilesOffice::contestacao}});
        // The result is caught in `job` because the request below needs the key that the database
        // gave to this file.
        UploadFileComBD({office.origem, office.local("b.pdf", "b")}, job);
        TipoEscolhido answer;
        PedidoTpArquivo pedido{.modo = Modo::InfoEditarTipo,
                               .origem = office.origem,
                               .arquivos = {"Não informado.pdf"},
                               .codArquivo = job.take().codArquivo,
                               .escolhido = {this, [&](const QString&, const TipoEscolhido& tipo) { answer = tipo; }}};

        // In an editor nothing is written before its save.
        test::click(open(pedido), "BtnSalvar");
        // True because Contestação is unique and a.pdf already has it. In the first test the same
        // type came back with 0, as the entry had no files then.
        QVERIFY(answer.substitui);
        QCOMPARE(office.listed(), "Contestação, Não informado");

        pedido.modo = Modo::EditarTipo;
        QWidget* chooser = open(pedido);
        // A double click on the file's name opens the stored file. Its content "b" tells it from
        // a.pdf, which holds "x".
        QTest::mouseDClick(test::child(chooser, "LblNomeArquivoOrigem"), Qt::LeftButton);
        test::finishTransfers();
        QCOMPARE(test::readFile(office.opened.take().value(0).toLocalFile()), "b");

        // The spy is in place before both attempts, so the single signal counted at the end also
        // proves that the declined attempt announced no change.
        QSignalSpy changed(&transfers(), &Transfers::filesChanged);
        office.before("update of Cod_TpArquivo on Db_Arquivo", "perform pergunta('Alterar?')");
        office.dialogs.answer("Não");
        // Answering "Não" undoes the change but leaves the chooser open, which is why the same
        // window can be saved again below.
        test::click(chooser, "BtnSalvar");
        QCOMPARE(office.listed(), "Contestação, Não informado");

        office.dialogs.answer("Sim");
        test::click(chooser, "BtnSalvar");
        QCOMPARE(office.dialogs.take().size(), 2);
        QCOMPARE(office.listed(), "Contestação, Contestação-");
        QCOMPARE(changed.size(), 1);
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
    }

    // Adding a type links it to the origin's type, here 8, and removing it takes away that link
    // alone. Type 7 starts with a link to 5, goes to "5 8" and ends at "5" again.
    void keepsTheFilterOfTheOriginType()
    {
        FilesOffice office;
        const auto linked = [&] {
            return office
                .scalar("select string_agg(Cod_TpOrigem::text, ' ' order by Cod_TpOrigem) "
                        "from FLT_TpArquivo_TpOrigem where Cod_TpArquivo = 7")
                .toString();
        };
        const PedidoTpArquivo pedido{.origem = office.origem, .arquivos = {"a.pdf"}};
        QWidget* chooser = open(pedido);
        addType(chooser, "Sentença");
        test::click(test::window("FrmCampos"), "LblCommit");
        QCOMPARE(selected(chooser), "Sentença");
        QCOMPARE(linked(), "5 8");

        addType(chooser, "Sentença");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Campo Sentença já existe no filtro."});
        // A refused choice leaves the search open, so it is closed here before the test goes on
        // with the chooser.
        test::window("FrmModuloPesquisa")->close();

        test::click(chooser, "AdvBtnDeleta");
        // The filter still holds "Sentença", so the list becomes empty once that type is gone,
        // although other types remain.
        QCOMPARE(list(chooser)->count(), 0);
        QCOMPARE(linked(), "5");

        test::type(chooser, "EdtFiltroTpArquivo", "Procuração");
        // Procuração is listed for this entry without a link to its origin type, so there is
        // nothing to remove and the user gets a warning instead.
        test::click(chooser, "AdvBtnDeleta");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Tp. de arquivo, não esta em filtro\n"
                                              "Clique no sinal de \"mais\", para ter acesso direto a tabela."});

        // The chooser is opened again after the new logon, and both the removal and the addition
        // must then be refused, the latter before any search window appears.
        office.logOn(FilesOffice::restrictedUser);
        chooser = open(pedido);
        test::click(chooser, "AdvBtnDeleta");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Usuário sem permissão para remover tp. de arquivo"});
        test::click(chooser, "AdvBtnAddArquivo");
        const QStringList recusa = office.dialogs.takeTexts();
        QVERIFY2(recusa.size() == 1 && recusa[0].contains("sem permissão"), qPrintable(recusa.join('|')));
        QVERIFY(!test::findWindow("FrmModuloPesquisa"));
    }

    void theFieldFormCompletesAndEditsATypeWithinTheBatch()
    {
        FilesOffice office;
        QWidget* chooser = open({.origem = office.origem, .arquivos = {"a.pdf", "b.pdf"}});
        // Skipping to the second file first makes it visible, in the counter checked at the end,
        // whether adding or editing a type moves or restarts the batch.
        test::click(chooser, "PnlFechar");
        test::type(chooser, "EdtFiltroTpArquivo", "Alvará");
        test::click(chooser, "AdvBtnAddArquivo");
        QWidget* search = test::window("FrmModuloPesquisa");
        test::click(search, "BtnNovo");
        QWidget* form = test::window("FrmCampos");
        test::type(form, "EdtTBPRO1", "Alvará");
        test::click(form, "LblCommit");
        test::click(search, "BtnSelecionar");

        // This is a second form: the first one created the type, while this one asks for the
        // fields of its link to the origin.
        form = test::window("FrmCampos");
        test::press(test::child(form, "CheckBoxTBL6"), Qt::Key_Space);
        test::screenshot(form, "files-type-filter");

        // A refused insert leaves the form as it was filled.
        office.sql("alter table FLT_TpArquivo_TpOrigem add constraint fechada check (false) not valid");
        // With "not valid" PostgreSQL leaves the rows already in the table unchecked but holds new
        // ones to the constraint, so exactly this insert fails. The next commit works on the same
        // `form`, without filling it in again.
        test::click(form, "LblCommit");
        QCOMPARE(office.dialogs.take().size(), 1);
        office.sql("alter table FLT_TpArquivo_TpOrigem drop constraint fechada");
        test::click(form, "LblCommit");
        QCOMPARE(selected(chooser), "Alvará");

        test::click(chooser, "AdvBtnEdita");
        form = test::window("FrmCampos");
        test::type(form, "EdtTBPRO1", "Alvará judicial");
        test::press(test::child(form, "CheckBoxTBL2"), Qt::Key_Space);
        test::screenshot(form, "files-type-edit");
        test::click(form, "LblCommit");
        // The new name still contains "Alvará", the text left in the filter, so the renamed type
        // stays in the list and selected.
        QCOMPARE(selected(chooser), "Alvará judicial");
        QCOMPARE(counter(chooser), "2 de 2");
        // concat_ws writes booleans as t and f, so "8 f t t" reads as a link to origin type 8, not
        // the default, with the two boxes ticked above both saved.
        QCOMPARE(office
                     .scalar("select concat_ws(' ', Cod_TpOrigem, Bit_Default, Bit_Unico, Bit_Geral) from Tb_TpArquivo "
                             "join FLT_TpArquivo_TpOrigem using (Cod_TpArquivo) where Nome = 'Alvará judicial'")
                     .toString(),
                 "8 f t t");
    }

    /// Types linked together stand or fall together: a refusal keeps the form, and the next confirmation links each
    /// type once.
    void typesLinkedTogetherAreRefusedTogether()
    {
        FilesOffice office;
        QWidget* chooser = open({.origem = office.origem, .arquivos = {"a.pdf"}});
        test::click(chooser, "AdvBtnAddArquivo");
        QWidget* search = test::window("FrmModuloPesquisa");
        auto* grid = test::child<ui::ResultGrid>(search, "GridPesquisa");
        // The search fills its grid after it opens, so reading the rows at once could find fewer
        // than the two needed.
        test::waitFor([&] { return grid->rows().size() >= 2; }, "the types");
        const int primeiro = grid->rows()[0]["Codigo_Hide"].toInt();
        const int segundo = grid->rows()[1]["Codigo_Hide"].toInt();
        grid->selectRows({0, 1});
        test::click(search, "BtnSelecionar");
        QWidget* form = test::window("FrmCampos");
        const QString ligados = QString("select count(*) from FLT_TpArquivo_TpOrigem where Cod_TpOrigem = 8 and "
                                        "Cod_TpArquivo in (%1, %2)")
                                    .arg(primeiro)
                                    .arg(segundo);
        QCOMPARE(office.scalar(ligados).toInt(), 0);

        // One form then serves both types. The constraint refuses only `segundo`, so `primeiro`
        // would be accepted on its own, and the count of 0 further down proves that its link was
        // rolled back too.
        test::click(form, "ChkAplicarTodos");
        office.sql(QString("alter table FLT_TpArquivo_TpOrigem add constraint fechada check (Cod_TpArquivo <> %1) "
                           "not valid")
                       .arg(segundo));
        test::click(form, "LblCommit");
        // Waits for either outcome, a message or the form closing, so that a wrongly accepted
        // commit fails in the checks below and not by running out of time.
        test::waitFor([&] { return !office.dialogs.isEmpty() || !test::findWindow("FrmCampos"); }, "the answer");
        const QStringList ditos = office.dialogs.takeTexts();
        QVERIFY2(ditos.size() == 1 && ditos[0].startsWith("Quorvan - Tipo arquivo: "), qPrintable(ditos.join('|')));
        QCOMPARE(test::findWindow("FrmCampos"), form);
        QCOMPARE(office.scalar(ligados).toInt(), 0);

        office.sql("alter table FLT_TpArquivo_TpOrigem drop constraint fechada");
        test::click(form, "LblCommit");
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(!test::findWindow("FrmCampos"));
        // Two rows, one for each type. A link left over from the refused attempt would either make
        // this three or stop the second commit.
        QCOMPARE(office.scalar(ligados).toInt(), 2);
    }

    // The original function is renamed and wrapped in one of the same name that returns only its
    // rows for hidden fields. With nothing to show, no form should open, so addType() is followed
    // directly by the check.
    void withoutVisibleFieldsATypeIsAddedAtOnce()
    {
        FilesOffice office;
        office.sql("alter function PCD_TBPRO_CamposFormArquivo rename to todos_os_campos");
        office.sql("do $$ begin execute format('create function PCD_TBPRO_CamposFormArquivo(integer, text, integer) "
                   "returns %s language sql as %L', pg_get_function_result('todos_os_campos'::regproc), "
                   "'select * from todos_os_campos($1, $2, $3) where not Bit_Visivel'); end $$");
        // pg_get_function_result supplies the wrapper's result columns from the renamed function,
        // so the columns need not be repeated here.
        QWidget* chooser = open({.origem = office.origem, .arquivos = {"a.pdf"}});
        addType(chooser, "Sentença");
        QCOMPARE(selected(chooser), "Sentença");
    }

    void asksHowDocumentsEnterAnInbox()
    {
        FilesOffice office;
        QStringList names;
        const auto ask = [&] {
            const auto name = [&](const ModoUpload& modo) {
                // The name contains 46 hexadecimal digits that the test cannot know beforehand;
                // they are cut out so that the rest can be compared.
                names << nomeNaCaixa("a.pdf", modo).remove(QRegularExpression("[0-9A-F]{46}"));
            };
            ui::fresh<TFrmModoUploadUser>(Reply<const ModoUpload&>(this, name))->showCentred(nullptr);
            return test::window("FrmModoUploadUser");
        };
        // Closing the window gives no answer, so the four windows opened in this test yield three
        // names.
        test::click(ask(), "PnlFechar");
        test::click(ask(), "BtnConfirmar");

        QWidget* window = ask();
        test::click(window, "RbParticular");
        test::click(window, "BtnConfirmar");

        window = ask();
        test::click(window, "RbAtual");
        test::click(window, "RbParticular");
        test::type(window, "BtnEdtUser", "Marina");
        test::press(test::child(window, "BtnEdtUser"), Qt::Key_Return);
        // The search for a user may or may not show a popup; if one is open, Return takes its
        // current entry.
        if (QWidget* found = QApplication::activePopupWidget())
            QTest::keyClick(found, Qt::Key_Return);
        test::screenshot(window, "files-upload-mode");
        test::click(window, "BtnConfirmar");
        // Confirming at once gives CAD_PUBLICO, and RbParticular with no user typed gives
        // CODUSER1. The last window, with RbAtual also clicked and a user picked, gives an "a"
        // before CODUSER7.
        QCOMPARE(names, QStringList({"CAD_PUBLICO.pdf", "CAD_CODUSER1.pdf", "CAD_aCODUSER7.pdf"}));
    }

    /// An unsaved record has no key; a type of -1 is a type code all the same.
    void sendsTheOriginAsTheTypeListExpectsIt()
    {
        FilesOffice office;
        office.sql("create or replace function FN_ARQ_Lista_TpArquivo(p_modulo text, p_codigo integer, p_tipo integer, "
                   "p_tabela text, p_user integer, p_arquivo text) returns table (Cod_TpArquivo integer, "
                   "Nm_TpArquivo text, Bit_Unico boolean, Bit_Default boolean, Bit_Salvo boolean) language sql as $$ "
                   "select 2, coalesce(p_codigo::text, 'null') || '/' || coalesce(p_tipo::text, 'null'), false, "
                   "false, false $$");
        const db::Pool::Lease db = Session::current().pool()->acquire();
        // Both 0 and -1 are sent as null for the record's key. For the type only 0 becomes null,
        // so {-1, -1} arrives as "null/-1".
        for (const auto& [codigo, codTipo, sent] :
             {std::tuple{0, 0, "null/null"}, {-1, -1, "null/-1"}, {7, 3, "7/3"}}) {
            const Origem origem{.tabela = "Db_Andamento", .codigo = codigo, .codTipo = codTipo, .modulo = "PROC"};
            QCOMPARE(listaTiposArquivo(*db, origem, "a.pdf").value(0).nome, sent);
        }
    }

    /// A unique type takes the place of the record's earlier files of its type, which leave the list and are not
    /// marked as removed; "no type" replaces nothing, and needs no list.
    void aUniqueTypeReplacesEveryEarlierFileOfItsType()
    {
        FilesOffice office;
        for (const char* name : {"a.pdf", "b.pdf"})
            UploadFileComBD({office.origem, office.local(name), {FilesOffice::contestacao}});
        // Both files have to be stored before the chooser opens, so that they count as earlier
        // files of the type.
        test::finishTransfers();
        test::click(open({.origem = office.origem, .arquivos = {office.local("c.pdf")}}), "BtnSalvar");
        test::finishTransfers();
        // concat_ws leaves out nulls: a replaced file reads just "f" because it has no removal
        // date or user. One marked as removed would show them after a slash.
        const QString substituidos = "select string_agg(concat_ws('/', Bit_Ativo, Dt_Removido, Cod_UserRemovido), ' ' "
                                     "order by Cod_Arquivo) from Db_Arquivo where CodigoOrigem = ?";
        QCOMPARE(office.scalar(substituidos, {office.origem.codigo}).toString(), "f f t");

        office.sql("alter function FN_ARQ_Lista_TpArquivo rename to lista_sem_pausa");
        office.sql("do $$ begin execute format('create function FN_ARQ_Lista_TpArquivo(text, integer, integer, text, "
                   "integer, text) returns %s language sql as %L', pg_get_function_result('lista_sem_pausa'::regproc), "
                   "'select t.* from pg_sleep(3), lista_sem_pausa($1, $2, $3, $4, $5, $6) t'); end $$");
        // The list now takes at least three seconds to arrive. The window is looked up and clicked
        // directly here, so that the choice is made while the list is still loading.
        msgTpArquivo({.origem = office.origem, .arquivos = {office.local("d.pdf")}}, nullptr);
        QWidget* chooser = test::findWindow("FrmEscolheTpArquivo");
        QCOMPARE(test::child<ui::StatePane>(chooser, "LblLoadTpArquivo")->state(), ui::StatePane::State::Loading);
        auto* naoInformado = test::child<QWidget>(chooser, "RBNInformado");
        // The click lands near the left edge, at half the height, instead of in the centre, where
        // QTest aims by default.
        QTest::mouseClick(naoInformado, Qt::LeftButton, {}, QPoint(8, naoInformado->height() / 2));
        QTest::mouseClick(test::child<QWidget>(chooser, "BtnSalvar"), Qt::LeftButton);
        test::settle();
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        test::finishTransfers();
        // c.pdf keeps its place beside the new file without a type, and a.pdf and b.pdf stay
        // replaced. In the order of the keys this gives "f f t t", with the last one for d.pdf.
        QCOMPARE(office.listed(), "Contestação, Não informado, Contestação-, Contestação-");
        QCOMPARE(office.scalar(substituidos, {office.origem.codigo}).toString(), "f f t t");
        QVERIFY(office.dialogs.isEmpty());
    }

    void aFailedLoadIsNotAnEmptyList()
    {
        FilesOffice office;
        office.sql("drop function FN_ARQ_Lista_TpArquivo");
        QWidget* chooser = open({.origem = office.origem, .arquivos = {office.local("a.pdf")}});
        // An empty list would suggest that the entry has no types to offer, so a failed query has
        // a state of its own and a message.
        QCOMPARE(test::child<ui::StatePane>(chooser, "LblLoadTpArquivo")->state(), ui::StatePane::State::Error);
        QVERIFY(office.dialogs.takeTexts().value(0).startsWith(
            "Aviso - Quorvan: Ocorreu um erro ao consultar o tipo de arquivo"));

        // "Não informado" does not depend on the list, so the file can still be stored after the
        // failure.
        test::click(chooser, "RBNInformado");
        test::click(chooser, "BtnSalvar");
        test::finishTransfers();
        QCOMPARE(office.listed(), "Não informado");
    }
};

// Chooser has Q_OBJECT and is defined in a .cpp file, so moc's output is included here, and it has
// to come after the class definition.
QUORVAN_TEST_MAIN(Chooser)
#include "tst_chooser.moc"
