/*
 * Drives the live, editor and read-only attachment panels by clicks, menu commands, dialogs and
 * drops, then compares tiles, boxes and stored rows. Each test starts with its own PanelOffice and
 * most put a Host on it. A live panel writes at once, while an editor holds its changes until
 * commitFiles. An answer to a question is queued before the command that asks it, and transfers
 * are finished before their results are read. In the lists compared, an asterisk marks the
 * principal file and a trailing hyphen a removed one.
 */
#include "attachments/droptarget.h"
#include "attachments/filemodel.h"
#include "attachments/fixture.h"
#include "platform/paths.h"
#include "shared/navigation.h"
#include "shared/temptree.h"
#include "ui/statepane.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QMimeData>
#include <QStringEncoder>
#include <QToolButton>

using namespace quorvan;
using namespace quorvan::attachments;

namespace {

// Answers an open file dialog as if the path had been typed. It looks for the dialog's own name
// field, so it needs Qt's dialog and not the platform's.
void pick(QWidget* host, const QString& dialogName, const QString& path)
{
    auto* dialog = test::child<QFileDialog>(host, dialogName);
    test::child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
    // QFileDialog declares accept() protected, while in QDialog it is public and virtual. The cast
    // makes the call legal and still runs the file dialog's version.
    static_cast<QDialog*>(dialog)->accept();
    test::finishTransfers();
}

// Retypes a file in the grid. The click on the type cell has to come first, since it brings up the
// combo box that is then looked for; Return in its list confirms the choice. A type that is not
// offered gives row -1, hence an invalid index.
void pickType(Host<LivePanel>* host, int row, const QString& type)
{
    host->clickCell(row, FileModel::Tipo);
    auto* combo = test::child<QComboBox>(host, "CmbTpArquivo");
    combo->view()->setCurrentIndex(combo->model()->index(combo->findText(type), 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    test::settle();
}

} // namespace

class Panels : public QObject {
    Q_OBJECT

private slots:
    // Follows the principal mark through a replacement, two removals that are refused partway and
    // one that empties the list. After each step the record points at a file that is still active,
    // or at none.
    void principalFileIsAlwaysActive()
    {
        PanelOffice office;
        office.store({office.contestacao, office.procuracao, office.contrato});
        auto* host = new Host<LivePanel>(office.config());

        // The new Contestação replaces the stored one: the old file is removed and its mark passes
        // to the new one.
        test::attachFiles(host, {office.local("nova.pdf")}, {"Contestação"});
        QCOMPARE(office.listed(), "Procuração, Contrato, Contestação*, Contestação-");

        // The second of three is refused: the first stays removed, the third is not asked, and the first file that
        // remains takes the principal's place.
        office.deny(122, host->panel->anexos()[0].codigo);
        // Files are removed in the order they were clicked. Tile 2, the Contestação, goes first;
        // tile 0, the Procuração denied above, stops the run; tile 1 is not reached. In row order
        // the refusal would have come first and nothing would have gone.
        test::clickFileTile(host, 2);
        test::clickFileTile(host, 0, Qt::ControlModifier);
        test::clickFileTile(host, 1, Qt::ControlModifier);
        // With several files selected the menu offers neither command, which fileCommand answers
        // with false.
        QVERIFY(!test::fileCommand(host, "Definir Principal") && !test::fileCommand(host, "Renomear"));
        office.dialogs.answer("Sim");
        test::fileCommand(host, "Remover");
        QVERIFY(office.said().contains("sem permissão"));
        QCOMPARE(host->tiles(), "Procuração*, Contrato");
        QCOMPARE(office.listed(), "Procuração*, Contrato, Contestação-, Contestação-");

        // All of them were to go, and the last is refused: it remains, and becomes the principal file.
        office.sql("delete from Tb_Permissao where Cod_User = 1");
        // The file is found by its type's name, so the denial does not depend on its place in the
        // list.
        const auto contrato = std::ranges::find(host->panel->anexos(), QString("Contrato"),
                                                [](const Anexo& anexo) { return anexo.tipo.nome; });
        office.deny(122, contrato->codigo);
        test::fileCommand(host, "Selecionar todos");
        office.dialogs.answer("Sim");
        test::fileCommand(host, "Remover");
        QVERIFY(office.said().contains("sem permissão"));
        QCOMPARE(host->tiles(), "Contrato*");
        QCOMPARE(office.listed(), "Contrato*, Contestação-, Procuração-, Contestação-");
        // A list of one type makes its file the principal one, so the mark moves from Contrato to
        // the new Procuração. The load brings the file into the panel, which did not store it
        // itself.
        office.store({office.procuracao});
        host->panel->load();

        office.sql("delete from Tb_Permissao where Cod_User = 1");
        test::fileCommand(host, "Selecionar todos");
        office.dialogs.answer("Sim");
        test::fileCommand(host, "Remover");
        QVERIFY(office.said().contains("estes 2 arquivos"));
        // No file is left to take the mark, so the record's pointer becomes null.
        QVERIFY(office.pointer().isNull());
        // Nothing is selected now, and the button answers with a warning where a question would
        // otherwise come.
        test::click(host, "BtnExcluirArq");
        QCOMPARE(office.said(), "Quorvan - Arquivo: Nenhum arquivo selecionado, verifique!");
    }

    /// A removal refused for one file of the selection stops there: the files before it are gone, it and those after
    /// it stay.
    void aRefusedRemovalStopsAtThatFile()
    {
        PanelOffice office;
        office.store({office.contestacao, office.procuracao, office.contrato});
        Config config = office.config();
        config.principal.reset(); // As the report module's panel, which points at no principal file.
        auto* host = new Host<LivePanel>(config);
        const QList<Anexo> anexos = host->panel->anexos();
        QCOMPARE(anexos.size(), 3);
        // Taken before the removal: the first file is to go and the second to be refused, so the
        // tiles from the second on are what must remain.
        const QStringList depois = test::fileTiles(host).mid(1);
        office.deny(122, anexos[1].codigo);
        test::fileCommand(host, "Selecionar todos");
        office.dialogs.answer("Sim");
        test::fileCommand(host, "Remover");
        const QString said = office.said();
        QVERIFY2(said.contains("Deseja remover estes 3 arquivos?") && said.contains("sem permissão"), qPrintable(said));
        QCOMPARE(test::fileTiles(host), depois);
        // Asks which of the three files are inactive, by whom and whether within the last hour.
        // One row must come back, that of the first file, removed by user 1.
        const db::Rows removidos =
            office.sql("select Cod_Arquivo, Cod_USerRemovido, Dt_Removido > now() - interval '1 hour' from Db_Arquivo "
                       "where not Bit_Ativo and Cod_Arquivo in (?, ?, ?)",
                       {anexos[0].codigo, anexos[1].codigo, anexos[2].codigo});
        QCOMPARE(removidos.size(), 1);
        QCOMPARE(removidos.cell(0, 0), anexos[0].codigo);
        QCOMPARE(removidos.cell(0, 1).toInt(), 1);
        QVERIFY(removidos.cell(0, 2).toBool());

        // A removal that goes through leaves the first remaining tile as the single selection.
        office.sql("delete from Tb_Permissao where Cod_User = 1");
        // Two files are left and both get selected; the plain click then narrows the selection to
        // one, which is why the question is in the singular.
        test::fileCommand(host, "Selecionar todos");
        test::clickFileTile(host, 0);
        office.dialogs.answer("Sim");
        test::fileCommand(host, "Remover");
        QVERIFY2(office.said().contains("Deseja remover este arquivo?"), "the single file's question");
        QCOMPARE(test::fileTiles(host), depois.mid(1));
        QCOMPARE(test::selectedFileTiles(host), QList<int>{0});
    }

    // A right click keeps a selection of several files for the menu, and otherwise selects the file clicked.
    /// The end of an upload reloads the panel only while it shows the file's record.
    void anUploadEndingForAnotherRecordReloadsNothing()
    {
        PanelOffice office;
        auto* host = new Host<LivePanel>(office.config());
        const int outro = office
                              .scalar("insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento) "
                                      "values (1, 8, current_date) returning Cod_Andamento")
                              .toInt();
        test::JobResult job;
        // The upload belongs to the office's record. The panel moves to the other record before
        // the job's result is taken.
        files::UploadFileComBD({office.origem, office.local("a.pdf")}, job);
        office.shown.codigo = outro;
        host->panel->load();
        test::waitFor([&] { return host->count() == "Nenhum arquivo encontrado"; }, "the other record");
        // This row goes in behind the panel's back and serves as a probe: a reload set off by the
        // upload's end would raise the count from none to 1.
        office.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                   "values ('Db_Andamento', ?, 5, 'docdigitais/ARQ_x.pdf')",
                   {outro});
        QVERIFY(job.take());
        test::finishTransfers();
        test::settle();
        QVERIFY(office.dialogs.isEmpty());
        QCOMPARE(host->count(), "Nenhum arquivo encontrado");

        // The same signal with the shown record's code does reload the panel, so the unchanged
        // count above was not due to a signal without effect.
        emit files::transfers().filesChanged("Db_Andamento", outro);
        test::waitFor([&] { return host->count() == "1 arquivo(s) encontrado(s)"; }, "its own reload");
    }

    void aRightClickKeepsSeveralSelectedFiles()
    {
        PanelOffice office;
        office.store({office.contestacao, office.procuracao, office.contrato});
        auto* host = new Host<LivePanel>(office.config());
        auto* strip = test::child<QListView>(host, "ScrollGridArquivo");
        // Clicks the centre of the tile, with no modifier key.
        const auto rightClick = [&](int row) {
            const QModelIndex tile = strip->model()->index(row, strip->modelColumn());
            QTest::mouseClick(strip->viewport(), Qt::RightButton, {}, strip->visualRect(tile).center());
        };
        test::clickFileTile(host, 0);
        test::clickFileTile(host, 1, Qt::ControlModifier);
        // Tile 2 is outside the selection of 0 and 1, and both stay selected. With one file
        // selected, the same click moves the selection to tile 2.
        rightClick(2);
        QCOMPARE(test::selectedFileTiles(host), QList<int>({0, 1}));
        test::clickFileTile(host, 0);
        rightClick(2);
        QCOMPARE(test::selectedFileTiles(host), QList<int>({2}));

        // "Selecionar todos" takes every tile, and in the grid every row, a removed file's too.
        office.sql("update Db_Arquivo set Bit_Ativo = false where Cod_TpArquivo = ?", {office.contrato});
        host->panel->load();
        test::fileCommand(host, "Selecionar todos");
        QCOMPARE(test::selectedFileTiles(host), QList<int>({0, 1}));
        QVERIFY(!test::fileCommand(host, "Renomear"));
        test::click(host, "AdvBtnLayoutArquivo");
        test::fileCommand(host, "Selecionar todos");
        QCOMPARE(host->grid()->selectionModel()->selectedRows().size(), 3);
    }

    // Edits made straight in the grid's cells are held to permissions as the menu's commands are.
    // One denial is tied to a file and the other to the record, and each must stop its own action.
    void gridChecksTheRightsOfTheMenu()
    {
        PanelOffice office;
        office.store({office.procuracao, office.contrato, office.guia});
        office.sql("update Db_Arquivo set Bit_Ativo = false where Cod_TpArquivo = ?", {office.guia});
        auto* host = new Host<LivePanel>(office.config());
        test::click(host, "AdvBtnLayoutArquivo");
        // The first denial names the file of row 0 and stops its retype. Row 2 is another file, so
        // the refusal of its restore comes from the second denial, which names the record.
        office.deny(123, host->panel->anexos()[0].codigo);
        office.deny(116, office.origem.codigo);

        pickType(host, 0, "Laudo");
        host->clickCell(2, FileModel::Status);
        QCOMPARE(office.dialogs.takeTexts().filter("sem permissão").size(), 2);
        // Row 1 has no denial of its own, so the same retype goes through and shows that the first
        // refusal was for one file.
        pickType(host, 1, "Laudo");
        QCOMPARE(office.listed(), "Procuração*, Laudo, Guia-");
        QCOMPARE(host->tiles(), "Procuração*, Laudo");

        // Moves on to another record while the grid is expanded. The load must drop the selection,
        // which belonged to the former record, and the detail must be visible.
        office.shown.codigo += 1;
        host->panel->load();
        QVERIFY(host->panel->selecionados().isEmpty());
        QVERIFY(host->detail->isVisible());
    }

    // A retype or a restore that the database refuses is reported, and the grid keeps what is stored.
    void gridKeepsWhatAFailedWriteLeft()
    {
        PanelOffice office;
        office.store({office.procuracao, office.guia});
        office.sql("update Db_Arquivo set Bit_Ativo = false where Cod_TpArquivo = ?", {office.guia});
        // The trigger refuses each update of Db_Arquivo, so it is created after the update that
        // made the Guia inactive; the other way round, the preparation itself would fail.
        office.sql("create function recusa() returns trigger language plpgsql as "
                   "$$ begin raise exception 'Arquivo bloqueado.'; end $$");
        office.sql("create trigger recusa before update on Db_Arquivo for each row execute function recusa()");
        auto* host = new Host<LivePanel>(office.config());
        test::click(host, "AdvBtnLayoutArquivo");

        pickType(host, 0, "Laudo");
        // A click on the status of a removed file asks for its restore. With the retype before it,
        // that makes two refused writes and two boxes.
        host->clickCell(1, FileModel::Status);
        QCOMPARE(office.dialogs.takeTexts().filter("Arquivo bloqueado.").size(), 2);
        QCOMPARE(office.listed(), "Procuração*, Guia-");
        const QAbstractItemModel* grid = host->grid()->model();
        QCOMPARE(grid->index(0, FileModel::Tipo).data().toString(), "Procuração");
        // The struck-out font marks the row as removed, so the grid did not show a restore that
        // failed.
        QVERIFY(grid->index(1, FileModel::Tipo).data(Qt::FontRole).value<QFont>().strikeOut());
        QCOMPARE(host->tiles(), "Procuração*");
    }

    // No action may start until the host's precondition holds, and the scanner's answer, which
    // comes later through a callback, counts only for the load it was asked under.
    void buttonsAskTheHostFirst()
    {
        PanelOffice office;
        std::optional<Digitalizar> scan;
        // Stands in for the scanner: it keeps the request, so that the test decides when to call
        // its callback and can call it again later.
        Navigation::provide<Digitalizar>([&](const Digitalizar& request, QObject*) { scan = request; });
        bool ready = false;
        Config config = office.config();
        config.precondicao = [&](Acao) { return ready; };
        config.tipoOpcional = true;
        auto* host = new Host<EditorPanel>(config);

        test::click(host, "BtnScannerArq");
        test::dropFiles(host, {office.local("a.pdf")});
        // While the precondition is false, the scanner gets no request and the drop does not get
        // as far as the window that asks for a type.
        QVERIFY(!scan && !test::findWindow("FrmEscolheTpArquivo"));

        ready = true;
        // Changed after the panel was built, and still found in the request, because the origin is
        // read when the button is clicked.
        office.shown.codTipo = 9;
        test::click(host, "BtnScannerArq");
        QVERIFY(scan && scan->destino == Digitalizar::Destino::Editor && scan->codTipo == 9);
        scan->escolhido({office.local("scan.pdf"), office.guia, "Guia"});

        // This box lets a file come in without a type. The file picked next gets the caption "Não
        // Informado" with no type asked.
        test::child<QAbstractButton>(host, "ChkSelTpArquivo")->click();
        test::click(host, "BtnAdicionarArq");
        QVERIFY(test::child<QFileDialog>(host, "DlgAbrirArquivo")->selectedNameFilter().startsWith("Todos Arquivos"));
        pick(host, "DlgAbrirArquivo", office.local("a.pdf"));
        QCOMPARE(host->tiles(), "Não Informado, Guia");
        test::fileCommand(host, "Abrir ");
        QCOMPARE(office.opened.take(), {QUrl::fromLocalFile(office.folder.filePath("a.pdf"))});

        // An answer for the record that was shown before is dropped.
        host->panel->load();
        scan->escolhido({office.local("scan.pdf"), office.guia, "Guia"});
        QCOMPARE(host->tiles(), "");
    }

    // Covers two failures: a file missing when the save begins, which refuses the save, and an
    // upload that fails after it, which leaves the save standing and is settled with the user.
    void failedUploadIsOfferedAgainAfterTheEditorHasClosed()
    {
        PanelOffice office;
        office.shown.codigo = 0;
        auto* host = new Host<EditorPanel>(office.config());
        const QString dropped = freshTempPath(TempFolder::Envio, "captura.pdf");
        host->panel->addFile(dropped);
        // The file was added while the record had code 0. The save runs with the record's real
        // code, as for an editor that has just stored a new entry.
        office.shown = office.origem;
        QVERIFY(!commitFiles(host->panel));
        QVERIFY(office.said().contains("captura.pdf não foi encontrado"));

        test::writeFile(dropped, "anexo");
        // A sequence is not rolled back with a failed insert, so it can count the attempts. The
        // grant lets the application's user advance it from within the trigger.
        office.sql("create sequence tentativas; grant usage on tentativas to public");
        // Attempts 1 and 2 fail and 3 succeeds. The first save uses attempt 1 and is answered
        // "Não"; the second uses attempt 2, and its "Sim" brings attempt 3, which stores the file.
        office.before("insert on Db_Arquivo", "if nextval('tentativas') < 3 then perform recusa('Falhou.'); end if");
        office.dialogs.answer("Não");
        QVERIFY(commitFiles(host->panel));
        test::finishTransfers();
        const QString said = office.said();
        QVERIFY(said.contains("não foi anexado"));
        // The box ends with the path of the copy that was kept, on a line of its own.
        const QString kept = said.section('\n', -1);
        QVERIFY(kept.startsWith(platform::userDataFolder()));
        QCOMPARE(test::readFile(kept), "anexo");
        QCOMPARE(office.listed(), "");

        office.dialogs.answer("Sim");
        QVERIFY(commitFiles(host->panel));
        // The panel goes before the transfers end, so the question and the new attempt must not
        // depend on it.
        delete host;
        test::finishTransfers();
        QVERIFY(office.said().contains("Deseja enviá-lo novamente?"));
        QCOMPARE(office.listed(), "Não informado");
    }

    // Files of one type show one caption; the hint of each tile names the file that the user gave, in an editor
    // before it is stored and in a live panel from the database.
    void tilesOfOneTypeAreToldApartByTheirFiles()
    {
        PanelOffice office;
        // Sorted, because the order of the tiles is not what is compared here.
        const auto hints = [](QWidget* host) {
            const auto* strip = test::child<QListView>(host, "ScrollGridArquivo");
            QStringList lidas;
            for (int row = 0; row < strip->model()->rowCount(); ++row)
                lidas << strip->model()->index(row, strip->modelColumn()).data(Qt::ToolTipRole).toString();
            lidas.sort();
            return lidas;
        };
        // The hints are rich text, so an ampersand in a file's name has to appear escaped.
        const QStringList esperadas{"<qt>Contestação<br>defesa.pdf", "<qt>Contestação<br>réplica &amp; anexos.pdf"};
        auto* editor = new Host<EditorPanel>(office.config());
        test::attachFiles(editor, {office.local("defesa.pdf"), office.local("réplica & anexos.pdf")},
                          {"Contestação", "Contestação"});
        QCOMPARE(hints(editor), esperadas);
        QVERIFY(commitFiles(editor->panel));
        test::finishTransfers();
        QCOMPARE(hints(new Host<LivePanel>(office.config())), esperadas);
    }

    void editorMovesTheMarkWithoutARetype()
    {
        PanelOffice office;
        office.store({office.procuracao, office.contrato});
        Config config = office.config();
        // Replaces the whole principal setting, with its columns and passaAdiante, by one that
        // sets just the caption. The menu command is then called by that caption.
        config.principal = Principal{.legenda = "Definir como Guia"};
        auto* host = new Host<EditorPanel>(config);
        test::clickFileTile(host, 1);
        QVERIFY(test::fileCommand(host, "Definir como Guia"));
        QVERIFY(commitFiles(host->panel));
        // The mark is stored although no file was retyped or added, so a moved mark alone counts
        // as a change to save.
        QCOMPARE(office.listed(), "Procuração, Contrato*");

        office.dialogs.answer("Sim");
        // Contrato holds the mark. Without passaAdiante its removal leaves the pointer null,
        // although Procuração remains and could have taken the place.
        test::fileCommand(host, "Remover");
        office.dialogs.take();
        QVERIFY(commitFiles(host->panel));
        QVERIFY(office.pointer().isNull());
    }

    // Choosing the type that a file already has still counts as a retype. The two Contestação
    // files were stored past the panel's replacement, and confirming the type on one removes the
    // other.
    void editorRetypeToItsOwnUniqueTypeReplacesTheOthers()
    {
        PanelOffice office;
        office.store({office.procuracao, office.contestacao, office.contestacao});
        auto* host = new Host<EditorPanel>(office.config());
        test::clickFileTile(host, 2);
        test::fileCommand(host, "Renomear");
        test::chooseFileType("Contestação");
        QVERIFY(commitFiles(host->panel));
        QCOMPARE(office.listed(), "Procuração*, Contestação, Contestação-");
    }

    void hostsDifferOnAPrincipalAmongSeveral()
    {
        PanelOffice office;
        office.store({office.procuracao, office.contrato, office.guia});
        // Builds a new panel for each setting over the same record, so the second call starts from
        // what the first one left, here an unchanged list.
        const auto mark = [&](Principal::ComVarios comVarios) {
            Config config = office.config();
            config.principal->comVarios = comVarios;
            auto* host = new Host<LivePanel>(config);
            // Row 2 is clicked before row 1 on purpose: the first file is the first one clicked,
            // so the mark goes to Guia and not to Contrato, which stands higher.
            test::clickFileTile(host, 2);
            test::clickFileTile(host, 1, Qt::ControlModifier);
            test::fileCommand(host, "Definir Principal");
            return office.listed();
        };
        QCOMPARE(mark(Principal::ComVarios::Avisa), "Procuração*, Contrato, Guia");
        QCOMPARE(office.said(), "Quorvan - Andamento: Selecione um arquivo para marcar como principal!");
        QCOMPARE(mark(Principal::ComVarios::UsaPrimeiro), "Procuração, Contrato, Guia*");
    }

    void readOnlyPanelHandsFilesOut()
    {
        PanelOffice office;
        office.store({2, 3, 4, 5, 6, 7, 8, 9, 16});
        // With no actions configured, the panel has neither a remove command nor a drop target,
        // but files can still be opened, linked and downloaded.
        auto* host = new Host<AttachmentPanel>({.origem = office.config().origem});
        QVERIFY(!test::fileCommand(host, "Remover") && !host->findChild<DropTarget*>());
        QVERIFY(test::child(host, "PnlRight")->isVisible() && !test::child(host, "PnlLeft")->isVisible());
        test::screenshot(host, "attachments-read-only");

        QWidget* viewport = test::child<QListView>(host, "ScrollGridArquivo")->viewport();
        test::clickFileTile(host, 1);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, {160, 20});
        test::finishTransfers();
        // Each stored file holds its type's code, so "3" shows that the second tile was the one
        // opened.
        QCOMPARE(test::readFile(office.opened.take().value(0).toLocalFile()), "3");

        // Adds the ninth tile to the second. Two files give two links, hence one line break once
        // the ends are trimmed, and later two files in the folder.
        test::clickFileTile(host, 8, Qt::ControlModifier);
        test::fileCommand(host, "Copiar Link");
        test::finishTransfers();
        QCOMPARE(QApplication::clipboard()->text().trimmed().count('\n'), 1);
        office.dialogs.take();

        const QTemporaryDir target;
        test::fileCommand(host, "Baixar p/ pasta");
        pick(host, "DlgPastaArquivo", target.path());
        QCOMPARE(test::entriesOf(target.path()).size(), 2);
        office.opened.take();
    }

