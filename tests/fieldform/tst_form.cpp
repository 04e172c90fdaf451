/*
 * Drives the record form "FrmCampos" as a user would and checks what it shows, asks and writes. A
 * test creates an Office, opens a form either from the stored definitions through open() or from a
 * literal field query through Navigation::open, then types, presses keys and clicks LblCommit, and
 * finally reads back the tables, the dialogs and the reported keys. Dialog answers are queued in
 * office.dialogs before the action that asks, and the messages shown are taken out afterwards so
 * that they do not count in a later check. A group factory has to be installed before the form
 * that builds its groups is opened.
 */
#include "fieldform/engine/fieldpanel.h"
#include "fieldform/engine/group.h"
#include "fieldform/engine/layouts.h"
#include "fieldform/recordform.h"
#include "platform/paths.h"
#include "search/lookupfield.h"
#include "shared/navigation.h"
#include "shared/requests/fieldform.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/lookup.h"
#include "support/relay.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/statepane.h"
#include "ui/window.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolButton>

using namespace quorvan;
using namespace quorvan::test;

namespace {

/// Adds one row, which refers to its owner and is named as the line edit says.
class OneRowGroup : public fieldform::GroupField {
public:
    // Takes nothing from the definition. The group sets no layout, so the minimum height is what
    // reserves room for its line edit.
    void load(const fieldform::FieldDefinition&, const fieldform::FieldHost&) override { setMinimumHeight(30); }

    // Reads the line edit at the moment of the call, so a text typed after the form was built, or
    // after a refused save, is the one that gets written.
    QList<fieldform::PendingStatement> pending() const override
    {
        // The first value names a column and carries no value: the form supplies the owner's key
        // when it saves, which for a new record does not exist before then.
        return {{.table = "Filho",
                 .values = {{fieldform::FieldType::CodigoExterno, "Cod_Dono"},
                            {fieldform::FieldType::String, "Nome", {}, m_nome->text()}}}};
    }

private:
    // A child of the group, which owns it; the test reaches it with findChild<QLineEdit*>(), so a
    // second line edit here would make that search ambiguous.
    QLineEdit* m_nome = new QLineEdit(this);
};

/// Hands the form the rows that it was given.
class GivenRows : public fieldform::GroupField {
public:
    // The rows are fixed when the group is made and pending() returns a copy of them, so asking
    // more than once gives the same statements.
    explicit GivenRows(QList<fieldform::PendingStatement> rows)
        : m_rows(std::move(rows))
    {
    }
    void load(const fieldform::FieldDefinition&, const fieldform::FieldHost&) override {}
    QList<fieldform::PendingStatement> pending() const override { return m_rows; }

private:
    QList<fieldform::PendingStatement> m_rows;
};

/// A wizard of those fields and steps, committed to Tb_Origem.
QWidget* openWizard(const QString& campos, const QString& passos)
{
    // No codPK is given, so the wizard opens on a new record. The tests that use it look at the
    // views and close the form without saving.
    Navigation::open(AbreCampos{
        .fnCampos = campos, .fnStep = passos, .modoStep = true, .tabelaCommit = "Tb_Origem", .tpBusca = "Teste"});
    return window("FrmCampos");
}

/// Drops text on the control as another program would: on the first of it and its parents that takes drops.
void dropText(QWidget* control, const QString& text)
{
    // Climbs from the control until a widget takes drops or the window is reached. Stopping at the
    // window keeps the pointer valid, since a window may have no parent to go on to.
    QWidget* target = control;
    while (!target->acceptDrops() && !target->isWindow())
        target = target->parentWidget();
    // When nothing up to the window takes drops, no event is sent and the control keeps its text.
    // That counts as a refused drop for the caller, which compares the text afterwards.
    if (!target->acceptDrops())
        return;
    QMimeData data;
    data.setText(text);
    // The position is translated into the target's coordinates, so that a parent that handles the
    // drop can still tell which of its children lies under it.
    const QPoint at = control->mapTo(target, QPoint(5, 5));
    // Qt sends a drop only to a widget that accepted the drag, hence the enter event first.
    // sendEvent returns after the event is handled, so the data and events may live on the stack.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    if (enter.isAccepted()) {
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &drop);
    }
    settle();
}

/// Closes the form as the user does, saying yes to its question.
void closeForm(Office& office, QWidget* form)
{
    // The answer has to be queued before close(), because the question is asked during that call.
    // Taking the messages at the end keeps the question out of the next takeTexts().
    office.dialogs.answer("Sim");
    form->close();
    settle();
    office.dialogs.take();
}

} // namespace

// Forms 101 and 102 and their records are opened without being defined here, so those tests rely
// on what the database already holds. The forms numbered from 200 up are defined by the tests that
// open them, before they open them.
class TestForm : public QObject {
    Q_OBJECT

    QList<int> m_saved;

    // Looks up the form's field query, step query, table and key column, and opens it with them.
    // Without codigo the form is for a new record; open(office, 101, 103) edits record 103 of form
    // 101.
    QWidget* open(Office& office, int formulario, std::optional<int> codigo = {})
    {
        // The cast to regclass makes the server resolve the table name, so a test that uses a
        // table of its own must create it before it opens the form.
        const db::Row row = office
                                .sql("select sql_do_formulario(Cod_Formulario), sql_dos_steps(Cod_Formulario), Tabela, "
                                     "coluna_chave(Tabela::regclass) from Sys_Formulario where Cod_Formulario = ?",
                                     {formulario})
                                .first();
        // Starts the list afresh for each form, so a comparison with m_saved speaks of the form
        // opened last. Forms opened straight through Navigation::open do not report into it.
        m_saved.clear();
        // The callback appends rather than assigns: a record reported twice gives a list of two
        // keys and fails the comparison with a list of one.
        Navigation::open(AbreCampos{.fnCampos = row[0].toString(),
                                    .fnStep = row[1].toString(),
                                    .tabelaCommit = row[2].toString(),
                                    .colunaWhere = row[3].toString(),
                                    .codPK = codigo,
                                    .tpBusca = "Teste",
                                    .saved = {this, [this](int key) { m_saved.append(key); }}});
        return window("FrmCampos");
    }

private slots:

    /// A decimal and a percentage take one comma as they are typed; what is pasted may hold full stops and blanks,
    /// which leaving the box tidies into a decimal comma. Nothing is rounded.
    void aPastedDecimalIsTidiedOnLeaving()
    {
        Office office;
        // The literal rows stand in for a stored definition. Their values are matched by position,
        // so adding or moving one shifts the meaning of those after it.
        Navigation::open(AbreCampos{
            .fnCampos = "select * from (values (1, 1, 'Fator', 'FATOR', 'FLOAT', 0, null, 1, null, null, true, null, "
                        "null::text, true), (2, 1, 'Taxa', 'TAXA', 'PERCENT', 0, null, 2, null, null, true, null, "
                        "null, true)) v",
            .tabelaCommit = "Tb_Origem",
            .tpBusca = "Teste"});
        QWidget* form = window("FrmCampos");
        // The fields arrive after the window does; looking for a box before the pane shows its
        // content would find none.
        QTRY_COMPARE(child<ui::StatePane>(form, "PnlCampos")->state(), ui::StatePane::State::Content);
        // Typing and pasting are filtered differently. Of the typed "1.a5,2," the full stop, the
        // letter and the second comma are dropped key by key, leaving "15,2", while the pasted
        // "1.5" keeps its stop until the box is left and then reads "1,5".
        const struct {
            const char* caption;
            const char* pasted;
            const char* typed;
            const char* left;
        } cases[] = {
            {"Fator", "1.5", "", "1,5"},
            {"Fator", "", "3,14159", "3,14159"},
            {"Fator", "", "1.a5,2,", "15,2"},
            {"Taxa", " 2 ,5", "", "2,5"},
        };
        for (const auto& [caption, pasted, typed, left] : cases) {
            auto* box = qobject_cast<QLineEdit*>(field(form, caption));
            box->clear();
            box->setFocus();
            // A case without pasted text must not press Paste, or the text that the previous case
            // left on the clipboard would go in.
            if (*pasted) {
                QGuiApplication::clipboard()->setText(pasted);
                QTest::keySequence(box, QKeySequence::Paste);
            }
            QTest::keyClicks(box, typed);
            // The tidying happens on leaving the box, so the comparison is made only after Tab.
            press(box, Qt::Key_Tab);
            QCOMPARE(box->text(), QString(left));
        }
        closeForm(office, form);
    }

