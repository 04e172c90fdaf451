/*
 * Exercises the progress tab of a case window: which entries, details and files it shows, what its
 * commands refuse, and what they write. Most tests fill case 30 through the fixture, open a
 * ProgressTab, select cards by entry key and click commands by name, then compare the dialogs, the
 * rights asked or the rows in the database. Failures are brought about in the database itself, by
 * dropping or wrapping its functions, delaying its answers, holding a lock or cutting its
 * connections. Recording of rights or statements starts just before the step under test, since
 * opening the tab asks for some too.
 */
#include "attachments/filemodel.h"
#include "db/querylog.h"
#include "progress/fixture.h"
#include "records/andamentos.h"
#include "shared/navigation.h"
#include "shared/requests/protocol.h"
#include "shared/session.h"
#include "support/attachments.h"
#include "support/files.h"
#include "support/relay.h"
#include "ui/cards/cardmodel.h"
#include "ui/cards/cardview.h"
#include "ui/html/detailpane.h"

#include <QTest>

#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

#include <sys/file.h>

using namespace quorvan;
using test::ProgressTab;

namespace {

// Takes the dialogs shown since the last call and leaves none behind, so each check speaks of its
// own step. Only the program's prefix is removed; the rest of the title stays, as in "Andamento:
// ...", and tells which part of the program spoke. Several dialogs are joined by a bar.
QString said(test::Office& office)
{
    return office.dialogs.takeTexts().join('|').remove("Quorvan - ");
}

// Denies the rule to user 1, whom the session runs as, without naming an item, so the denial is
// not tied to one entry or file. A test that needs the right back deletes the row.
void deny(test::Office& office, int regra)
{
    office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (1, ?, false)", {regra});
}

// Writes each document as its key and one letter for its role. The role's number is the index into
// "-PA", so 0 gives "-", 1 gives "P" and 2 gives "A"; a further role would need a further letter
// here. A list of 803 with role 1 and 804 with role 0 reads "803P 804-".
QString papeis(const AbreProtocolo& pedido)
{
    QStringList papeis;
    for (const AbreProtocolo::Documento& documento : pedido.documentos)
        papeis.append(QString::number(documento.codigo) + QString("-PA")[int(documento.papel)]);
    return papeis.join(' ');
}

} // namespace

// The lists of entries expected below run from the newest to the oldest and hold only the cards
// now unfolded. Entry 9005 is therefore absent from most of them: it sits under number 900, which
// stays folded until a test opens it.
class Tab : public QObject {
    Q_OBJECT

private slots:
    void shortensDescriptions()
    {
        const QString fifty(50, 'a');
        QCOMPARE(records::previaDoAndamento(fifty), fifty);
        // Fifty characters fit as they are; the fifty-first is cut off and replaced by three dots.
        QCOMPARE(records::previaDoAndamento(fifty + 'b'), fifty + "...");
        // The text has 64 characters but is not cut: the 60 blanks shrink to one and the break
        // becomes a blank, which leaves five characters.
        QCOMPARE(records::previaDoAndamento("a" + QString(60, ' ') + "b\nc"), "a b c");
        // Fifty leading blanks use up the whole preview: the letter after them is lost, the result
        // is empty and no dots are added.
        QCOMPARE(records::previaDoAndamento(QString(50, ' ') + "a"), "");
    }

    void opensOnTheLinkedEntryAndFoldsItsNumber()
    {
        test::Office office;
        test::addEntries(office);
        test::addFileRow(office, 800, 9005);
        // The selection names the number as well as the entry, so the tab must unfold 900 in place
        // of the case's own number. That is why 9005 is the only entry listed.
        const auto tab = ProgressTab::open(30, {.numeroAndamento = 900, .andamento = 9005});
        QCOMPARE(tab.entries(), {9005});
        QVERIFY(tab.detail().contains("Agravo."));
        QCOMPARE(test::child<QLineEdit>(tab.consulta.frame(), "EdtCodDigi")->text(), "A9005");
        QCOMPARE(test::fileTiles(tab.consulta.frame()), {"Petição"});

        // Card 0 holds the entries under the case's own number. Opening it selects its newest
        // entry, 9004, and the file of 9005 must leave the view with its entry.
        test::clickCard(tab.cards(), 0);
        QCOMPARE(tab.cards()->selectedKeys(), {9004});
        QVERIFY(test::fileTiles(tab.consulta.frame()).isEmpty());

        // The second click folds the card again. No entry is selected then, so the pane says so
        // and the field with the entry's code is hidden.
        test::clickCard(tab.cards(), 0);
        QCOMPARE(test::child<ui::DetailPane>(tab.consulta.frame(), "PnlListaScrollDados")->stateText(),
                 "Nenhum andamento selecionado");
        QVERIFY(!test::child(tab.consulta.frame(), "EdtCodDigi")->isVisible());
    }