    // The strip shows the files in the order listed, the first selected; the grid says where each came from; a
    // download to a folder takes the grid's selected rows or the strip's tile, and a cancelled folder starts nothing.
    void liveFilesShowInOrderAndGoToAFolder()
    {
        PanelOffice office;
        office.store({office.procuracao, office.contrato, office.guia});
        // A file without an original name is shown as generated by the system, in the tile's hint
        // and in the grid's origin column.
        office.sql("update Db_Arquivo set Nome_Original = null where Cod_TpArquivo = ?", {office.guia});
        auto* host = new Host<LivePanel>(office.config());
        QCOMPARE(host->tiles(), "Procuração*, Contrato, Guia");
        QCOMPARE(test::selectedFileTiles(host), {0});
        // A generated file's tile names no file: its hint says where it came from, as the grid does.
        const auto* strip = test::child<QListView>(host, "ScrollGridArquivo");
        QCOMPARE(strip->model()->index(2, strip->modelColumn()).data(Qt::ToolTipRole).toString(),
                 "<qt>Guia<br>Gerado pelo Quorvan");
        test::fileCommand(host, "Abrir ");
        test::finishTransfers();
        QCOMPARE(test::readFile(office.opened.take().value(0).toLocalFile()), QByteArray::number(office.procuracao));

        auto* toggle = test::child<QToolButton>(host, "AdvBtnLayoutArquivo");
        toggle->click();
        QCOMPARE(toggle->toolTip(), "Diminua o painel de arquivo para ver as informações.");
        const QAbstractItemModel* grid = host->grid()->model();
        QCOMPARE(grid->headerData(FileModel::CaminhoOrigem, Qt::Horizontal).toString(), "Camanho de origem");
        QVERIFY(grid->index(0, FileModel::CaminhoOrigem).data().toString().endsWith("5.pdf"));
        QCOMPARE(grid->index(2, FileModel::CaminhoOrigem).data().toString(), "Gerado pelo Quorvan");

        // Returns the contents of the files downloaded, sorted and joined. The target folder is
        // deleted when the lambda ends, so the files are read inside it.
        const auto baixa = [&](bool escolhe) {
            const QTemporaryDir target;
            test::fileCommand(host, "Baixar p/ pasta");
            if (escolhe) {
                pick(host, "DlgPastaArquivo", target.path());
            } else {
                // A cancelled dialog must leave no job queued. If one is there, the text returned
                // makes the comparison fail with its reason.
                static_cast<QDialog*>(test::child<QFileDialog>(host, "DlgPastaArquivo"))->reject();
                if (!files::transfers().jobs().isEmpty())
                    return QString("a job");
            }
            test::finishTransfers();
            office.opened.take();
            QStringList bytes;
            for (const QString& name : test::entriesOf(target.path()))
                bytes << test::readFile(target.filePath(name));
            bytes.sort();
            return bytes.join(' ');
        };
        host->grid()->selectAll();
        // The contents are sorted as text, which puts 11 before 5 and 6.
        QCOMPARE(baixa(true), "11 5 6");
        toggle->click();
        QCOMPARE(toggle->toolTip(), "Expanda para ver a grid de arquivo(s).");
        // Back in the strip, one selected tile decides the download; the three rows selected in
        // the grid no longer count.
        test::clickFileTile(host, 1);
        QCOMPARE(baixa(true), "6");
        QCOMPARE(baixa(false), "");

        // The add dialog offers each active extension in order, then all of them together, which it starts with.
        office.sql("insert into Sys_TpArquivoExtensao (Ext_Arquivo, Nome, Max_Size) values ('txt', 'B', 1) "
                   "on conflict (Ext_Arquivo) do nothing");
        // Leaves two extensions active and gives them known names, so the exact list of filters
        // can be compared whatever the table held before.
        office.sql("update Sys_TpArquivoExtensao set Bit_Ativo = Ext_Arquivo in ('pdf', 'txt'), "
                   "Nome = case when Ext_Arquivo = 'pdf' then 'A' else 'B' end");
        test::click(host, "BtnAdicionarArq");
        auto* dialog = test::child<QFileDialog>(host, "DlgAbrirArquivo");
        QCOMPARE(dialog->nameFilters(),
                 QStringList({"A (*.pdf)", "B (*.txt)", "Todos Arquivos Liberados(*.pdf *.txt)"}));
        QCOMPARE(dialog->selectedNameFilter(), dialog->nameFilters().last());
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
        static_cast<QDialog*>(dialog)->reject();
    }