    // Makes the group's insert fail first and succeed next. The count of one record at the end
    // shows that the failed attempt left no owner row behind.
    void savesTheRecordAndItsGroupsTogether()
    {
        Office office;
        // Installed before the form is opened, since the form makes its groups from this factory
        // while it builds the SUBFORM field.
        fieldform::setGroupFactory([] { return new OneRowGroup; });
        // The check refuses an empty Nome, which is how the test provokes an error in the group's
        // row while the owner's own values are good.
        office.sql("create table Filho (Cod_Dono integer not null, Nome text check (Nome <> ''))");
        office.sql("grant all on Filho to public");
        office.sql("call define_formulario(200, 'Tb_Origem', '{Um}')");
        office.sql("call define_campo(200, 1, 'STRING', 'Nome', 'Nome')");
        office.sql("call define_campo(200, 2, 'SUBFORM', 'Filhos')");
        // A field on step 99 gives the wizard a last view after "Um". The first click on LblCommit
        // therefore moves on and the second one saves.
        office.sql("call define_campo(200, 3, 'TITULO', 'Fim', p_step => 99)");

        QWidget* form = open(office, 200);
        type(field(form, "Nome"), "Feira");
        // Fetched while the first step shows and used again after the wizard has moved on, so the
        // group must not be rebuilt between the views.
        QWidget* nomeDoFilho = child(form, "PanelGrupo2")->findChild<QLineEdit*>();
        click(form, "LblCommit");
        click(form, "LblCommit");
        QCOMPARE(office.dialogs.take().size(), 1);
        // After the refused save the form is still open for a correction and its opener has heard
        // of no key.
        QVERIFY(form->isVisible() && m_saved.isEmpty());

        type(nomeDoFilho, "Estande"); // The group has outlived the step.
        // Confirms twice before settle() lets the first save finish. A form that took the second
        // confirmation as well would leave two records, and the count below would not be 1.
        QTest::mouseClick(child(form, "LblCommit"), Qt::LeftButton);
        child<QToolButton>(form, "LblCommit")->click();
        settle();
        QCOMPARE(office.scalar("select count(*) from Tb_Origem where Nome = 'Feira'").toInt(), 1);
        // The key reported to the opener is compared with the one in the group's row, which ties
        // three things together: the new record, its row and the callback, called once.
        QCOMPARE(m_saved, QList{office.scalar("select Cod_Dono from Filho").toInt()});
    }

    /// Each group's rows are written with the new record's key, and its deletions remove its own rows only.
    void eachGroupRemovesItsOwnRows()
    {
        // The two tables share the keys 4 and 9 on purpose. If a deletion went to the other
        // group's table, G1 would lose its 9 or G2 its 4, and the final lists would show it.
        Office office;
        using fieldform::PendingStatement;
        for (const char* tabela : {"G1", "G2"}) {
            // Generated keys start at 100, well clear of the keys inserted by hand, so the row
            // that the second group adds can be named in advance.
            office.sql(QString("create table %1 (Cod integer generated by default as identity (start with 100) primary "
                               "key, Dono integer)")
                           .arg(tabela));
            office.sql(QString("grant all on %1 to public").arg(tabela));
        }
        office.sql("insert into G1 (Cod) values (4), (7), (9)");
        office.sql("insert into G2 (Cod) values (4), (9)");
        // Builds the deletion of one row by its key column. It carries no values, unlike the
        // insertion in the second group's list.
        const auto apaga = [](const char* tabela, int chave) {
            return PendingStatement{
                .kind = PendingStatement::Kind::Delete, .table = tabela, .keyColumn = "Cod", .key = chave};
        };
        // One inner list for each group, in the order of the SUBFORM fields: the first only
        // deletes, the second deletes and also adds a row that gets the owner's key.
        QList<QList<PendingStatement>> grupos{
            {apaga("G1", 4), apaga("G1", 7)},
            {apaga("G2", 9), {.table = "G2", .values = {{fieldform::FieldType::CodigoExterno, "Dono"}}}}};
        // Each group built takes the next list out, so the form must build exactly two;
        // takeFirst() may not be called on an empty list.
        fieldform::setGroupFactory([&grupos] { return new GivenRows(grupos.takeFirst()); });
        // The factory above refers to the local grupos. The guard is declared after that list and
        // so runs before it is destroyed, also when a failed QCOMPARE returns early, and no later
        // form can call a factory whose list is gone.
        const auto restaura = qScopeGuard([] { fieldform::setGroupFactory([] { return new OneRowGroup; }); });
        office.sql("call define_formulario(200, 'Tb_Origem')");
        office.sql("call define_campo(200, 1, 'STRING', 'Nome', 'Nome')");
        office.sql("call define_campo(200, 2, 'SUBFORM', 'Primeiro')");
        office.sql("call define_campo(200, 3, 'SUBFORM', 'Segundo')");

        QWidget* form = open(office, 200);
        type(field(form, "Nome"), "Grupos");
        click(form, "LblCommit");
        // This form has no steps, so a single confirmation saves. The wait is for the window to
        // go, which happens once the save has succeeded.
        QTRY_VERIFY(!findWindow("FrmCampos"));
        const int novo = office.scalar("select Cod_Origem from Tb_Origem where Nome = 'Grupos'").toInt();
        QCOMPARE(m_saved, QList{novo});
        // G1 held 4, 7 and 9, and the first group removes 4 and 7.
        QCOMPARE(office.scalar("select string_agg(Cod::text, ' ' order by Cod) from G1").toString(), "9");
        // Row 4 has no owner and reads 0, row 9 is gone, and the added row took the first
        // generated key: with a new record 500 the text would be "4:0 100:500".
        QCOMPARE(office.scalar("select string_agg(Cod || ':' || coalesce(Dono, 0), ' ' order by Cod) from G2"),
                 QString("4:0 100:%1").arg(novo));
    }

    // Follows one file column through a successful upload and a failed one, next to a hidden
    // column that must keep its value through both.
    void onlyAStoredFileReachesItsColumn()
    {
        Office office;
        office.sql("update Tb_Correspondente set Foto = 'antiga', Contrato = 'antigo'");
        // Foto is made invisible, so "antiga" should survive the saves below. That is the first
        // word of what the query for the stored values returns.
        office.sql("update Sys_Campo set Bit_Visivel = false where Coluna = 'Foto'");
        const QString stored = "select Foto || ' ' || Contrato from Tb_Correspondente where Cod_Correspondente = 101";
        const QString path = writeFile(platform::PastaTemporaria() + "/novo.pdf");

        QWidget* form = open(office, 101, 101);
        // The column holds the bare word "antigo", which leads to no file, so opening it ends in
        // the warning.
        QTest::mouseDClick(field(form, "Contrato assinado"), Qt::LeftButton);
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - aviso: Não é possivel abrir o arquivo, verifique o caminho e tente novamente"});
        // Changed while the form is already open. The save that follows still uses the container
        // that the form had loaded; the form opened after it gets the new one, and its upload
        // fails.
        office.sql("update Sys_Campo set Consulta = sql_de_arquivo('../fora', '') where Coluna = 'Contrato'");
        type(field(form, "Contrato assinado"), path);
        click(form, "LblCommit");
        // The file travels in the background and its column is written afterwards, so the query
        // must wait for the transfers to finish.
        finishTransfers();
        const QString address = Session::current().store()->address({"correspondentes", "contrato101.pdf"});
        // The column receives the address under which the store keeps the file and not the local
        // path that was typed.
        QCOMPARE(office.scalar(stored), "antiga " + address);

        form = open(office, 101, 101);
        QTest::mouseDClick(field(form, "Contrato assinado"), Qt::LeftButton);
        finishTransfers();
        // Opening the stored document fetches it to a local file, whose content is compared with
        // that of the file uploaded before.
        QCOMPARE(readFile(office.opened.take().value(0).toLocalFile()), "x");
        pickFile(field(form, "Contrato assinado"), path);
        click(form, "LblCommit");
        finishTransfers();
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Erro ao enviar o Arquivo novo.pdf"});
        // The failed upload leaves the column with the address from the first save, so the record
        // does not point at a file that was not stored.
        QCOMPARE(office.scalar(stored), "antiga " + address);
    }

    // Chains three windows: the lookup opens a search window, its BtnNovo opens a form for a new
    // row, and saving that form makes the row available to be selected for the first form.
    void searchesInAWindowThatCanAddRows()
    {
        Office office;
        QWidget* form = open(office, 101, 103);
        // The first action of the lookup's line edit is the button that opens the search window.
        field(form, "Juízo habitual")->actions().first()->trigger();
        QWidget* busca = window("FrmModuloPesquisa");
        click(busca, "BtnNovo");
        // The newest window is last in the list. Another form is open at the same time, so the
        // position tells them apart where a search by name might not.
        QWidget* juizo = ui::Window::all().last();
        type(field(juizo, "Nome"), "Vara de Betim");
        click(juizo, "LblCommit");
        // No search is made in between: the row just saved is expected to be the one selected when
        // the window is confirmed.
        click(busca, "BtnSelecionar");
        click(form, "LblCommit");
        QCOMPARE(office.scalar("select j.Nome from Tb_Correspondente c join Tb_Juizo j using (Cod_Juizo) "
                               "where c.Cod_Correspondente = 103"),
                 "Vara de Betim");
    }

    // Leaves the same field twice, first untouched and then changed. Then it breaks the next
    // step's query, to see that the view with its answers stays.
    void anAnswerMovesTheWizardOnOnlyWhenItChanges()
    {
        Office office;
        // Marks the amount as an answer that moves the wizard on when the field is left, without a
        // click on LblCommit.
        office.sql("update Sys_Campo set Bit_Proximo = true where Cod_Formulario = 102 and Coluna = 'Vlr_Fixo'");
        QWidget* form = open(office, 102, 101);
        // Tab over an unchanged amount must leave the current view in place, so the clause, which
        // the next view lacks, is still there.
        press(field(form, "Valor total"), Qt::Key_Tab);
        QVERIFY(findField(form, "Cláusula do contrato") && m_saved.isEmpty());

        type(field(form, "Valor total"), "900");
        press(field(form, "Valor total"), Qt::Key_Tab);
        // The changed amount brought a view with other fields: the start date is there and the
        // clause is not. Parcelas comes back empty.
        QVERIFY(findField(form, "Em vigor desde") && !findField(form, "Cláusula do contrato"));
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Parcelas"))->text(), "");
        // The next view, which repeats the earlier steps, starts on the form's first input.
        QCOMPARE(form->focusWidget(), field(form, "Nome"));

        // A step that cannot be fetched loses no answer.
        office.sql("update Sys_Campo set Condicao = 'quebrada' where Coluna = 'Clausula'");
        // The broken condition makes the server refuse the next step's query. The old view stays
        // with its button still reading "Proximo", so the user can try again.
        click(form, "LblCommit");
        QVERIFY(office.dialogs.takeTexts().value(0).contains("Ocorreu um erro ao consultar o(s) campo(s) "));
        QVERIFY(field(form, "Valor total")->isVisible());
        QCOMPARE(child<QToolButton>(form, "LblCommit")->text(), "Proximo");
    }

