/*
 * Drives the object, assessment and claim screens of a case window with simulated clicks, keys and
 * drops, then checks both what the screen shows and what the database stores. A test starts an
 * office or a journey, opens a case on it, works the editors by their widget names and reads the
 * rows back with scalar. Dialogs form a queue: an answer is set before the click that raises the
 * question, and take or takeTexts empties the queue, so a later check sees only later messages.
 * The helpers look up their widgets anew at every call, because a reload can destroy the frame
 * they were found in. Steps within a test depend on the records and the selection that earlier
 * steps left.
 */
#include "attachments/filemodel.h"
#include "db/connection.h"
#include "shared/navigation.h"
#include "shared/requests/scanner.h"
#include "shared/session.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/gui.h"
#include "support/journey.h"
#include "support/lookup.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/cards/cardmodel.h"
#include "ui/cards/cardview.h"
#include "ui/html/detailpane.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace quorvan;
using test::CaseWindow;

namespace {

// The content carries the file's own name, so a test that opens the file later can tell which one
// came back: "escritura.pdf" holds "%PDF escritura.pdf". The result is used as the path to attach
// or drop.
QString pdf(const QString& name)
{
    return test::writeFile(QDir::homePath() + '/' + name, "%PDF " + name.toUtf8());
}

// The list is found in the current frame at each call. Don't keep the pointer across a step that
// reloads the tab, since the old frame and its children may be gone.
ui::CardList* cards(const CaseWindow& consulta)
{
    return test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
}

// Reads the pane as plain text, so checks match the values shown and do not depend on the markup
// around them.
QString detail(const CaseWindow& consulta)
{
    return test::child<QTextEdit>(consulta.frame(), "HtmlDados")->toPlainText();
}

// Keys come in the order of the cards, so comparing the result checks the order of the list as
// well as its content.
QList<int> keys(const CaseWindow& consulta)
{
    QList<int> listed;
    for (const ui::Card& card : cards(consulta)->cards())
        listed.append(card.key);
    return listed;
}

// The caption tells where the assessment wizard stands: "Proximo" while later steps are still to
// be asked for, "Salvar" once the form is complete.
QString commitCaption(const QWidget* form)
{
    return test::child<QToolButton>(form, "LblCommit")->text();
}

// Reads a control whatever its kind, so that one table of captions and texts can serve combo
// boxes, memos and line edits alike. Combo boxes and memos are tried first because neither offers
// its content as a property named "text".
QString textOf(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->toPlainText();
    // A widget without such a property gives an invalid QVariant, which reads as an empty string.
    return control->property("text").toString();
}

/// The objects of CIV-0001, on a tab that calls them "Bem".
CaseWindow openBens(test::Journey& journey)
{
    // The caption is changed before the window opens, so the tab's buttons, titles and messages
    // are made with "Bem". Tests that expect texts such as "Adicionar Bem" rely on this.
    journey.sql("update Tb_MenuProcesso set Caption = 'Bem' where Nome = 'PnlProcObjeto'");
    journey.clickTile(Modulo::Consulta);
    const CaseWindow consulta;
    consulta.search("CIV-0001");
    consulta.clickTab("PnlProcObjeto");
    return consulta;
}

// visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
// table itself. It lands 10 pixels inside the cell's right edge at half its height, which needs
// the column to be scrolled into view.
void clickCell(QTableView* grid, int row, int column)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, {cell.right() - 10, cell.center().y()});
    test::settle();
}

} // namespace

// Qt Test runs each private slot as a test of its own, except init, which runs before each of
// them, and the slots ending in _data, which supply the rows for the test of the same name.
class Objects : public QObject {
    Q_OBJECT

private slots:
    // The call is static and so works on state shared by all windows in the process. Since init
    // also runs before each data row, no row starts with what the row before it left there.
    void init() { CaseWindow::forget(); }