    // An editor shows the record's active files, and each file added becomes the selection. "Abrir " downloads a
    // stored file, opens an added one where it lies, and without a selection starts nothing. A save that the
    // database refuses halfway writes and sends nothing, keeps what the user did, and the next one writes it once.
    void editorOpensEachFileAsItStandsAndSavesWhole()
    {
        PanelOffice office;
        office.store({office.procuracao, office.contrato, office.guia});
        office.sql("update Db_Arquivo set Bit_Ativo = false where Cod_TpArquivo = ?", {office.contrato});
        Config config = office.config();
        config.contagem = Contagem::Ativos;
        auto* host = new Host<EditorPanel>(config);
        QCOMPARE(host->tiles(), "Procuração*, Guia");
        QCOMPARE(host->count(), "2 arquivo(s) encontrado(s)");

        test::attachFiles(host, {office.local("a.pdf", "a"), office.local("b.pdf", "b")}, {"Laudo", "Laudo"});
        // Added files stand above the stored ones, the latest on top. Tile 0 is therefore b.pdf,
        // and opening it gives "b".
        QCOMPARE(host->tiles(), "Laudo, Laudo, Procuração*, Guia");
        QCOMPARE(test::selectedFileTiles(host), {0});
        test::fileCommand(host, "Abrir ");
        // Checked before any wait: an added file is on the disk already, so opening it queues no
        // download.
        QVERIFY(files::transfers().jobs().isEmpty());
        QCOMPARE(test::readFile(office.opened.take().value(0).toLocalFile()), "b");
        test::clickFileTile(host, 2);
        test::fileCommand(host, "Abrir ");
        test::finishTransfers();
        QCOMPARE(test::readFile(office.opened.take().value(0).toLocalFile()), QByteArray::number(office.procuracao));
        // A click with Control on the one selected tile clears the selection.
        test::clickFileTile(host, 2, Qt::ControlModifier);
        QVERIFY(!test::fileCommand(host, "Abrir "));
        test::finishTransfers();
        QVERIFY(office.opened.take().isEmpty());

        // Piles up changes of several kinds, a retype and a new mark on Guia beside the two added
        // files, so that a partial write would show.
        test::clickFileTile(host, 3);
        test::fileCommand(host, "Renomear");
        test::chooseFileType("Laudo");
        test::fileCommand(host, "Definir Principal");
        // Refuses the write of the record's pointer and not that of the files. The stored list
        // below still has Guia under its old type, so the retype did not survive alone.
        office.before("update on Db_Andamento", "raise exception 'Andamento travado.'");
        QVERIFY(!commitFiles(host->panel));
        test::finishTransfers();
        QVERIFY(office.said().contains("Andamento travado."));
        QCOMPARE(office.listed(), "Procuração*, Guia, Contrato-");
        QCOMPARE(host->tiles(), "Laudo, Laudo, Procuração, Laudo*");

        office.sql("drop trigger test_trigger on Db_Andamento");
        QVERIFY(commitFiles(host->panel));
        test::finishTransfers();
        // The second save has nothing left to write. If the panel had not noted what the first one
        // stored, the two added files would be listed twice.
        QVERIFY(commitFiles(host->panel));
        test::finishTransfers();
        QCOMPARE(office.listed(), "Procuração, Laudo*, Laudo, Laudo, Contrato-");
    }