    // Answers the same lookup by both routes. The first field moves the wizard on and the second
    // is required, so whether Nome was emptied shows in whether the wizard gets through.
    void onlyAPickInTheListEmptiesWhatFollows()
    {
        Office office;
        office.sql("call define_formulario(200, 'Tb_Correspondente', '{Um}')");
        office.sql("call define_campo(200, 1, 'FORM_BUSCA', 'Juízo', 'Cod_Juizo', p_proximo => true)");
        office.sql("call define_campo(200, 2, 'STRING', 'Nome', 'Nome', true)");
        office.sql("call define_campo(200, 3, 'TITULO', 'Fim', p_step => 99)");

        QWidget* form = open(office, 200);
        type(field(form, "Nome"), "Lia");
        // Choosing from the quick list empties Nome, and the move stops at the missing required
        // field. "Lia" was typed before and is lost, so the next part types it again.
        lookUp(field(form, "Juízo"), "civel de campinas");
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Informe o campo Nome."});

        type(field(form, "Nome"), "Lia");
        // The search window sets the same lookup without emptying Nome. The wizard then reaches
        // its last view, whose button reads "Salvar".
        field(form, "Juízo")->actions().first()->trigger();
        click(window("FrmModuloPesquisa"), "BtnSelecionar");
        QCOMPARE(child<QToolButton>(form, "LblCommit")->text(), "Salvar");
    }

    /// The fields after a changed answer that moves the wizard on are emptied, those that the user cannot change too,
    /// which the next view, unlike those the user can, shows as the database gives them.
    void anAnswerThatMovesOnEmptiesEveryLaterField()
    {
        Office office;
        // In form 200 the fields that the test uses are all on step 99, so the first view is also
        // the last and an answer that moves on saves the record and closes the form.
        office.sql("call define_formulario(200, 'Tb_Correspondente', '{Um}')");
        office.sql("call define_campo(200, 1, 'STRING', 'Nome', 'Nome', p_step => 99)");
        office.sql("call define_campo(200, 2, 'MONEY', 'Diligência', 'Vlr_Diligencia', p_proximo => true, "
                   "p_step => 99)");
        office.sql("call define_campo(200, 3, 'INTEGER', 'OAB', 'Nr_OAB', p_step => 99)");
        office.sql("call define_campo(200, 3, 'DATE', 'Contrato', 'Dt_Contrato', p_habilitado => false, "
                   "p_step => 99)");

        QWidget* form = open(office, 200, 101);
        // Contrato cannot be edited, which makes it the case to watch: its stored date must still
        // be emptied along with OAB when the amount before it changes.
        QVERIFY(!field(form, "Contrato")->isEnabled());
        type(field(form, "Diligência"), "300");
        press(field(form, "Diligência"), Qt::Key_Tab);
        QVERIFY(!findWindow("FrmCampos"));
        // Nome precedes the changed amount and keeps its value, while the two fields after it are
        // written as null. Each is coalesced to "null" because concat_ws would otherwise skip it.
        QCOMPARE(office.scalar("select concat_ws('|', Nome, Vlr_Diligencia, coalesce(Nr_OAB::text, 'null'), "
                               "coalesce(Dt_Contrato::text, 'null')) from Tb_Correspondente "
                               "where Cod_Correspondente = 101"),
                 "Helena Prado Siqueira|300.00|null|null");

        // On a step before the last, the next view gives such a field the database's value again.
        office.sql("call define_formulario(201, 'Tb_Correspondente', '{Um}')");
        office.sql("call define_campo(201, 1, 'MONEY', 'Diligência', 'Vlr_Diligencia', p_proximo => true)");
        office.sql("call define_campo(201, 2, 'MEMO', 'Observações', 'Observacao', p_habilitado => false, "
                   "p_padrao => 'fixo')");
        office.sql("call define_campo(201, 3, 'STRING', 'Nome', 'Nome', p_step => 99)");
        // Form 201 is opened for a new record, so the disabled memo has its text from the default
        // "fixo" and not from a stored row.
        form = open(office, 201);
        type(field(form, "Diligência"), "300");
        press(field(form, "Diligência"), Qt::Key_Tab);
        QVERIFY(findField(form, "Nome"));
        // The memo follows the changed amount and is emptied as well, but its definition is read
        // again for the next view, which puts "fixo" back.
        QCOMPARE(qobject_cast<QPlainTextEdit*>(field(form, "Observações"))->toPlainText(), "fixo");
    }

    /// An integer field writes the number typed, as a bare number does: its leading zeros go, in a text column too.
    void anIntegerFieldWritesTheNumberTyped()
    {
        Office office;
        office.sql("call define_formulario(202, 'Tb_Correspondente')");
        office.sql("call define_campo(202, 1, 'STRING', 'Nome', 'Nome')");
        office.sql("call define_campo(202, 2, 'INTEGER', 'OAB', 'Nr_OAB')");
        // Codigo_Barras is the column that proves the rule: an integer column would drop the zeros
        // by itself, while a text column would keep "0012" if the form sent the characters typed.
        office.sql("call define_campo(202, 3, 'INTEGER', 'Código', 'Codigo_Barras')");

        QWidget* form = open(office, 202);
        type(field(form, "Nome"), "Ivo");
        type(field(form, "OAB"), "0012");
        type(field(form, "Código"), "0012");
        click(form, "LblCommit");
        QCOMPARE(office.scalar("select Nr_OAB || '|' || Codigo_Barras from Tb_Correspondente where Nome = 'Ivo'"),
                 "12|12");
    }

    /// A colour or a font style changes no step and moves no wizard on, however it is left.
    void aColourOrAStyleMovesNoWizardOn()
    {
        Office office;
        office.sql("call define_formulario(200, 'Tb_Correspondente', '{Um}')");
        // Both fields are marked to move the wizard on, so staying on the view is due to their
        // kind and not to a missing flag.
        office.sql("call define_campo(200, 1, 'COMBO_COLOR', 'Cor', 'Cor', p_proximo => true)");
        office.sql("call define_campo(200, 2, 'COMBO_FONTSTYLE', 'Estilo', 'Estilo', p_proximo => true)");
        office.sql("call define_campo(200, 3, 'STRING', 'Nome', 'Nome', p_step => 99)");

        QWidget* form = open(office, 200);
        chooseItem(field(form, "Cor"), "Vinho");
        press(field(form, "Cor"), Qt::Key_Tab);
        // Triggers the third entry of the style menu, which the record stores as "fsItalic".
        field(form, "Estilo")->findChild<QMenu*>()->actions().value(2)->trigger();
        // Enter and Tab are both tried, since either could count as leaving the field.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab})
            press(field(form, "Estilo"), key);
        QVERIFY(!findField(form, "Nome"));
        QCOMPARE(child<QToolButton>(form, "LblCommit")->text(), "Proximo");

        // With the answers given, it takes the button to move on, and a second click to save. The
        // colour is stored by its value, "#800000", and not by the name shown in the list.
        click(form, "LblCommit");
        type(field(form, "Nome"), "Rui");
        click(form, "LblCommit");
        QCOMPARE(office.scalar("select Cor || ' ' || Estilo from Tb_Correspondente where Nome = 'Rui'"),
                 "#800000 fsItalic");
    }

    /// What was typed and does not read is refused before the database is asked anything: before the text typed in an
    /// earlier lookup is looked for.
    void anUnreadableValueIsRefusedBeforeAnyQuery()
    {
        Office office;
        // Each text looks close to valid: a number with two full stops, a day that February does
        // not have, and a fraction in an integer field.
        const struct {
            const char* caption;
            const char* typed;
        } cases[] = {
            {"Valor da diligência", "1.2.3"},
            {"Assinado em", "31/02/2026"},
            {"OAB", "1.5"},
        };
        for (const auto& [caption, typed] : cases) {
            QWidget* form = open(office, 101, 101);
            // This text matches no row, and looking it up would bring a message of its own.
            // Exactly one message, naming the other field, therefore shows that the typed values
            // were judged first.
            type(field(form, "Juízo habitual"), "juízo que não existe");
            type(field(form, caption), typed);
            click(form, "LblCommit");
            const QStringList texts = office.dialogs.takeTexts();
            QVERIFY2(texts.size() == 1 && texts.first().contains(caption), qPrintable(texts.join(u'|')));
            // The focus is put on the refused field, ready for the correction.
            QCOMPARE(form->focusWidget(), field(form, caption));
            closeForm(office, form);
        }
    }

