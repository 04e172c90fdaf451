/*
 * Tests the groups of linked records that sit inside an owner's form, among the extra fields of an
 * entry, or in a panel of their own. Adding, editing and removing rows changes only the grid at
 * first; the pending changes reach the database when the owner is saved, or when a test calls
 * commitPending() or commitGroups() in a transaction. Some groups pick existing records in a
 * search window and then complete them, others open a sub-form or a wizard. Most helpers click and
 * then return the window that opened last, so they depend on the order of windows.
 */
#include "fieldform/extra/infoadicionalpanel.h"
#include "recordgroups/grupospanel.h"
#include "shared/runner.h"
#include "support/fields.h"
#include "support/grid.h"
#include "support/test.h"
#include "ui/statepane.h"
#include "ui/window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

using namespace quorvan;
using namespace quorvan::test;

namespace {

ui::ResultGrid* gridOf(const QWidget* group)
{
    return child<ui::ResultGrid>(group, "GridPanelCtrl");
}

// For line edits only: with another kind of field the cast gives null, which is then used.
QString textOf(const QWidget* form, const QString& caption)
{
    return qobject_cast<QLineEdit*>(field(form, caption))->text();
}

/// The owner's form may have the same name, so this is the window that opened last.
QWidget* newest()
{
    // Lets a window that is about to open get into the list first. The list may not be empty, as
    // last() is taken unchecked.
    settle();
    return ui::Window::all().last();
}

// What comes back depends on the group: its form, the first step of a wizard, or the search window
// of a group that picks records.
QWidget* add(const QWidget* group)
{
    click(group, "advBtnAdicionar");
    return newest();
}

// If the edit is refused no window opens, and this returns one that was there before. Tests that
// expect a refusal therefore click the button themselves.
QWidget* edit(const QWidget* group, int row)
{
    clickRow(gridOf(group), row);
    click(group, "advBtnEditar");
    return newest();
}

// Marks the row for removal; the deletion waits for the owner to be saved.
void removeRow(const QWidget* group, int row)
{
    clickRow(gridOf(group), row);
    click(group, "advBtnRemover");
}

// In a form with steps this goes on to the next step, and only the last one saves.
void confirm(const QWidget* form)
{
    click(form, "LblCommit");
}

/// Picks those records in the group's search window, and returns whatever window is then in front.
QWidget* pick(const QWidget* group, const QList<int>& keys)
{
    // The rows are found by key and selected in one go, so the order in which the search lists
    // them does not matter. A key that is not listed is passed over in silence.
    QWidget* search = add(group);
    auto* grid = child<ui::ResultGrid>(search, "GridPesquisa");
    QList<int> rows;
    for (int row = 0; row < grid->rows().size(); ++row) {
        if (keys.contains(grid->rows()[row]["Codigo_Hide"].toInt()))
            rows.append(row);
    }
    grid->selectRows(rows);
    click(search, "BtnSelecionar");
    // When there is nothing to complete, this is the owner's window, or null if the group stands
    // in a plain panel.
    return ui::Window::all().isEmpty() ? nullptr : newest();
}

/// A new partner firm, or the stored one of that key.
QWidget* openPartner(int key = 0)
{
    QWidget* browser = browseTable("Escritório parceiro");
    // With key 0 the result does not matter, as BtnNovo starts an empty form.
    child<ui::ResultGrid>(browser, "GridPesquisa")->selectByKey("Codigo_Hide", key);
    click(browser, key > 0 ? "BtnEditar" : "BtnNovo");
    return window("FrmCampos");
}

// Gives a row as one string, with "null" written out, so that an empty text and a missing value
// differ in the comparison.
QStringList lines(Office& office, const QString& query)
{
    return office.sql(query).map([](const db::Row& row) {
        QStringList cells;
        for (int column = 0; column < row.size(); ++column)
            cells.append(row[column].isNull() ? "null" : row[column].toString());
        return cells.join(u'|');
    });
}

} // namespace