    /// The fixed assessment editor's date takes digits and a comma as they are typed, and its separators come by
    /// themselves; a pasted date keeps its own.
    void theAssessmentDateTakesOnlyDigitsAsTyped()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(3, "Avaliac");
        // Case 3 has no assessments, so the point (20, 20) falls on no card and the menu that
        // opens is the list's own.
        test::chooseInMenu(cards(consulta)->view()->viewport(), QPoint(20, 20), "Nova Avaliação");
        QWidget* editor = test::window("FrmInfAvaliacao");
        auto* data = test::child<QLineEdit>(editor, "EdtDtAvaliacao");
        data->setFocus();
        // Traced: the letters, the slash, the dot and the hyphen are dropped as typed, which
        // leaves 05032024, and the field shows 05/03/2024 with separators of its own.
        QTest::keyClicks(data, "05a/03x.2024-");
        QCOMPARE(data->text(), "05/03/2024");
        // The field is emptied first so that the pasted text is all it holds; otherwise the paste
        // would go in beside the typed date.
        data->clear();
        QGuiApplication::clipboard()->setText("06/03/2024");
        QTest::keySequence(data, QKeySequence::Paste);
        QCOMPARE(data->text(), "06/03/2024");
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
    }

    // One story in three parts, on the same object. The object that part 1 creates is edited in
    // part 2 and removed in part 3, so codigo, info and arquivoAtivo are used to the end and the
    // parts cannot be reordered.
    void addsEditsRemovesAndMailsObjects()
    {
        test::Journey journey;
        const CaseWindow consulta = openBens(journey);
        QCOMPARE(keys(consulta), QList({1, 2, 3}));
        QCOMPARE(test::child<QToolButton>(consulta.frame(), "LblNovoObjeto")->text(), "Adicionar Bem");
        // An object without files has none to remove, and the panel says so under its own caption.
        test::click(consulta.frame(), "BtnExcluirArq");
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Nenhum Arquivo Encontado para esta pasta!"});

        // 1. A new object with a percent, a lookup that depends on another field, and a file.
        test::click(consulta.frame(), "LblNovoObjeto");
        QWidget* editor = test::window("FrmInfObjeto");
        QCOMPARE(editor->windowTitle(), "Cadastro de Bem");
        // The type is chosen first because the rest of the form follows from it: the description's
        // label becomes "Matrícula e endereço" and the extra fields filled below are those of this
        // type.
        test::lookUp(test::child(editor, "BtnEdtTpObjeto"), "imóv");
        QCOMPARE(test::child<QLabel>(editor, "LblDescricao")->text(), "Matrícula e endereço");
        // A percentage is typed as people write it and stored as a fraction, so 12,5 is expected
        // below as 0.125.
        test::type(test::field(editor, "Participação"), "12,5");
        test::chooseItem(test::field(editor, "Estado"), "São Paulo");
        test::lookUp(test::field(editor, "Município"), "campi");
        // The spaces are deliberate: those at the ends are trimmed and the run inside shrinks to
        // one, which gives "Matrícula 7.001" in the database.
        test::type(editor, "EdtCampoDesc", "  Matrícula   7.001 ");
        test::attachFiles(editor, {pdf("escritura.pdf")});
        test::screenshot(editor, "objects-editor");
        test::click(editor, "BtnSalvar");
        // The attached file is sent after the click, so the transfers must end before the test
        // looks for a closed editor and a stored file.
        test::finishTransfers();

        QVERIFY(!test::findWindow("FrmInfObjeto"));
        // The new object has the highest key, since nothing else adds objects to this test's
        // database meanwhile.
        const int codigo = journey.scalar("select max(Cod_Objeto) from Db_Objeto").toInt();
        // Joining the columns lets one comparison cover them all: case 1, type 101, the
        // description and user 1. concat_ws skips nulls, so a column left null would shorten the
        // string and fail the check.
        QCOMPARE(journey.scalar("select concat_ws('|', Cod_Pasta, Cod_TpObjeto, Descricao, Cod_UserCadastro) "
                                "from Db_Objeto where Cod_Objeto = ?",
                                {codigo}),
                 "1|101|Matrícula 7.001|1");
        const QString info =
            journey.scalar("select Info_Adicional from Db_Objeto where Cod_Objeto = ?", {codigo}).toString();
        // Only the start is compared, as further fields of the type follow these three. The state
        // is kept by its code, SP, and the city by its key, 102, not by the names chosen in the
        // lists.
        QVERIFY2(info.startsWith("<Participacao>0.125</Participacao><UF>SP</UF><Municipio>102</Municipio>"),
                 qPrintable(info));
        // Saving reloads the list and leaves the new object selected, which the detail and file
        // checks below depend on.
        QCOMPARE(cards(consulta)->selectedKeys(), {codigo});
        // The detail names the items that the extra text keeps by their keys.
        for (const QString shown : {"Matrícula 7.001", "12,5%", "São Paulo", "Campinas"})
            QVERIFY2(detail(consulta).contains(shown), qPrintable(detail(consulta)));
        QCOMPARE(test::fileTiles(consulta.frame()).size(), 1);
        consulta.screenshot("objects-tab");
        // A picked file that cannot be read is refused in the tab's own words.
        const QString sumiu = QDir::homePath() + "/sumiu.pdf";
        // No file of this name is ever written, so reading it has to fail. The refusal adds
        // nothing, and the tile clicked next is still the first file.
        test::pickFilesToAdd(consulta.frame(), {sumiu});
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: O arquivo + " + sumiu + " esta aberto em outro processo, verifique!"});
        test::clickFileTile(consulta.frame(), 0);
        QVERIFY(test::fileCommand(consulta.frame(), "Abrir "));
        test::finishTransfers();
        // The content is the text that pdf() wrote, which shows that the file went to storage and
        // came back as the same one.
        QCOMPARE(test::readFile(journey.opened.take().value(0).toLocalFile()), "%PDF escritura.pdf");
        // Joins the active flags of all files of the object, so "true" also proves that there is
        // exactly one row; a second file would give "true,true". Removing a file clears its flag
        // and keeps the row.
        const auto arquivoAtivo = [&] {
            return journey
                .scalar("select string_agg(Bit_Ativo::text, ',') from Db_Arquivo "
                        "where TabelaOrigem = 'Db_Objeto' and CodigoOrigem = ?",
                        {codigo})
                .toString();
        };

        // 2. A removal in the editor waits for its save.
        test::click(consulta.frame(), "LblEditaObjeto");
        editor = test::window("FrmInfObjeto");
        QCOMPARE(editor->windowTitle(), "Edição de Bem");
        QCOMPARE(test::fileTiles(editor).size(), 1);
        // The answer is queued before the command because the question appears during it. Taking
        // the dialogs afterwards proves that exactly one was shown.
        journey.dialogs.answer("Sim");
        QVERIFY(test::fileCommand(editor, "Remover"));
        QCOMPARE(journey.dialogs.take().size(), 1);
        QCOMPARE(test::fileTiles(editor).size(), 0);
        // Leaving with Esc asks again, and "Sim" gives up the pending removal. The flag in the
        // database therefore stays true.
        journey.dialogs.answer("Sim");
        test::press(editor, Qt::Key_Escape);
        QCOMPARE(journey.dialogs.take().size(), 1);
        QVERIFY(!test::findWindow("FrmInfObjeto"));
        QCOMPARE(arquivoAtivo(), "true");

        // The same removal once more, now saved, so the only difference from the pass above is the
        // save.
        test::click(consulta.frame(), "LblEditaObjeto");
        editor = test::window("FrmInfObjeto");
        journey.dialogs.answer("Sim");
        QVERIFY(test::fileCommand(editor, "Remover"));
        QCOMPARE(journey.dialogs.take().size(), 1);
        test::click(editor, "BtnSalvar");
        QVERIFY(!test::findWindow("FrmInfObjeto"));
        QCOMPARE(arquivoAtivo(), "false");
        // The fields were not touched, so the extra text must come back exactly as it was. A
        // percentage or key that changed on its way through the controls would show here.
        QCOMPARE(journey.scalar("select Info_Adicional from Db_Objeto where Cod_Objeto = ?", {codigo}).toString(),
                 info);
        // A removed file has no tile, yet the detailed layout still lists it, struck through. The
        // button switches between the two layouts and is clicked again below to return to the
        // tiles.
        QCOMPARE(test::fileTiles(consulta.frame()), QStringList());
        test::click(consulta.frame(), "AdvBtnLayoutArquivo");
        auto* grid = test::child<QTableView>(consulta.frame(), "GridArquivoDet");
        QVERIFY(grid->model()->index(0, attachments::FileModel::Tipo).data(Qt::FontRole).value<QFont>().strikeOut());
        consulta.screenshot("objects-tab-removed-file");
        // Clicking the status of a removed file restores it at once, without an editor or a save.
        clickCell(grid, 0, attachments::FileModel::Status);
        QCOMPARE(arquivoAtivo(), "true");
        test::click(consulta.frame(), "AdvBtnLayoutArquivo");

        // Its mail carries its files.
        test::click(consulta.frame(), "BtnEmail");
        QWidget* composer = test::window("FrmEmail");
        QCOMPARE(test::child<QLineEdit>(composer, "EdtAssunto")->text(), "Imóvel - Matrícula 7.001");
        // The composer appears before its attachments are listed, so the count is retried until
        // the restored file arrives.
        QTRY_COMPARE(test::child<QListWidget>(composer, "lstArquivo")->count(), 1);
        test::screenshot(composer, "objects-mail");
        composer->close();
        test::settle();
        QVERIFY(!test::findWindow("FrmEmail"));

        // 3. Two removed at once; their files stay.
        test::clickCard(cards(consulta), 2);
        // Ctrl adds the new object to the selection, so the command works on two objects and the
        // question counts them.
        test::clickCard(cards(consulta), codigo, Qt::ControlModifier);
        journey.dialogs.answer("Sim");
        test::click(consulta.frame(), "LblRemoveObjeto");
        // Only the first line of the question is compared; the text after it is left unchecked.
        QCOMPARE(journey.dialogs.takeTexts().value(0).section('\n', 0, 0),
                 "Quorvan - Bem: Deseja remover estes 2 Bem?");
        // Ordered by key, the flags belong to objects 1, 2, 3 and the new one, so
        // "true,false,true,false" says that exactly the two selected were switched off and that no
        // row was deleted.
        QCOMPARE(journey
                     .scalar("select string_agg(Bit_Ativo::text, ',' order by Cod_Objeto) from Db_Objeto "
                             "where Cod_Pasta = 1")
                     .toString(),
                 "true,false,true,false");
        QCOMPARE(arquivoAtivo(), "true");
        QCOMPARE(keys(consulta), QList({1, 3}));
        // With both selected objects gone, the selection falls to the first card that remains.
        QCOMPARE(cards(consulta)->selectedKeys(), {1});
    }

    /// What the object editor tells, and the extra text that it stores: every field keeps its item, and an amount
    /// its currency, which a search of another field reads too.
    // A removal refused part way stops there; the tab stays as it was unless an object is already gone.
    void aRefusedRemovalStopsWhereItIsRefused_data()
    {
        // recusado is the object whose removal the database refuses, ativos the flags expected
        // afterwards and relido whether the tab is rebuilt. Objects are removed in the order 2, 3:
        // refusing 2 changes nothing, while refusing 3 comes after 2 is already off, which gives
        // "true,false,true".
        QTest::addColumn<int>("recusado");
        QTest::addColumn<QString>("ativos");
        QTest::addColumn<bool>("relido");
        QTest::newRow("first refused") << 2 << "true,true,true" << false;
        QTest::newRow("second refused") << 3 << "true,false,true" << true;
    }

    void aRefusedRemovalStopsWhereItIsRefused()
    {
        QFETCH(int, recusado);
        QFETCH(QString, ativos);
        QFETCH(bool, relido);
        test::Office office;
        // The function must exist before the trigger that names it. A plpgsql raise without a
        // level is an exception, so it aborts the update and its text reaches the user.
        office.sql("create function recusa_objeto() returns trigger language plpgsql as "
                   "$$ begin raise 'Objeto em uso.'; end $$");
        // The condition limits the refusal to one object and to switching it off, so the removal
        // of the other object goes through.
        office.sql(QString("create trigger recusa_objeto before update on Db_Objeto for each row "
                           "when (new.Cod_Objeto = %1 and not new.Bit_Ativo) execute function recusa_objeto()")
                       .arg(recusado));
        const auto consulta = CaseWindow::open(1, "Objeto");
        test::clickCard(cards(consulta), 2);
        test::clickCard(cards(consulta), 3, Qt::ControlModifier);
        // QPointer becomes null when the widget is destroyed. This tells a tab that was rebuilt
        // from one left alone, even when both look the same.
        const QPointer<QWidget> antes = consulta.frame();

        office.dialogs.answer("Sim");
        test::click(consulta.frame(), "LblRemoveObjeto");
        const QStringList shown = office.dialogs.takeTexts();
        // Two dialogs are expected, the confirmation and then the database's error. The size is
        // tested first so that shown[1] is in range.
        QVERIFY2(shown.size() == 2 && shown[1].contains("Objeto em uso."), qPrintable(shown.join(" | ")));
        QCOMPARE(office
                     .scalar("select string_agg(Bit_Ativo::text, ',' order by Cod_Objeto) from Db_Objeto "
                             "where Cod_Pasta = 1")
                     .toString(),
                 ativos);
        QCOMPARE(antes.isNull(), relido);
        // A tab left alone keeps both objects selected, ready for another try. A rebuilt one no
        // longer lists object 2, which is already removed.
        if (!relido)
            QCOMPARE(cards(consulta)->selectedKeys(), QList({2, 3}));
        else
            QCOMPARE(keys(consulta), QList({1, 3}));
    }

    void anObjectKeepsEveryItemAndTheAmountAsShown()
    {
        test::Journey journey;
        journey.sql("update Tb_MenuProcesso set Caption = 'Bem' where Nome = 'PnlProcObjeto'");
        // Gives type 101 one more field, whose list comes from a query: the first column is the
        // key to store and the second the text to show. @COLUMN_Vlr_Venal stands for the content
        // of the amount field, so the list reveals what another field's search reads from it.
        journey.sql("call define_info_adicional('Tb_TpObjeto', 101, 'COMBO_SQL', 'Conferência', 'Conferencia', "
                    "p_consulta => $$select 1 as Codigo_Hide, @COLUMN_Vlr_Venal::text as UtilizarBusca$$)");
        // The denial is in place before the window opens, and it causes the last of the three
        // refusals tested below.
        journey.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 124, false)",
                    {test::Office::administrator});
        journey.clickTile(Modulo::Consulta);
        const CaseWindow consulta;
        consulta.search("CIV-0001");
        consulta.clickTab("PnlProcObjeto");
        test::click(consulta.frame(), "LblNovoObjeto");
        QWidget* editor = test::window("FrmInfObjeto");

        // The type comes before the right to add a file, which this user lacks.
        test::click(editor, "BtnSalvar");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Objeto: Insira um Tp. Bem"});
        test::lookUp(test::child(editor, "BtnEdtTpObjeto"), "imóv");
        // Emptying the text must also drop the type chosen a line earlier. If its key were kept,
        // the next click would get past the demand for a type.
        test::type(editor, "BtnEdtTpObjeto", "");
        test::click(editor, "BtnAdicionarArq");
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Bem: Antes de inserir o arquivo informe um tipo de Bem"});
        test::lookUp(test::child(editor, "BtnEdtTpObjeto"), "imóv");
        test::click(editor, "BtnAdicionarArq");
        // With a type chosen again, the same button now gets as far as the user's rights and is
        // refused there.
        QVERIFY(journey.dialogs.takeTexts().value(0).startsWith("Quorvan - Regras de Usuário: "));

        test::type(test::field(editor, "Valor venal"), "1000");
        // The query takes no search argument, so any text finds its single row. The row reads "R$
        // 1.000,00" although only 1000 was typed: the amount reaches the query formatted and with
        // its currency.
        QCOMPARE(test::quickSearch(test::field(editor, "Conferência"), "x"), QStringList{"R$ 1.000,00"});
        // Esc closes the list without a choice and leaves the field empty, so the search has to be
        // made again before Return can accept the row.
        test::pressInList(test::field(editor, "Conferência"), Qt::Key_Escape);
        QCOMPARE(textOf(test::field(editor, "Conferência")), "");
        test::quickSearch(test::field(editor, "Conferência"), "x");
        test::pressInList(test::field(editor, "Conferência"), Qt::Key_Return);
        test::type(editor, "EdtCampoDesc", "Terreno");
        test::click(editor, "BtnSalvar");
        QVERIFY(journey.dialogs.isEmpty());
        QVERIFY(!test::findWindow("FrmInfObjeto"));
        const int codigo = journey.scalar("select max(Cod_Objeto) from Db_Objeto").toInt();
        // Compared in full: fields left blank keep their empty tags, in the order of the form, the
        // amount keeps its currency, and the list field stores the key 1 and not the text that it
        // showed.
        QCOMPARE(journey.scalar("select Info_Adicional from Db_Objeto where Cod_Objeto = ?", {codigo}).toString(),
                 "<Participacao></Participacao><UF></UF><Municipio></Municipio>"
                 "<Vlr_Venal>R$ 1.000,00</Vlr_Venal><Conferencia>1</Conferencia>");
        // The stored amount already carries its currency, so the detail must show it without
        // putting another before it.
        QVERIFY2(detail(consulta).contains("R$ 1.000,00") && !detail(consulta).contains("R$ R$"),
                 qPrintable(detail(consulta)));

        test::click(consulta.frame(), "LblEditaObjeto");
        editor = test::window("FrmInfObjeto");
        // The editor shows the amount without the currency that is stored with it.
        QCOMPARE(textOf(test::field(editor, "Valor venal")), "1.000,00");
        // Nothing was changed since the editor opened, and Esc still asks before it closes.
        journey.dialogs.answer("Sim");
        test::press(editor, Qt::Key_Escape);
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Objeto: Deseja Fechar esta janela de Bem?"});
    }

    /// The editor's strip retypes one file at a time, and refuses several under "Aviso", as the object tab does, not
    /// under the object's word.
    void anObjectEditorRetypesOneFileAtATime()
    {
        test::Journey journey;
        const CaseWindow consulta = openBens(journey);
        test::click(consulta.frame(), "LblNovoObjeto");
        QWidget* editor = test::window("FrmInfObjeto");
        test::lookUp(test::child(editor, "BtnEdtTpObjeto"), "imóv");
        // Both files are only waiting in the editor, as nothing is saved in this test. Retyping
        // therefore works on files that are not stored yet.
        test::attachFiles(editor, {pdf("escritura.pdf"), pdf("matricula.pdf")});
        QCOMPARE(test::fileTiles(editor).size(), 2);
        // The count says what the object held when the editor opened.
        QCOMPARE(test::child<QLabel>(editor, "LblTTLArquivoEncontrado")->text(), "Nenhum arquivo encontrado");

        // With a single file selected, a double click on its caption opens the choice of type and
        // raises no message.
        test::doubleClickFileCaption(editor, 1);
        test::chooseFileType();
        QVERIFY(journey.dialogs.isEmpty());
        test::clickFileTile(editor, 0);
        // Shift extends the selection from the first tile to the second, so the double click meets
        // two selected files. The refusal comes before the choice of type opens.
        test::doubleClickFileCaption(editor, 1, Qt::ShiftModifier);
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Não é possivel renomear varios arquivos "
                                                          "ao mesmo tempo!\nSelecione um e tente novamente."});
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
    }

    /// The tab adds and takes files for the one object selected, and tells in its words why not; a dropped file is
    /// sent from where it lies.
    void theObjectTabTakesFilesForOneObject()
    {
        test::Journey journey;
        const CaseWindow consulta = openBens(journey);
        const QString escritura = pdf("escritura.pdf");

        // Objects 1 and 3 are selected together, which leaves no single owner for a new file.
        test::clickCard(cards(consulta), 1);
        test::clickCard(cards(consulta), 3, Qt::ControlModifier);
        test::click(consulta.frame(), "BtnAdicionarArq");
        test::dropFiles(consulta.frame(), {escritura});
        // The button and the drop must refuse alike, so the list expected is the same message
        // twice.
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList(2, "Quorvan - Bem: Para adicionar arquivo selecione apenas um Bem!"));
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));

        // A plain click replaces the selection, so object 3 is now the only one and the same drop
        // is accepted.
        test::clickCard(cards(consulta), 3);
        test::dropFiles(consulta.frame(), {escritura});
        test::chooseFileType();
        test::finishTransfers();
        QVERIFY(journey.dialogs.isEmpty());
        // The stored original name is the full path of the dropped file in the platform's
        // separators. Had the file been copied elsewhere before sending, another path would be
        // here.
        QCOMPARE(journey
                     .scalar("select Nome_Original from Db_Arquivo where TabelaOrigem = 'Db_Objeto' and "
                             "CodigoOrigem = 3")
                     .toString(),
                 QDir::toNativeSeparators(escritura));
    }

    // Follows one assessment from the wizard through the scanning rights to its approval, after
    // which it is locked. Label1 starts a new assessment, Label5 edits the selected one and
    // Label15 approves it, as the titles and messages checked here show.
    void createsApprovesAndLocksAnAssessment()
    {
        test::Journey journey;
        journey.clickTile(Modulo::Consulta);
        const CaseWindow consulta;
        consulta.search("CIV-0001");
        consulta.clickTab("PnlProcAvaliacao");
        QCOMPARE(keys(consulta).size(), 2);

        test::click(consulta.frame(), "Label1");
        QWidget* form = test::window("FrmCampos");
        QCOMPARE(form->windowTitle(), "Cadastro de Avaliação");
        // The wizard opens without its header, on every step of a new assessment, ready to save.
        QVERIFY(!test::child(form, "PnlSteps")->isVisible());
        QCOMPARE(commitCaption(form), "Salvar");
        QVERIFY(test::findField(form, "Valor sem pedidos"));
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(form, "Risco de perda"))->text(), "25");
        // An answer that the later steps depend on drops them, and they are asked for again.
        test::type(test::field(form, "Data da avaliação"), "01022025");
        // Tab leaves the field, which is when the new answer takes effect and the steps after it
        // are dropped.
        test::press(test::field(form, "Data da avaliação"), Qt::Key_Tab);
        QCOMPARE(commitCaption(form), "Proximo");
        QVERIFY(!test::findField(form, "Valor sem pedidos"));
        test::chooseItem(test::field(form, "Tipo de avaliação"), "Reavaliação periódica");
        test::chooseItem(test::field(form, "Índice de correção"), "INPC");
        test::type(test::field(form, "Descrição"), "Após a perícia.");
        // Letters are not typed into a percentage; one that does not read, put there otherwise, is refused at the
        // step, never read as 150 %; the step stays.
        auto* risco = qobject_cast<QLineEdit*>(test::field(form, "Risco de perda"));
        // Typing passes through the field's filter, which drops the letters and leaves 150.
        // setText below goes round the keyboard, so the unreadable text reaches the check that is
        // made at the step.
        test::type(risco, "abc150");
        QCOMPARE(risco->text(), "150");
        risco->setText("abc150");
        test::click(form, "LblCommit");
        const QStringList recusa = journey.dialogs.takeTexts();
        // The message must quote the text that was refused, so the user can see which entry to
        // correct.
        QVERIFY2(recusa.size() == 1 && recusa[0].contains("abc150"), qPrintable(recusa.join('|')));
        QVERIFY(!test::findField(form, "Valor sem pedidos"));
        test::type(risco, "25");
        // With the percentage readable again, the later steps return on the same page and the
        // button offers to save.
        test::click(form, "LblCommit");
        QCOMPARE(commitCaption(form), "Salvar");
        QVERIFY(!test::child(form, "PnlSteps")->isVisible());
        test::type(test::field(form, "Valor sem pedidos"), "1.234.567,89");
        test::screenshot(form, "objects-assessment-wizard");
        test::click(form, "LblCommit");
        QVERIFY(!test::findWindow("FrmCampos"));

        const int codigo = journey.scalar("select max(Cod_Avaliacao) from Db_Avaliacao").toInt();
        // Traced: "1.234.567,89" becomes 1234567.89 and 25 % becomes 0.2500. Booleans inside
        // concat_ws print as t or f, unlike the casts to text in other queries here, which give
        // true or false.
        QCOMPARE(journey.scalar("select concat_ws('|', Cod_Pasta, Dt_Avaliacao, Cod_TpAvaliacao, Cod_IndiceCorrecao, "
                                "Vlr_Avaliacao, Perc_Risco, Bit_Aprovacao) from Db_Avaliacao where Cod_Avaliacao = ?",
                                {codigo}),
                 "1|2025-02-01|3|2|1234567.89|0.2500|f");
        QCOMPARE(journey.scalar("select concat_ws('|', Bit_Ativo, Cod_UserCadastro, Dt_Cadastro is not null) "
                                "from Db_Avaliacao where Cod_Avaliacao = ?",
                                {codigo}),
                 "t|1|t");
        QCOMPARE(keys(consulta).size(), 3);
        test::clickCard(cards(consulta), codigo);
        // keys() follows the order of cards(), so a key's position there is also the index of its
        // card. The key must be listed, because indexOf gives -1 otherwise.
        const ui::Card card = cards(consulta)->cards()[keys(consulta).indexOf(codigo)];
        // Its title and date, its amount as it is, and its status; the tab lists no claims, nor counts them.
        QVERIFY2(card.text().contains("R$ 1.234.567,89") && card.text().contains("Aguardando aprovação")
                     && !card.text().contains("pedido"),
                 qPrintable(card.text()));
        // The status is the card's last line, and its colour marks an assessment that still waits
        // for approval.
        QCOMPARE(card.lines.last().value.color, QColor("#B86A00"));
        consulta.screenshot("objects-assessments");

        // Scanning for an assessment needs the right to scan, and then the right to edit it.
        QStringList scans;
        // Stands in as the receiver of scan requests and records the table and key of each one, so
        // the test needs no scanner and can prove that a refused click sends nothing.
        Navigation::provide<Digitalizar>([&](const Digitalizar& scan, QObject*) {
            scans.append(QString("%1 %2").arg(scan.tabela).arg(scan.codigo));
        });
        // Both rights are denied at once, and each round of the loop gives one back. The refusals
        // must therefore come in the order of the checks: rule 88 for scanning first, then rule 37
        // for editing.
        journey.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (1, 37, false), "
                    "(1, 88, false)");
        for (const auto& [regra, recusa] : {std::pair{88, "digitalizar documentos"}, {37, "editar avaliações"}}) {
            test::click(consulta.frame(), "BtnScannerArq");
            // Only the messages about a lacking right are kept, so any other text shown with them
            // does not disturb the count.
            const QStringList recusas = journey.dialogs.takeTexts().filter("sem permissão");
            QVERIFY2(recusas.size() == 1 && recusas[0].contains(recusa), qPrintable(recusas.join('|')));
            QCOMPARE(scans, QStringList());
            journey.sql("delete from Tb_Permissao where Cod_User = 1 and Cod_Regra = ?", {regra});
        }
        test::click(consulta.frame(), "BtnScannerArq");
        QCOMPARE(scans, QStringList{QString("Db_Avaliacao %1").arg(codigo)});

        // Approval stores the flag, the user and the time together. The card stays selected, and
        // the detail now names who approved it.
        journey.dialogs.answer("Sim");
        test::click(consulta.frame(), "Label15");
        QCOMPARE(journey.dialogs.takeTexts().value(0).section('\n', 0, 0),
                 "Quorvan - Aviso: Confirma a Aprovação desta Avaliação?");
        QCOMPARE(journey.scalar("select concat_ws('|', Bit_Aprovacao, Cod_UserAprovacao, Dt_Aprovacao is not null) "
                                "from Db_Avaliacao where Cod_Avaliacao = ?",
                                {codigo}),
                 "t|1|t");
        QCOMPARE(cards(consulta)->selectedKeys(), {codigo});
        QVERIFY(detail(consulta).contains("Aprovada por"));

        test::click(consulta.frame(), "Label5");
        // The same command that opens the editor for an open assessment refuses an approved one
        // before any form appears.
        QCOMPARE(journey.dialogs.takeTexts(),
                 {"Quorvan - Regras de Alteração: Esta avaliação foi aprovada e não aceita alterações."});
        QVERIFY(!test::findWindow("FrmCampos"));

        // The database refuses a change that does not ask first.
        QVERIFY_THROWS_EXCEPTION(
            db::Error, journey.sql("update Db_Avaliacao set Descricao = 'x' where Cod_Avaliacao = ?", {codigo}));
    }

    // An edit shows the whole stored assessment without a header, and saves it over itself.
    void editsAnAssessmentOnOnePage()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "Avaliac");
        // Case 1 holds an approved assessment and an open one. The open one can be edited; the
        // other is there to prove at the end that the save touched nothing else.
        const int avaliacao =
            office.scalar("select Cod_Avaliacao from Db_Avaliacao where Cod_Pasta = 1 and not Bit_Aprovacao").toInt();
        const int outra =
            office.scalar("select Cod_Avaliacao from Db_Avaliacao where Cod_Pasta = 1 and Bit_Aprovacao").toInt();
        test::clickCard(cards(consulta), avaliacao);

        test::click(consulta.frame(), "Label5");
        QWidget* form = test::window("FrmCampos");
        QCOMPARE(form->windowTitle(), "Edição de Avaliação");
        QVERIFY(!test::child(form, "PnlSteps")->isVisible());
        QCOMPARE(commitCaption(form), "Salvar");
        QCOMPARE(textOf(test::field(form, "Tipo de avaliação")), "Avaliação de risco");
        QCOMPARE(textOf(test::field(form, "Descrição")), "Revisão após a audiência de instrução.");
        // Another type drops the steps after it, and they come again from the answers.
        test::chooseItem(test::field(form, "Tipo de avaliação"), "Provisão contábil");
        QCOMPARE(commitCaption(form), "Proximo");
        QVERIFY(!test::findField(form, "Valor sem pedidos"));
        test::click(form, "LblCommit");
        QCOMPARE(commitCaption(form), "Salvar");
        QCOMPARE(textOf(test::field(form, "Tipo de avaliação")), "Provisão contábil");
        test::type(test::field(form, "Valor sem pedidos"), "2.500,00");
        test::type(test::field(form, "Descrição"), "Após a sentença.");
        test::click(form, "LblCommit");
        QVERIFY(!test::findWindow("FrmCampos"));

        // The wizard stores its multi-line description with a closing line break, hence the "\r\n"
        // in the expected text. The editor's user and the time of change are set by the same save.
        QCOMPARE(office.scalar("select concat_ws('|', Cod_TpAvaliacao, Vlr_Avaliacao, Descricao, Cod_UserAlterado, "
                               "Dt_Alterado is not null) from Db_Avaliacao where Cod_Avaliacao = ?",
                               {avaliacao}),
                 "1|2500.00|Após a sentença.\r\n|1|t");
        // A count of 1 means that the other assessment still has no time of change.
        QCOMPARE(
            office.scalar("select count(*) from Db_Avaliacao where Cod_Avaliacao = ? and Dt_Alterado is null", {outra}),
            1);
        QCOMPARE(cards(consulta)->selectedKeys(), {avaliacao});
    }

    // On a case without assessments the commands on one stay usable and say that there is none.
    void theCommandsOfAnEmptyListSaySo()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(3, "Avaliac");
        QCOMPARE(keys(consulta), QList<int>());
        // Each command is clicked on its own and its message taken at once, so a silent command
        // cannot hide behind the message of another.
        for (const char* comando : {"Label5", "Label9", "Label15"}) {
            test::click(consulta.frame(), comando);
            QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Pedido: Nenhuma Avaliação Cadastrada!"});
        }
        // The list's menu too; a new assessment needs none.
        QWidget* lista = cards(consulta)->view()->viewport();
        for (const char* comando : {"Editar Avaliação", "Novo Pedido", "Editar Pedido", "Relatório"}) {
            test::chooseInMenu(lista, QPoint(20, 20), comando);
            QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Pedido: Nenhuma Avaliação Cadastrada!"});
        }
        test::chooseInMenu(lista, QPoint(20, 20), "Nova Avaliação");
        QWidget* editor = test::window("FrmInfAvaliacao");
        QCOMPARE(editor->windowTitle(), "Cadastro de Avaliação");
        test::type(editor, "EdtDtAvaliacao", "01/06/2025");
        test::lookUp(test::child(editor, "BtnEdtTpAvaliacao"), "risco");
        // Choosing the type also fills the correction index with that type's default, and it is
        // stored as key 5 without having been picked.
        QCOMPARE(textOf(test::child(editor, "BtnEdtTpCorrecao")), "Tabela do TJSP");
        test::click(editor, "BtnSalvar");
        QVERIFY(!test::findWindow("FrmInfAvaliacao"));
        // No amount was entered and the assessment has no claims, so 0.00 is stored and not null.
        QCOMPARE(office.scalar("select concat_ws('|', Dt_Avaliacao, Cod_TpAvaliacao, Cod_IndiceCorrecao, "
                               "Vlr_Avaliacao) from Db_Avaliacao where Cod_Pasta = 3"),
                 "2025-06-01|2|5|0.00");
    }

    /// The list says each step that its load reaches, in the tab's word.
    void theListTellsHowFarItsLoadHasCome()
    {
        test::Office office;
        office.sql("update Tb_MenuProcesso set Caption = 'Bem' where Nome = 'PnlProcObjeto'");
        // Slows both functions down so that each step of the load lasts long enough to be seen:
        // the real function gets a new name and a wrapper under the old one sleeps 0.3 seconds
        // before it calls it.
        for (const char* funcao : {"fn_Proc_GridObjeto", "FN_SYS_RegraValidacao"}) {
            office.sql(QString("alter function %1 rename to %1_Rapida").arg(funcao));
            // The wrapper must return what the real function returns, which is read from the
            // database at run time; hence the do block and its format call. QString fills %1 to %3
            // and leaves %s and %L to PostgreSQL. The FN_SYS function takes three integers and the
            // other one, so both the signature and the forwarded arguments vary.
            office.sql(QString("do $$ begin execute format('create function %1(integer%2) returns %s language sql "
                               "as %L', pg_get_function_result('%1_Rapida'::regproc), 'select f.* from pg_sleep(0.3), "
                               "%1_Rapida(%3) f'); end $$")
                           .arg(funcao, QString(funcao).startsWith("FN_SYS") ? ", integer, integer" : "",
                                QString(funcao).startsWith("FN_SYS") ? "$1, $2, $3" : "$1"));
        }
        QStringList ditos;
        QTimer amostra;
        // Samples the list's text while it is still empty and notes it only when it differs from
        // the last one. The window and the list may not exist yet, so both are checked for null.
        connect(&amostra, &QTimer::timeout, this, [&] {
            const QWidget* consulta = test::findWindow("FrmModuloConsultaProcesso");
            const auto* lista = consulta ? consulta->findChild<ui::CardList*>("ScrollGrid") : nullptr;
            if (lista && lista->cards().isEmpty() && (ditos.isEmpty() || ditos.last() != lista->stateText()))
                ditos.append(lista->stateText());
        });
        // The sampling starts before the window opens, or the first text could be missed. It runs
        // while open and waitFor process events.
        amostra.start(5);
        const auto consulta = CaseWindow::open(1, "Objeto");
        test::waitFor([&] { return consulta.frame() && !cards(consulta)->cards().isEmpty(); }, "the objects");
        amostra.stop();
        ditos.removeAll(QString());
        // The steps are looked for one by one because other texts may come between them. Only the
        // order of the last two is checked, by the place where each first appears.
        for (const QString etapa : {"Carregando Bem(s) , Aguarde...", "Validando Usuario", "Buscando Bem no banco"})
            QVERIFY2(ditos.contains(etapa), qPrintable(ditos.join('|')));
        QVERIFY2(ditos.indexOf("Validando Usuario") < ditos.indexOf("Buscando Bem no banco"),
                 qPrintable(ditos.join('|')));
    }

    /// Ctrl takes a card out of the selection and leaves the last selected one current; with none left, the
    /// detail and the commands say so.
    void aCtrlClickTakesAnObjectOutOfTheSelection()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "Objeto");
        QCOMPARE(keys(consulta), QList({1, 2, 3}));
        auto* detalhe = test::child<ui::DetailPane>(consulta.frame(), "PnlListaScrollDados");
        test::clickCard(cards(consulta), 1);
        test::clickCard(cards(consulta), 2, Qt::ControlModifier);
        test::clickCard(cards(consulta), 3, Qt::ControlModifier);
        // The third object was added last, so it is the current one and the detail shows it
        // although three are selected.
        QTRY_VERIFY(detail(consulta).contains("Contrato de locação"));
        test::clickCard(cards(consulta), 1, Qt::ControlModifier);
        QCOMPARE(cards(consulta)->selectedKeys(), QList({2, 3}));
        QCOMPARE(cards(consulta)->current()->key, 3);
        // Events are processed before a plain check here. A retrying check would pass at once on
        // the text already shown and would miss a detail that changes a moment later.
        test::settle();
        QVERIFY(detail(consulta).contains("Contrato de locação"));

        test::clickCard(cards(consulta), 2, Qt::ControlModifier);
        test::clickCard(cards(consulta), 3, Qt::ControlModifier);
        QVERIFY(cards(consulta)->selectedKeys().isEmpty());
        // No card is left selected, so the pane falls back to its own notice. It is retried
        // because the detail follows the selection with a delay.
        QTRY_COMPARE(detalhe->stateText(), "Nenhum andamento selecionado");
        // The buttons stay clickable without a selection and answer with one common message, so
        // none of them may act on the object that was current before.
        for (const char* comando : {"LblEditaObjeto", "LblRemoveObjeto", "BtnEmail"}) {
            test::click(consulta.frame(), comando);
            QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Objeto: Nenhum Objeto selecioando!"});
        }
        // Ctrl on an unselected card selects it even when nothing else is selected.
        test::clickCard(cards(consulta), 2, Qt::ControlModifier);
        QCOMPARE(cards(consulta)->selectedKeys(), {2});
        test::clickCard(cards(consulta), 1, Qt::ControlModifier);
        // A plain click drops all the others, so only object 3 remains of the three that were
        // touched.
        test::clickCard(cards(consulta), 3);
        QCOMPARE(cards(consulta)->selectedKeys(), {3});
    }

    /// A removed file comes back by the right of the object that holds it; an active file's status does nothing, and
    /// its type changes only by the file's right.
    void aRemovedFileIsRestoredByTheObjectsRight()
    {
        test::Office office;
        // The files are put straight into the database before the window opens: one removed, one
        // active. The removed one is inserted first and so has the lower key.
        const int removido = office
                                 .scalar("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho, "
                                         "Bit_Ativo) values ('Db_Objeto', 1, 17, 'http://x/docdigitais/R.pdf', false) "
                                         "returning Cod_Arquivo")
                                 .toInt();
        const int ativo = office
                              .scalar("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                                      "values ('Db_Objeto', 1, 17, 'http://x/docdigitais/A.pdf') returning Cod_Arquivo")
                              .toInt();
        // Ordered by key, the first flag belongs to the removed file and the second to the active
        // one, so "false,true" is the starting state and "true,true" the restored one.
        const QString ativos = "select string_agg(Bit_Ativo::text, ',' order by Cod_Arquivo) from Db_Arquivo "
                               "where TabelaOrigem = 'Db_Objeto' and CodigoOrigem = 1";
        const auto consulta = CaseWindow::open(1, "Objeto");
        test::clickCard(cards(consulta), 1);
        // The tiles show only the active file, while the detailed grid below has a row for both.
        QTRY_COMPARE(test::fileTiles(consulta.frame()).size(), 1);
        test::click(consulta.frame(), "AdvBtnLayoutArquivo");
        auto* grid = test::child<QTableView>(consulta.frame(), "GridArquivoDet");
        QTRY_COMPARE(grid->model()->rowCount(), 2);
        // Finds a row by whether its type is struck through, so the test does not depend on how
        // the grid sorts the files. It gives -1 when no row fits, and it is called again after
        // changes because rows may move.
        const auto linha = [&](bool riscada) {
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QModelIndex tipo = grid->model()->index(row, attachments::FileModel::Tipo);
                if (tipo.data(Qt::FontRole).value<QFont>().strikeOut() == riscada)
                    return row;
            }
            return -1;
        };

        const int ativa = linha(false);
        clickCell(grid, ativa, attachments::FileModel::Status);
        QVERIFY(office.dialogs.isEmpty());
        QCOMPARE(office.scalar(ativos).toString(), "false,true");
        // Its type changes only by the file's own right.
        office.refuseRight(123, ativo);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50); // Not a double click.
        clickCell(grid, ativa, attachments::FileModel::Tipo);
        auto* tipos = test::child<QComboBox>(consulta.frame(), "CmbTpArquivo");
        // The list of types is filled after the click, so its items are waited for before one is
        // picked.
        QTRY_VERIFY(tipos->count() > 1);
        const QString atual = grid->model()->index(ativa, attachments::FileModel::Tipo).data().toString();
        // Picks a type other than the present one; choosing the same again would be no change, and
        // the right might never be asked.
        const int outro = tipos->itemText(0) == atual ? 1 : 0;
        QTRY_VERIFY(tipos->view()->isVisible());
        const QRect item = tipos->view()->visualRect(tipos->model()->index(outro, 0));
        // The popup is a view of its own, so the click goes to its viewport at the centre of the
        // item, as a user would choose it.
        QTest::mouseClick(tipos->view()->viewport(), Qt::LeftButton, {}, item.center());
        test::settle();
        QCOMPARE(office.dialogs.takeTexts().join('|'),
                 "Quorvan - Regras de Usuário: Recusado para o registro " + QString::number(ativo));
        // The stored type is still 17, so the refusal came before anything was written.
        QCOMPARE(office.scalar("select Cod_TpArquivo from Db_Arquivo where Cod_Arquivo = ?", {ativo}).toInt(), 17);

        // The right is now refused for object 1, which holds the file, and the restoration fails
        // naming record 1, not the file.
        office.refuseRight(116, 1);
        clickCell(grid, linha(true), attachments::FileModel::Status);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Regras de Usuário: Recusado para o registro 1"});
        QCOMPARE(office.scalar(ativos).toString(), "false,true");
        // The refusal moves to the file's own key and the restoration succeeds, which proves that
        // the object's key is the one asked about. This needs the new refusal to take the place of
        // the one for object 1.
        office.refuseRight(116, removido);
        clickCell(grid, linha(true), attachments::FileModel::Status);
        QVERIFY(office.dialogs.isEmpty());
        QCOMPARE(office.scalar(ativos).toString(), "true,true");
    }

    /// The assessment's files go to a folder only while one is selected: never the tile that the user took out.
    void anAssessmentsDeselectedFileIsNotDownloaded()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "Avaliac");
        // An assessment is selected as soon as the tab opens, and value(0) takes its key; it would
        // be 0 if none were.
        const int avaliacao = cards(consulta)->selectedKeys().value(0);
        office.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                   "values ('Db_Avaliacao', ?, 17, 'http://x/docdigitais/laudo.pdf')",
                   {avaliacao});
        test::clickCard(cards(consulta), avaliacao);
        QTRY_COMPARE(test::fileTiles(consulta.frame()).size(), 1);
        test::clickFileTile(consulta.frame(), 0);
        // Ctrl on the only selected tile deselects it. The tile stays on screen, so the command
        // must go by the selection and not by what is shown.
        test::clickFileTile(consulta.frame(), 0, Qt::ControlModifier);
        QVERIFY(test::selectedFileTiles(consulta.frame()).isEmpty());
        // fileCommand reports whether the command could be used, and here a false result is the
        // one expected.
        QVERIFY(!test::fileCommand(consulta.frame(), "Baixar p/ pasta"));
    }

    /// A save whose file changes the database refuses keeps the editor; the next save makes every change once.
    void aRefusedFileChangeIsMadeOnceByTheNextSave()
    {
        test::Office office;
        QList<int> guardados;
        // Two stored files of type 6 for object 1. Their keys are kept in order, since the trigger
        // below is aimed at the second.
        for (const char* nome : {"S1", "S2"}) {
            guardados.append(office
                                 .scalar("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                                         "values ('Db_Objeto', 1, 6, 'http://x/docdigitais/' || ? || '.pdf') "
                                         "returning Cod_Arquivo",
                                         {nome})
                                 .toInt());
        }
        office.sql("create function em_uso() returns trigger language plpgsql as "
                   "$$ begin raise exception 'Arquivo em uso.'; end $$");
        // Only switching off the second file is refused. The first would go through if the changes
        // were kept one by one, so this exposes a save that is half done.
        office.sql(QString("create trigger em_uso before update on Db_Arquivo for each row "
                           "when (old.Cod_Arquivo = %1 and not new.Bit_Ativo) execute function em_uso()")
                       .arg(guardados[1]));
        const QString arquivos = "select string_agg(Cod_TpArquivo || ':' || Bit_Ativo, ' ' order by Cod_Arquivo) "
                                 "from Db_Arquivo where TabelaOrigem = 'Db_Objeto' and CodigoOrigem = 1";
        const auto consulta = CaseWindow::open(1, "Objeto");
        test::clickCard(cards(consulta), 1);
        test::click(consulta.frame(), "LblEditaObjeto");
        QWidget* editor = test::window("FrmInfObjeto");
        QTRY_COMPARE(test::fileTiles(editor).size(), 2);
        test::clickFileTile(editor, 0);
        test::clickFileTile(editor, 1, Qt::ControlModifier);
        office.dialogs.answer("Sim");
        QVERIFY(test::fileCommand(editor, "Remover"));
        QCOMPARE(office.dialogs.take().size(), 1);
        test::attachFiles(editor, {pdf("nova.pdf")});
        // Two tiles removed and one file attached leave one. None of this is in the database yet.
        QCOMPARE(test::fileTiles(editor).size(), 1);

        test::click(editor, "BtnSalvar");
        test::finishTransfers();
        const QStringList ditos = office.dialogs.takeTexts();
        QVERIFY2(ditos.size() == 1 && ditos[0].contains("Arquivo em uso."), qPrintable(ditos.join('|')));
        // Comparing the pointers shows that the same editor stayed open with its pending changes,
        // and not a new one opened in its place.
        QCOMPARE(test::findWindow("FrmInfObjeto"), editor);
        QCOMPARE(test::fileTiles(editor).size(), 1);
        const QString depoisDoPrimeiro = office.scalar(arquivos).toString();
        QCOMPARE(depoisDoPrimeiro, "6:true 6:true"); // The editor's file changes stand or fall together.

        // With the trigger gone, a second click on the same button must be enough, without
        // removing or attaching anything again.
        office.sql("drop trigger em_uso on Db_Arquivo");
        test::click(editor, "BtnSalvar");
        test::finishTransfers();
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(!test::findWindow("FrmInfObjeto"));
        const QString depois = office.scalar(arquivos).toString();
        // Both old files are now off, and three colons mean three rows: the new file was stored
        // once although the save was tried twice. Its type is not assumed, so only its flag is
        // checked.
        QVERIFY2(depois.startsWith("6:false 6:false ") && depois.count(':') == 3, qPrintable(depois));
        QVERIFY(depois.endsWith(":true"));
        // Neither save added an object beside the one being edited.
        QCOMPARE(office.scalar("select count(*) from Db_Objeto where Cod_Pasta = 1").toInt(), 3);
    }

    void aDropOnATabThatListsNothingSaysSo_data()
    {
        // Each row names a tab, a case, the database function that fills the tab's list and the
        // warning expected. The function is needed for the second half of the test, where it is
        // made unavailable. The warnings are spelled exactly as the program shows them.
        QTest::addColumn<QString>("aba");
        QTest::addColumn<int>("codPasta");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("aviso");
        QTest::addRow("assessments") << "Avaliac" << 3 << "FN_PROC_GridAvaliacao"
                                     << "Nenhuma avaliação encontrada para esta pasta!";
        QTest::addRow("deposits") << "Deposito" << 2 << "FN_PROC_GridDeposito_Processo"
                                  << "Nenhum depoósito Encontado para esta pasta!";
        QTest::addRow("objects") << "Objeto" << 2 << "fn_Proc_GridObjeto"
                                 << "Nenhum Objetoencontado(a) para esta pasta!";
    }

    /// In a list that has no record, and in one that could not be read, no file panel is there to take the files.
    void aDropOnATabThatListsNothingSaysSo()
    {
        QFETCH(QString, aba);
        QFETCH(int, codPasta);
        QFETCH(QString, lista);
        QFETCH(QString, aviso);
        test::Office office;
        // Makes the objects tab empty whatever the case holds. The other two rows of data do not
        // depend on it.
        office.sql("update Db_Objeto set Bit_Ativo = false where Cod_Pasta = ?", {codPasta});
        const QString laudo = pdf("laudo.pdf");
        // The first round has an empty list and the second one that fails to load. The order
        // matters, because renaming the function cannot be undone within the loop.
        for (const bool falha : {false, true}) {
            if (falha)
                office.sql(QString("alter function %1 rename to %1_Fora").arg(lista));
            const auto consulta = CaseWindow::open(codPasta, aba);
            QCOMPARE(keys(consulta), QList<int>());
            // The drop itself is taken, and the warning follows. It is not turned away silently,
            // and no type is asked for.
            QVERIFY(test::dropFiles(consulta.frame(), {laudo}));
            QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: " + aviso});
            QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        }
    }

    // Follows a claim from creation through reopening to a change of method, and ends in the
    // editor of its assessment. The claims belong to the assessment not yet approved, since an
    // approved one takes no changes.
    void editsClaimsThroughTheCardMenu()
    {
        test::Journey journey;
        journey.clickTile(Modulo::Consulta);
        const CaseWindow consulta;
        consulta.search("CIV-0001");
        consulta.clickTab("PnlProcAvaliacao");
        const int avaliacao =
            journey.scalar("select Cod_Avaliacao from Db_Avaliacao where Cod_Pasta = 1 and not Bit_Aprovacao").toInt();
        // Remembered so that a refused save can be shown to have added no claim.
        const int antes = journey.scalar("select max(Cod_Pedido) from db_Pedido").toInt();

        // 5. A claim whose method asks for parameters of every kind that a column keeps.
        test::chooseInCardMenu(cards(consulta), avaliacao, "Novo Pedido");
        QWidget* editor = test::window("FrmInfPedido");
        QCOMPARE(editor->windowTitle(), "Cadastro de Pedido");
        // Choosing the type brings its default method and index, and with the method the parameter
        // fields that are filled next.
        test::lookUp(test::child(editor, "BtnEdtTpPedido"), "materiais");
        QCOMPARE(textOf(test::child(editor, "CmbModoCalc")), "Correção e juros");
        QCOMPARE(textOf(test::child(editor, "CmbIndiceAtt")), "IPCA-E");
        // One table serves both to fill the fields and to check them after reopening, so each text
        // must be written exactly as the editor shows it again.
        const QList<std::pair<QString, QString>> parametros{{"Valor", "1.500,25"},
                                                            {"Data base", "15/03/2024"},
                                                            {"Juros ao mês", "1,5"},
                                                            {"Meses", "18"},
                                                            {"Fundamento", "Art. 389"},
                                                            {"Fator de correção", "1,0425"},
                                                            {"Base de cálculo", "Valor da condenação"},
                                                            {"Memória de cálculo", "Tabela do TJSP até março."}};
        for (const auto& [caption, texto] : parametros) {
            if (caption == "Base de cálculo")
                test::chooseItem(test::field(editor, caption), texto);
            else
                test::type(test::field(editor, caption), texto);
        }
        test::type(editor, "MmDescricao", "Lucros cessantes.");

        // An unreadable date is refused, not stored as empty.
        test::type(test::field(editor, "Data base"), "31/02/2024");
        test::click(editor, "BtnSalvar");
        QCOMPARE(journey.dialogs.take().size(), 1);
        QCOMPARE(journey.scalar("select max(Cod_Pedido) from db_Pedido").toInt(), antes);
        test::type(test::field(editor, "Data base"), "15/03/2024");
        test::screenshot(editor, "objects-claim-editor");
        test::click(editor, "BtnSalvar");
        QVERIFY(!test::findWindow("FrmInfPedido"));

        const int pedido = journey.scalar("select max(Cod_Pedido) from db_Pedido").toInt();
        // Reads the claim as one string. concat_ws leaves nulls out, and the later check of a
        // method without parameters depends on this: its unused columns simply vanish from the
        // text.
        const auto guardado = [&] {
            return journey
                .scalar("select concat_ws('|', Cod_Avaliacao, Cod_TpPedido, Cod_ModoCalc, Cod_IndiceCorrecao, "
                        "Vlr_Pedido, Dt_Base, Perc_Juros, Nr_Meses, Nr_Fator, Cod_BaseCalculo, Memoria_Calculo, "
                        "Info_Adicional, Descricao) from db_Pedido where Cod_Pedido = ?",
                        {pedido})
                .toString();
        };
        // Traced: 1.500,25 becomes 1500.25, 1,5 % becomes 0.015000, the factor 1,0425 becomes
        // 1.042500 and the base of calculation is kept by its key, 2. "Fundamento" has no column
        // of its own and goes into the extra text as a tag.
        QCOMPARE(guardado(), QString("%1|2|2|1|1500.25|2024-03-15|0.015000|18|1.042500|2|Tabela do TJSP até março.\r\n|"
                                     "<Fundamento>Art. 389</Fundamento>|Lucros cessantes.")
                                 .arg(avaliacao));
        QCOMPARE(cards(consulta)->selectedKeys(), {avaliacao});
        QVERIFY2(detail(consulta).contains("R$ 1.500,25"), qPrintable(detail(consulta)));

        // The card's menu opens while another session holds the claims, and lists them once they come.
        db::Connection outra(Session::current().pool()->parameters());
        QMenu* menu = nullptr;
        QMenu* pedidos = nullptr;
        // The lock lasts as long as this transaction, and in this mode it holds back even readers.
        // The menu must therefore open without waiting for the claims, and the loading entry can
        // be checked without a race.
        outra.transaction([&] {
            outra.execute({"lock table db_Pedido in access exclusive mode"});
            ui::CardView* view = cards(consulta)->view();
            const auto* model = static_cast<const ui::CardModel*>(view->model());
            // The point lies 20 pixels right of the card's left edge and 3 below its top, so it is
            // on the card and opens the card's menu. The event is sent directly because no claim
            // can be chosen yet.
            const QPoint onCard = view->rectOf(*model->find(avaliacao)).topLeft() + QPoint(20, 3);
            QContextMenuEvent event(QContextMenuEvent::Mouse, onCard, view->viewport()->mapToGlobal(onCard));
            QApplication::sendEvent(view->viewport(), &event);
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            pedidos = menu->findChild<QMenu*>();
            QCOMPARE(pedidos->actions().value(0)->text(), "Carregando pedido(s), aguarde...");
        });
        // The transaction is over and the lock released, so processing events lets the claims
        // arrive in the menu that is already open.
        test::settle();
        QStringList listados;
        for (const QAction* action : pedidos->actions())
            listados.append(action->text());
        QVERIFY2(listados.contains("Danos materiais · R$ 1.500,25")
                     && !listados.contains("Carregando pedido(s), aguarde..."),
                 qPrintable(listados.join(" | ")));
        QVERIFY(pedidos->isEnabled());
        menu->close();

        // Reopened, it shows every stored value.
        test::chooseInCardMenu(cards(consulta), avaliacao, "Danos materiais · R$ 1.500,25");
        editor = test::window("FrmInfPedido");
        QCOMPARE(editor->windowTitle(), "Editação de Pedido");
        QCOMPARE(textOf(test::child(editor, "BtnEdtTpPedido")), "Danos materiais");
        QCOMPARE(textOf(test::child(editor, "MmDescricao")), "Lucros cessantes.");
        // What the editor shows is what was typed, so the formatting survives being stored as
        // numbers, dates and keys.
        for (const auto& [caption, texto] : parametros)
            QCOMPARE(textOf(test::field(editor, caption)), texto);

        // A claim whose type is no longer offered shows its type all the same.
        editor->close();
        // The claim keeps its type's key, but the type is no longer among those offered, so its
        // name has to come from elsewhere than the list of choices.
        journey.sql("update Tb_TpPedido set Bit_Ativo = false where Nome = 'Danos materiais'");
        test::chooseInCardMenu(cards(consulta), avaliacao, "Danos materiais · R$ 1.500,25");
        editor = test::window("FrmInfPedido");
        // The name arrives after the window does, so it is waited for before it is compared.
        test::waitFor([&] { return !textOf(test::child(editor, "BtnEdtTpPedido")).isEmpty(); }, "the type");
        QCOMPARE(textOf(test::child(editor, "BtnEdtTpPedido")), "Danos materiais");
        editor->close();
        // The type is made available again, since the steps below type it by name and need it to
        // be found.
        journey.sql("update Tb_TpPedido set Bit_Ativo = true where Nome = 'Danos materiais'");
        test::chooseInCardMenu(cards(consulta), avaliacao, "Danos materiais · R$ 1.500,25");
        editor = test::window("FrmInfPedido");

        // A method without parameters shows none, and leaves none stored; the index stays.
        test::chooseItem(test::child(editor, "CmbModoCalc"), "Estimativa do juízo");
        QVERIFY(!test::findField(editor, "Valor"));
        QCOMPARE(textOf(test::child(editor, "CmbIndiceAtt")), "IPCA-E");
        test::screenshot(editor, "objects-claim-editor-no-parameters");
        test::click(editor, "BtnSalvar");
        QVERIFY(!test::findWindow("FrmInfPedido"));
        // The parameter columns are null now and drop out of the text: the assessment, type 2,
        // method 3, index 1 and the description remain.
        QCOMPARE(guardado(), QString("%1|2|3|1|Lucros cessantes.").arg(avaliacao));

        // A type typed in full, never chosen: the first save brings its lists and says so, the next one stores it.
        test::chooseInCardMenu(cards(consulta), avaliacao, "Novo Pedido");
        editor = test::window("FrmInfPedido");
        // Typing alone chooses nothing, so the editor does not yet know the method or the
        // parameters that belong to this type.
        test::type(editor, "BtnEdtTpPedido", "Danos materiais");
        test::click(editor, "BtnSalvar");
        QCOMPARE(journey.dialogs.takeTexts(),
                 {"Quorvan - Pedido: Confira o método de cálculo e os seus parâmetros, e salve novamente!"});
        // The refused save has filled in the default method and its fields, so the user can see
        // them before they are stored.
        QCOMPARE(textOf(test::child(editor, "CmbModoCalc")), "Correção e juros");
        QVERIFY(test::findField(editor, "Valor"));
        test::chooseItem(test::child(editor, "CmbModoCalc"), "Estimativa do juízo");
        test::click(editor, "BtnSalvar");
        QVERIFY(!test::findWindow("FrmInfPedido"));
        QCOMPARE(journey.scalar("select concat_ws('|', Cod_TpPedido, Cod_ModoCalc) from db_Pedido "
                                "where Cod_Pedido = (select max(Cod_Pedido) from db_Pedido)"),
                 "2|3");

        // The fixed assessment editor shows the stored assessment, and refuses a date to come.
        test::chooseInCardMenu(cards(consulta), avaliacao, "Editar Avaliação");
        editor = test::window("FrmInfAvaliacao");
        QCOMPARE(test::child<QLabel>(editor, "LblTituloPrincipal")->text(), "Edição de Avaliaçao");
        QCOMPARE(editor->windowTitle(), "Edição de Avaliação");
        QCOMPARE(textOf(test::child(editor, "BtnEdtTpAvaliacao")), "Avaliação de risco");
        QCOMPARE(textOf(test::child(editor, "BtnEdtTpCorrecao")), "Tabela do TJSP");
        // Tomorrow is worked out at run time, so the date lies in the future whenever the test
        // runs.
        test::type(editor, "EdtDtAvaliacao", QDate::currentDate().addDays(1).toString("dd/MM/yyyy"));
        test::screenshot(editor, "objects-assessment-editor");
        test::click(editor, "BtnSalvar");
        QCOMPARE(journey.dialogs.takeTexts(), {"Quorvan - Andamento: Data de Avaliação não pode ser Futura!"});
        test::type(editor, "EdtDtAvaliacao", "01/06/2025");
        test::type(editor, "MmDescricao", "Revista.");
        test::click(editor, "BtnSalvar");
        QVERIFY(!test::findWindow("FrmInfAvaliacao"));
        QCOMPARE(journey.scalar("select concat_ws('|', Dt_Avaliacao, Cod_TpAvaliacao, Cod_IndiceCorrecao, Descricao) "
                                "from Db_Avaliacao where Cod_Avaliacao = ?",
                                {avaliacao}),
                 "2025-06-01|2|5|Revista.");
    }

    // A type's default method, or a method chosen, that asks for nothing leaves the indices as they were (a type's own
    // index alone); one that asks brings its own indices in their place, the first chosen.
    void aClaimTypeOffersTheIndicesOfItsMethodOnlyWhenItAsksForParameters()
    {
        test::Office office;
        // Gives method 3, "Estimativa do juízo", an index of its own, INPC. Without it, the
        // indices would stay as they were merely because the method had none to offer.
        office.sql("insert into Tb_ModoCalcIndice (Cod_ModoCalc, Cod_IndiceCorrecao) values (3, 2)");
        const auto consulta = CaseWindow::open(1, "Avaliac");
        const int avaliacao =
            office.scalar("select Cod_Avaliacao from Db_Avaliacao where Cod_Pasta = 1 and not Bit_Aprovacao").toInt();
        test::chooseInCardMenu(cards(consulta), avaliacao, "Novo Pedido");
        QWidget* editor = test::window("FrmInfPedido");
        // Puts the whole list and the current item in one string, such as "INPC|IPCA-E > INPC", so
        // that one comparison covers both.
        const auto indices = [editor] {
            auto* combo = test::child<QComboBox>(editor, "CmbIndiceAtt");
            QStringList itens;
            for (int i = 0; i < combo->count(); ++i)
                itens.append(combo->itemText(i));
            return itens.join('|') + " > " + combo->currentText();
        };
        // The first type comes again after the second, to show that the three indices brought by
        // "rescis" are replaced and do not pile up.
        for (const auto& [tipo, esperado] : {std::pair("morais", "Tabela do TJSP > Tabela do TJSP"),
                                             std::pair("rescis", "IPCA-E|Tabela do TJSP|Taxa Selic > IPCA-E"),
                                             std::pair("morais", "Tabela do TJSP > Tabela do TJSP")}) {
            test::lookUp(test::child(editor, "BtnEdtTpPedido"), tipo);
            QCOMPARE(indices(), QString(esperado));
        }
        test::lookUp(test::child(editor, "BtnEdtTpPedido"), "materiais");
        // Choosing IPCA-E before each change makes the outcomes differ: "Valor informado" puts its
        // own first index, INPC, in its place, while "Estimativa do juízo" asks for nothing and
        // keeps it. An empty index means that none is chosen beforehand.
        for (const auto& [metodo, indice, esperado] :
             {std::tuple("Valor informado", "IPCA-E", "INPC|IPCA-E > INPC"),
              std::tuple("Estimativa do juízo", "IPCA-E", "INPC|IPCA-E > IPCA-E"),
              std::tuple("Correção e juros", "", "IPCA-E|Tabela do TJSP|Taxa Selic > IPCA-E")}) {
            if (!QString(indice).isEmpty())
                test::chooseItem(test::child(editor, "CmbIndiceAtt"), indice);
            test::chooseItem(test::child(editor, "CmbModoCalc"), metodo);
            test::settle();
            QCOMPARE(indices(), QString(esperado));
        }
    }

    // Esc in a type's list: the assessment editor gives back what was typed, the claim editor empties the field.
    void escInATypeListIsEachEditorsOwn()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "Avaliac");
        const int avaliacao =
            office.scalar("select Cod_Avaliacao from Db_Avaliacao where Cod_Pasta = 1 and not Bit_Aprovacao").toInt();
        // The last entry is the text expected after Esc: the same as typed in the assessment
        // editor, empty in the claim editor.
        for (const auto& [comando, janela, campo, digitado, depois] :
             {std::tuple("Nova Avaliação", "FrmInfAvaliacao", "BtnEdtTpAvaliacao", "risco", "risco"),
              std::tuple("Nova Avaliação", "FrmInfAvaliacao", "BtnEdtTpCorrecao", "ipca", "ipca"),
              std::tuple("Novo Pedido", "FrmInfPedido", "BtnEdtTpPedido", "materiais", "")}) {
            test::chooseInCardMenu(cards(consulta), avaliacao, comando);
            QWidget* editor = test::window(janela);
            QWidget* field = test::child(editor, campo);
            // The search must open a list with rows, because Esc is meant for the list. Without
            // one, the key would go elsewhere.
            QVERIFY(!test::quickSearch(field, digitado).isEmpty());
            test::pressInList(field, Qt::Key_Escape);
            QCOMPARE(field->property("text").toString(), QString(depois));
            editor->close();
            test::settle();
        }
    }

    // A type or index that matches nothing leaves what was typed as it is, with no list and no mark.
    void aTypeThatMatchesNothingKeepsItsText()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "Avaliac");
        const int avaliacao =
            office.scalar("select Cod_Avaliacao from Db_Avaliacao where Cod_Pasta = 1 and not Bit_Aprovacao").toInt();
        for (const auto& [comando, janela, campo] :
             {std::tuple("Nova Avaliação", "FrmInfAvaliacao", "BtnEdtTpAvaliacao"),
              std::tuple("Nova Avaliação", "FrmInfAvaliacao", "BtnEdtTpCorrecao"),
              std::tuple("Novo Pedido", "FrmInfPedido", "BtnEdtTpPedido")}) {
            test::chooseInCardMenu(cards(consulta), avaliacao, comando);
            QWidget* editor = test::window(janela);
            QWidget* field = test::child(editor, campo);
            // An empty result means that no list came up. The field keeps the text, and no message
            // interrupts the typing.
            QCOMPARE(test::quickSearch(field, "xyzw"), QStringList());
            QCOMPARE(textOf(field), "xyzw");
            QCOMPARE(office.dialogs.takeTexts(), QStringList());
            editor->close();
            test::settle();
        }
    }

    // Esc, or up from the first row, in the assessment editor's lists closes them on the row that they show, so that
    // the type's gives the correction field its default index; then the field gets back what was typed.
    void theAssessmentEditorsListsCloseOnTheRowThatTheyShow()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "Avaliac");
        const int avaliacao =
            office.scalar("select Cod_Avaliacao from Db_Avaliacao where Cod_Pasta = 1 and not Bit_Aprovacao").toInt();
        // Both keys are used on a fresh editor, as the first pass leaves the fields filled. Up
        // counts as leaving because the search has a single row, which is the first.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Up}) {
            test::chooseInCardMenu(cards(consulta), avaliacao, "Nova Avaliação");
            QWidget* editor = test::window("FrmInfAvaliacao");
            QCOMPARE(test::child<QLabel>(editor, "LblTituloPrincipal")->text(), "Cadastro de Avaliaçao");
            QCOMPARE(editor->windowTitle(), "Cadastro de Avaliação");
            QWidget* tipo = test::child(editor, "BtnEdtTpAvaliacao");
            QWidget* indice = test::child(editor, "BtnEdtTpCorrecao");
            QCOMPARE(test::quickSearch(tipo, "risco"), QStringList{"Avaliação de risco"});
            test::pressInList(tipo, key);
            // The field returns to the typed "risco", yet the row shown had its effect: the
            // correction index now holds the default of "Avaliação de risco".
            QCOMPARE(textOf(tipo), "risco");
            QCOMPARE(textOf(indice), "Tabela do TJSP");
            QVERIFY(!test::quickSearch(indice, "ipca").isEmpty());
            test::pressInList(indice, key);
            QCOMPARE(textOf(indice), "ipca");
            editor->close();
            test::settle();
        }
    }

    /// A parameter's list is searched for the text as typed, with no wildcards, and not without the parameter that it
    /// names; Esc in it empties the field and its key, as in the claim's type.
    void aClaimParametersListLeftWithEscIsEmptied()
    {
        test::Journey journey;
        // Adds two list parameters to method 2, the default of the type chosen below. "Perito" is
        // built from the text searched for and from the value of "Vara", so its rows show exactly
        // what reaches the query.
        journey.sql("insert into Vrel.Sys_ModoCalcParam (Cod_ModoCalc, Ordem, Caption, Tipo, Coluna, Coluna_Busca, "
                    "Consulta) values (2, 9, 'Vara', 'COMBO_SQL', 'INFO_ADICIONAL', 'Vara', $$select 3, 'Cível'$$), "
                    "(2, 10, 'Perito', 'COMBO_SQL', 'INFO_ADICIONAL', null, "
                    "$$select 7, 'Perito do ' || @ARGUMENTO::text || @COLUMN_Vara::text$$)");
        journey.clickTile(Modulo::Consulta);
        const CaseWindow consulta;
        consulta.search("CIV-0001");
        consulta.clickTab("PnlProcAvaliacao");
        const int avaliacao =
            journey.scalar("select Cod_Avaliacao from Db_Avaliacao where Cod_Pasta = 1 and not Bit_Aprovacao").toInt();
        test::chooseInCardMenu(cards(consulta), avaliacao, "Novo Pedido");
        QWidget* editor = test::window("FrmInfPedido");
        test::lookUp(test::child(editor, "BtnEdtTpPedido"), "materiais");

        QWidget* perito = test::field(editor, "Perito");
        // "Vara" is still empty, so the search gives no rows and says which field is missing.
        QCOMPARE(test::quickSearch(perito, "juízo"), QStringList());
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Informação Adicional: Vara não informado.\n"
                                                          "Campo é obrigatorio para consulta, verifique!"});
        // The query of "Vara" ignores the search text, so an empty search finds its single row,
        // with key 3.
        test::lookUp(test::field(editor, "Vara"), "");
        // Traced: "Perito do " followed by the text as typed, "juízo", and then 3. No wildcard is
        // put round the text, and the other field gives its key, not the name "Cível".
        QCOMPARE(test::quickSearch(perito, "juízo"), QStringList{"Perito do juízo3"});
        QCOMPARE(textOf(perito), "Perito do juízo3");
        test::pressInList(perito, Qt::Key_Escape);
        QCOMPARE(textOf(perito), "");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList());
    }

    /// Another workstation stores a description while the editor is open: the save asks first, and a reload shows
    /// what that one stored.
    void aSaveOverAnotherWorkstationsChangeAsksFirst_data()
    {
        // The same conflict is tried on two editors. caption is how the message names the changed
        // field; for an object it is the label that the object's type gives to the description.
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("editorName");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::newRow("object") << "PnlProcObjeto"
                                << "FrmInfObjeto"
                                << "EdtCampoDesc"
                                << "Db_Objeto"
                                << "Matrícula e endereço";
        QTest::newRow("claim") << "PnlProcAvaliacao"
                               << "FrmInfPedido"
                               << "MmDescricao"
                               << "db_Pedido"
                               << "Descrição";
    }

    void aSaveOverAnotherWorkstationsChangeAsksFirst()
    {
        QFETCH(QString, tab);
        QFETCH(QString, editorName);
        QFETCH(QString, field);
        QFETCH(QString, table);
        QFETCH(QString, caption);
        test::Journey journey;
        journey.clickTile(Modulo::Consulta);
        const CaseWindow consulta;
        consulta.search("CIV-0001");
        consulta.clickTab(tab);
        int codigo = 0;
        // The two editors open differently: an object from the button of its tab, for the card
        // already selected, and a claim from the menu of its assessment's card.
        if (table == "Db_Objeto") {
            codigo = cards(consulta)->selectedKeys().value(0);
            test::click(consulta.frame(), "LblEditaObjeto");
        } else {
            const int avaliacao =
                journey.scalar("select Cod_Avaliacao from Db_Avaliacao where Cod_Pasta = 1 and not Bit_Aprovacao")
                    .toInt();
            codigo = journey
                         .scalar("select Cod_Pedido from db_Pedido where Cod_Avaliacao = ? and Cod_TpPedido = 2",
                                 {avaliacao})
                         .toInt();
            test::chooseInCardMenu(cards(consulta), avaliacao, "Danos materiais · R$ 12.480,50");
        }
        QWidget* editor = test::window(editorName);
        // Reads the description from either table. mid(3) cuts the three-letter prefix, so
        // Db_Objeto gives the key column Cod_Objeto and db_Pedido gives Cod_Pedido.
        const auto stored = [&] {
            return journey
                .scalar(QString("select Descricao from %1 where Cod_%2 = ?").arg(table, table.mid(3)), {codigo})
                .toString();
        };

        test::type(editor, field, "Revisto aqui.");
        // The outside change must come after the editor has loaded the record, or the editor would
        // already know it and have nothing to ask.
        journey.sql(QString("update %1 set Descricao = 'Mudado lá.' where Cod_%2 = ?").arg(table, table.mid(3)),
                    {codigo});
        // The question is answered with the full text of the choice to reload, which gives up what
        // was typed here.
        journey.dialogs.answer("Recarregar o registro, descartando o que foi digitado aqui");
        test::click(editor, "BtnSalvar");
        const QList<messages::Message> shown = journey.dialogs.take();
        QCOMPARE(shown.size(), 1);
        // The message names the field that differs. Nothing from this editor has been stored, and
        // its field now shows the other workstation's text.
        QCOMPARE(shown[0].text, "Campo alterado: " + caption + ".");
        QCOMPARE(stored(), "Mudado lá.");
        QCOMPARE(textOf(test::child(editor, field)), "Mudado lá.");

        // The reload has made the stored state the editor's starting point, so the same text typed
        // again is saved without a question.
        test::type(editor, field, "Revisto aqui.");
        test::click(editor, "BtnSalvar");
        QVERIFY(journey.dialogs.isEmpty());
        QVERIFY(!test::findWindow(editorName));
        QCOMPARE(stored(), "Revisto aqui.");
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so its moc file has to
// be included after it, as the next line does.
QUORVAN_TEST_MAIN(Objects)
#include "tst_objects.moc"