    /// The first view puts the focus on no field, on a single page and in a wizard, but Tab leads to the first; a
    /// wizard's next view, and one that its header goes back to, put it on the form's first input.
    void onlyALaterViewOfAWizardTakesTheFocus()
    {
        Office office;
        // Slow enough for the window to be active before its fields come.
        const QString singlePage = "select 1, null, c, c, 'STRING', 0, null, n, null, null, true, null, null, true "
                                   "from (values (1, 'Primeiro'), (2, 'Segundo')) t (n, c), pg_sleep(0.3)";
        // A wizard's query lists its columns in another order than a single page's, so the two
        // texts cannot be exchanged. On opening, @STEP is 0 and only step 1 matches; after the
        // first move the condition holds for both rows.
        const QString wizard = "select n, s, c, c, 'STRING', true, null, null, 0, null, null, null, true, false "
                               "from (values (1, 1, 'Primeiro'), (2, 99, 'Segundo')) t (n, s, c), pg_sleep(0.3) "
                               "where s = 1 or @STEP::integer > 0";
        for (const bool modoStep : {false, true}) {
            Navigation::open(AbreCampos{.fnCampos = modoStep ? wizard : singlePage,
                                        .fnStep = modoStep ? "select 1, 'Um'" : "",
                                        .modoStep = modoStep,
                                        .tabelaCommit = "Tb_Origem",
                                        .tpBusca = "Teste"});
            QWidget* form = window("FrmCampos");
            QVERIFY(findField(form, "Primeiro"));
            // Something must have the focus, or Tab would have nowhere to start from, but it must
            // lie outside the panel that holds the fields.
            QWidget* focused = form->focusWidget();
            QVERIFY(focused && !child(form, "PnlComponentes")->isAncestorOf(focused));
            QTest::keyClick(focused, Qt::Key_Tab);
            QCOMPARE(form->focusWidget(), field(form, "Primeiro"));
            // Takes the focus off the field again. Without this, the checks below would pass even
            // if the next view did not set it.
            child(form, "LblCommit")->setFocus();
            if (modoStep) {
                click(form, "LblCommit");
                QVERIFY(findField(form, "Segundo"));
                QCOMPARE(form->focusWidget(), field(form, "Primeiro"));
                click(form, "LblStepCaption1");
                QVERIFY(!findField(form, "Segundo"));
                QCOMPARE(form->focusWidget(), field(form, "Primeiro"));
            }
            closeForm(office, form);
        }
    }

    /// An update writes null into what the user emptied, with the audit columns; one that has nothing to write
    /// writes nothing, not even them. Either way the opener hears of the record and the form closes.
    void anUpdateWritesWhatWasEmptiedAndNothingWhenNothingIsLeft()
    {
        Office office;
        // The table belongs to this test, so its single row can be queried without a condition and
        // its audit columns are touched by nothing but the form.
        office.sql("create table Tb_Doze (Cod integer generated by default as identity primary key, A text, B text, "
                   "N integer, V numeric(12, 2))");
        office.sql("call private.add_audit_columns('Tb_Doze')");
        office.sql("grant all on Tb_Doze to public");
        const int key = office.scalar("insert into Tb_Doze (A, B) values ('a', 'b') returning Cod").toInt();
        office.sql("call define_formulario(300, 'Tb_Doze')");
        office.sql("call define_campo(300, 1, 'STRING', 'Primeira', 'A')");
        office.sql("call define_campo(300, 1, 'STRING', 'Segunda', 'B')");
        office.sql("call define_formulario(301, 'Tb_Doze')");
        // Form 301 has a title, a shape and two hidden fields: it can be confirmed, yet nothing in
        // it is to be written.
        office.sql("call define_campo(301, 1, 'TITULO', 'Cabeçalho')");
        office.sql("call define_campo(301, 2, 'SHAPE')");
        office.sql("call define_campo(301, 3, 'INTEGER', 'Oculto', 'N', p_visivel => false)");
        office.sql("call define_campo(301, 3, 'MONEY', 'Oculta', 'V', p_visivel => false)");
        // N and V are left bare, so concat_ws skips them while they are null. An untouched row
        // thus reads "a|b|f|f", the last two saying whether the audit columns are filled.
        const QString stored = "select concat_ws('|', coalesce(A, 'null'), coalesce(B, 'null'), N, V, "
                               "Dt_Alterado is not null, Cod_UserAlterado is not null) from Tb_Doze";

        QWidget* form = open(office, 301, key);
        click(form, "LblCommit");
        QTRY_VERIFY(!findWindow("FrmCampos"));
        // The opener still gets the key although nothing was written, and gets it once.
        QCOMPARE(m_saved, QList{key});
        QCOMPARE(office.scalar(stored), "a|b|f|f");

        form = open(office, 300, key);
        for (const char* caption : {"Primeira", "Segunda"})
            type(field(form, caption), "");
        click(form, "LblCommit");
        QTRY_VERIFY(!findWindow("FrmCampos"));
        QCOMPARE(m_saved, QList{key});
        // The emptied texts are stored as null and not as empty strings, and this time both audit
        // columns are set.
        QCOMPARE(office.scalar(stored), "null|null|t|t");
    }

    /// The header goes back to an earlier step and never forward.
    void theStepHeaderOnlyGoesBack()
    {
        Office office;
        // Each view holds the steps up to one more than @STEP: step 1 when it opens with 0, steps
        // 1 and 2 after the first move.
        const QString wizard = "select n, s, c, c, 'STRING', true, null, null, 0, null, null, null, true, false "
                               "from (values (1, 1, 'Primeiro'), (2, 2, 'Segundo'), (3, 3, 'Terceiro')) t (n, s, c) "
                               "where s <= @STEP::integer + 1";
        QWidget* form = openWizard(wizard, "select * from (values (1, 'Um'), (2, 'Dois'), (3, 'Tres')) s");
        QVERIFY(findField(form, "Primeiro"));
        click(form, "LblCommit");
        QVERIFY(findField(form, "Segundo"));
        type(field(form, "Segundo"), "resposta");
        // Step 3 has not been reached, so clicking its caption must change nothing, and the answer
        // typed in step 2 must still be there.
        click(form, "LblStepCaption3");
        settle();
        QVERIFY(!findField(form, "Terceiro"));
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Segundo"))->text(), "resposta");

        click(form, "LblStepCaption1");
        QTRY_VERIFY(!findField(form, "Segundo"));
        QVERIFY(findField(form, "Primeiro"));
        QCOMPARE(child<QToolButton>(form, "LblCommit")->text(), "Proximo");
        click(form, "LblCommit");
        // Going back dropped step 2 together with its answer: when the wizard comes to it again,
        // the box is empty instead of showing "resposta".
        QVERIFY(findField(form, "Segundo"));
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Segundo"))->text(), "");
        closeForm(office, form);
    }