    void neverShowsAFailedLoadAsEmpty()
    {
        test::Office office;
        test::addEntries(office);
        // Dropped before the tab opens, so the list still loads and only the details fail. The
        // pane must tell the error and not that nothing is selected.
        office.sql("drop function FN_Proc_DadosAndamento");
        const auto tab = ProgressTab::open();
        QVERIFY(test::child<ui::DetailPane>(tab.consulta.frame(), "PnlListaScrollDados")
                    ->stateText()
                    .startsWith("Ocorreu um erro ao pesquisar os detalhes do andamento.\n"));

        // Now the list's own function goes as well, and the click on a filter makes the tab load
        // again. The list must turn to its error state, not to one without entries.
        office.sql("drop function FN_PROC_GridAndamento_Processo");
        tab.click("PnlInterno");
        QCOMPARE(tab.cards()->state(), ui::StatePane::State::Error);
    }

    /// Any button's release over a filter reloads the tab; only the left one's click turns the filter.
    void aRightButtonReleaseOnAFilterReloadsTheTab()
    {
        test::Office office;
        test::addEntries(office);
        const auto tab = ProgressTab::open();
        // A left click switches the client filter off, which removes 9004 from the list.
        tab.click("PnlClientes");
        QCOMPARE(tab.entries(), QList({9003, 9002, 9001}));
        // Written behind the tab's back, so these rows can appear only after a reload. One is of a
        // kind that the list still shows; the other is a client entry, hidden by the filter that
        // was switched off.
        office.sql("insert into Db_Andamento (Cod_Andamento, Cod_Pasta, Cod_TpAndamento, Dt_Andamento, Descricao) "
                   "values (9006, 30, 9, '2025-06-06', 'Contestação.'), (9007, 30, 13, '2025-06-07', 'Mandou.')");
        for (const QString chip : {"PnlProcessuais", "PnlClientes"}) {
            QTest::mouseClick(test::child(tab.consulta.frame(), chip), Qt::RightButton);
            test::settle();
            // 9006 proves that the tab was loaded again, and the absence of 9007 that the client
            // filter is still off. The second round must give the same list, because a right click
            // on that very filter does not switch it back on.
            QCOMPARE(tab.entries(), QList({9006, 9003, 9002, 9001}));
        }
        QVERIFY(test::child<QToolButton>(tab.consulta.frame(), "PnlProcessuais")->isChecked());
        QVERIFY(!test::child<QToolButton>(tab.consulta.frame(), "PnlClientes")->isChecked());
    }

    /// A chosen file that another program holds, or one over its type's limit, is refused and goes nowhere.
    void refusesAFileInUseOrTooLarge()
    {
        test::Office office;
        test::addEntries(office);
        // The limit is counted in units of 1024 bytes, so 1025 bytes is the smallest size over it
        // that the test can use. The other file has 6 bytes and can be refused only for being in
        // use.
        office.sql("update Sys_TpArquivoExtensao set Max_Size = 1 where Ext_Arquivo = 'pdf'");
        const auto tab = ProgressTab::open();
        tab.select({9004});
        const QString aberto = test::writeFile(QDir::homePath() + "/a.pdf", "%PDF a");
        QFile outroPrograma(aberto);
        // The lock belongs to this opening of the file, so another attempt to lock it meets a
        // conflict even within the same process. It lasts as long as outroPrograma is open, which
        // is to the end of the test.
        QVERIFY(outroPrograma.open(QIODevice::ReadOnly) && ::flock(outroPrograma.handle(), LOCK_EX) == 0);
        const QString grande = test::writeFile(QDir::homePath() + "/grande.pdf", QByteArray(1025, 'x'));
        const std::pair<QString, QString> cases[] = {
            {aberto, "Aviso: O arquivo + " + aberto + " esta aberto em outro processo, verifique!"},
            {grande, "Andamento: Arquivo Deve ser menor que 1024 bytes\nTamanho Atual do arquivo é 1025 bytes"},
        };
        for (const auto& [arquivo, aviso] : cases) {
            test::pickFilesToAdd(tab.consulta.frame(), {arquivo});
            QCOMPARE(said(office), aviso);
            // The refusal must come before the question for the file's type, so that window may
            // not appear.
            QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        }
    }