    void failedLoadIsNotAnEmptyList()
    {
        PanelOffice office;
        // Makes the panel's query fail, which must read as an error and not as a record without
        // files.
        office.sql("drop function FN_ARQ_Pesquisa_Arquivo cascade");
        auto* host = new Host<LivePanel>(office.config());
        auto* pane = test::child<ui::StatePane>(host, "PnlGRIDArquivo");
        QCOMPARE(pane->state(), ui::StatePane::State::Error);
        QCOMPARE(host->count(), "Não foi possível carregar os arquivos.");

        // The strip is too short for a long answer of the server, which a click or the keyboard shows in a box.
        pane->showError(pane->text()
                        + QString("\nO servidor recusou a leitura dos arquivos deste registro.").repeated(8));
        test::settle();
        auto* text = test::child<QLabel>(pane, "LblEstado");
        // The label ends in an ellipsis while the pane keeps the full text, which is what the box
        // must show.
        QVERIFY2(text->text().endsWith(u'\u2026'), qPrintable(text->text()));
        test::screenshot(host, "attachments-failed");
        QTest::mouseClick(text, Qt::LeftButton);
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: " + pane->text()});
        // Focus and Return take the place of the mouse, so the full message can be reached from
        // the keyboard too.
        text->setFocus(Qt::TabFocusReason);
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: " + pane->text()});
    }

