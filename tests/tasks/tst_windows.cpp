/*
 * Drives the task editor, the picker of entries, the tasks tab and the task module through their
 * widgets, then checks dialogs, texts and stored rows. Each test sets up its own office, and the
 * codes and orders it expects come from that office's data, such as task 5 in case 1 or task 11 in
 * case 4. An answer must be queued before the click that raises its question, and taking the
 * dialogs afterwards clears them for the next step. Many tests change rows directly while a window
 * is open, to see whether the window notices.
 */
#include "shared/requests/documents.h"
#include "shared/requests/tasks.h"
#include "support/attachments.h"
#include "support/fields.h"
#include "support/files.h"
#include "tasks/fixture.h"
#include "ui/inputs/dateedits.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace quorvan;
using test::day;
using test::lineText;
using test::storedTask;
using test::TaskModule;
using test::TasksTab;

namespace {

// Return in the origin's field opens the picker, which is a window of its own and is looked up as
// such.
QWidget* openPicker(QWidget* editor)
{
    test::press(test::child(editor, "BtnEdtAndamentoOri"), Qt::Key_Return);
    return test::window("FrmSelAndaConcTar");
}

// Needs the window of a new entry to be open already. It fills in the type alone and leaves the
// rest as proposed.
void saveNewEntry()
{
    QWidget* andamento = test::window("FrmInfAndamento");
    test::lookUp(test::child(andamento, "BtnEdtTpAndamento"), "Despacho");
    test::click(andamento, "BtnSalvar");
}

} // namespace