    /// A gate that answers no row refuses the tab without a word, in place of an error.
    void aTabWhoseGateAnswersNoRowIsRefusedQuietly()
    {
        test::Office office;
        test::addEntries(office);
        // The true function is renamed first to free its name for a wrapper, which passes every
        // rule on except 3, the tab's own. For that one it returns no row at all, neither a yes
        // nor a no.
        office.sql("alter function FN_SYS_RegraValidacao rename to FN_SYS_RegraValidacao_Base");
        office.sql("create function FN_SYS_RegraValidacao(p_cod_regra integer, p_cod_user integer, "
                   "p_cod_validacao integer) returns table (Bit_Permitido boolean, Mensagem text) "
                   "language sql stable as $$ select * from FN_SYS_RegraValidacao_Base(p_cod_regra, p_cod_user, "
                   "p_cod_validacao) where p_cod_regra <> 3 $$");
        const auto tab = ProgressTab::open();
        // Without a row there is neither a tab nor a reason: the frame is absent, the message is
        // empty and no dialog comes up.
        QVERIFY(!tab.consulta.frame());
        QCOMPARE(tab.consulta.frameMessage(), "");
        QVERIFY(office.dialogs.isEmpty());
    }

    void aClosedGateShowsItsReasonInPlaceOfTheTab()
    {
        test::Office office;
        test::addEntries(office);
        office.sql("alter function FN_SYS_RegraValidacao rename to regra_de_antes");
        // The same kind of wrapper, but for rule 3 it adds a row of its own that says no and gives
        // a reason. The reason must then stand where the tab would be, and not in a dialog.
        office.sql("create function FN_SYS_RegraValidacao(p_cod_regra integer, p_cod_user integer, "
                   "p_cod_validacao integer) returns table (Bit_Permitido boolean, Mensagem text) "
                   "language sql stable as $$ select * from regra_de_antes(p_cod_regra, p_cod_user, "
                   "p_cod_validacao) where p_cod_regra <> 3 union all select false, 'Sem acesso aos andamentos' "
                   "where p_cod_regra = 3 $$");
        // Started before the tab opens, because the question under test is the one that the
        // opening itself asks.
        office.recordRights();
        const auto tab = ProgressTab::open();
        QVERIFY(!tab.consulta.frame());
        QCOMPARE(tab.consulta.frameMessage(), "Sem acesso aos andamentos");
        QVERIFY(office.dialogs.isEmpty());
        QCOMPARE(office.rightsAsked(), "3/1/5"); // Only the tab's own rule.
    }