class TestRecordGroups : public QObject {
    Q_OBJECT

private slots:
    void aRefusedSaveKeepsTheRowsAndWritesThemOnce()
    {
        Office office;
        // The refusal comes from the database in the middle of the save, after the partner itself
        // was inserted, so it shows whether everything is rolled back.
        office.sql("create function teto() returns trigger language plpgsql as $$ begin "
                   "perform recusa('Diligência acima do teto.'); return new; end $$");
        office.sql("create trigger teto before insert on Tb_ParceiroJuizo for each row "
                   "when (new.Vlr_Diligencia > 1000) execute function teto()");
        QWidget* owner = openPartner();
        type(field(owner, "Nome"), "Farias Advogados");
        QWidget* courts = child(owner, "tb_parceirojuizo");

        QWidget* form = pick(courts, {101, 103, 104});
        QCOMPARE(child<QLabel>(form, "LblTtlDados")->text(), "1 de 3");
        type(field(form, "Diligência"), "250,75");
        click(field(form, "Faz audiências"));
        // One form serves the three picks: its values go to all of them, and the other two are not
        // asked for.
        click(form, "ChkAplicarTodos");
        screenshot(form, "group-complement");
        confirm(form);
        QCOMPARE(gridLines(gridOf(courts), 1), QStringList(3, "R$250,75"));

        form = edit(courts, 2);
        QCOMPARE(textOf(form, "Diligência"), "250,75");
        // Above the limit of the trigger. It is accepted here, since nothing is written before the
        // owner is saved.
        type(field(form, "Diligência"), "5000");
        confirm(form);
        // The row stays in the grid, struck out, so row 2 is still row 2 afterwards.
        removeRow(courts, 1);
        QCOMPARE(gridLines(gridOf(courts), 1), QStringList({"R$250,75", "R$250,75", "R$5.000,00"}));
        QVERIFY(gridOf(courts)->cellStyle(1, 0).font.strikeOut());
        screenshot(owner, "group-pending");

        confirm(owner);
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Escritório parceiro: Diligência acima do teto."});
        // The same window is still open with its rows, which are then corrected and saved from
        // there.
        QCOMPARE(findWindow("FrmCampos"), owner);

        form = edit(courts, 2);
        type(field(form, "Diligência"), "500");
        confirm(form);
        confirm(owner);
        QVERIFY(!findWindow("FrmCampos"));
        // Keys above 102 are those created here. A single row means that the refused save left no
        // partner behind.
        QCOMPARE(lines(office, "select Nome from Tb_Parceiro where Cod_Parceiro > 102"),
                 QStringList{"Farias Advogados"});
        QCOMPARE(
            lines(
                office,
                "select p.Nome, Cod_Juizo, Vlr_Diligencia, Bit_Audiencia::text, j.Cod_UserCadastro "
                "from Tb_ParceiroJuizo j join Tb_Parceiro p using (Cod_Parceiro) where Cod_Parceiro > 102 order by 2"),
            QStringList({"Farias Advogados|103|250.75|true|1", "Farias Advogados|104|500.00|true|1"}));
        // Three links were stored beforehand and two are added: 3 + 2 = 5.
        QCOMPARE(office.scalar("select count(*) from Tb_ParceiroJuizo").toInt(), 5); // Link 101 is not court 101.
    }