    /// A wizard's amount keeps its thousands dots while it is edited and takes a full stop; Enter neither types
    /// nor confirms.
    void aWizardsAmountKeepsItsDotsAndIgnoresEnter()
    {
        Office office;
        // The stored value comes with its "R$ " prefix, as the format column gives it, so the test
        // can see that the prefix goes while the box is being edited.
        const QString wizard = "select n, s, c, c, t, true, null, 'R$ ', 0, null, null, v, true, false "
                               "from (values (1, 1, 'Valor', 'MONEY', 'R$ 2.500,75'), (2, 2, 'Segundo', 'STRING', "
                               "null)) t (n, s, c, t, v) where s <= @STEP::integer + 1";
        QWidget* form = openWizard(wizard, "select * from (values (1, 'Um'), (2, 'Dois')) s");
        auto* box = qobject_cast<QLineEdit*>(field(form, "Valor"));
        box->setFocus();
        settle();
        QCOMPARE(box->text(), "2.500,75");
        box->selectAll();
        // The dots typed are kept, and leaving the box completes the decimals: "1.234,5" becomes
        // "1.234,50".
        QTest::keyClicks(box, "1.234,5");
        press(box, Qt::Key_Tab);
        QCOMPARE(box->text(), "1.234,50");
        type(box, "");
        press(box, Qt::Key_Tab);
        // An amount left empty becomes a formatted zero and not an empty box.
        QCOMPARE(box->text(), "0,00");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "12,3");
        // Enter is pressed with an unfinished "12,3". Had it acted as leaving, the text would read
        // "12,30"; had it confirmed, the second step would have come.
        press(box, Qt::Key_Return);
        settle();
        QCOMPARE(box->text(), "12,3");
        QVERIFY(!findField(form, "Segundo"));
        closeForm(office, form);
    }

    // An empty answer means that no question is expected. The other answers are the full texts of
    // the buttons, and the test tells the reload by its first word.
    void anUpdateOverAnotherWorkstationsChangeAsksFirst_data()
    {
        QTest::addColumn<bool>("changedElsewhere");
        QTest::addColumn<QString>("answer");
        QTest::newRow("unchanged record") << false << QString();
        QTest::newRow("write anyway") << true << "Gravar assim mesmo, substituindo o que a outra estação gravou";
        QTest::newRow("reload") << true << "Recarregar o registro, descartando o que foi digitado aqui";
    }

    /// The record holds a value of every kind of column, none of which may read as changed when it is not.
    void anUpdateOverAnotherWorkstationsChangeAsksFirst()
    {
        QFETCH(bool, changedElsewhere);
        QFETCH(QString, answer);
        Office office;
        QWidget* form = open(office, 101, 101);
        type(field(form, "OAB"), "123456");
        // Done after the form has read the record, so that what it loaded and what is stored now
        // differ in Nome alone.
        if (changedElsewhere)
            office.sql("update Tb_Correspondente set Nome = 'Helena Siqueira' where Cod_Correspondente = 101");
        // Queued before the confirmation, which is when the form asks, and not for the unchanged
        // record, where a leftover answer would have no question to meet.
        if (!answer.isEmpty())
            office.dialogs.answer(answer);
        click(form, "LblCommit");
        settle();

        const QList<messages::Message> shown = office.dialogs.take();
        // The number of messages matters as much as the text: if a date, an amount or an empty
        // column were wrongly taken as changed, the row without a change would show a question
        // too.
        QCOMPARE(shown.size(), changedElsewhere ? 1 : 0);
        if (changedElsewhere)
            QCOMPARE(shown[0].text, "Campo alterado: Nome.");
        const QString stored =
            office.scalar("select concat_ws(' ', Nome, Nr_OAB) from Tb_Correspondente where Cod_Correspondente = 101")
                .toString();
        // A reload keeps the form open with the other station's name in it and drops the OAB typed
        // here, while the stored record keeps its former number.
        if (answer.startsWith("Recarregar")) {
            QVERIFY(findWindow("FrmCampos"));
            QCOMPARE(stored, "Helena Siqueira 218734");
            QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Nome"))->text(), "Helena Siqueira");
            QVERIFY(!qobject_cast<QLineEdit*>(field(form, "OAB"))->text().contains("123"));
        } else {
            // Writing anyway puts the form's own name back over the other station's, although the
            // user did not touch that field, and stores the new OAB.
            QVERIFY(!findWindow("FrmCampos"));
            QCOMPARE(stored, "Helena Prado Siqueira 123456");
            QCOMPARE(m_saved, QList<int>{101});
        }
    }

    // The initial values are computed from @STEP, so the second view can show which boxes take a
    // new value and which keep theirs.
    void aNextStepMayRecomputeWhatTheUserLeftAlone()
    {
        Office office;
        // In the first view @STEP is 0 and the three fields read "0". In the second it is 1, and
        // Antes gets null, since nullif turns a "1" into nothing.
        Navigation::open(AbreCampos{
            .fnCampos = "select 1, case when @STEP::integer = 0 then 1 else 99 end, c, c, 'STRING', true, null, null, "
                        "0, null, null, v, true from (values ('Total', @STEP::text), ('Nota', @STEP::text), "
                        "('Antes', nullif(@STEP::text, '1'))) t (c, v)",
            .fnStep = "select 1, 'Um'"});
        QWidget* form = window("FrmCampos");
        type(field(form, "Nota"), "minha");
        click(form, "LblCommit");
        QStringList shown;
        for (const char* caption : {"Total", "Nota", "Antes"})
            shown.append(qobject_cast<QLineEdit*>(field(form, caption))->text());
        // Total was left alone and takes the new "1", Nota was typed over and keeps "minha", and
        // Antes keeps its "0" because the new view offers no value for it.
        QCOMPARE(shown, QStringList({"1", "minha", "0"}));
    }

    /// A lookup that shows sends a wizard's next step no key below 1; a hidden one sends its key as it is.
    void aWizardIsToldNoKeyZero()
    {
        Office office;
        // Chave and Oculta both hold the key "0" and differ in being visible. Visto is filled by
        // the server from the keys it was sent, so it shows what reached the query.
        Navigation::open(AbreCampos{
            .fnCampos =
                "select 1, case when @STEP::integer = 0 then 1 else 99 end, c, c, t, true, null, 'select 1', 0, "
                "null, k, v, s, false from (values ('Chave', 'COMBO_SQL', '0', 'Nenhum', true), "
                "('Oculta', 'COMBO_SQL', '0', null, false), "
                "('Visto', 'STRING', null, concat_ws(' ', coalesce(@COLUMN_Chave::text, 'null'), "
                "coalesce(@COLUMN_Oculta::text, 'null')), true)) x (c, t, k, v, s)",
            .fnStep = "select 1, 'Um'",
            .tabelaCommit = "Tb_Origem",
            .tpBusca = "Teste"});
        QWidget* form = window("FrmCampos");
        click(form, "LblCommit");
        QCOMPARE(child<QToolButton>(form, "LblCommit")->text(), "Salvar");
        // The visible lookup's 0 arrived as null and the hidden one's as 0.
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Visto"))->text(), "null 0");
    }

    // Plays the part of the user who highlights a file in the picture dialog, and checks the size
    // of the preview.
    void previewsAPicture()
    {
        Office office;
        const QString path = writeFile(platform::PastaTemporaria() + "/retrato.png");
        QImage picture(720, 360, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(path));

        QWidget* photo = field(open(office, 101), "Foto");
        // Enter on the picture field opens the dialog, which is a child of the field and is found
        // there.
        press(photo, Qt::Key_Return);
        auto* dialog = photo->findChild<QFileDialog*>();
        QVERIFY(dialog);
        // The signal is emitted by hand, as the dialog would emit it when a file is highlighted.
        emit dialog->currentChanged(path);
        // The picture is scaled down without changing its proportions: 720 by 360 divided by 4
        // gives 180 by 90.
        QCOMPARE(child<QLabel>(dialog, "ImgPreview")->pixmap().size(), QSize(180, 90));
        screenshot(dialog, "fieldform-picture");
    }

    /// A wizard edits a stored record with its filter even when that is 0; a single page sends a filter below 1 as
    /// none. A validation, and a single page's definitions, get no key for a new record, unless its opener gives a new
    /// record the key 0.
    void sendsTheKeysAsTheStatementsExpectThem()
    {
        Office office;
        // The validation returns false whatever the record is, so the form refuses to save and its
        // message carries the current key. The quotes are doubled because the statement is itself
        // a literal inside the field query.
        const QString validation = "'select false, ''atual '' || coalesce(@COD_ATUAL::text, ''null'')'";
        // Used as the field's value, so the box shows the two keys just as the definition query
        // received them.
        const QString filter =
            "coalesce(@COD_FORMSELECIONA::text, 'null') || ' ' || coalesce(@CODIGO_HIDE::text, 'null')";
        const QString singlePage = "select 1, null, 'Filtro', 'Nome', 'STRING', 0, " + validation
                                 + ", 1, null, null, true, " + filter + ", null, true";
        const QString wizard = "select 1, 99, 'Filtro', 'Nome', 'STRING', true, " + validation
                             + ", null, null, null, null, " + filter + ", true, false";
        // The expected columns are the box's text and the end of the message. For record 5 with a
        // filter of 0, a single page reads "null 5" and a wizard "0 5"; a new record with
        // novoEmZero gives a single page "null 0", but a wizard "null null" with 0 in its
        // validation alone.
        const struct {
            bool modoStep;
            std::optional<int> codPK;
            bool novoEmZero;
            int codFiltroEdita;
            QString filtro;
            QString atual;
        } cases[] = {
            {false, {}, false, 0, "null null", "null"}, {false, {}, false, 3, "3 null", "null"},
            {false, {}, true, 0, "null 0", "0"},        {false, 5, false, 0, "null 5", "5"},
            {false, 5, true, 0, "null 5", "5"},         {false, -1, false, -1, "null null", "null"},
            {false, -1, true, -1, "null null", "null"}, {true, {}, false, 0, "null null", "null"},
            {true, {}, true, 0, "null null", "0"},      {true, 5, false, 0, "0 5", "5"},
            {true, -1, false, -1, "-1 null", "null"},
        };
        for (const auto& [modoStep, codPK, novoEmZero, codFiltroEdita, filtro, atual] : cases) {
            Navigation::open(AbreCampos{.fnCampos = modoStep ? wizard : singlePage,
                                        .modoStep = modoStep,
                                        .tabelaCommit = "Tb_Origem",
                                        .colunaWhere = "Cod_Origem",
                                        .codPK = codPK,
                                        .novoEmZero = novoEmZero,
                                        .codFiltroEdita = codFiltroEdita,
                                        .tpBusca = "Teste"});
            QWidget* form = window("FrmCampos");
            // The definition query's keys can be read as soon as the field is there; the
            // validation's become visible only after the confirmation below.
            QTRY_COMPARE(qobject_cast<QLineEdit*>(field(form, "Filtro"))->text(), filtro);
            click(form, "LblCommit");
            const QStringList texts = office.dialogs.takeTexts();
            QVERIFY2(texts.size() == 1 && texts.first().endsWith(": atual " + atual), qPrintable(texts.join(u'|')));
            office.dialogs.answer("Sim");
            form->close();
            settle();
            office.dialogs.take();
        }
    }

    /// The forms of a group's rows find the item by its text, the others by its key. A box left alone writes back the
    /// value as its row gave it.
    void aListFindsItsItemByTheReadersRule()
    {
        using fieldform::ItemMatch;
        Office office;
        // The list is built so that the rules disagree: "1" is the key of "dois" and also the text
        // of another item. Key "UM" is found by "um", and " UM " finds the text "um", so case and
        // outer blanks do not matter. Text "2" exists nowhere, so the match falls back to the key
        // 2, whose text is "1".
        const struct {
            db::Value stored;
            ItemMatch match;
            QString shown;
        } cases[] = {
            {"1", ItemMatch::Key, "dois"},   {"1", ItemMatch::Text, "1"}, {"um", ItemMatch::Key, "um"},
            {" UM ", ItemMatch::Text, "um"}, {"x", ItemMatch::Key, ""},   {"2", ItemMatch::Text, "1"},
        };
        for (const auto& [stored, match, shown] : cases) {
            QList<fieldform::FieldDefinition> fields{
                {.type = fieldform::FieldType::ComboBox,
                 .column = "Lista",
                 .query = "select * from (values (0, '1', 'dois'), (0, '2', '1'), (0, 'UM', 'um')) v",
                 .value = stored,
                 .text = stored.toString()}};
            const db::Pool::Lease db = Session::current().pool()->acquire();
            // The items have to be loaded before the panel is built, because the list box gets its
            // entries from the definitions.
            fieldform::loadItems(*db, fields, 1, match);
            fieldform::FieldPanel panel("Campos");
            panel.build(fields, {});
            const fieldform::Field* lista = panel.field("Lista");
            QVERIFY2(lista->text() == shown, qPrintable(stored.toString()));
            // The box gives back the stored value itself, blanks and case included, and even the
            // "x" that matched no item and shows nothing.
            QCOMPARE(lista->harvest().value, stored);
        }
    }

    /// A person's lookup and a picture's read the text that a list shows, other lookups and files its key. A person is
    /// looked for in every case; the other lookups search in the form's case.
    void eachLookupReadsTheFormAsItsKindDoes()
    {
        Office office;
        // The lookup answers with the list's value and the folder that it was sent, so the row
        // offered is a record of the parameters.
        const QString lookup = "'select @COLUMN_Lista::text || '' '' || coalesce(@COD_PASTA::text, ''null'') "
                               "as UtilizarBusca, 1 as Codigo_Hide'";
        // The line number is filled in first and the three texts in a single call, which replaces
        // them in one pass; a percent sign inside a text is therefore not taken for a placeholder.
        const auto row = [](int line, const QString& caption, const QString& type, const QString& query) {
            return QString("select %1, null, '%2', '%2', '%3', 0, null, %1, %4, null, true, null, null, true")
                .arg(line)
                .arg(caption, type, query);
        };
        // Yields a container only when the list's value is the expected one. With any other value
        // there is no row, no dialog opens and the check below fails.
        const QString container = "'select ''docs'', ''Todos|*.*'' where @COLUMN_Lista::text = ''%1'''";
        const QStringList rows{
            "select 1, null, 'Lista', 'Lista', 'COMBOBOX', 0, null, 1, "
            "'select * from (values (0, ''7'', ''Sete'')) v', null, true, '7', null, true",
            row(2, "Pessoa", "FORM_PESSOA", lookup),
            row(3, "Outro", "COMBO_SQL", lookup),
            row(4, "Foto", "ARQ_IMG", container.arg("Sete")),
            row(5, "Arquivo", "ARQ_BLOB", container.arg("7")),
        };
        Navigation::open(AbreCampos{
            .fnCampos = rows.join(" union all "), .tabelaCommit = "Tb_Origem", .codPasta = 7, .tpBusca = "Teste"});
        QWidget* form = window("FrmCampos");
        // The button becomes available when the fields are ready; if they are not, the pane's text
        // says why in the failure.
        QTRY_VERIFY2(child(form, "LblCommit")->isEnabled(),
                     qPrintable(child<ui::StatePane>(form, "PnlCampos")->text()));
        // The person's lookup got the text "Sete" and no folder, while the other got the key 7 and
        // the folder 7.
        QCOMPARE(quickSearch(field(form, "Pessoa"), "a"), QStringList{"Sete null"});
        QCOMPARE(quickSearch(field(form, "Outro"), "a"), QStringList{"7 7"});
        for (const char* caption : {"Foto", "Arquivo"}) {
            QWidget* file = field(form, caption);
            press(file, Qt::Key_Return);
            auto* dialog = file->findChild<QFileDialog*>();
            QVERIFY2(dialog, qPrintable(qobject_cast<QLineEdit*>(file)->text()));
            dialog->reject();
        }
    }

    /// To a lookup, the key 0 of another lookup is none, as a key below 0 is; a file's lookup takes the key 0, stored
    /// or chosen from the list.
    void onlyAFilesLookupTakesTheKeyZero()
    {
        Office office;
        // Accepts any key up to 0, so the query itself would open a dialog for -1 as well: when
        // none appears, the form refused before asking.
        const QString container = "'select ''docs'', ''Todos|*.*'' where @COLUMN_Chave::integer <= 0'";
        const auto row = [](int line, const QString& caption, const QString& type, const QString& query) {
            return QString("select %1, null, '%2', '%2', '%3', 0, null, %1, %4, null, true, null, null, true")
                .arg(line)
                .arg(caption, type, query);
        };
        const QString refusal = "Quorvan - Aviso: Chave não informado.\nCampo é obrigatorio para consulta, verifique!";
        // The first two rows store the key, and the third starts without one and picks the item
        // whose key is 0. Only -1 counts as no key for the file's lookup.
        const struct {
            const char* stored;
            bool choosesZero;
            bool fileAsks;
        } cases[] = {{"'0'", false, true}, {"'-1'", false, false}, {"null", true, true}};
        for (const auto& [stored, choosesZero, fileAsks] : cases) {
            const QStringList rows{
                QString("select 1, null, 'Chave', 'Chave', 'COMBO_SQL', 0, null, 1, "
                        "'select ''Zero'' as UtilizarBusca, 0 as Codigo_Hide', null, true, 'Nenhum', %1, true")
                    .arg(stored),
                row(2, "Outro", "COMBO_SQL", "'select @COLUMN_Chave::text as UtilizarBusca, 1 as Codigo_Hide'"),
                row(3, "Foto", "ARQ_IMG", container),
                row(4, "Arquivo", "ARQ_BLOB", container),
            };
            Navigation::open(
                AbreCampos{.fnCampos = rows.join(" union all "), .tabelaCommit = "Tb_Origem", .tpBusca = "Teste"});
            QWidget* form = window("FrmCampos");
            if (choosesZero) {
                lookUp(field(form, "Chave"), "");
                QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Chave"))->text(), "Zero");
            }
            // The other lookup treats all three keys as missing: it offers nothing and names the
            // field that has to be filled in.
            QVERIFY(quickSearch(field(form, "Outro"), "").isEmpty());
            QCOMPARE(office.dialogs.takeTexts(), QStringList{refusal});
            for (const char* caption : {"Foto", "Arquivo"}) {
                QWidget* file = field(form, caption);
                press(file, Qt::Key_Return);
                auto* dialog = file->findChild<QFileDialog*>();
                // The picture's lookup refuses in every case, though it runs the same query as the
                // file's.
                const bool asks = QString(caption) == "Arquivo" && fileAsks;
                QVERIFY2(bool(dialog) == asks, caption);
                // Either the dialog opens or the refusal appears, not both.
                QCOMPARE(office.dialogs.takeTexts(), asks ? QStringList() : QStringList{refusal});
                if (dialog)
                    dialog->reject();
            }
            closeForm(office, form);
        }
    }

    /// A lookup left alone on a stored key of 0 holds none: its validation gets null and the record is written with
    /// null. The forms of the finance records send the stored key as it is.
    void aStoredKeyZeroIsNone()
    {
        Office office;
        office.sql("create table Tb_Chave (Cod integer primary key, Cod_Chave integer, Nome text)");
        office.sql("grant all on Tb_Chave to public");
        office.sql("insert into Tb_Chave values (1, 0, 'antes')");
        // Passes only when the value is null, so the record being saved at all shows what the
        // validation was given. Otherwise the message tells the value.
        const QString validation =
            "'select @VALOR_CAMPO::text is null, ''valor '' || coalesce(@VALOR_CAMPO::text, ''null'')'";
        Navigation::open(AbreCampos{
            .fnCampos = "select 1, null, 'Chave', 'Cod_Chave', 'COMBO_SQL', 0, " + validation
                      + ", 1, 'select 1', null, true, 'Nenhum', '0', true union all select 2, null, 'Nome', 'Nome', "
                        "'STRING', 0, null, 2, null, null, true, 'antes', 'antes', true",
            .tabelaCommit = "Tb_Chave",
            .colunaWhere = "Cod",
            .codPK = 1,
            .tpBusca = "Teste"});
        QWidget* form = window("FrmCampos");
        // Changes another field, so that there is something to write along with the lookup that
        // was left alone.
        type(field(form, "Nome"), "depois");
        click(form, "LblCommit");
        QTRY_VERIFY2(!findWindow("FrmCampos"), qPrintable(office.dialogs.takeTexts().join(u'|')));
        QCOMPARE(office.sql("select coalesce(Cod_Chave::text, 'null') || ' ' || Nome from Tb_Chave").scalar(),
                 "null depois");

        QList<fieldform::FieldValue> sent;
        // Built directly, with an executa that takes the place of the database write: it keeps the
        // values it receives and reports success through fim. The list is captured by reference
        // and must outlive the save.
        auto* finance = new fieldform::RecordForm(
            AbreCampos{.fnCampos = "select 1, null, 'Chave', 'Cod_Chave', 'COMBO_SQL', 0, null, 1, 'select 1', null, "
                                   "true, 'Nenhum', '0', true",
                       .tabelaCommit = "Tb_Chave",
                       .tpBusca = "Teste"},
            {.executa = [&sent](const QList<fieldform::FieldValue>& valores, std::function<void(bool)> fim) {
                sent = valores;
                fim(true);
            }});
        finance->show();
        QTRY_VERIFY(child(finance, "LblCommit")->isEnabled());
        click(finance, "LblCommit");
        QTRY_COMPARE(sent.size(), 1);
        // Here the same stored "0" arrives as the number 0, where the form above wrote null.
        QCOMPARE(sent.first().value, db::Value(0));
    }

    /// Each lookup gets the record's key, none for a new record unless its opener gives a new record the key 0: the
    /// quick searches as the files' lookups.
    void aFilesLookupKnowsTheRecord()
    {
        Office office;
        // Puts the current key into a visible text: the name of the file filter in one field and
        // the offered row in the other. Its quotes are doubled for the literal around it.
        const QString atual = "''atual '' || coalesce(@COD_ATUAL::text, ''null'')";
        const QString fields = "select 1, null, 'Arquivo', 'Arquivo', 'ARQ_BLOB', 0, null, 1, 'select ''docs'', "
                             + atual
                             + " || ''|*.*''', null, true, null, null, true union all select 2, null, 'Lista', "
                               "'Lista', 'COMBO_SQL', 0, null, 2, 'select "
                             + atual + " as UtilizarBusca, 1 as Codigo_Hide', null, true, null, null, true";
        // Without a record the key is null, or 0 when novoEmZero is set. With record 5 that flag
        // makes no difference.
        const struct {
            std::optional<int> codPK;
            bool novoEmZero;
            QString atual;
        } cases[] = {{{}, false, "atual null"}, {{}, true, "atual 0"}, {5, true, "atual 5"}, {5, false, "atual 5"}};
        for (const auto& [codPK, novoEmZero, atual] : cases) {
            Navigation::open(AbreCampos{.fnCampos = fields,
                                        .tabelaCommit = "Tb_Origem",
                                        .colunaWhere = "Cod_Origem",
                                        .codPK = codPK,
                                        .novoEmZero = novoEmZero,
                                        .tpBusca = "Teste"});
            QWidget* form = window("FrmCampos");
            press(field(form, "Arquivo"), Qt::Key_Return);
            auto* dialog = field(form, "Arquivo")->findChild<QFileDialog*>();
            QVERIFY(dialog);
            // The query's "atual 5|*.*" is turned into a filter in Qt's form, "atual 5 (*)", with
            // the pattern for all files reduced to a star.
            QCOMPARE(dialog->nameFilters(), QStringList{atual + " (*)"});
            dialog->reject();
            QCOMPARE(quickSearch(field(form, "Lista"), ""), QStringList{atual});
            closeForm(office, form);
        }
    }

    /// Esc in a lookup's list gives the field back the text that was searched for, cleaned, with its key.
    void escapeInTheListGivesBackWhatWasSearched()
    {
        Office office;
        QWidget* form = open(office, 101, 101);
        auto* juizo = qobject_cast<QLineEdit*>(field(form, "Juízo habitual"));
        const QString shown = juizo->text();
        // Searches for the very text that the field already shows. After Esc the key must still
        // belong to it, or the save below would lose the stored 106.
        QVERIFY(!quickSearch(juizo, shown).isEmpty());
        pressInList(juizo, Qt::Key_Escape);
        QCOMPARE(juizo->text(), shown);
        click(form, "LblCommit");
        QVERIFY(!findWindow("FrmCampos"));
        QCOMPARE(office.scalar("select Cod_Juizo from Tb_Correspondente where Cod_Correspondente = 101").toInt(), 106);

        form = open(office, 101, 101);
        juizo = qobject_cast<QLineEdit*>(field(form, "Juízo habitual"));
        // Uneven blanks and the not-found mark are part of the text on purpose. Esc returns what
        // was really searched for, "vara de".
        QVERIFY(!quickSearch(juizo, "  vara   de <Não encontrado> ").isEmpty());
        pressInList(juizo, Qt::Key_Escape);
        QCOMPARE(juizo->text(), "vara de");
    }

    /// A file's lookup cancels the one still running in another field of its kind, not in a field of the other kind.
    /// While it runs, its box says so.
    void oneFileLookupOfEachKindAtATime()
    {
        Office office;
        // The wait goes into the container query, so a lookup's duration is set for each field:
        // half a second for Foto and Arquivo, none for Retrato.
        const auto row = [](int line, const QString& caption, const QString& type, const QString& wait) {
            return QString("select %1, null, '%2', '%2', '%3', 0, null, %1, "
                           "'select ''docs'', ''Todos|*.*'' from pg_sleep(%4)', null, true, null, null, true")
                .arg(line)
                .arg(caption, type, wait);
        };
        Navigation::open(
            AbreCampos{.fnCampos = QStringList{row(1, "Foto", "ARQ_IMG", "0.5"), row(2, "Arquivo", "ARQ_BLOB", "0.5"),
                                               row(3, "Retrato", "ARQ_IMG", "0")}
                                       .join(" union all "),
                       .tabelaCommit = "Tb_Origem",
                       .tpBusca = "Teste"});
        QWidget* form = window("FrmCampos");
        type(field(form, "Foto"), "antes");
        // Plain key clicks start both lookups without waiting for either, so the picture's and the
        // file's run side by side.
        for (const char* caption : {"Foto", "Arquivo"})
            QTest::keyClick(field(form, caption), Qt::Key_Return);
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Foto"))->text(), "Pesquisando, Aguarde...");
        // Retrato is of Foto's kind, so its lookup cancels the one that Foto is still waiting for
        // and leaves Arquivo's alone.
        press(field(form, "Retrato"), Qt::Key_Return);
        QStringList asked;
        for (const char* caption : {"Foto", "Arquivo", "Retrato"}) {
            if (auto* dialog = field(form, caption)->findChild<QFileDialog*>()) {
                asked.append(caption);
                dialog->reject();
            }
        }
        QCOMPARE(asked, QStringList({"Arquivo", "Retrato"}));
        // The cancelled field drops the waiting text and shows again what was typed before.
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Foto"))->text(), "antes");
    }

    /// An amount that is left empty reads zero, as it starts; another number left empty has no value.
    void anAmountLeftEmptyReadsZero()
    {
        Office office;
        QWidget* form = open(office, 101);
        type(field(form, "Nome"), "Rui");
        // One field is an amount and the other a plain number, and both are emptied and left in
        // the same way.
        for (const char* caption : {"Valor da diligência", "Raio de atuação (km)"}) {
            type(field(form, caption), "");
            press(field(form, caption), Qt::Key_Tab);
        }
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Valor da diligência"))->text(), "0,00");
        click(form, "LblCommit");
        QVERIFY(!findWindow("FrmCampos"));
        QCOMPARE(office.scalar("select concat_ws('|', Vlr_Diligencia, coalesce(Raio_Km::text, 'null')) "
                               "from Tb_Correspondente where Nome = 'Rui'"),
                 "0.00|null");
    }

    /// The quick search is about the form's record; the search window of a lookup is not.
    void onlyTheQuickSearchKnowsTheRecord()
    {
        Office office;
        // The search is found by the form's table and the field's column, "Tb_Origem.Cod_Teste".
        // Its one row tells which current key it was given.
        office.sql("insert into Sys_Pesquisa (Chave, Nome, FnPesquisa) values ('Tb_Origem.Cod_Teste', 'Teste', "
                   "'select coalesce(@COD_ATUAL::text, ''null'') as UtilizarBusca, 1 as Codigo_Hide')");
        Navigation::open(AbreCampos{.fnCampos = "select 1, null, 'Teste', 'Cod_Teste', 'FORM_BUSCA', 0, null, 1, null, "
                                                "null, true, null, null, true",
                                    .tabelaCommit = "Tb_Origem",
                                    .colunaWhere = "Cod_Origem",
                                    .codPK = 5,
                                    .tpBusca = "Teste"});
        QWidget* lookup = field(window("FrmCampos"), "Teste");
        QCOMPARE(quickSearch(lookup, ""), QStringList{"5"});
        // Closes the quick search's list before the search window is opened from the same field.
        pressInList(lookup, Qt::Key_Escape);
        lookup->actions().first()->trigger();
        // Same lookup and same statement, but the window was given no record, where the quick
        // search got 5.
        QCOMPARE(gridLines(child<ui::ResultGrid>(window("FrmModuloPesquisa"), "GridPesquisa"), 0), QStringList{"null"});
    }

    /// While the fields come the form says how far it has come, in its order; then a defined search says it of each of
    /// its steps, where a list's lookup only says that it searches.
    void tellsHowFarALoadHasCome()
    {
        Office office;
        office.sql("insert into Sys_Pesquisa (Chave, Nome, FnPesquisa) values ('Tb_Origem.Cod_Teste', 'Teste', "
                   "'select ''Um'' as UtilizarBusca, 1 as Codigo_Hide')");
        Navigation::open(AbreCampos{
            // Slow to read, and one of its fields slow to fill.
            .fnCampos = "select n, null, c, k, t, 0, null, n, q, null, true, null, null, true from (values "
                        "(1, 'Teste', 'Cod_Teste', 'FORM_BUSCA', null), "
                        "(2, 'Lista', 'Cod_Lista', 'COMBO_SQL', 'select ''Dois'' as UtilizarBusca, 2 as Codigo_Hide'), "
                        "(3, 'Tipo', 'Cod_Tipo', 'COMBOBOX', 'select 0, ''7'', ''Sete'' from pg_sleep(0.5)')"
                        ") t (n, c, k, t, q), pg_sleep(0.5)",
            .tabelaCommit = "Tb_Origem",
            .tpBusca = "Teste"});
        // The watching has to begin while the load is under way, so the window is picked up at
        // once and the pane is polled by hand.
        QWidget* form = findWindow("FrmCampos");
        QVERIFY(form);
        const auto* pane = child<ui::StatePane>(form, "PnlCampos");
        const QStringList order{"Conectando ao banco de dados", "Pesquisando rotina do(s) campo(s)", "Gerando campo(s)",
                                "validando campos"};
        QStringList seen;
        // Limits the polling to ten seconds; after that the state comparison below fails instead
        // of the test hanging.
        QDeadlineTimer deadline(10000);
        while (pane->state() != ui::StatePane::State::Content && !deadline.hasExpired()) {
            // Notes a text only when it differs from the last one, so a phase that lasts many
            // rounds counts once.
            if (seen.isEmpty() || seen.last() != pane->text())
                seen.append(pane->text());
            // Short turns of the event loop let the load go on while leaving the test frequent
            // chances to look at the pane.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QCOMPARE(pane->state(), ui::StatePane::State::Content);
        // Only the two phases slowed by pg_sleep must have been seen; the others may pass between
        // two looks.
        QVERIFY2(seen.contains("Pesquisando rotina do(s) campo(s)") && seen.contains("Gerando campo(s)"),
                 qPrintable(seen.join(u'|')));
        // Each text must stand later in the order than the one before. A text that is not in the
        // list has the index -1, which is not above the starting -1, so it fails as well.
        qsizetype last = -1;
        for (const QString& text : std::as_const(seen)) {
            QVERIFY2(order.indexOf(text) > last, qPrintable(seen.join(u'|')));
            last = order.indexOf(text);
        }

        // The defined search passes through four messages and the list's lookup through one; the
        // last entry is the row that the search then offers.
        const struct {
            const char* caption;
            QStringList shown;
            QString offered;
        } cases[] = {
            {"Teste",
             {"Conectando ao banco para buscar funções, aguarde...", "Conectado, buscando funções, aguarde...",
              "Aplicando dados", "Buscando, aguarde...."},
             "Um"},
            {"Lista", {"Pesquisando, Aguarde..."}, "Dois"},
        };
        for (const auto& [caption, shown, offered] : cases) {
            auto* lookup = qobject_cast<search::LookupField*>(field(form, caption));
            QCOMPARE(quickSearch(lookup, ""), QStringList{offered});
            QCOMPARE(lookup->aguardados(), shown);
            pressInList(lookup, Qt::Key_Escape);
        }
        closeForm(office, form);
    }

    /// Text dragged from another program lands in a single page's text and date boxes, neither in a box with a time nor
    /// in a wizard.
    void takesDroppedTextAsItsKindDoes()
    {
        Office office;
        QWidget* form = open(office, 101, 103);
        // Extra blanks are removed from a text, a date box takes the date at the start and leaves
        // the rest, and the box with a time stays empty although the text would fit it.
        const struct {
            const char* caption;
            const char* dropped;
            const char* shown;
        } cases[] = {
            {"Nome", "  Lívia   Rezende ", "Lívia Rezende"},
            {"Assinado em", "28/02/2026 e mais", "28/02/2026"},
            {"Último contato", "05/03/2026 14:30:15", ""},
        };
        for (const auto& [caption, dropped, shown] : cases) {
            dropText(field(form, caption), dropped);
            QCOMPARE(qobject_cast<QLineEdit*>(field(form, caption))->text(), shown);
        }
        // A date box that accepts the drop still checks it: 31 February brings the message.
        dropText(field(form, "Assinado em"), "31/02/2026");
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - aviso: Data inválida, tente novamente!"});
        office.dialogs.answer("Sim");
        form->close();
        settle();
        office.dialogs.take();

        // Form 102 is a wizard. The name is read before the drop and must be the same after it.
        form = open(office, 102, 101);
        const QString nome = qobject_cast<QLineEdit*>(field(form, "Nome"))->text();
        dropText(field(form, "Nome"), "Outro");
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Nome"))->text(), nome);
    }

    /// A step list that the server refuses costs the header alone.
    void aRefusedStepListLeavesTheFieldsUsable()
    {
        Office office;
        // The step query names a column that does not exist, while the field query is good, so one
        // of the two requests fails and the other must still fill the form.
        Navigation::open(AbreCampos{
            .fnCampos = "select 1, 99, 'Nome', 'Nome', 'STRING', true, null, null, 0, null, null, 'Ana', true, false",
            .fnStep = "select quebrada",
            .tabelaCommit = "Tb_Origem",
            .tpBusca = "Teste"});
        QWidget* form = window("FrmCampos");
        QTRY_COMPARE(child<ui::StatePane>(form, "PnlCampos")->state(), ui::StatePane::State::Content);
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Nome"))->text(), "Ana");
        // The header is hidden, and the absence of a message below shows that the failure is not
        // announced.
        QVERIFY(!child(form, "PnlSteps")->isVisible());
        QCOMPARE(child<QToolButton>(form, "LblCommit")->text(), "Salvar");
        QVERIFY(office.dialogs.take().isEmpty());
    }

    // Compares a definition without fields, which loads but has nothing to show, with a record
    // that does not exist, which ends in the error state.
    void tellsAFailedLoadFromAnEmptyOne()
    {
        Office office;
        office.sql("call define_formulario(200, 'Tb_Origem')");
        QWidget* form = open(office, 200);
        QCOMPARE(child<ui::StatePane>(form, "PnlCampos")->text(), "nenhum campo encontrado");
        // No answer is queued for this close, and the form stays. The second close is answered
        // with "Sim", so the question is counted twice.
        form->close();
        QVERIFY(form->isVisible());
        office.dialogs.answer("Sim");
        form->close();
        settle();
        QCOMPARE(office.dialogs.takeTexts(), QStringList(2, "Quorvan - Aviso: Deseja Fechar esta janela?"));

        // With nothing loaded, the command must be off: a confirmation here would have no record
        // behind it.
        form = open(office, 101, 9999);
        QCOMPARE(child<ui::StatePane>(form, "PnlCampos")->state(), ui::StatePane::State::Error);
        QVERIFY(!child(form, "LblCommit")->isEnabled());
    }

    // The rows differ in where the stalled database catches the form: in the save when nothing
    // validates, otherwise in the judging, with a typed file adding its container query to that
    // stage.
    void aConfirmationWaitsForTheDatabaseWithTheFormLive_data()
    {
        QTest::addColumn<bool>("validates");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("typesAFile");
        QTest::newRow("saved once") << false << false << false;
        QTest::newRow("closed while saving") << false << true << false;
        QTest::newRow("closed while judged") << true << true << false;
        QTest::newRow("closed while a typed file's container is read") << true << true << true;
    }

    /// The validation queries and the save travel on workers while the form paints, busy: its command takes no second
    /// confirmation. A form closed while its fields are judged saves nothing; while it saves, it stays until saved.
    void aConfirmationWaitsForTheDatabaseWithTheFormLive()
    {
        QFETCH(bool, validates);
        QFETCH(bool, closes);
        QFETCH(bool, typesAFile);
        Office office;
        // Without validations the confirmation goes straight to the save, so the stall catches it
        // there.
        if (!validates)
            office.sql("update Sys_Campo set Validacao = null where Cod_Formulario = 101");
        // The relay stands between the program and the server, so traffic can be held without
        // closing connections. It must be in place before the form is opened.
        Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        reachDatabaseThrough(database);
        QWidget* form = open(office, 101, 101);
        type(field(form, "OAB"), "123456");
        if (typesAFile)
            type(field(form, "Contrato assinado"), writeFile(platform::PastaTemporaria() + "/contrato.pdf"));

        // Held back only now: opening the form and filling it in also need the database.
        database.stallAfter(0);
        auto* commit = child<QToolButton>(form, "LblCommit");
        QTest::mouseClick(commit, Qt::LeftButton);
        // The wait keeps the event loop running. The form is still visible with its command and
        // its fields disabled, so the request is pending without blocking the window.
        QTest::qWait(300);
        QVERIFY(form->isVisible() && !commit->isEnabled() && !child(form, "ScrollTBL")->isEnabled());
        // This click falls on a disabled button. If it counted, the key would be reported twice
        // and m_saved would not match.
        QTest::mouseClick(commit, Qt::LeftButton);
        // Judging, the form asks whether it may close; saving, it stays and asks nothing.
        if (closes) {
            // The question comes only while the fields are being judged; during a save no answer
            // is queued because none is asked for.
            if (validates)
                office.dialogs.answer("Sim");
            form->close();
            // A close while judging takes effect at once, and one while saving is refused for the
            // moment, so the window is still visible.
            QCOMPARE(form->isVisible(), !validates);
        }
        // Traffic has to flow again before settle(), which could otherwise wait for replies that
        // cannot come.
        database.restore();
        settle();

        // Of the four rows, the two closed while judged lose the change: the record keeps 218734
        // and the opener hears nothing. The others store 123456 and report the key once.
        const bool saved = !(closes && validates);
        QCOMPARE(office.dialogs.takeTexts(),
                 closes && validates ? QStringList{"Quorvan - Aviso: Deseja Fechar esta janela?"} : QStringList());
        QCOMPARE(office.scalar("select Nr_OAB from Tb_Correspondente where Cod_Correspondente = 101").toString(),
                 saved ? "123456" : "218734");
        QCOMPARE(m_saved, saved ? QList<int>{101} : QList<int>());
        // In the end the window is gone in every row: closed by the user or, after a save, by
        // itself.
        QVERIFY(!findWindow("FrmCampos"));
    }
};

// The class uses Q_OBJECT and is declared in a source file, so the moc output has to be included
// after it for its slots to be found and run.
QUORVAN_TEST_MAIN(TestForm)
#include "tst_form.moc"