    void commandsWantTheirSelection()
    {
        test::Office office;
        test::addEntries(office);
        const auto tab = ProgressTab::open();
        QVERIFY(test::child(tab.consulta.frame(), "BtnProtocolo")->isEnabled());

        // Three ways in, two buttons and a drop of a file, each with its own refusal when two
        // entries are selected. The dialogs are compared as one string, so their order counts too.
        tab.select({9001, 9002});
        tab.click("BtnEditar");
        tab.click("BtnEmail");
        test::dropFiles(tab.consulta.frame(), {test::writeFile(QDir::homePath() + "/a.pdf")});
        QCOMPARE(said(office), "Andamento: Para editar selecione apenas um andamento!|"
                               "Andamento: Para enviar email, selecione apenas um andamento!|"
                               "Andamento: Para adicionar arquivo selecione apenas um andamento!");

        // The first click selects 9001 and the Ctrl click on the same card takes it out again,
        // which leaves nothing selected. The two commands word this differently, and their texts
        // are compared letter for letter.
        tab.select({9001, 9001});
        tab.click("BtnEditar");
        tab.click("BtnDeletar");
        QCOMPARE(said(office),
                 "Andamento: Nenhum andamento selecioando!|Andamento: Nenhum andamento selecionado, verifique!");

        // The move asks no right and wants no selection: the case is chosen for none of the entries.
        office.recordRights();
        tab.click("BtnMover");
        QCOMPARE(test::window("FrmModuloPesquisa")->windowTitle(), "Mover para outro processo - Andamento");
        QCOMPARE(office.rightsAsked(), "");
        test::window("FrmModuloPesquisa")->close();

        tab.select({9001});
        // A merge needs at least two entries, so a single one is refused.
        tab.click("BtnMesclar");
        QVERIFY(said(office).startsWith("Andamento: Apenas um andamento selecionado!"));

        // What the tab says of a drop that brings no file: formatted text, or plain text.
        QMimeData formatado;
        formatado.setData("text/rtf", "{\\rtf1 texto}");
        // The two drops get different answers by their format: rich text is named as text that
        // cannot be sent, while plain text is reported as a drop that left no file.
        test::dropData(tab.consulta.frame(), formatado);
        QMimeData simples;
        simples.setText("texto");
        test::dropData(tab.consulta.frame(), simples);
        QCOMPARE(said(office), "Arquivo: Não é possivel enviar texto como arquivo para nuvem|"
                               "Arquivo: Ocorreu um erro ao \"droppar\" o arquivo, (nenhum arquivo foi salvo na "
                               "#TEMP)\nTente novamente!");

        // The user gets an address before the e-mail window is asked for. The subject is then made
        // from the entry's type and the message from its description, here of 9001, which is still
        // selected.
        office.sql("update Tb_Usuario set Email = 'a@b.br' where Cod_User = 1");
        tab.click("BtnEmail");
        QWidget* email = test::window("FrmEmail");
        QCOMPARE(test::child<QLineEdit>(email, "EdtAssunto")->text(), "Judicial - Despacho(Processual)");
        QCOMPARE(test::child<QPlainTextEdit>(email, "MmMensagem")->toPlainText(), "Cite-se.");

        tab.click("BtnFase");
        test::window("FrmInfStatusProcesso");

        // One dialog for each of the two commands and no editor: the right is asked before the
        // window is opened.
        deny(office, 22);
        deny(office, 25);
        tab.click("BtnNovo");
        tab.click("BtnEditar");
        QCOMPARE(office.dialogs.take().size(), 2);
        QVERIFY(!test::findWindow("FrmInfAndamento"));
    }

    // The count follows the view: tiles of the active files, or every row of the grid. Choosing the principal file
    // asks no right, and the grid offers neither that nor the retype.
    void countsWhatItShowsAndChoosesThePrincipalWithoutRights()
    {
        test::Office office;
        test::addEntries(office);
        for (const int codigo : {800, 801, 802, 803})
            test::addFileRow(office, codigo, 9004);
        office.sql("update Db_Arquivo set Bit_Ativo = false where Cod_Arquivo = 803");
        // These denials would stop the choice of the principal file if it asked for one of these
        // rights. That it goes through without a word shows that it does not.
        for (const int regra : {122, 123, 124})
            deny(office, regra);
        const auto tab = ProgressTab::open();
        tab.select({9004});
        QWidget* frame = tab.consulta.frame();
        test::waitFor([&] { return test::fileTiles(frame).size() == 3; }, "the entry's files");
        const auto count = [&] { return test::child<QLabel>(frame, "LblTTLArquivoEncontrado")->text(); };
        // Of the four files, 803 is inactive and has no tile. The same button switches to the
        // grid, which lists it too and counts 4, and back to 3.
        QCOMPARE(count(), "3 arquivo(s) encontrado(s)");

        test::click(frame, "AdvBtnLayoutArquivo");
        QCOMPARE(count(), "4 arquivo(s) encontrado(s)");
        QVERIFY(!test::fileCommand(frame, "Definir Principal") && !test::fileCommand(frame, "Renomear"));
        test::click(frame, "AdvBtnLayoutArquivo");
        QCOMPARE(count(), "3 arquivo(s) encontrado(s)");

        // The second tile is file 801. From the tab the choice is written at once, as the last
        // line reads from the database; in the editor it waits for the save.
        test::clickFileTile(frame, 1);
        QVERIFY(test::fileCommand(frame, "Definir Principal"));
        test::waitFor([&] { return test::fileTiles(frame).value(1).endsWith('*'); }, "the mark");
        QCOMPARE(said(office), "");
        QCOMPARE(office.scalar("select Cod_Arquivo from Db_Andamento where Cod_Andamento = 9004"), 801);
    }