    void picksAreCompletedOneByOneAndStoredRowsGoByTheirOwnKey()
    {
        Office office;
        QWidget* owner = openPartner(101);
        screenshot(owner, "group-owner");
        QWidget* courts = child(owner, "tb_parceirojuizo");

        QWidget* form = pick(courts, {101, 113});
        // Completes the first of the two picks. Closing the form at the second then asks, and
        // "Sim" drops both, so only the two stored rows are left.
        confirm(form);
        office.dialogs.answer("Sim");
        form->close();
        QCOMPARE(office.dialogs.take().size(), 1);
        QCOMPARE(gridOf(courts)->rows().size(), 2);

        form = pick(courts, {101, 113});
        type(field(form, "Diligência"), "10");
        click(field(form, "Faz audiências"));
        confirm(form);
        QCOMPARE(child<QLabel>(form, "LblTtlDados")->text(), "2 de 2");
        QCOMPARE(child<QLabel>(form, "LblSelecionado")->text(), "7ª Vara Cível de Curitiba");
        // The second pick is confirmed without any input, which ends as 0.00 and null in the last
        // comparison.
        confirm(form);

        // Clicked directly, without choosing a single row first, so the group answers with its
        // message.
        click(courts, "advBtnEditar");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Para editar selecione apenas um juízo atendido."});
        // Row 0 is a stored link, here that of court 106: its value of 280,00 is read back before
        // it changes.
        form = edit(courts, 0);
        QCOMPARE(textOf(form, "Diligência"), "280,00");
        type(field(form, "Diligência"), "300");
        confirm(form);
        removeRow(courts, 1); // Court 103, whose key is also that of another partner's link.

        // The picked record's own form saves at once, and what is pending outlives the reload.
        doubleClickRow(gridOf(courts), 0);
        form = newest();
        type(field(form, "Nome"), "1ª VT de Santos");
        confirm(form);
        // The new name is already shown although the owner is not saved yet.
        QCOMPARE(gridLines(gridOf(courts), 0).first(), "1ª VT de Santos");

        confirm(owner);
        // Court 101 is the completed pick, 106 the edited link and 113 the pick without input,
        // while 103 is gone. The link of partner 102 must be as it was.
        QCOMPARE(
            lines(office, "select Cod_Parceiro, Cod_Juizo, Vlr_Diligencia, Bit_Audiencia::text from Tb_ParceiroJuizo "
                          "order by 1, 2"),
            QStringList({"101|101|10.00|true", "101|106|300.00|true", "101|113|0.00|null", "102|104|320.00|true"}));
    }

