/*
 * Opens the task editor from the tab and checks what choosing a type does to the other fields, and
 * which types the list offers. Each test prepares the types and users it needs in an office of its
 * own before it opens the editor. Results are read from the fields' texts, as nothing is saved
 * here.
 */
#include "tasks/fixture.h"

#include <QPlainTextEdit>

using namespace quorvan;
using namespace quorvan::test;

// What the task editor proposes as its type is chosen.
class TaskEditor : public QObject {
    Q_OBJECT

private slots:
    void init() { test::CaseWindow::forget(); }

    // A type brings its own responsible user over the one chosen, and its description only into an empty one.
    void aTypeReplacesTheResponsibleAndFillsOnlyAnEmptyDescription()
    {
        test::Office office;
        office.sql("insert into Tb_Usuario (Cod_User, Login, Email, Nome, Cod_TpUsuario) "
                   "values (50, 'xara@demo.adv.br', 'xara@demo.adv.br', 'Rafael Siqueira', 2)");
        // Only this type names user 50, so the name Rafael Siqueira in the responsible's field can
        // be traced to it. The two descriptions differ for the same reason.
        office.sql("update Tb_TpTarefa set Cod_UserResponsavel = 50, Descricao_Tarefa = 'Prazo T2' "
                   "where Nome ilike 'recurso%'");
        office.sql("update Tb_TpTarefa set Descricao_Tarefa = 'Prazo T1' where Nome ilike 'audi%ncia%'");
        QWidget* editor = TasksTab::open(1).editor("BtnAdicionar");
        test::lookUp(test::child(editor, "BtnEdtSolicitante"), "otavio");
        const QString solicitante = lineText(editor, "BtnEdtSolicitante");
        auto* descricao = test::child<QPlainTextEdit>(editor, "MmDescricao");
        // One text for three fields, as "responsible|requester|description", so that each
        // comparison also proves that the requester was left alone.
        const auto shown = [&] {
            return lineText(editor, "BtnEdtResponsavel") + "|" + lineText(editor, "BtnEdtSolicitante") + "|"
                 + descricao->toPlainText();
        };

        descricao->setPlainText("Ligar ao cliente");
        test::lookUp(test::child(editor, "BtnEdtTpTarefa"), "recurso");
        QCOMPARE(shown(), "Rafael Siqueira|" + solicitante + "|Ligar ao cliente");
        // Blanks alone count as an empty description and are replaced.
        descricao->setPlainText("   ");
        test::lookUp(test::child(editor, "BtnEdtTpTarefa"), "audiencia");
        // section(u'|', 1) drops the responsible and keeps "requester|description". The next line
        // asks only that the earlier type's user has gone, whoever takes the place.
        QCOMPARE(shown().section(u'|', 1), solicitante + "|Prazo T1");
        QVERIFY(!shown().startsWith("Rafael Siqueira"));
        descricao->clear();
        test::lookUp(test::child(editor, "BtnEdtTpTarefa"), "recurso");
        QCOMPARE(shown(), "Rafael Siqueira|" + solicitante + "|Prazo T2");
    }

    // A subtask's editor offers subtask types alone, a task's the others; Escape in the list empties the field.
    void eachEditorOffersItsOwnTypesAndEscapeTakesNone()
    {
        test::Office office;
        // All four match the search "zeta", so only Bit_Subtarefa can keep one out of a list.
        office.sql("insert into Tb_TpTarefa (Nome, Bit_Subtarefa) values ('Zeta um', false), ('Zeta dois', false), "
                   "('Zeta tres', true), ('Zeta quatro', true)");
        const auto tab = TasksTab::open(1, 5);
        // Opens an editor by the command, notes the offered types and the field's text after
        // Escape, and closes it again. The answer is queued before close(), which asks its
        // question at once, and take() clears the record for the next call.
        const auto ofertas = [&](const char* command) {
            QWidget* editor = tab.editor(command);
            QWidget* tipo = test::child(editor, "BtnEdtTpTarefa");
            const QString oferta = test::quickSearch(tipo, "zeta").join(u' ');
            test::pressInList(tipo, Qt::Key_Escape);
            const QString depois = lineText(editor, "BtnEdtTpTarefa");
            office.dialogs.answer("Sim");
            editor->close();
            test::settle();
            office.dialogs.take();
            return std::pair(oferta, depois);
        };
        // The subtask command works on task 5, with which the tab was opened.
        const auto [daSubtarefa, vaziaSub] = ofertas("BtnSubtarefa");
        QVERIFY2(daSubtarefa.contains("Zeta tres") && daSubtarefa.contains("Zeta quatro")
                     && !daSubtarefa.contains("Zeta um"),
                 qPrintable(daSubtarefa));
        QCOMPARE(vaziaSub, "");
        const auto [daTarefa, vazia] = ofertas("BtnAdicionar");
        QVERIFY2(daTarefa.contains("Zeta um") && daTarefa.contains("Zeta dois") && !daTarefa.contains("Zeta tres"),
                 qPrintable(daTarefa));
        QCOMPARE(vazia, "");
    }
};

QUORVAN_TEST_MAIN(TaskEditor)
#include "tst_editor.moc"