    // A removed file comes back by the entry's right, not the file's, as the one selected tile.
    void restoresARemovedFileByTheEntrysRight()
    {
        test::Office office;
        test::addEntries(office);
        test::addFileRow(office, 800, 9004);
        // The other type gives this file a tile text of its own, "Não informado", by which the end
        // of the test can tell it from 800.
        test::addFileRow(office, 803, 9004, "PDF", 1);
        office.sql("update Db_Arquivo set Bit_Ativo = false where Cod_Arquivo = 803");
        deny(office, 116);
        const auto tab = ProgressTab::open();
        tab.select({9004});
        QWidget* frame = tab.consulta.frame();
        test::waitFor([&] { return test::fileTiles(frame).size() == 1; }, "the entry's files");
        test::click(frame, "AdvBtnLayoutArquivo");
        const QAbstractItemModel* grid = test::child<QTableView>(frame, "GridArquivoDet")->model();
        int removed = 0;
        // A removed file is recognized in the grid by its struck-out font, not by its place, so
        // the test does not depend on the order of rows. The loop counts on there being such a
        // row, which 803 provides.
        while (!grid->index(removed, attachments::FileModel::Tipo).data(Qt::FontRole).value<QFont>().strikeOut())
            ++removed;
        const auto active = [&] {
            return office.scalar("select Bit_Ativo::text from Db_Arquivo where Cod_Arquivo = 803").toString();
        };

        office.recordRights();
        test::clickFileCell(frame, removed, attachments::FileModel::Status);
        // The third part is the entry's key, 9004, where a question by file would have 803. The
        // denial must also leave the file inactive.
        QCOMPARE(office.rightsAsked(), "116/1/9004");
        QVERIFY(said(office).contains("permissão"));
        QCOMPARE(active(), "false");

        office.sql("delete from Tb_Permissao where Cod_Regra = 116");
        test::clickFileCell(frame, removed, attachments::FileModel::Status);
        // The restore is written after the click returns, so the test waits for the database
        // before it looks at the tiles.
        test::waitFor([&] { return active() == "true"; }, "the restore");
        QCOMPARE(said(office), "");
        test::click(frame, "AdvBtnLayoutArquivo");
        const QStringList tiles = test::fileTiles(frame);
        QCOMPARE(tiles.size(), 2);
        // Both files have a tile again, and only the restored one is selected.
        QCOMPARE(test::selectedFileTiles(frame), {int(tiles.indexOf("Não informado"))});
    }