    void subFormRowsAreReplacedAndKeepTheirPostalCode()
    {
        Office office;
        QWidget* owner = openPartner(101);
        QWidget* addresses = child(owner, "tb_parceiroendereco");

        QWidget* form = add(addresses);
        QCOMPARE(form->windowTitle(), "Cadastro de Endereço");
        // Saving the empty form names the field that is missing and keeps the form open.
        confirm(form);
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Modo Aviso: CampoEndereço não pode estar em branco."});
        // With neither postal code nor address there is nothing to search by, so the user is told
        // and taken to the address field.
        press(field(form, "CEP"), Qt::Key_Return);
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Cad. Pes. Endereço: Informe um endereço para efetuar a busca de cep"});
        QCOMPARE(form->focusWidget(), field(form, "Endereço"));
        // Of this input only the eight digits are left, and the hyphen comes back with the result
        // of the search, as 01310-100.
        type(field(form, "CEP"), "abc-01310100x");
        press(field(form, "CEP"), Qt::Key_Backspace);
        QCOMPARE(textOf(form, "CEP"), "01310100");
        press(field(form, "CEP"), Qt::Key_Return);
        click(window("FrmBuscaCEP"), "BtnSelecionar");
        QCOMPARE(textOf(form, "CEP"), "01310-100");

        // A paste replaces what was typed, and only its digits are searched.
        type(field(form, "CEP"), "0131");
        QGuiApplication::clipboard()->setText("CEP: 01310-100");
        QTest::keyClick(field(form, "CEP"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(textOf(form, "CEP"), "CEP: 01310-100");
        press(field(form, "CEP"), Qt::Key_Return);
        click(window("FrmBuscaCEP"), "BtnSelecionar");
        QCOMPARE(textOf(form, "CEP"), "01310-100");

        // And back: the address that was found gives another of its postal codes.
        type(field(form, "CEP"), "0");
        press(field(form, "CEP"), Qt::Key_Return);
        // Picks the third postal code of the same avenue, 01310-200, the one expected in the
        // stored row.
        doubleClickRow(child<ui::ResultGrid>(window("FrmBuscaCEP"), "GridCEP"), 2);
        screenshot(form, "group-subform");
        confirm(form);

        // The row is not saved yet, so the city shown here comes from the pending values that the
        // postal code filled in.
        form = edit(addresses, 2);
        QCOMPARE(textOf(form, "Município"), "São Paulo");
        type(field(form, "Número"), "900");
        confirm(form);
        // Still three rows: the edit replaced the pending row instead of adding another.
        QCOMPARE(gridLines(gridOf(addresses), 1), QStringList({"210, cj. 84", "57", "900"}));

        form = edit(addresses, 0);
        QCOMPARE(form->windowTitle(), "Edição de Endereço");
        click(field(form, "Sede"));
        confirm(form);
        QCOMPARE(gridLines(gridOf(addresses), 4).first(), "NÃO");
        // Confirmed without a change, the row still counts as edited, which shows as user 1 in its
        // last column below.
        confirm(edit(addresses, 1));

        confirm(owner);
        // The two stored rows name who altered them and not who created them; with the new row it
        // is the other way round. Its postal code, 01310-200, is the one chosen last.
        QCOMPARE(
            lines(office,
                  "select CEP, Endereco, Numero, Bairro, Cod_Municipio, Bit_Sede::text, Cod_UserCadastro, "
                  "Cod_UserAlterado from Tb_ParceiroEndereco where Cod_Parceiro = 101 order by Cod_ParceiroEndereco"),
            QStringList({"01501-000|Rua das Palmeiras Altas|210, cj. 84|Centro|101|false|null|1",
                         "11013-300|Avenida do Porto Velho|57|null|103|false|null|1",
                         "01310-200|Avenida Paulista|900|Bela Vista|101|false|1|null"}));
    }

    void aDoubleClickReadsEitherShapeOfTheSearchDefinition_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<bool>("edits");
        // The flags have odd names in this shape and the next, so they can only be told by
        // position. Of the three, the middle one is true.
        QTest::newRow("ten") << "FnPesquisa, FnDetalhe, FnCampos, FnStep, false a, true b, false c, Nome, "
                                "Tabela_Commit t, Coluna_Where k"
                             << true;
        // Without FnStep the columns after it move up by one: the true flag is now the fifth and
        // not the sixth.
        QTest::newRow("nine") << "FnPesquisa, FnDetalhe, FnCampos, false a, true b, false c, Nome, Tabela_Commit t, "
                                 "Coluna_Where k"
                              << true;
        // Here the right to edit has its own name and the last three columns stand in another
        // order. The false flags after it would refuse the edit if read by position.
        QTest::newRow("named") << "FnPesquisa, FnDetalhe, FnCampos, FnStep, BitEdita, false a, false b, Tabela_Commit, "
                                  "Coluna_Where, Nome"
                               << true;
        QTest::newRow("no right") << "FnPesquisa, FnDetalhe, FnCampos, FnStep, false BitEdita, false a, false b, "
                                     "Tabela_Commit, Coluna_Where, Nome"
                                  << false;
    }

    void aDoubleClickReadsEitherShapeOfTheSearchDefinition()
    {
        QFETCH(QString, columns);
        QFETCH(bool, edits);
        Office office;
        // Opened before the definition is replaced, so the group itself loads with the usual one
        // and just the double click meets the new shape.
        QWidget* courts = child(openPartner(101), "tb_parceirojuizo");
        // Keeps the result in a table, because that table's row type then serves as the return
        // type of the replacement. The function is renamed only afterwards, as this statement
        // still calls it.
        office.sql("create table definicao as select " + columns
                   + " from FN_TBPRO_PesquisaTabela('Cod_Juizo', 1, null, null)");
        office.sql("alter function FN_TBPRO_PesquisaTabela rename to anterior");
        // Takes the old name and argument types, so the callers find it unchanged. As security
        // definer it can read the new table even if the user of the session has no right to it.
        office.sql("create function FN_TBPRO_PesquisaTabela(text, integer, integer, integer) returns setof definicao "
                   "language sql security definer as 'table definicao'");

        // Remembered to show that a refused double click opens nothing.
        QWidget* before = newest();
        doubleClickRow(gridOf(courts), 0);
        if (!edits) {
            QCOMPARE(office.dialogs.takeTexts(),
                     QStringList{"Quorvan - Aviso: Usuário sem permissão para editar juízo atendido"});
            QCOMPARE(newest(), before);
            return;
        }
        QWidget* form = newest();
        QCOMPARE(form->windowTitle(), "Edição de juízo atendido");
        type(field(form, "Nome"), "1ª VT de Santos");
        confirm(form);
        // The owner was never saved, so the record's form wrote this by itself.
        QCOMPARE(office.scalar("select Nome from Tb_Juizo where Cod_Juizo = 106"), "1ª VT de Santos");
    }

    /// A group's working columns are never shown; a level's caption groups the rows instead.
    void aGroupShowsOnlyItsOwnColumns()
    {
        Office office;
        // Each kind of working column appears once beside the real ones. Names without quotes are
        // folded to lower case by PostgreSQL, so NIVEL_X arrives as nivel_x; it is shown, while
        // NIVEL_CAPTION turns into the heading "[g]".
        office.sql("update Sys_Grupo set Linhas = $$select Modalidade as \"Nome\", 1 as COD_HIDE_X, 2 as xPK_y, "
                   "3 as FK_Z, 'g' as NIVEL_CAPTION, 'n' as NIVEL_X, 'i' as InfoObs, 'f' as Formulario, "
                   "Cod_ParceiroAcordo as Codigo_Hide from Tb_ParceiroAcordo where Cod_Parceiro = @COD_ATUAL$$ "
                   "where Cod_Formulario = 143");
        const ui::ResultGrid* grid = gridOf(child(openPartner(101), "tb_parceiroacordo"));
        QStringList shown;
        for (const int column : grid->visibleColumns())
            shown << grid->rows().columns()[column].name;
        QCOMPARE(shown, QStringList({"Nome", "nivel_x"}));
        QCOMPARE(gridLines(grid, 0).value(0), "[g]");
    }

    void wizardRowsKeepOnlyTheirLastAnswers()
    {
        Office office;
        QWidget* owner = openPartner(101);
        QWidget* deals = child(owner, "tb_parceiroacordo");
        // Walks the three steps: the kind of deal, the value that belongs to it, and the last one,
        // which saves. A comparison that fails in here leaves only the lambda.
        const auto answer = [](QWidget* form, const QString& modalidade, const QString& caption, const QString& value) {
            chooseItem(field(form, "Modalidade"), modalidade);
            confirm(form);
            type(field(form, caption), value);
            confirm(form);
            QCOMPARE(child(form, "LblCommit")->property("text").toString(), "Salvar"); // The last step.
            screenshot(form, "group-wizard");
            confirm(form);
        };

        // One confirm of the three that a full walk takes, so this edit does not get as far as
        // saving.
        confirm(edit(deals, 0));
        QWidget* added = add(deals);
        QCOMPARE(added->windowTitle(), "Cadastro de Acordo de honorários");
        answer(added, "Êxito", "Participação", "20");

        // A row not yet saved is not walked again: the edit opens nothing and says nothing.
        const qsizetype windows = ui::Window::all().size();
        clickRow(gridOf(deals), 1);
        click(deals, "advBtnEditar");
        settle();
        QCOMPARE(ui::Window::all().size(), windows);
        QCOMPARE(office.dialogs.takeTexts(), QStringList());

        QWidget* form = edit(deals, 0);
        confirm(form);
        // A stored row is walked with its own answers filled in, unlike the pending one above.
        QCOMPARE(textOf(form, "Participação").left(4), "12,5");
        confirm(form);
        confirm(form);
        // The kind changes from a share to a monthly fee, so the 12,5 of the earlier walk has to
        // go: Perc_Exito is null in the stored row.
        answer(edit(deals, 0), "Mensal", "Mensalidade", "1800");
        QCOMPARE(gridLines(gridOf(deals), 0), QStringList({"Mensal", "Êxito"}));

        confirm(owner);
        QCOMPARE(lines(office, "select Modalidade, Vlr_Mensal, Perc_Exito, Dt_Inicio from Tb_ParceiroAcordo "
                               "where Cod_Parceiro = 101 order by Cod_ParceiroAcordo"),
                 QStringList({"Mensal|1800.00|null|20250201", "Êxito|null|0.20000|null"}));
    }

    void insideAWizardAPickIsCompletedInSteps()
    {
        Office office;
        office.sql("update Sys_Formulario set Steps = '{Valor}' where Cod_Formulario = 142");
        // Sends the fields other than money to a later step, so the value is asked for first and
        // the hearings after it.
        office.sql("update Sys_Campo set Step = 99 where Cod_Formulario = 142 and Tipo <> 'MONEY'");
        office.sql("update Sys_Pesquisa set FnStep = sql_dos_steps(142) where Chave = 'Cod_Juizo'");
        recordgroups::GruposPanel groups;
        // The panel is loaded directly, without an owner's form, and the query itself supplies the
        // rights as three true values.
        groups.load({.type = fieldform::FieldType::FormSeleciona,
                     .column = "Cod_Juizo",
                     .query =
                         "select Tipo, FnGrid, Caption, Dica, Tabela_Commit, Coluna_Where, sql_do_formulario(142), "
                         "true, true, true from FN_TBPRO_Grupos(1, '{142}')"},
                    {.modoStep = true});
        groups.show();
        settle();

        QWidget* form = pick(&groups, {113});
        type(field(form, "Diligência"), "75");
        confirm(form);
        click(field(form, "Faz audiências"));
        confirm(form);
        // Stands in for the owner's save: 102 is the partner whose key the pending rows receive.
        QVERIFY(TExecRaisErrorQuery("Parceiro").transaction([&](db::Connection& db) {
            std::ignore = fieldform::commitPending(db, groups.pending(), 102);
        }));
        QCOMPARE(
            lines(
                office,
                "select Cod_Parceiro, Vlr_Diligencia, Bit_Audiencia::text from Tb_ParceiroJuizo where Cod_Juizo = 113"),
            QStringList{"102|75.00|true"});
    }

    void groupsAmongExtraFieldsAreCommittedWithTheEntry()
    {
        Office office;
        fieldform::InfoAdicionalPanel extras("Tb_TpAndamento");
        extras.load({.codTipo = 145, .codPasta = 1});
        extras.resize(640, 520);
        extras.show();
        settle();

        QWidget* people = child(&extras, "db_mediacaopresente");
        // With an empty group, removing has nothing to work on and just says so.
        click(people, "advBtnRemover");
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Nenhum participante da sessão encontrado."});
        pick(people, {1, 2});
        // Person 2 is picked twice but gets one row, hence three rows from four picks.
        pick(people, {2, 3});
        QCOMPARE(gridOf(people)->rows().size(), 3);

        QWidget* form = add(child(&extras, "db_mediacaoproposta"));
        chooseItem(field(form, "Feita por"), "Mediador");
        type(field(form, "Valor"), "42000");
        type(field(form, "Condições"), "À vista");
        confirm(form);
        screenshot(&extras, "group-extra-fields");

        QVERIFY(validaExtras(extras));
        // Entry and groups share one transaction, and the entry goes first because the rows of
        // both groups refer to its key, 9001.
        QVERIFY(TExecRaisErrorQuery("Andamento").transaction([&](db::Connection& db) {
            db.execute({"insert into Db_Andamento (Cod_Andamento, Cod_Pasta, Cod_TpAndamento, Dt_Andamento) "
                        "values (9001, 1, 145, current_date)"});
            extras.commitGroups(db, 9001);
        }));
        QCOMPARE(lines(office, "select Cod_Andamento, Cod_Pessoa from Db_MediacaoPresente order by 2"),
                 QStringList({"9001|1", "9001|2", "9001|3"}));
        QCOMPARE(lines(office, "select Cod_Andamento, Parte, Vlr_Proposta, Condicoes from Db_MediacaoProposta"),
                 QStringList{"9001|Mediador|42000.00|À vista"});
    }

    /// A selection group searches several records under its caption; with nothing to complete, the picks are rows at
    /// once.
    void aSelectionGroupSearchesUnderItsCaption()
    {
        Office office;
        fieldform::InfoAdicionalPanel extras("Tb_TpAndamento");
        extras.load({.codTipo = 145, .codPasta = 1});
        extras.resize(640, 520);
        extras.show();
        settle();
        QWidget* people = child(&extras, "db_mediacaopresente");
        QWidget* search = add(people);
        QCOMPARE(search->windowTitle(), "Módulo de pesquisa - Participante da sessão");
        auto* grid = child<ui::ResultGrid>(search, "GridPesquisa");
        clickRow(grid, 0);
        clickRow(grid, 1, Qt::ControlModifier);
        QCOMPARE(grid->selectedCount(), 2);
        click(search, "BtnSelecionar");
        // The extra fields are no ui::Window, so an empty list means that the search closed and no
        // form followed it.
        QVERIFY(ui::Window::all().isEmpty());
        QCOMPARE(gridOf(people)->rows().size(), 2);
    }

    void aTablesGroupsFollowRightsAndReportFailures()
    {
        Office office(Office::restrictedUser);
        // Makes the three groups belong to the table itself, so they can be loaded by its name and
        // a partner's key.
        office.sql("update Sys_Grupo set Tabela_Dona = 'Tb_Parceiro' where Cod_Formulario between 141 and 143");
        // Asks for a rule that this user does not have: the group still shows its rows, but
        // without the button to add.
        office.sql("update Sys_Grupo set Cod_RegraInsere = 900 where Cod_Formulario = 141");
        // A query that fails, to show that the error stays within its own group while the others
        // go on working.
        office.sql("update Sys_Grupo set Linhas = 'select nada' where Cod_Formulario = 142");
        auto groups = std::make_unique<recordgroups::GruposPanel>();
        // In capitals on purpose, as the group's table is stored as Tb_Parceiro: the case of the
        // name must not matter.
        groups->verificaFormGroup("TB_PARCEIRO", 102);
        groups->show();
        settle();

        QWidget* addresses = child(groups.get(), "tb_parceiroendereco");
        QVERIFY(!addresses->findChild<QWidget*>("advBtnAdicionar"));
        QWidget* broken = child(groups.get(), "tb_parceirojuizo");
        QVERIFY(child<ui::StatePane>(broken, "pnlGrupo")->text().startsWith("Erro ao consultar a grid!"));
        QVERIFY(!child(broken, "advBtnAdicionar")->isEnabled());

        removeRow(addresses, 0);
        // Collapses the group after the removal, which must be committed even though its grid is
        // hidden.
        click(addresses, "advBtnExpandir");
        QVERIFY(!gridOf(addresses)->isVisible());
        removeRow(child(groups.get(), "tb_parceiroacordo"), 0);
        QVERIFY(TExecRaisErrorQuery("Parceiro").transaction([&](db::Connection& db) {
            std::ignore = fieldform::commitPending(db, groups->pending(), 102);
        }));
        // The union merges equal keys, so a lone 101 means that partner 102 has no address and no
        // deal left.
        QCOMPARE(lines(office,
                       "select Cod_Parceiro from Tb_ParceiroEndereco union select Cod_Parceiro from Tb_ParceiroAcordo"),
                 QStringList{"101"});

        groups->load({.query = "select 1"}, {});
        settle();
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Não foi encontrado coluna BIT_EDITA na consulta: \nselect 1"});

        // A row's form has nobody to answer once its group is gone.
        groups->verificaFormGroup("Tb_Parceiro", 102);
        settle();
        add(child(groups.get(), "tb_parceiroacordo"));
        // Destroys the group while its form is open; the form then has to close by itself, without
        // calling back.
        groups.reset();
        waitFor([] { return !findWindow("FrmCampos"); });
    }
};

QUORVAN_TEST_MAIN(TestRecordGroups)
#include "tst_recordgroups.moc"