class TaskWindows : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        test::CaseWindow::forget();
        QDir::setCurrent(QDir::homePath()); // Where the module writes its layout.
    }

    // Starts with every field wrong and puts them right one at a time, so each refusal shows which
    // check comes next: deadline, type, responsible, requester, place.
    void theEditorChecksItsFieldsInOrder()
    {
        test::Office office;
        office.sql("insert into Tb_Usuario (Cod_User, Login, Email, Nome, Cod_TpUsuario) "
                   "values (50, 'xara@demo.adv.br', 'xara@demo.adv.br', 'Rafael Siqueira', 2)");
        QWidget* editor = TasksTab::open(1).editor("BtnAdicionar");
        // Tries to save and returns what was said without the dialog's title; an empty text means
        // that the task was saved.
        const auto refusal = [&] {
            test::click(editor, "BtnSalvar");
            return office.dialogs.takeTexts().join(u'\n').remove("Quorvan - Tarefa: ");
        };

        test::lookUp(test::child(editor, "BtnEdtTpTarefa"), "audiencia");
        // Typing over a field that a lookup had filled must void the key behind it. Otherwise the
        // save would go through with the old records while the fields read "digitado".
        for (const char* campo : {"BtnEdtTpTarefa", "BtnEdtResponsavel", "BtnEdtSolicitante", "BtnEdtJuizo"})
            test::type(editor, campo, "digitado");
        // The bare day is refused, while the same day with 15:00 lets the checks move on to the
        // type.
        test::type(editor, "EdtDtTarefa", day(3));
        test::press(test::child(editor, "EdtDtTarefa"), Qt::Key_Tab);
        QCOMPARE(refusal(), "Informe uma Data Limite Valida!");
        test::type(editor, "EdtDtTarefa", day(3) + " 15:00");
        QCOMPARE(refusal(), "Tp. de tarefa não informado.");
        // A type's full name counts as a choice even when it is typed and not picked from the
        // list.
        test::type(editor, "BtnEdtTpTarefa", "Audiência");
        QCOMPARE(refusal(), "Insira o Responsvel pela Tarefa!");

        // The second of two users with one name.
        QWidget* responsavel = test::child(editor, "BtnEdtResponsavel");
        QCOMPARE(test::quickSearch(responsavel, "rafael").size(), 2);
        // The list starts on its first user, so one step down reaches the second. User 50 in the
        // stored row below proves that the choice went by key, as both match the same search.
        test::pressInList(responsavel, Qt::Key_Down);
        test::pressInList(responsavel, Qt::Key_Return);
        QCOMPARE(refusal(), "Insira o Solicitante da Tarefa!");
        test::lookUp(test::child(editor, "BtnEdtSolicitante"), "otavio");
        QCOMPARE(refusal(), "Insira O Local da Tarefa!");
        test::lookUp(test::child(editor, "BtnEdtJuizo"), "12ª");
        QCOMPARE(refusal(), "");
        QCOMPARE(storedTask(office, test::newestTask(office),
                            "Dt_Limite, Cod_UserResponsavel, Cod_UserSolicitacao, Cod_Juizo"),
                 day(3) + " 15:00/50/10/102");
    }

    // Letters and separators typed into a deadline or a search date are discarded; the separators come by themselves.
    void theDateBoxesTakeDigitsOnly()
    {
        test::Office office;
        QWidget* editor = TasksTab::open(1).editor("BtnAdicionar");
        // The digits left over are 15062029, which the box shows as 15/06/2029.
        test::type(editor, "EdtDtTarefa", "1a5/0.6-2x0z2x9");
        QCOMPARE(lineText(editor, "EdtDtTarefa"), "15/06/2029");
        // Closing asks, and No keeps the input.
        const int newest = test::newestTask(office);
        // Queues the answer, closes the editor and expects exactly one question. After "Não" the
        // window must still be there with its text, after "Sim" it must be gone.
        const auto close = [&](const char* answer) {
            office.dialogs.answer(answer);
            editor->close();
            test::settle();
            QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Tarefa: Deseja Fechar esta janela de Tarefa?"});
        };
        close("Não");
        QCOMPARE(lineText(test::window("FrmInfTarefa"), "EdtDtTarefa"), "15/06/2029");
        close("Sim");
        QVERIFY(!test::findWindow("FrmInfTarefa"));
        // No task was added by either attempt.
        QCOMPARE(test::newestTask(office), newest);
        const auto module = TaskModule::open();
        for (const char* box : {"EdtDtTarefaIni", "EdtDtTarefaFim"}) {
            test::type(module.modulo, box, "0x1/.0-7/2030");
            QCOMPARE(lineText(module.modulo, box), "01/07/2030");
        }
    }

    void anEditKeepsWhatWasNotTouchedAndOpensTheTaskAgain()
    {
        test::Office office;
        // The hearing lay 12 days ahead, so this puts it 8 days into the past, and status 4 marks
        // the task as concluded by user 7.
        office.sql("update Db_Tarefa set Dt_Limite = Dt_Limite - interval '20 days', Cod_StatusTarefa = 4, "
                   "Cod_UserBaixa = 7 where Cod_Tarefa = 9");
        const QString kept = "Dt_Limite, Cod_Juizo, Info_Adicional, Descricao, Cod_UserBaixa, Cod_TarefaPai";
        const QString before = storedTask(office, 9, kept);
        const auto tab = TasksTab::open(3, 9);

        QWidget* editor = tab.editor("BtnEditar");
        QCOMPARE(lineText(editor, "EdtDtTarefa"), day(-8) + " 14:00:00");
        test::screenshot(editor, "task-editor-hearing");
        // One day later than stored but still past, so it is a new past deadline and is refused.
        // The stored moment typed again passes, although the field showed it with seconds and it
        // is typed without them.
        test::type(editor, "EdtDtTarefa", day(-7) + " 14:00");
        test::click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Tarefa: Informe uma data futura para o prazo!"});
        test::type(editor, "EdtDtTarefa", day(-8) + " 14:00");
        test::click(editor, "BtnSalvar");
        QCOMPARE(storedTask(office, 9, kept), before);
        // Status 1 instead of 4: saving has opened the task again. Cod_UserBaixa is among the
        // columns compared before, so the user of the old conclusion is kept.
        QCOMPARE(storedTask(office, 9, "Cod_StatusTarefa, Cod_UserAlterado"), "1/1");
        QVERIFY(test::detailText(tab.consulta.frame()).contains("Vencida há 8 dias"));

        editor = tab.editor("BtnEditar");
        // Leaving the hearing type clears the court and the extra fields, which read "-" for null,
        // but not the description, whose first nine letters are still "Audiência".
        test::lookUp(test::child(editor, "BtnEdtTpTarefa"), "recurso");
        test::click(editor, "BtnSalvar");
        QCOMPARE(storedTask(office, 9, "Cod_Juizo, Info_Adicional, left(Descricao, 9)"), "-/-/Audiência");
    }

    // An emptied extra field leaves no item in the task's text, unlike a person's, which keeps an empty one.
    void anEmptiedExtraFieldLeavesNoItem()
    {
        test::Office office;
        const int tipo = office.scalar("select Cod_TpTarefa from Db_Tarefa where Cod_Tarefa = 9").toInt();
        // Three kinds of extra field are added to the type of task 9, because text, date and
        // checkbox are not written alike when they are empty.
        office.sql("call define_info_adicional('Tb_TpTarefa', ?, 'STRING', 'Observação', 'Obs')", {tipo});
        office.sql("call define_info_adicional('Tb_TpTarefa', ?, 'CHECKBOX', 'Urgente', 'Urgente')", {tipo});
        office.sql("call define_info_adicional('Tb_TpTarefa', ?, 'DATE', 'Dt. Audiência', 'DtAud')", {tipo});
        office.sql("update Db_Tarefa set Info_Adicional = '<Obs>abc</Obs><Urgente>Sim</Urgente><DtAud>10/10/2030"
                   "</DtAud>' where Cod_Tarefa = 9");
        const auto tab = TasksTab::open(3, 9);
        QWidget* editor = tab.editor("BtnEditar");
        test::type(test::field(editor, "Observação"), "");
        test::type(test::field(editor, "Dt. Audiência"), "");
        // The stored "Sim" has ticked the box, so this click unticks it.
        test::click(test::field(editor, "Urgente"));
        test::type(editor, "EdtDtTarefa", day(3) + " 14:00");
        test::click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
        // The type's own boxes, unticked, are written; the emptied text and date are not.
        QCOMPARE(storedTask(office, 9, "Info_Adicional"),
                 "<Virtual>Não</Virtual><Avisado>Não</Avisado><Urgente>Não</Urgente>");
    }

    // The task is removed, or moved to another case, after the editor has opened and before it
    // saves. That covers an edit of the task itself and a subtask to be put under it, four rounds
    // in all.
    void nothingIsSavedOntoATaskThatHasGone()
    {
        test::Office office;
        const auto tab = TasksTab::open(1, 5);
        const int newest = test::newestTask(office);
        for (const char* command : {"BtnEditar", "BtnSubtarefa"}) {
            for (const QString change : {"Bit_Ativo = false", "Cod_Pasta = 2"}) {
                QWidget* editor = tab.editor(command);
                office.sql("update Db_Tarefa set " + change + " where Cod_Tarefa = 5");
                test::click(editor, "BtnSalvar");
                QVERIFY(office.dialogs.takeTexts().join(u' ').contains("Nada foi salvo"));
                // The editor stays open after the refusal, so the input is not lost.
                QVERIFY(editor->isVisible());
                // Puts the task back for the next round, whose editor is opened from the same tab.
                office.sql("update Db_Tarefa set Bit_Ativo = true, Cod_Pasta = 1 where Cod_Tarefa = 5");
            }
        }
        QCOMPARE(test::newestTask(office), newest);
        // Still null, so none of the refused saves touched the task.
        QCOMPARE(storedTask(office, 5, "Dt_Alterado"), "-");
        // The database itself refuses to switch status 9 off, which office.sql() reports as an
        // exception.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 office.sql("update Tb_StatusTarefa set Bit_Ativo = false where Cod_StatusTarefa = 9"));
    }

    void aDeadlineFallsOnTheWorkstationsDay()
    {
        // 26 hours apart, so at least one of them is not on the server's day.
        const auto restore = qScopeGuard([before = qgetenv("TZ")] {
            // Runs on each way out, including the early return of a failed QVERIFY2, so that later
            // tests do not inherit the zone. An unset TZ is unset again and not left as an empty
            // text.
            before.isEmpty() ? qunsetenv("TZ") : qputenv("TZ", before);
            tzset();
        });
        // POSIX counts hours west of Greenwich as positive: AAA-14 is 14 hours ahead of UTC and
        // BBB+12 is 12 behind.
        for (const char* zone : {"AAA-14", "BBB+12"}) {
            qputenv("TZ", zone);
            tzset();
            test::Office office;
            // currentDate() follows the zone just set, so the deadline is the workstation's today,
            // whatever day the server has.
            office.sql("update Db_Tarefa set Dt_Limite = ? where Cod_Tarefa = 5", {QDate::currentDate()});
            QVERIFY2(test::detailText(TasksTab::open(1, 5).consulta.frame()).contains("Vence hoje"), zone);
        }
    }

    void theOriginIsPickedCreatedAndCleared()
    {
        test::Office office;
        const auto tab = TasksTab::open(1, 5);
        QWidget* editor = tab.editor("BtnEditar");
        QWidget* picker = openPicker(editor);
        // Opened for an origin, the picker does not offer to conclude without an entry; only the
        // conclusion does.
        QVERIFY(!picker->findChild<QWidget*>("PnlBaixarTarefa"));
        // The picker opens with an entry already selected, and PnlCheck takes that one.
        const int primeiro = test::child<ui::CardList>(picker, "ScrollGrid")->selectedKeys().first();
        test::click(picker, "PnlCheck");
        QVERIFY(lineText(editor, "BtnEdtAndamentoOri").endsWith(" - Judicial - Sentença"));
        test::click(editor, "BtnSalvar");
        QCOMPARE(storedTask(office, 5, "Cod_AndamentoOrigem").toInt(), primeiro);

        editor = tab.editor("BtnEditar");
        // Creating an entry from the picker fills the editor's field at once, without a further
        // choice. The picker stays open behind it and goes only when the editor saves.
        test::click(openPicker(editor), "PblCriarAndamento");
        saveNewEntry();
        QCOMPARE(lineText(editor, "BtnEdtAndamentoOri"), day(0) + " - Despacho");
        QVERIFY(test::findWindow("FrmSelAndaConcTar"));
        // Delete empties the field, and the save must then write null over the entry stored in the
        // first half of the test.
        test::press(test::child(editor, "BtnEdtAndamentoOri"), Qt::Key_Delete);
        test::click(editor, "BtnSalvar");
        QCOMPARE(storedTask(office, 5, "Cod_AndamentoOrigem"), "-");
        QVERIFY(!test::findWindow("FrmSelAndaConcTar"));
    }

    void theRegistrationGivesItsCourtAndItsDocument()
    {
        test::Office office;
        const QString pdf = test::writeFile(QDir::homePath() + "/ARQCAD.pdf");
        // The request names case 2 and supplies the document through a function, which gives the
        // path when it is called.
        Navigation::open(AbreTarefaDoCadastro{2, [&] { return pdf; }}, this);
        QWidget* editor = test::window("FrmInfTarefa");
        // Both texts joined, so one comparison shows that neither a type nor a deadline is
        // proposed.
        QCOMPARE(lineText(editor, "BtnEdtTpTarefa") + lineText(editor, "EdtDtTarefa"), "");
        test::lookUp(test::child(editor, "BtnEdtTpTarefa"), "diligencia");
        test::click(openPicker(editor), "PblCriarAndamento");
        // The entry started from the picker already carries the document as its one file.
        QCOMPARE(test::fileTiles(test::window("FrmInfAndamento")).size(), 1);
        test::type(editor, "EdtDtTarefa", day(-1));
        test::click(editor, "BtnSalvar");
        // Court 102 was not entered by the test, so it has come with the registration. Yesterday's
        // date was accepted as well, unlike in the editor opened from the tab.
        QCOMPARE(storedTask(office, test::newestTask(office), "Cod_Pasta, Cod_Juizo, Cod_UserSolicitacao, Dt_Limite"),
                 "2/102/1/" + day(-1));
    }

    void aConclusionNeedsAnEntryOfTheTasksOwnCase()
    {
        test::Office office;
        // Case 30 has no entries, so the picker for this task has nothing to offer.
        office.sql("update Db_Tarefa set Cod_Pasta = 30 where Cod_Tarefa = 15");
        TasksTab::open(1);
        const auto module = TaskModule::open();
        module.select(7);
        test::click(module.modulo, "BtnConcluir");
        // Task 15 is concluded right after task 7 without closing anything, so the picker must now
        // list the entries of the second task's case. Showing those of task 7 would let a task be
        // concluded with a foreign entry.
        module.select(15);
        test::click(module.modulo, "BtnConcluir");
        QWidget* picker = test::window("FrmSelAndaConcTar");
        QCOMPARE(test::child<ui::CardList>(picker, "ScrollGrid")->stateText(), "Nenhum Andamento Encontrado");
        QVERIFY(!test::child(picker, "PnlCheck")->isEnabled());

        module.select(11);
        test::click(module.modulo, "BtnConcluir");
        picker = test::window("FrmSelAndaConcTar");
        test::screenshot(picker, "task-picker");
        // "not valid" spares the rows that exist, but the check refuses any later update, so the
        // conclusion fails in the database. One dialog must report it.
        office.sql("alter table Db_Tarefa add constraint falha check (false) not valid");
        test::click(picker, "PnlCheck");
        QCOMPARE(office.dialogs.take().size(), 1);
        office.sql("alter table Db_Tarefa drop constraint falha");
        office.dialogs.answer("Não");
        // The same picker is used again after the failure, so it must have stayed open and usable.
        // This time the single dialog is the question that follows a conclusion, answered
        // beforehand with "Não".
        test::click(picker, "PnlCheck");
        QCOMPARE(office.dialogs.take().size(), 1);
        // The first 4 is the status; the second is the case of the entry used, which is the task's
        // own.
        QCOMPARE(storedTask(
                     office, 11,
                     "Cod_StatusTarefa, (select Cod_Pasta from Db_Andamento where Cod_Andamento = Cod_AndamentoBaixa)"),
                 "4/4");
        // The concluded task stays in the grid with its new state in the detail, although the
        // module lists open and late tasks by default.
        QVERIFY(module.keys().contains(11));
        QVERIFY(test::detailText(module.modulo).contains("Concluída no prazo"));
    }

    // Marina concludes the task with an entry while this workstation's picker is open: neither of its conclusions
    // changes hers, and it is told who concluded it. Opened again, the task is concluded here.
    void aTaskConcludedAtAnotherWorkstationIsNotConcludedAgain()
    {
        test::Office office;
        const auto module = TaskModule::open();
        module.select(11);
        test::click(module.modulo, "BtnConcluir");
        QWidget* picker = test::window("FrmSelAndaConcTar");
        // The button is enabled once the entries have loaded. Marina's change must come after
        // that, or the picker would already know of it.
        test::waitFor([&] { return test::child(picker, "PnlCheck")->isEnabled(); }, "the entries");

        const QString dela = "4/7/02/03/2026 10:00/Contestação protocolada.";
        const QString colunas = "Cod_StatusTarefa, Cod_UserBaixa, to_char(Dt_Baixa, 'DD/MM/YYYY HH24:MI'), Descricao";
        // A second connection, apart from the program's own, stands for the other workstation.
        db::Connection marina(office.parameters());
        // An entry of the task's own case, so that her conclusion is an ordinary one.
        const int andamento =
            marina
                .query({"select min(Cod_Andamento) from Db_Andamento where Cod_Pasta = (select Cod_Pasta from "
                        "Db_Tarefa where Cod_Tarefa = 11)"})
                .scalar()
                .toInt();
        marina.execute({"update Db_Tarefa set Cod_StatusTarefa = 4, Cod_AndamentoBaixa = ?, Dt_Baixa = "
                        "'2026-03-02 10:00', Cod_UserBaixa = 7, Descricao = 'Contestação protocolada.' "
                        "where Cod_Tarefa = 11",
                        {andamento}});

        const QString recusa = "Quorvan - Tarefa: A tarefa 11 já foi concluída por Marina Albuquerque em 02/03/2026 "
                               "10:00 (Concluída no prazo). Nada foi alterado.";
        // First the conclusion with an entry, then the one with a justification. Both must give
        // the same refusal, which names her, her time and her status.
        test::click(picker, "PnlCheck");
        QCOMPARE(office.dialogs.takeTexts(), {recusa});
        test::click(picker, "PnlBaixarTarefa");
        test::type(picker, "MmNdFazer", "Nada a fazer aqui.");
        test::click(picker, "PnlCheck");
        QCOMPARE(office.dialogs.takeTexts(), {recusa});
        // Status, user, time and description are still hers, and so is the entry on the next line.
        QCOMPARE(storedTask(office, 11, colunas), dela);
        QCOMPARE(storedTask(office, 11, "Cod_AndamentoBaixa").toInt(), andamento);
        QVERIFY(test::findWindow("FrmSelAndaConcTar"));

        // Only the status goes back to open; her user, date and text stay in the row. So the
        // picker must go by the status, and the conclusion replaces her user and description.
        marina.execute({"update Db_Tarefa set Cod_StatusTarefa = 1 where Cod_Tarefa = 11"});
        office.dialogs.answer("Não");
        test::click(picker, "PnlCheck");
        const QStringList concluida = office.dialogs.takeTexts();
        QVERIFY2(concluida.size() == 1 && concluida[0].startsWith("Quorvan - Aviso: Rotina concluida."),
                 qPrintable(concluida.join('\n')));
        // Status 8 is the conclusion without an entry, now under this workstation's user and with
        // the text typed before the second refusal.
        QCOMPARE(storedTask(office, 11, "Cod_StatusTarefa, Cod_UserBaixa, Descricao"),
                 "8/" + QString::number(codUsuario()) + "/Nada a fazer aqui.");
    }

    // Nothing to do: the justification is the task's description, its blank runs collapsed and trimmed with its line
    // breaks kept, or cleaned of them by the icon, or empty; the entry of an earlier conclusion stays.
    void nothingToDoKeepsTheJustificationAsGiven()
    {
        test::Office office;
        const auto module = TaskModule::open();
        const int andamento = office.scalar("select min(Cod_Andamento) from Db_Andamento").toInt();
        struct Caso {
            bool limpa;
            bool esvazia;
            QString descricao;
        };
        // The stored text has two blanks after "Ligar", a line break, single and double blanks
        // around "o", and blanks at its end. Untouched, it keeps the break and the one blank after
        // it; the icon turns the break and that blank into a single blank; clearing it stores an
        // empty text.
        for (const Caso& caso : {Caso{false, false, "Ligar para\r\n o cliente"},
                                 Caso{true, false, "Ligar para o cliente"}, Caso{false, true, ""}}) {
            // Each round concludes the task, so the next has to open it again and restore the text
            // first.
            office.sql("update Db_Tarefa set Cod_StatusTarefa = 1, Descricao = 'Ligar  para' || chr(13) || chr(10) || "
                       "' o  cliente  ', Cod_AndamentoBaixa = ? where Cod_Tarefa = 11",
                       {andamento});
            module.select(11);
            test::click(module.modulo, "BtnConcluir");
            QWidget* picker = test::window("FrmSelAndaConcTar");
            test::click(picker, "PnlBaixarTarefa");
            // The panel need not be there at once after the click, so the check is repeated until
            // it shows.
            QTRY_VERIFY(test::child(picker, "PnlNdFazer")->isVisible());
            // The same button now leads back to the conclusion with an entry.
            QCOMPARE(test::child<QToolButton>(picker, "PnlBaixarTarefa")->text(), "Concluir andamento");
            if (caso.limpa)
                test::click(picker, "ImgArrumaMemo");
            if (caso.esvazia)
                test::child<QPlainTextEdit>(picker, "MmNdFazer")->clear();
            office.dialogs.answer("Não");
            test::click(picker, "PnlCheck");
            office.dialogs.take();
            // The middle column is a condition, and a true one is displayed as "Sim". The entry
            // given beforehand must survive a conclusion that uses none.
            QCOMPARE(storedTask(office, 11, "Cod_StatusTarefa, Cod_UserBaixa is not null, Cod_AndamentoBaixa"),
                     "8/Sim/" + QString::number(andamento));
            QCOMPARE(office.scalar("select Descricao from Db_Tarefa where Cod_Tarefa = 11").toString(), caso.descricao);
        }
    }

    void theTabActsOnItsSelectionAndAsksTheRights()
    {
        test::Office office;
        const auto vazia = TasksTab::open(30);
        QCOMPARE(vazia.cards()->stateText(), "Nenhuma tarefa encontrada");
        // Without a selection the removal is disabled, whereas the subtask and the e-mail stay
        // enabled and each answer with a dialog, which makes the two counted below.
        QVERIFY(!test::child(vazia.consulta.frame(), "BtnRemover")->isEnabled());
        vazia.click("BtnSubtarefa");
        vazia.click("BtnEmail");
        QCOMPARE(office.dialogs.take().size(), 2);

        // Opened on subtask 4 of task 1, so the commands act on the subtask and the question says
        // so. After its removal the selection moves to task 2.
        const auto tab = TasksTab::open(1, 1, 4);
        office.dialogs.answer("Sim");
        tab.click("BtnRemover");
        QVERIFY(office.dialogs.takeTexts().first().contains("esta Sub. Tarefa?"));
        QCOMPARE(tab.selected(), 2);
        tab.click("BtnEmail");
        QCOMPARE(lineText(test::window("FrmEmail"), "EdtAssunto"), "Etapa - Elaborar minuta");

        // An old removal date on the subtask that is already gone shows whether removing its
        // parent writes over it.
        office.sql("update Db_Tarefa set Dt_Removido = '2020-01-02' where Cod_Tarefa = 4");
        test::clickCard(tab.cards(), 1);
        office.dialogs.answer("Sim");
        tab.click("BtnRemover");
        // The question counts only the subtasks still active, so subtask 4 is not among the two.
        QVERIFY(office.dialogs.takeTexts().first().contains("tem 2 Sub."));
        QCOMPARE(storedTask(office, 4, "Dt_Removido"), "02/01/2020");

        // The user's denial of rule 34 is added to the rights that the office gives this user. All
        // six commands must then be refused, and no window may open behind a refusal.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 34, false)",
                   {test::Office::restrictedUser});
        office.logOn(test::Office::restrictedUser);
        const auto restrita = TasksTab::open(1);
        for (const char* command :
             {"BtnAdicionar", "BtnEditar", "BtnConcluir", "BtnSubtarefa", "BtnRemover", "BtnEmail"}) {
            restrita.click(command);
            QVERIFY2(office.dialogs.takeTexts().join(u' ').contains("sem permissão"), command);
        }
        QVERIFY(!test::findWindow("FrmInfTarefa") && !test::findWindow("FrmSelAndaConcTar"));
    }

    // Each command asks its right with the key that its check names: the case's to add, the task's to change it.
    // A task that may no longer be changed refuses first, and its user rights are not asked at all.
    void theTabAsksEachRightWithItsOwnKey()
    {
        test::Office office;
        // The item is the key that the right is asked with; 0 stands for a right asked without
        // one.
        const struct {
            const char* command;
            int regra;
            int item; // 1 is the case, 5 the task
        } casos[] = {{"BtnAdicionar", 30, 1}, {"BtnEditar", 32, 5},  {"BtnConcluir", 34, 5},
                     {"BtnSubtarefa", 31, 1}, {"BtnRemover", 33, 5}, {"BtnEmail", 76, 0}};
        for (const auto& caso : casos) {
            // Gives each item a name of its own, "item 1" or "item 5". A refusal ends with that
            // name and so reveals the key that was used.
            if (caso.item != 0)
                office.sql("insert into Sys_RegraItem (Cod_Regra, Cod_Item, Nome) values (?, ?, ?) "
                           "on conflict do nothing",
                           {caso.regra, caso.item, QString("item %1").arg(caso.item)});
            office.sql(
                "insert into Tb_Permissao (Cod_User, Cod_Regra, Cod_Item, Bit_Permitido) values (1, ?, ?, false)",
                {caso.regra, db::keyOrNull(caso.item)});
        }
        // Locks task 5 against changes, whoever the user is.
        office.sql("call define_regra_edicao('Db_Tarefa', 20, 'Travada.', 'select where $1 = 5')");
        const auto tab = TasksTab::open(1, 5);
        const auto said = [&](const char* command) {
            tab.click(command);
            return office.dialogs.takeTexts().join(u'|');
        };
        for (const auto& caso : casos) {
            const QString dito = said(caso.command);
            // Changing the task meets the lock first, and as the texts are compared whole, a
            // refusal over the user's rights would show up beside it. Adding a task or a subtask
            // and sending an e-mail do not change task 5, so they get as far as the user's rights.
            if (caso.item == 5)
                QCOMPARE(dito, "Quorvan - Regras de Alteração: Travada.");
            else
                QVERIFY2(dito.startsWith("Quorvan - Regras de Usuário: Usuário sem permissão para ")
                             && dito.endsWith(caso.item ? QString(" item %1.").arg(caso.item) : "."),
                         qPrintable(dito));
        }
        // With the lock gone, the same three commands reach the user's rights and name item 5, not
        // the case.
        office.sql("delete from Sys_RegraEdicao where Tabela = 'Db_Tarefa'");
        for (const char* command : {"BtnEditar", "BtnConcluir", "BtnRemover"}) {
            const QString dito = said(command);
            QVERIFY2(dito.contains("sem permissão para ") && dito.endsWith(" item 5."), qPrintable(dito));
        }
        QVERIFY(!test::findWindow("FrmInfTarefa") && !test::findWindow("FrmSelAndaConcTar"));
    }

    void theModuleSearchesByItsCriteria()
    {
        test::Office office;
        const auto module = TaskModule::open();
        QCOMPARE(lineText(module.modulo, "CatListFrame"), "Em aberto | Em atraso");
        QCOMPARE(module.keys(), (QList{7, 11, 5, 3, 1, 19, 15, 24, 20}));

        // The last day counts whole.
        auto* inicio = test::child<ui::DateEdit>(module.modulo, "EdtDtTarefaIni");
        // The date is taken out of the dropped text, the rest is ignored, and the empty end takes
        // the same day.
        inicio->dropText(day(1) + ", de manhã");
        QCOMPARE(lineText(module.modulo, "EdtDtTarefaFim"), day(1));
        // A run of blanks counts as one, and the beginning of a surname is enough.
        module.search("helena   vasc");
        QCOMPARE(module.keys(), QList{5});
        module.search("");
        // Task 23 has appeared since the first search: its deadline lies on the last day of the
        // range.
        QCOMPARE(module.keys(), (QList{23, 5}));
        test::click(module.modulo, "RbSolicitante");
        QCOMPARE(test::child<QLabel>(module.modulo, "LblModoPesquisa")->text(), "Solicitante");
        module.search("marina");
        QCOMPARE(module.keys(), QList{23});

        // A date that does not read is no error: Enter in either date searches from the earliest, or to the latest,
        // day, as an empty date does, and nothing is said.
        auto* fim = test::child<ui::DateEdit>(module.modulo, "EdtDtTarefaFim");
        // Returns the tasks found together with the texts of any dialogs, so comparing two
        // searches also proves that neither said more than the other.
        const auto searchFrom = [&](const QString& start, const QString& end, const char* box) {
            test::type(inicio, start);
            test::type(fim, end);
            test::press(test::child(module.modulo, box), Qt::Key_Return);
            return std::pair{module.keys(), office.dialogs.takeTexts()};
        };
        const auto semLimite = searchFrom("", "", "BtnEdtBusca");
        QCOMPARE(searchFrom("xx/31/132026", "", "EdtDtTarefaIni"), semLimite);
        // The letters are dropped and 31132026 becomes 31/13/2026. The unreadable date stays in
        // its box and is not cleared by the search.
        QCOMPARE(lineText(module.modulo, "EdtDtTarefaIni"), "31/13/2026");
        // Its picker opens on today, as the date does not read; the day picked goes to the empty end as well.
        test::click(inicio->findChild<QToolButton*>());
        auto* calendario = test::window("PopupCalendario")->findChild<QCalendarWidget*>();
        QVERIFY(calendario);
        QCOMPARE(calendario->selectedDate(), QDate::currentDate());
        calendario->setSelectedDate(QDate(2026, 3, 10));
        QTest::keyClick(calendario->focusWidget(), Qt::Key_Return);
        test::settle();
        QCOMPARE(lineText(module.modulo, "EdtDtTarefaIni"), "10/03/2026");
        QCOMPARE(lineText(module.modulo, "EdtDtTarefaFim"), "10/03/2026");
        // February 31 does not exist, so the start is treated as open while the end still limits
        // the search.
        QCOMPARE(searchFrom("31/02/2024", "30/06/2024", "EdtDtTarefaFim"),
                 searchFrom("", "30/06/2024", "EdtDtTarefaFim"));
        QCOMPARE(semLimite.second, QStringList());
        // Back to an open start and tomorrow as the end, so that the next result differs from the
        // search for "marina" above only by the statuses.
        test::type(inicio, "");
        test::type(fim, day(1));
        test::click(module.modulo, "CatListFrame");
        QWidget* status = test::window("PopStatus");
        test::screenshot(status, "task-statuses");
        // Space toggles a box. Tasks 14, 7 and 22 join task 23 through the changed statuses, which
        // take effect with the next search.
        for (const char* box : {"ChkStatus1", "ChkStatus9"})
            test::press(test::child(status, box), Qt::Key_Space);
        test::press(status, Qt::Key_Escape);
        module.search("marina");
        QCOMPARE(module.keys(), (QList{14, 7, 22, 23}));

        module.search("ninguém");
        QCOMPARE(module.gridMessage(), "Nenhum Registro Encontrado");
        // Without its function the query fails. The grid shows the error in place of rows, and the
        // commands that need a task are disabled.
        office.sql("drop function Fn_Tar_GridTarefa");
        module.search("marina");
        QVERIFY(module.gridMessage().startsWith("Ocorreu um erro ao consultar a(s) tarefa(s) "));
        QVERIFY(!test::child(module.modulo, "BtnConcluir")->isEnabled());
    }

    // The columns that the user widened and moved stay so through every search of the module; a module opened
    // again starts from the column rules.
    void theColumnsKeepTheirArrangementUntilTheModuleCloses()
    {
        test::Office office;
        auto module = TaskModule::open();
        auto* header = module.grid->findChild<QTableView*>()->horizontalHeader();
        // Columns in the order shown, kept to compare with the reopened module.
        const QList<int> ordem = module.grid->visibleColumns();
        const int coluna = ordem.first();
        const int largura = header->sectionSize(coluna);
        header->resizeSection(coluna, largura + 80);
        // Moves the first column to the place of the third, so its index in the order shown goes
        // from 0 to 2.
        header->moveSection(header->visualIndex(coluna), header->visualIndex(ordem[2]));
        QCOMPARE(module.grid->visibleColumns().indexOf(coluna), 2);
        module.search("");
        QVERIFY(!module.keys().isEmpty());
        QCOMPARE(module.grid->visibleColumns().indexOf(coluna), 2);
        QCOMPARE(header->sectionSize(coluna), largura + 80);

        test::click(module.modulo, "PnlFechar");
        QVERIFY(!test::findWindow("FrmModuloTarefa"));
        // The old struct points into a window that has closed, so the module and its header have
        // to be looked up anew before they are used.
        module = TaskModule::open();
        module.search("");
        header = module.grid->findChild<QTableView*>()->horizontalHeader();
        QCOMPARE(module.grid->visibleColumns(), ordem);
        QCOMPARE(header->sectionSize(coluna), largura);
    }

    // A search focuses the task shown last again, or the first when it is gone; under a filter of the user's it
    // chooses none, and the commands wait for a click.
    void aSearchKeepsTheTaskShownUnlessTheUserFilters()
    {
        test::Office office;
        const auto module = TaskModule::open();
        // The key of the focused task, or 0 when no row has the focus.
        const auto focused = [&] {
            const std::optional<db::Row> linha = module.grid->focusedRecord();
            return linha ? (*linha)["PK_cod_Tarefa_HIDE"].toInt() : 0;
        };
        module.select(5);
        const QString detalhe = test::detailText(module.modulo);
        QVERIFY(!detalhe.isEmpty());
        module.search("");
        QCOMPARE(focused(), 5);
        QCOMPARE(test::detailText(module.modulo), detalhe);

        // The key's column is found by name, as the filter wants an index.
        const int coluna = module.grid->rows().indexOf("PK_cod_Tarefa_HIDE");
        // The flag makes the list one of exclusion: 23 disappears and task 5 stays. Although the
        // task shown last is still in the grid, the search must not focus it.
        module.grid->setFilter(coluna, {{"23"}, true});
        module.search("");
        QCOMPARE(focused(), 0);
        QCOMPARE(module.grid->selectedCount(), 0);
        QVERIFY(module.keys().contains(5) && !module.keys().contains(23));
        // The label counts the rows that the filter leaves, not all those found.
        QCOMPARE(test::child<QLabel>(module.modulo, "LBlTTLEncontrado")->text(), QString::number(module.keys().size()));
        QVERIFY(!test::child(module.modulo, "BtnEditar")->isEnabled());
        // The menu key leaves the grid without a selection: the export says so and opens nothing.
        test::chooseInRowMenu(module.grid, 0, "Exportar Selecionados", QContextMenuEvent::Keyboard);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - TAR: Nenhuma informação selecionada!"});
        QVERIFY(!test::findWindow("FrmExportGrid"));

        module.grid->clearFilters();
        office.sql("update Db_Tarefa set Bit_Ativo = false where Cod_Tarefa = 5");
        module.search("");
        // With the filter lifted, a search chooses a task again; as task 5 is no longer active,
        // that is the first one.
        QCOMPARE(focused(), module.keys().first());
    }

    // "Relatório" hands over the selected tasks in the order shown, not in the order they were picked.
    void theReportTakesTheSelectedTasksInTheOrderShown()
    {
        test::Office office;
        QList<QList<int>> pedidos;
        // The test takes the request itself and notes the keys, so no report window opens.
        Navigation::provide<AbreRepositorio>(
            [&](const AbreRepositorio& pedido, QObject*) { pedidos.append(pedido.listaCodigoOrigem); });
        const auto module = TaskModule::open();
        const QList<int> chaves = module.keys().mid(0, 3);
        QCOMPARE(chaves.size(), 3);
        // Picked as third, first, second; the request must still list first, second, third.
        module.select(chaves[2]);
        module.select(chaves[0], Qt::ControlModifier);
        module.select(chaves[1], Qt::ControlModifier);
        // Opened on a row that is already selected, the menu leaves the selection of three as it
        // is.
        test::chooseInRowMenu(module.grid, module.rowOf(chaves[1]), "Relatório");
        QCOMPARE(pedidos, QList<QList<int>>{chaves});
    }

    void theModuleActsOnTheTaskThatItShows()
    {
        test::Office office;
        // Task 3 gets a file and task 5 has none, so the file panel has to appear when the focus
        // moves from one to the other.
        office.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                   "values ('Db_Tarefa', 3, 1, 'docdigitais/minuta.pdf')");
        const auto module = TaskModule::open();
        module.select(5);
        const auto* arquivos = test::child(module.modulo, "PnlArquivo");
        QVERIFY(!arquivos->isVisible());
        // Task 3 is the row below task 5, and moving there by key must update the detail and the
        // panel just as a click does.
        test::press(test::child(module.modulo, "GridTarefaView"), Qt::Key_Down);
        QVERIFY(test::detailText(module.modulo).startsWith("Revisar minuta"));
        QVERIFY(arquivos->isVisible());
        test::screenshot(module.modulo, "task-module-files");
        // Task 3 is itself a subtask, and a subtask cannot have one of its own.
        test::click(module.modulo, "BtnSubtarefa");
        QVERIFY(office.dialogs.takeTexts().first().contains("ja esta cadastrada como subtarefa"));

        test::click(module.modulo, "BtnEditar");
        QWidget* editor = test::window("FrmInfTarefa");
        test::type(editor, "EdtDtTarefa", day(-9));
        // Queued in lower case, unlike the other answers.
        office.dialogs.answer("sim");
        test::click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.take().size(), 1);
        // The earlier deadline has moved the task from fourth place to first, so the grid was
        // searched again after the save.
        QCOMPARE(module.keys().first(), 3);

        office.dialogs.answer("Sim");
        test::click(module.modulo, "BtnRemover");
        QCOMPARE(office.dialogs.take().size(), 1);
        QVERIFY(!module.keys().contains(3));
        // Removing the task leaves its file active. Without any file row bool_and would give null
        // and fail the check, so the row must also still exist.
        QVERIFY(office.scalar("select bool_and(Bit_Ativo) from Db_Arquivo where TabelaOrigem = 'Db_Tarefa'").toBool());
    }
};

QUORVAN_TEST_MAIN(TaskWindows)
#include "tst_windows.moc"