    void deletesEntriesWithTheirActiveFiles()
    {
        test::Office office;
        test::addEntries(office);
        test::addFileRow(office, 800, 9001);
        test::addFileRow(office, 801, 9001);
        // This file was already removed by user 7. It serves to show that removing the entry does
        // not put a new name on it.
        office.sql("update Db_Arquivo set Bit_Ativo = false, Cod_UserRemovido = 7 where Cod_Arquivo = 801");
        office.sql("update Db_Andamento set Cod_Arquivo = 800 where Cod_Andamento = 9001");
        // The rule's query returns a row for 9003 alone, and that row locks the entry. It reaches
        // the user as the text "Travado.".
        office.sql("call define_regra_edicao('Db_Andamento', 20, 'Travado.', 'select where $1 = 9003')");
        const auto tab = ProgressTab::open();

        // One locked entry is enough to refuse the command. Entry 9001, selected along with it,
        // stays too and is there to be removed by the next attempt.
        tab.select({9003, 9001});
        tab.click("BtnDeletar");
        QVERIFY(said(office).endsWith("Travado."));

        office.recordRights();
        tab.select({9001, 9004});
        office.dialogs.answer("Sim");
        tab.click("BtnDeletar");
        // The edit rule and the right to delete, entry by entry; then the reloaded tab's own rule.
        QCOMPARE(office.rightsAsked(), "Db_Andamento/9001 26/1/9001 Db_Andamento/9004 26/1/9004 3/1/5");
        QVERIFY(said(office).startsWith("Andamento: Deseja remover estes 2 andamentos?"));
        QCOMPARE(tab.entries(), QList({9003, 9002}));
        // Nothing is selected in their place, and the details say so.
        QVERIFY(tab.cards()->selection().isEmpty());
        QCOMPARE(test::child<ui::DetailPane>(tab.consulta.frame(), "PnlListaScrollDados")->stateText(),
                 "Nenhum andamento selecionado");
        QVERIFY(test::fileTiles(tab.consulta.frame()).isEmpty());
        // File 800 is now inactive by user 1, who removed the entry, while 801 keeps its user 7.
        // The entry's pointer to its principal file is cleared as well, as read below.
        QCOMPARE(
            office.scalar("select string_agg(concat_ws('/', Bit_Ativo, Cod_UserRemovido), ' ' order by Cod_Arquivo) "
                          "from Db_Arquivo where CodigoOrigem = 9001"),
            "f/1 f/7");
        QVERIFY(office.scalar("select Cod_Arquivo from Db_Andamento where Cod_Andamento = 9001").isNull());
    }

    // The removals are written on a worker, one entry after the other: while the database is slow the tab's commands
    // are busy, so a second click asks nothing and removes nothing again.
    void removesOnAWorkerWhileTheCommandsAreBusy()
    {
        test::Office office;
        test::addEntries(office);
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        // Kept so that the pool can go back to the direct way at the end: the relay is a local of
        // this test, and the pool lives on in the session.
        const db::Parameters direct = Session::current().pool()->parameters();
        test::reachDatabaseThrough(database);
        const auto tab = ProgressTab::open();
        tab.select({9004, 9003});
        auto* remover = test::child<QWidget>(tab.consulta.frame(), "BtnDeletar");

        // The delay begins only after the tab has loaded and the entries are selected, so it slows
        // the removal and nothing before it.
        database.setDelay(std::chrono::milliseconds(200));
        office.dialogs.answer("Sim");
        QTest::mouseClick(remover, Qt::LeftButton);
        // Once the question has been asked and answered, the removal is under way. The button must
        // already be disabled then, and the second click must raise no question.
        test::waitFor([&] { return !office.dialogs.isEmpty(); }, "the question");
        QVERIFY(!remover->isEnabled());
        QTest::mouseClick(remover, Qt::LeftButton);
        test::settle();
        database.setDelay({});

        const QStringList told = office.dialogs.takeTexts();
        QVERIFY2(told.size() == 1 && told[0].contains("Andamento: Deseja remover estes 2 andamentos?"),
                 qPrintable(told.join('|')));
        QCOMPARE(tab.entries(), QList({9002, 9001}));
        QCOMPARE(office.scalar("select count(*) from Db_Andamento where Cod_Andamento in (9003, 9004) and Bit_Ativo"),
                 0);
        Session::current().pool()->setParameters(direct);
    }

    // The connections that the pool keeps idle go down with the server's; the first command to find one gone says so in
    // the user's words, and the next one works.
    void aLostConnectionIsToldInTheUsersWords()
    {
        test::Office office;
        test::addEntries(office);
        const auto tab = ProgressTab::open();
        tab.select({9004});
        office.setReachable(false);
        // The server is back at once, but the connections that the pool had kept are dead, so the
        // next command picks up one of them.
        office.setReachable(true);
        tab.click("BtnDeletar");
        const QStringList told = office.dialogs.takeTexts();
        QVERIFY2(told.size() == 1 && told[0].endsWith(": A conexão com o banco de dados foi perdida."),
                 qPrintable(told.join('|')));

        // Nothing is selected anew: 9004 is still selected from before the loss, and the same
        // click now works.
        office.dialogs.answer("Sim");
        tab.click("BtnDeletar");
        QCOMPARE(said(office), "Andamento: Deseja remover este Andamento?\nLembre-se, O servidor irá mante-lo por 20 "
                               "dias\nCaso continue excluido, será removido permanentemente!");
        QCOMPARE(tab.entries(), QList({9003, 9002, 9001}));
    }