    // The pane says once that there is no file, with the count's own text; the count comes back with the first file.
    void anEmptyListSaysSoOnce()
    {
        PanelOffice office;
        auto* host = new Host<LivePanel>(office.config());
        auto* pane = test::child<ui::StatePane>(host, "PnlGRIDArquivo");
        const auto* count = test::child<QLabel>(host, "LblTTLArquivoEncontrado");
        QCOMPARE(pane->state(), ui::StatePane::State::Empty);
        QCOMPARE(pane->text(), "Nenhum arquivo encontrado\nArraste arquivos para cá");
        QCOMPARE(host->count(), "Nenhum arquivo encontrado");
        // The count label keeps its text while hidden, so count() can still read it; the pane is
        // then the one place where the user sees the message.
        QVERIFY(!count->isVisible());
        test::screenshot(host, "attachments-empty");

        test::attachFiles(host, {office.local("nova.pdf")}, {"Contestação"});
        QCOMPARE(host->count(), "1 arquivo(s) encontrado(s)");
        QVERIFY(count->isVisible());
    }

    // Builds by hand the data of a drag from a mail program, a list of names with the contents
    // apart, and follows it from entering the window to the files written for the panel.
    void dropTargetReadsMailData()
    {
        PanelOffice office;
        QWidget area;
        auto* zone = new QWidget(&area);
        // The zone begins at y 50, so the point (5, 5) used below is in the area but outside the
        // zone.
        zone->setGeometry(0, 50, 420, 100);
        QStringList got;
        auto* target = new DropTarget(zone, {.area = &area, .dropped = [&](const QStringList& paths) { got = paths; }});
        area.show();

        const QString native = "application/x-qt-windows-mime;value=\"%1\"";
        QMimeData mail;
        // The list opens with a four-byte count, low byte first, here 2.
        QByteArray descriptor("\2\0\0\0", 4);
        for (const QString& name : {u"..\\..\\ofício.pdf"_qs, u"ofício.pdf"_qs}) {
            const QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16LE)(name);
            // An entry has 592 bytes, so the size so far gives the index: 4 / 592 is 0 for the
            // first file and 596 / 592 is 1 for the second. The contents are the raw name, which
            // tells the two files apart later.
            mail.setData(native.arg("FileContents") + QString(";index=%1").arg(descriptor.size() / 592), name.toUtf8());
            // The name begins 72 bytes into the entry and fills 520 bytes in UTF-16, padded with
            // zeros, which also end it.
            descriptor += QByteArray(72, 0) + utf16.leftJustified(520, 0);
        }
        mail.setData(native.arg("FileGroupDescriptorW"), descriptor);