    void mergeLeavesWhatItCannotTake()
    {
        test::Office office;
        test::addEntries(office);
        office.sql("insert into Db_Protocolo (Cod_Andamento) values (9001), (9002)");
        // The keys are taken in the order given, with one line of the log for each, and a refusal
        // does not stop those that follow. Entry 9003 is listed twice: the first time it is
        // merged, the second it counts as removed. Entries 9001 and 9002 both have a protocol,
        // which rules out merging one into the other.
        QCOMPARE(office.scalar("select Log from PCD_PROC_MesclaAndamento(9001, '9002|9001|1|9003|9003', 1)"),
                 "Andamento 9002: sem alteração. Os dois andamentos têm protocolo.\r\n"
                 "Andamento 9001: sem alteração. É o próprio destino.\r\n"
                 "Andamento 1: sem alteração. Não pertence a este processo.\r\n"
                 "Andamento 9003: mesclado no andamento 9001.\r\n"
                 "Andamento 9003: sem alteração. Este andamento foi removido e não pode ser alterado.");
    }

    void readsTheProtocolState()
    {
        test::Office office;
        test::addEntries(office);
        AbreProtocolo pedido;
        // Takes the place of the protocol window: the request is kept in pedido and no window
        // opens. It has to be in place before the first click.
        Navigation::provide<AbreProtocolo>([&](const AbreProtocolo& aberto, QObject*) { pedido = aberto; });
        // None of these three will do: a spreadsheet, a PDF of type 14 and a removed PDF. The
        // command therefore still asks for a file, and pedido keeps the key 0 that it began with.
        test::addFileRow(office, 800, 9005, "XLSX");
        test::addFileRow(office, 801, 9005, "PDF", 14);
        test::addFileRow(office, 802, 9005);
        office.sql("update Db_Arquivo set Bit_Ativo = false where Cod_Arquivo = 802");
        const auto tab = ProgressTab::open();

        tab.click("BtnProtocolo");
        QCOMPARE(said(office), "Andamento: Não é permitido gerar protocolo para esse tipo de andamento, verifique!");
        test::clickCard(tab.cards(), 900);
        tab.click("BtnProtocolo");
        QVERIFY(said(office).startsWith("Protocolo: Adicione um arquivo (DOC, DOCX ou PDF)"));
        QCOMPARE(pedido.codAndamento, 0);

        test::addFileRow(office, 803, 9005, "docx");
        test::addFileRow(office, 804, 9005);
        tab.click("BtnProtocolo");
        // Only the two new files are offered, and the extension may be in lower case. With no
        // protocol yet, the first of them takes the main role.
        QCOMPARE(papeis(pedido), "803P 804-");
        QCOMPARE(pedido.nProtocolo + '|' + pedido.situacao.texto, "Nº Pendente|Protocolo não Gerado.");
        QCOMPARE(QString::number(pedido.codNumero) + '|' + pedido.numero, "900|Recurso - AI-77");
        QCOMPARE(pedido.locais.first().nome, "Balcão do fórum");

        // A pending protocol wants its own right in place of the usual one.
        deny(office, 24);
        // Refused while there is no protocol. The same click passes once a pending one has been
        // inserted, though rule 24 is still denied.
        tab.click("BtnProtocolo");
        QCOMPARE(office.dialogs.take().size(), 1);
        office.sql("insert into Db_Protocolo (Cod_Protocolo, Cod_Andamento, Status_Protocolo, Cod_LocalProtocolo, "
                   "Cod_Arquivo) values (700, 9005, 'PENDENTE', 2, 804)");
        // A file filed with the protocol is its annex; one that was not stays unmarked.
        tab.click("BtnProtocolo");
        // The stored protocol now decides: its own Cod_Arquivo, 804, has the main role, and 803
        // loses the one it was offered before.
        QCOMPARE(papeis(pedido), "803- 804P");
        office.sql("update Db_Arquivo set Bit_Protocolo = true where Cod_Arquivo = 803");
        tab.click("BtnProtocolo");
        QCOMPARE(papeis(pedido), "803A 804P");
        QVERIFY(pedido.situacao.pendente && pedido.codLocal == 2 && pedido.nProtocolo == "P700");

        // Calls back as the protocol window does after a change. The tab must then read the
        // entry's details again, where the protocol's number now appears.
        pedido.alterou();
        test::settle();
        QVERIFY(tab.detail().contains("P700"));

        // The tab goes on while the protocol is read, and a protocol read for an entry no longer selected opens
        // nothing.
        pedido = {};
        // A connection of its own, outside the pool, so that the lock is held by another session
        // than the one that reads the protocol. The lock lasts until the transaction's function
        // returns.
        db::Connection outra(Session::current().pool()->parameters());
        outra.transaction([&] {
            outra.execute({"lock table Db_Protocolo in access exclusive mode"});
            QTest::mouseClick(test::child(tab.consulta.frame(), "BtnProtocolo"), Qt::LeftButton);
            // The click must fall while the read is waiting. The server's list of sessions tells
            // when that statement is held up by a lock, which a fixed pause could not guarantee.
            test::waitFor(
                [&] {
                    return office
                               .scalar("select count(*) from pg_stat_activity where wait_event_type = 'Lock' "
                                       "and query ilike '%from Db_Protocolo where Cod_Andamento%'")
                               .toInt()
                         > 0;
                },
                "the protocol's read to wait");
            const auto* model = static_cast<const ui::CardModel*>(tab.cards()->view()->model());
            const QRect entry = tab.cards()->view()->rectOf(*model->findChild(9005));
            // A Ctrl click on the selected card takes it out of the selection. The point lies 3
            // pixels below the card's top edge, at half its width.
            QTest::mouseClick(tab.cards()->view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              {entry.center().x(), entry.top() + 3});
            QVERIFY(tab.cards()->selection().isEmpty());
        });
        // The lock is gone, so the delayed read now finishes. It must neither fill pedido, which
        // was reset before, nor say anything.
        test::settle();
        QCOMPARE(pedido.codAndamento, 0);
        QCOMPARE(said(office), "");
    }

    void aWarmClickRunsEachStatementOnce()
    {
        test::Office office;
        test::addEntries(office);
        // 496 new entries and the fixture's four under the case's own number make the 500 expected
        // below. The days and types vary with n.
        office.sql(
            "insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento, Descricao) "
            "select 30, 1 + n % 16, date '2024-01-01' + n, repeat('Texto. ', 40) from generate_series(1, 496) n");
        const auto tab = ProgressTab::open();
        QStringList statements;
        // The connection ends with this object. It is declared after the list, so it is destroyed
        // first, and the lambda cannot reach a list that no longer exists.
        const QObject listener;
        // Keeps the name of the function called: the text before the first parenthesis, and of
        // that the last word. "select * from FN_X(30)" gives "FN_X". Connected after the first
        // opening, so only the second load is counted.
        connect(&db::QueryLog::instance(), &db::QueryLog::insereLog, &listener,
                [&](const QString& sql) { statements.append(sql.section('(', 0, 0).section(' ', -1)); });

        tab.consulta.clickTab("PnlProcAndamento");
        QCOMPARE(tab.entries().size(), 500);
        // Statements that run on several workers may come in any order, so the names are sorted. A
        // statement run twice would still show, as its name would stand there twice.
        statements.sort();
        QCOMPARE(statements.join(' '), "FN_ARQ_Pesquisa_Arquivo FN_PROC_GridAndamento_Andamento "
                                       "FN_PROC_GridAndamento_Processo FN_Proc_DadosAndamento FN_SYS_RegraValidacao");
    }
};

QUORVAN_TEST_MAIN(Tab)
#include "tst_tab.moc"