        QDragEnterEvent enter({5, 5}, Qt::CopyAction, &mail, Qt::LeftButton, {});
        QApplication::sendEvent(&area, &enter);
        // Entering anywhere in the area shows the target, so the user sees where to drop. A drop
        // outside the zone hands over nothing and hides it again.
        QVERIFY(target->isVisible());
        test::screenshot(&area, "attachments-drop");
        QDropEvent outside({5, 5}, Qt::CopyAction, &mail, Qt::LeftButton, {});
        QApplication::sendEvent(&area, &outside);
        QVERIFY(got.isEmpty() && !target->isVisible());

        QVERIFY(test::dropData(&area, mail));
        QCOMPARE(got.size(), 2);
        // The folder part of the name is dropped, so a name with ".." cannot place the file
        // elsewhere.
        QVERIFY(got[0].endsWith("/ofício.pdf") && !got[0].contains(".."));
        // Both names come down to ofício.pdf, yet each file reads back its own contents, so the
        // second did not overwrite the first.
        QCOMPARE(test::readFile(got[0]) + test::readFile(got[1]), "..\\..\\ofício.pdfofício.pdf");

        // One byte short, 1187 in place of 4 + 2 * 592 = 1188, so the second entry is cut off and
        // the drop is reported as incomplete.
        mail.setData(native.arg("FileGroupDescriptorW"), descriptor.chopped(1));
        test::dropData(&area, mail);
        QVERIFY(office.said().contains("incompleta"));
        // With HTML beside the same broken list, the message becomes the one about dragging
        // straight from the Internet.
        mail.setHtml("<b>x</b>");
        test::dropData(&area, mail);
        QVERIFY(office.said().contains("direto da Internet"));
    }
};

QUORVAN_TEST_MAIN(Panels)
#include "tst_panels.moc"
