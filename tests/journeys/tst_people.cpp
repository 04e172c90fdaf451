/*
 * Drives the people module, its person editor and a case's parties editor through their widgets,
 * and checks the outcome in the cards, the detail text, the recorded dialogs and the database
 * rows. The helpers find windows and widgets by object name, so a test reads as clicks and typing
 * followed by comparisons. A test creates its Office or Journey before it opens a window, and
 * queues the answer to a question before the click that raises it. Recorded dialogs are then
 * taken, so that a later check sees just the new ones. Several tests also keep a
 * MainThreadStatements across their clicks, to show that the database was not waited for on the
 * main thread.
 */
#include "attachments/filemodel.h"
#include "shared/links.h"
#include "shared/navigation.h"
#include "shared/requests/people.h"
#include "shared/requests/scanner.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/mainthread.h"
#include "support/relay.h"
#include "support/test.h"
#include "ui/grid/resultgrid.h"
#include "ui/messagedialog.h"
#include "ui/window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>

using namespace quorvan;
using namespace quorvan::test;

namespace {

const QString modulo = "FrmModuloPessoa";
const QString editorDePessoa = "FrmInfPessoaDados";
const QString editorDePartes = "frminfParticipante";

ui::CardList* cardsOf(const QWidget* pessoas)
{
    return child<ui::CardList>(pessoas, "ScrollInfBasico");
}

// Takes any host, because the people module and the case's parties tab both hold an HtmlDados. The
// markup is dropped, so tests compare the words and line breaks that a user reads.
QString detailOf(const QWidget* host)
{
    return child<QTextEdit>(host, "HtmlDados")->toPlainText();
}

QString chosen(const QWidget* editor, const QString& list)
{
    return child<QComboBox>(editor, list)->currentText();
}

/// Searches in the open module, and returns it.
QWidget* searchFor(const QString& text)
{
    QWidget* pessoas = window(modulo);
    type(pessoas, "BtnEdtBusca", text);
    press(child(pessoas, "BtnEdtBusca"), Qt::Key_Return);
    return pessoas;
}

// An empty text is searched too; tests use that to reach the module when no particular person
// matters.
QWidget* openModule(const QString& text)
{
    Navigation::openModule(Modulo::Pessoa, nullptr);
    return searchFor(text);
}

// One editor window serves both commands: BtnNovo opens it for a new person, BtnEditar for the
// selected one.
QWidget* openEditor(QWidget* pessoas, const QString& command)
{
    click(pessoas, command);
    return window(editorDePessoa);
}

/// Types, and leaves the field.
void enter(QWidget* editor, const QString& name, const QString& text)
{
    type(editor, name, text);
    // Leaving the field counts: tests that expect the type to be guessed from a name read the
    // guess after this step.
    press(child(editor, name), Qt::Key_Tab);
}

// The cell in column 0 holds the role, and column 1 the name. By default match() compares the
// start of the text without regard to case and stops at the first hit, so a first name is enough,
// but it must be unambiguous among the parties shown. Nothing found aborts the test, as first() on
// an empty list is not allowed.
QModelIndex roleCell(const QTableView* grid, const QString& pessoa)
{
    const QModelIndexList found = grid->model()->match(grid->model()->index(0, 1), Qt::DisplayRole, pessoa);
    if (found.isEmpty())
        abortTest("No party " + pessoa);
    return found.first().siblingAtColumn(0);
}

// The click goes to the viewport because an item view receives its mouse events there, and
// visualRect() answers in the viewport's coordinates.
void clickCell(QTableView* grid, const QModelIndex& cell)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    settle();
}

// The cell is clicked first, and only then is the combo looked up below the grid, so the choice
// lands in this person's row.
void giveRole(QTableView* grid, const QString& pessoa, const QString& role)
{
    clickCell(grid, roleCell(grid, pessoa));
    chooseItem(child(grid, "CmbTpParticipante"), role);
}

// Gives the active parties as person:role pairs ordered by person, so "1:1 3:2" means that person
// 1 has role 1 and person 3 has role 2. The order of insertion does not show, and a party that was
// removed drops out.
QString partiesOf(Office& office, int codPasta)
{
    return office
        .scalar("select string_agg(Cod_Pessoa || ':' || Cod_TpParticipante, ' ' order by Cod_Pessoa) "
                "from Db_Participante where Cod_Pasta = ? and Bit_Ativo",
                {codPasta})
        .toString();
}

/// The person's key as a party of the first case.
int partyOf(Office& office, int codPessoa)
{
    // Inactive rows are not filtered out, so this suits only a person who has a single row in the
    // case.
    return office
        .scalar("select Cod_Participante from Db_Participante where Cod_Pasta = 1 and Cod_Pessoa = ?", {codPessoa})
        .toInt();
}

// Refuses a right to user 1 without naming an item. Where the key matters, the tests insert a row
// with Cod_Item instead.
void deny(Office& office, int regra)
{
    office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (1, ?, false)", {regra});
}

} // namespace

// Qt Test runs the private slots as test functions; a slot ending in _data supplies the rows for
// the function of the same name and is not a test itself.
class People : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each function and each data row, even when a failed comparison has
    // returned early, so the forgetting does not depend on how far a test got.
    void cleanup() { CaseWindow::forget(); }

    void registersAnUnknownPersonWithAnAddress()
    {
        Journey journey;
        journey.clickTile(Modulo::Pessoa);
        // The two spaces are deliberate input: this text becomes the new person's name, and the
        // stored name is expected with a single space.
        QWidget* pessoas = searchFor("Helena  Quintela");
        QCOMPARE(cardsOf(pessoas)->stateText(), "Nenhuma Pessoa encontrada!");
        screenshot(pessoas, "people-empty");

        QWidget* editor = openEditor(pessoas, "BtnNovo");
        // Nothing has been typed or chosen in the editor yet, so both values must come from the
        // name carried over from the search.
        QCOMPARE(chosen(editor, "CmbTpPess") + chosen(editor, "CmbGenero"), "FísicaFeminino");
        chooseItem(child(editor, "CmbGenero"), "Não informado");
        enter(editor, "EdtCpfCnpj", "52998224725");
        type(field(editor, "Profissão"), "Tradutora");

        // Scrolling down to the addresses leaves the type, and with it the extra fields, alone.
        QWheelEvent wheel({5, 5}, {}, {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // An angle delta of -120 is one notch downwards, which an ordinary combo box may take as a
        // step to the next item. The type 1 in the stored row shows that it did not.
        QCoreApplication::sendEvent(child(editor, "CmbTpPess"), &wheel);

        click(child(editor, "db_pessoaendereco"), "advBtnAdicionar");
        // The window of the address row is taken as the last in the list, so no other window may
        // open between the click and this line.
        QWidget* endereco = ui::Window::all().last();
        type(field(endereco, "CEP"), "01310100");
        press(field(endereco, "CEP"), Qt::Key_Return);
        // The street and the town are never typed here; they come from the address selected in
        // this window.
        click(window("FrmBuscaCEP"), "BtnSelecionar");
        type(field(endereco, "Número"), "900");
        click(endereco, "LblCommit");
        screenshot(editor, "people-editor");
        click(editor, "BtnSalvar");

        // The keys above 40 belong to people added by the test. The join gives a row for each
        // address, so the row count further down also catches an address stored twice.
        const QString stored = "select concat_ws('|', Nome, Nome_Busca, CPF, Cod_TpPessoa, Cod_Genero, Info_Adicional, "
                               "CEP, Endereco, Numero, Cod_Municipio) from Db_Pessoa join Db_PessoaEndereco "
                               "using (Cod_Pessoa) where Cod_Pessoa > 40";
        // The numbers were typed as bare digits and are stored punctuated: 01310100 becomes
        // 01310-100. Since concat_ws skips nulls, the empty place after the name shows that
        // Nome_Busca holds an empty string and not null. Extra fields left blank still keep their
        // tags.
        const QString expected = "Helena Quintela||529.982.247-25|1|4|<RG></RG><Nascimento></Nascimento>"
                                 "<Profissão>Tradutora</Profissão><Estado civil></Estado civil>|"
                                 "01310-100|Avenida Paulista|900|101";
        QCOMPARE(journey.scalar(stored).toString(), expected);
        QCOMPARE(cardsOf(pessoas)->cards().size(), 1);
        QVERIFY(detailOf(pessoas).contains("Tradutora") && detailOf(pessoas).contains("Avenida Paulista, 900"));

        // Saving an edit without a change must close the editor and leave the same single row,
        // with its extra fields and address intact.
        click(openEditor(pessoas, "BtnEditar"), "BtnSalvar");
        QVERIFY(!findWindow(editorDePessoa));
        QCOMPARE(journey.sql(stored).size(), 1);
        QCOMPARE(journey.scalar(stored).toString(), expected);

        searchFor("a");
        clickCard(cardsOf(pessoas), 16);
        screenshot(pessoas, "people-module");
        pessoas->close();
        QVERIFY(findWindow("FrmPrincipal"));
    }

    // The strip counts what a search found; a search again keeps the person clicked, or takes the first.
    void aSearchCountsItsPeopleAndKeepsTheOneClicked()
    {
        Office office;
        QWidget* pessoas = openModule("a");
        auto* cards = cardsOf(pessoas);
        // Joins the caption and the total with a bar, and writes "-" for a hidden total. One
        // person gives "Registro Encontrado: |1", and an empty result gives "Verifique o
        // Argumento.|-".
        const auto contagem = [&] {
            const auto* total = child<QLabel>(pessoas, "LblQntResultPesquisa");
            return child<QLabel>(pessoas, "LblRegEncontrado")->text() + "|"
                 + (total->isVisible() ? total->text() : "-");
        };
        // The third card is read below, so the search has to find at least three people.
        QVERIFY(cards->cards().size() > 2);
        QCOMPARE(contagem(), "Registros Encontrados: |" + QString::number(cards->cards().size()));
        const int terceiro = cards->cards()[2].key;
        clickCard(cards, terceiro);
        const QString detalhe = detailOf(pessoas);
        // The same search builds the result again; the clicked person has to stay selected by key,
        // with the detail unchanged.
        searchFor("a");
        QCOMPARE(cards->selectedKeys(), QList{terceiro});
        QCOMPARE(detailOf(pessoas), detalhe);

        // The person clicked before is not in this result, so the selection falls to its first
        // card, number 40.
        searchFor("Kobayashi");
        QCOMPARE(contagem(), "Registro Encontrado: |1");
        QCOMPARE(cards->selectedKeys(), QList{40});
        searchFor("ninguém com este nome");
        QCOMPARE(contagem(), "Verifique o Argumento.|-");
        QCOMPARE(cards->stateText(), "Nenhuma Pessoa encontrada!");
        // The empty result left nobody selected, so there is no key to keep and the first card is
        // taken.
        searchFor("a");
        QCOMPARE(cards->selectedKeys(), QList{cards->cards().first().key});
    }

    // Walks one open editor through a series of refused saves, then checks on a stored person that
    // a failing guess does not stop a save.
    void theEditorRefusesAndGuesses()
    {
        Office office;
        QWidget* pessoas = openModule("");
        QWidget* editor = openEditor(pessoas, "BtnNovo");
        // The guess that is due and the search for the document travel on the save's worker.
        const auto refusal = [&](const QString& documento) {
            // Each call types a document, saves, and returns the texts shown, joined by a bar and
            // without their title. An empty result means that the save raised no dialog.
            type(editor, "EdtCpfCnpj", documento);
            const test::MainThreadStatements sent;
            click(editor, "BtnSalvar");
            // QVERIFY2 returns without a value, which does not compile in a lambda that returns a
            // string, so a failure is raised through abortTest.
            if (const QStringList waited = sent.taken(); !waited.isEmpty())
                test::abortTest("The main thread waited for: " + waited.join(" | "));
            return office.dialogs.takeTexts().join('|').remove("Quorvan - Inf. Pessoa: ");
        };
        // The module was searched with an empty text, so the new person starts without a name, and
        // that is what the save complains of.
        QCOMPARE(refusal(""), "Campo nome não informado!");
        enter(editor, "EdtNome", "Olaria Barro Bom Ltda");
        QCOMPARE(chosen(editor, "CmbTpPess"), "Jurídica");
        // The document is looked up by what was typed, not by the person type: 14 digits are
        // answered as a CNPJ and 11 as a CPF, although the type stands at Jurídica. Bare digits
        // and punctuated ones are both recognised.
        QCOMPARE(refusal("52601815000120"), "CNPJ já cadastrado, Verifique!");
        QCOMPARE(refusal("711.471.049-64"), "CPF já cadastrado, Verifique!");
        // One stray letter after an otherwise acceptable number is enough for a refusal.
        QCOMPARE(refusal("529.982.247-25x"), "CPF Invalido, Verifique!");
        office.dialogs.answer("Sim");
        // The editor still holds unsaved input, so closing it asks first.
        editor->close();
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Cadastrar Informações: Deseja fechar essa janela?"});

        // A guess that fails changes nothing, and an emptied number stays.
        office.sql("drop function FN_SYS_Identifica_Genero");
        clickCard(cardsOf(pessoas), 14);
        editor = openEditor(pessoas, "BtnEditar");
        enter(editor, "EdtNome", "Mário Prado");
        // The save goes through without a dialog although the guess cannot run and the document
        // field was emptied.
        QCOMPARE(refusal(""), "");
        // Only the name differs from before: the CPF, type, gender and the RG inside the tagged
        // extra fields all have to survive.
        QCOMPARE(office.scalar("select concat_ws('|', Nome, CPF, Cod_TpPessoa, Cod_Genero, "
                               "valor_da_tag(Info_Adicional, 'RG')) from Db_Pessoa where Cod_Pessoa = 14"),
                 db::Value("Mário Prado|746.507.529-73|1|2|22.105.338-X"));
        QCOMPARE(cardsOf(pessoas)->selectedKeys(), QList{14});
    }

    /// A new person whose commit went unanswered is settled as the editor closes: stored once, and shown, unasked.
    void closingAPersonInDoubtFinishesItsSave()
    {
        // The relay stands between the program and the server named by the environment, so that
        // the test can cut the connection at a chosen statement.
        Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        Office office;
        QWidget* pessoas = openModule("");
        reachDatabaseThrough(database);
        QWidget* editor = openEditor(pessoas, "BtnNovo");
        enter(editor, "EdtNome", "Cerâmica Vale Fundo Ltda");
        // The cut comes at the COMMIT that follows the insert, and only its answer is lost. The
        // server has stored the person, but the editor cannot know it, and blindly saving again
        // would store a second one.
        database.cutAt({"insert into Db_Pessoa", "COMMIT"}, Relay::Lost::Answer);
        click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.take().size(), 2); // The lost answer, and what to do about it.

        // The connection must be back before the close, which has to ask the database whether the
        // person stands.
        database.restore();
        const test::MainThreadStatements sent; // the question whether the person stands travels on a worker
        editor->close();
        settle();
        // The filter looks only for the question about the person; other statements on the main
        // thread are not judged here.
        QVERIFY(sent.taken().filter("select 1 from").isEmpty());
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(!findWindow(editorDePessoa));
        const db::Rows stored = office.sql("select Cod_Pessoa from Db_Pessoa where Nome = 'Cerâmica Vale Fundo Ltda'");
        QCOMPARE(stored.size(), 1);
        QCOMPARE(cardsOf(pessoas)->selectedKeys(), QList{stored.cell(0, 0).toInt()});
    }

    // The name for the new person is taken when the button is pressed. Clearing the selection
    // while the right is still being checked must neither stop the editor from opening nor empty
    // its name.
    void aNewPersonIsNotDroppedByTheListMovingMeanwhile()
    {
        Office office;
        QWidget* pessoas = openModule("Kobayashi");
        // A bare mouse click returns without settling, which leaves room to change the list before
        // the check is answered.
        QTest::mouseClick(child(pessoas, "BtnNovo"), Qt::LeftButton); // its right on its way
        cardsOf(pessoas)->clearSelection();
        settle();
        QCOMPARE(child<QLineEdit>(window(editorDePessoa), "EdtNome")->text(), "Kobayashi");
    }

    // Follows one person through a declined removal, a confirmed one, and the commands given when
    // nobody is selected any more.
    void commandsActOnTheSelectedPersonOnly()
    {
        Office office;
        QWidget* pessoas = openModule("Kobayashi");
        const test::MainThreadStatements sent; // the commands' rights travel on workers
        office.dialogs.answer("Não");
        click(pessoas, "BtnRemover");
        QCOMPARE(cardsOf(pessoas)->selectedKeys(), QList{40});
        QCOMPARE(sent.taken(), QStringList());
        office.dialogs.answer("Sim");
        click(pessoas, "BtnRemover");
        // A confirmed removal shows two dialogs: the question and one more after it.
        QCOMPARE(office.dialogs.take().size(), 2);
        // Removal keeps the row: it is marked inactive and carries the user who removed it.
        QCOMPARE(office.scalar("select Cod_Pessoa from Db_Pessoa where not Bit_Ativo and Cod_UserRemovido = 1"),
                 db::Value(40));

        // Discards what was recorded so far, because the test's own query just above ran on this
        // thread.
        sent.taken();
        click(pessoas, "BtnEmail");
        click(pessoas, "BtnEditar");
        // With nobody selected, both commands answer with a message and send nothing from the main
        // thread.
        QCOMPARE(office.dialogs.takeTexts(),
                 (QStringList{"Quorvan - Aviso: Nenhuma pessoa encontada!",
                              "Aviso - Mod. Pessoa: Pesquise e selecione uma pessoa para editar!"}));
        QCOMPARE(sent.taken(), QStringList());

        deny(office, 87);
        RotinaDadosHTML("ABREFORMPESSOA<utilizarbusca>Figueiredo</utilizarbusca>", nullptr);
        settle();
        // With right 87 denied, the person is still found and selected, but the pane shows a text
        // in place of the details.
        QCOMPARE(cardsOf(pessoas)->selectedKeys(), QList{13});
        QVERIFY(!child<ui::StatePane>(pessoas, "PnlFrameDados")->text().isEmpty());
        QVERIFY(!child(pessoas, "HtmlDados")->isVisible());
    }

    /// A person link to the text that the module already shows leaves the module as it is; another text is searched.
    void aPersonLinkSearchesOnlyForANewText()
    {
        Office office;
        RotinaDadosHTML("ABREFORMPESSOA<utilizarbusca>Maria</utilizarbusca>", nullptr);
        settle();
        QWidget* pessoas = window("FrmModuloPessoa");
        QCOMPARE(pessoas->windowTitle(), "Módulo de Pessoa(s)");
        // Minimizing serves as a marker: a module left alone stays minimized, and one that is
        // searched again comes back up.
        pessoas->showMinimized();
        RotinaDadosHTML("ABREFORMPESSOA<utilizarbusca>Maria</utilizarbusca>", nullptr);
        settle();
        QVERIFY(pessoas->isMinimized());
        RotinaDadosHTML("ABREFORMPESSOA<utilizarbusca>Jose</utilizarbusca>", nullptr);
        settle();
        QVERIFY(!pessoas->isMinimized());
        QCOMPARE(child<QLineEdit>(pessoas, "BtnEdtBusca")->text(), "Jose");
    }

    void thePickerAnswersItsNewestOpener()
    {
        Office office;
        QStringList answers;
        // Each reply writes down who asked, so an answer that went to the wrong opener would show
        // in the list.
        const auto asking = [&](const QString& who) {
            return Reply<int, const QString&>(this, [&answers, who](int codigo, const QString& texto) {
                answers.append(QString("%1 %2 %3").arg(who).arg(codigo).arg(texto));
            });
        };
        QWidget* pessoas = openModule("Otávio");
        // Opened as a plain module, it has nobody to answer, so a double click on a card neither
        // picks nor closes.
        doubleClickCard(cardsOf(pessoas), 36);
        QVERIFY(pessoas->isVisible() && !child(pessoas, "PnlSeleciona")->isVisible());

        Navigation::open(EscolhePessoa{.escolheu = asking("field")});
        QVERIFY(child(pessoas, "PnlSeleciona")->isVisible());
        // The second request takes over the open module: its blank search replaces the earlier
        // text, and its option hides the button that the first request had shown.
        Navigation::open(EscolhePessoa{.escolheu = asking("pole"), .buscaEmBranco = true, .botaoSelecionar = false});
        settle();
        QVERIFY(!child(pessoas, "PnlSeleciona")->isVisible());
        doubleClickCard(cardsOf(pessoas), 12);
        // Only the newest opener hears of the choice; the first gets no call at all, and the
        // module closes once it has answered.
        QCOMPARE(answers, QStringList{"pole 12 Fazenda Estadual"});
        QVERIFY(!findWindow(modulo));
    }

    // Collects a role change, an added party and a removal in one editor, and checks that they are
    // stored together or not at all.
    void changesThePartiesOfACase()
    {
        Office office;
        const QString before = partiesOf(office, 1);
        QCOMPARE(before, "1:1 3:2 33:3 38:4");
        const auto consulta = CaseWindow::open(1, "Participante");
        click(consulta.frame(), "BtnAddParte");
        QWidget* editor = window(editorDePartes);
        auto* grid = child<QTableView>(editor, "GridParticipante");

        // This one is already person 3 of the case, so it is refused with the first of the three
        // messages expected below.
        click(searchFor("Pedra Alva"), "PnlSeleciona");
        click(searchFor("Kobayashi"), "PnlSeleciona");
        const test::MainThreadStatements sent; // the right, the roles and the removal's right travel on workers
        // Person 40 was just added and has no role yet, which stops this save.
        click(editor, "BtnSalvar");
        // Person 33 already holds this role, and a case may have only one such party, so the next
        // save is refused too.
        giveRole(grid, "Tereza", "Advogado responsável");
        click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts().replaceInStrings("Quorvan - Participante: ", ""),
                 (QStringList{"Construtora Pedra Alva Ltda. já é participante do processo, verifique!",
                              "Tipo de Participante não é valido!\nSelecione um Tipo para Tereza Kobayashi Luz",
                              "Tipo participante advogado responsável deve ser único, verifique!"}));

        giveRole(grid, "Tereza", "Perito");
        giveRole(grid, "Construtora", "Terceiro interessado");
        // Column 1 makes the row current without touching its role; the removal acts on the
        // current row.
        clickCell(grid, roleCell(grid, "Cecília").siblingAtColumn(1));
        office.dialogs.answer("Sim");
        click(editor, "BtnDelParte");
        if (const QStringList waited = sent.taken(); !waited.isEmpty())
            test::abortTest("The main thread waited for: " + waited.join(" | "));
        screenshot(editor, "participants-editor");

        // A save that fails at its last statement leaves nothing behind.
        office.sql("alter table Db_Participante add constraint sem_perito check (Cod_Pessoa <> 40) not valid");
        // The constraint is "not valid", so existing rows are not checked, but the insert of
        // person 40 fails. The role change and the removal of the same save must be undone with
        // it.
        click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.take().size(), 2);
        QCOMPARE(partiesOf(office, 1), before);
        office.sql("alter table Db_Participante drop constraint sem_perito");
        click(editor, "BtnSalvar");
        // Against the start, person 3 went from role 2 to 7, person 38 is gone, and person 40 came
        // in with role 6.
        QCOMPARE(partiesOf(office, 1), "1:1 3:7 33:3 40:6");

        auto* partes = child<ui::CardList>(consulta.frame(), "ScrollGrid");
        // The highest key is the party inserted last, which is person 40.
        clickCard(partes, office.scalar("select max(Cod_Participante) from Db_Participante").toInt());
        QVERIFY(detailOf(consulta.frame()).startsWith("Tereza Kobayashi Luz\nPerito"));
        const QTemporaryDir folder;
        attachFiles(consulta.frame(), {writeFile(folder.filePath("rg.pdf"))}, {"Documento pessoal"});
        consulta.screenshot("participants-tab");
        // A file attached in the case's tab belongs to the person, so the people module shows it
        // as well.
        QCOMPARE(fileTiles(openModule("Kobayashi")), QStringList{"Documento pessoal"});
    }

    // Each button of the parties editor asks its rights in order, with its own key: the people module's, the row's
    // person, the case's.
    void thePartiesEditorAsksEachRightWithItsOwnKey()
    {
        Office office;
        // Denies a right for one key only. The item is inserted first so that the permission has
        // one to refer to, and one that already exists is kept.
        const auto nega = [&](int regra, int codigo) {
            office.sql("insert into Sys_RegraItem (Cod_Regra, Cod_Item, Nome) values (?, ?, 'do teste') "
                       "on conflict do nothing",
                       {regra, codigo});
            office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Cod_Item, Bit_Permitido) "
                       "values (1, ?, ?, false)",
                       {regra, codigo});
        };
        // What the database says when it refuses that right for that key.
        const auto recusa = [&](int regra, const db::Value& codigo) {
            // The expected text is asked of the database with the same right and key, instead of
            // being written out here.
            return "Quorvan - Regras de Usuário: "
                 + office.scalar("select Mensagem from FN_SYS_RegraValidacao(?, 1, ?)", {regra, codigo}).toString();
        };
        const auto consulta = CaseWindow::open(1, "Participante");
        click(consulta.frame(), "BtnAddParte");
        QWidget* editor = window(editorDePartes);
        auto* grid = child<QTableView>(editor, "GridParticipante");
        clickCell(grid, roleCell(grid, "Cecília").siblingAtColumn(1));
        const int cecilia =
            office.scalar("select Cod_Pessoa from Db_Pessoa where Nome like 'Cecília%' order by Cod_Pessoa limit 1")
                .toInt();
        const auto said = [&](const char* command) {
            click(editor, command);
            settle();
            return office.dialogs.takeTexts().join(u'|');
        };

        // Right 5 is denied as well, yet both buttons must report right 1 with key 4, which shows
        // that it is asked first. Once that denial is deleted, adding a person runs into right 5.
        nega(1, 4);
        deny(office, 5);
        QCOMPARE(said("BtnAddPessoa"), recusa(1, 4));
        QCOMPARE(said("BtnEdtPessoa"), recusa(1, 4));
        office.sql("delete from Tb_Permissao where Cod_Regra = 1");
        QCOMPARE(said("BtnAddPessoa"), recusa(5, {}));
        // Three denials with different keys: the person of the current row for editing and
        // removing, and the case for saving.
        nega(8, cecilia);
        nega(75, cecilia);
        nega(21, 1);
        QCOMPARE(said("BtnEdtPessoa"), recusa(8, cecilia));
        QCOMPARE(said("BtnDelParte"), recusa(75, cecilia));
        QCOMPARE(said("BtnSalvar"), recusa(21, 1));
        // None of the refused commands may have changed the parties.
        QCOMPARE(partiesOf(office, 1), "1:1 3:2 33:3 38:4");
    }

    void writesToAnAddressGivenInTheEditor()
    {
        Office office;
        QWidget* pessoas = openModule("Marina");
        const QTemporaryDir folder;
        attachFiles(pessoas, {writeFile(folder.filePath("oab.pdf"))}, {"Documento pessoal"});
        QWidget* editor = openEditor(pessoas, "BtnEditar");
        click(child(editor, "db_pessoaemail"), "advBtnAdicionar");
        QWidget* linha = ui::Window::all().last();
        type(field(linha, "E-mail"), "marina@particular.example");
        click(linha, "LblCommit");
        // The new address has to be stored before the composer can find it among the contacts.
        click(editor, "BtnSalvar");

        // The subject, the one contact that the text finds, and the number of files on offer.
        const auto composed = [](QWidget* host) {
            click(host, "BtnEmail");
            QWidget* composer = window("FrmEmail");
            type(composer, "EdtFiltroContato", "particular");
            press(child(composer, "EdtFiltroContato"), Qt::Key_Return);
            const QStringList shown{child<QLineEdit>(composer, "EdtAssunto")->text(),
                                    child<QLineEdit>(composer, "EdtPara")->text(),
                                    QString::number(child<QListWidget>(composer, "lstArquivo")->count())};
            // Finishes this composer before the next host opens its own, so that window() cannot
            // pick up the old one.
            static_cast<ui::Window*>(composer)->finish();
            return shown.join('|');
        };
        QCOMPARE(composed(pessoas), "|marina@particular.example|1");

        const auto consulta = CaseWindow::open(1, "Participante");
        clickCard(child<ui::CardList>(consulta.frame(), "ScrollGrid"), partyOf(office, 33));
        // From the case, the subject is filled with the party's role and name; from the people
        // module it stays empty. The contact and the single file are the same, as they belong to
        // the person.
        QCOMPARE(composed(consulta.frame()), "Advogado responsável - Marina Albuquerque|marina@particular.example|1");

        // The denied right must stop the command in both places, each with one message and no
        // composer.
        deny(office, 76);
        click(pessoas, "BtnEmail");
        click(consulta.frame(), "BtnEmail");
        QCOMPARE(office.dialogs.take().size(), 2);
        QVERIFY(!findWindow("FrmEmail"));
    }

    void theTabScansAndRestoresForTheSelectedParty()
    {
        Office office;
        QStringList scans;
        // Replaces the scanner's handler with one that writes down the request, so the test needs
        // no device.
        Navigation::provide<Digitalizar>([&](const Digitalizar& scan, QObject*) {
            scans.append(QString("%1 %2 %3 %4").arg(scan.tabela).arg(scan.codigo).arg(scan.codTipo).arg(scan.nomeTipo));
        });
        click(openModule("Marina"), "BtnScannerArq");
        const auto consulta = CaseWindow::open(1, "Participante");
        QWidget* tab = consulta.frame();
        const int parte = partyOf(office, 33);
        clickCard(child<ui::CardList>(tab, "ScrollGrid"), parte);
        click(tab, "BtnScannerArq");
        // Both requests name the person, 33, and not the party's own key. They differ in type: 1
        // without a name from the module, 0 with the person's name from the tab.
        QCOMPARE(scans, (QStringList{"Db_Pessoa 33 1 ", "Db_Pessoa 33 0 Marina Albuquerque"}));

        const QTemporaryDir folder;
        attachFiles(tab, {writeFile(folder.filePath("oab.pdf"))}, {"Documento pessoal"});
        office.dialogs.answer("Sim");
        click(tab, "BtnExcluirArq");
        office.dialogs.take();
        click(tab, "AdvBtnLayoutArquivo");
        // Denies right 116 for a single item, clicks the status cell of the first file, and tells
        // whether the newest file is active again. The earlier denial is deleted first, so that
        // only the given item is refused.
        const auto restoresWhenDenied = [&](int item) {
            office.sql("delete from Tb_Permissao where Cod_Regra = 116 and Cod_User = 1");
            office.sql("insert into Sys_RegraItem (Cod_Regra, Cod_Item, Nome) values (116, ?, 'x')", {item});
            office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Cod_Item, Bit_Permitido) "
                       "values (1, 116, ?, false)",
                       {item});
            auto* grid = child<QTableView>(tab, "GridArquivoDet");
            clickCell(grid, grid->model()->index(0, attachments::FileModel::Status));
            return office.scalar("select Bit_Ativo from Db_Arquivo order by Cod_Arquivo desc limit 1").toBool();
        };
        // Denying the party's key blocks the restore, with one message, while denying the person's
        // key does not: the right is asked for the party.
        QVERIFY(!restoresWhenDenied(parte));
        QCOMPARE(office.dialogs.take().size(), 1);
        QVERIFY(restoresWhenDenied(33));
    }

    // Each row pairs the answer given with the parties that must result. For person 3, role 6 is
    // the other workstation's and role 7 the one chosen in this editor.
    void aRoleChangedElsewhereIsNotOverwrittenUnasked_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("reload") << "Recarregar o registro, descartando o que foi digitado aqui"
                                << "1:1 3:6 33:3 38:4";
        QTest::newRow("write anyway") << "Gravar assim mesmo, substituindo o que a outra estação gravou"
                                      << "1:1 3:7 33:3 38:4";
    }

    void aRoleChangedElsewhereIsNotOverwrittenUnasked()
    {
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        Office office;
        const auto consulta = CaseWindow::open(1, "Participante");
        click(consulta.frame(), "BtnEdtPartes");
        QWidget* editor = window(editorDePartes);
        auto* grid = child<QTableView>(editor, "GridParticipante");
        giveRole(grid, "Construtora", "Terceiro interessado");
        // Plays the other workstation: the role changes after the editor has read it and before it
        // saves.
        office.sql("update Db_Participante set Cod_TpParticipante = 6 where Cod_Pasta = 1 and Cod_Pessoa = 3");
        office.dialogs.answer(answer);
        click(editor, "BtnSalvar");
        settle();
        const QList<messages::Message> shown = office.dialogs.take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, "Campo alterado: Tipo de participante (Construtora Pedra Alva Ltda.).");
        if (answer.startsWith("Recarregar")) {
            // The dialog was only recorded, so a box is built from the recorded message for the
            // screenshot.
            ui::MessageDialog box(shown[0]);
            box.show();
            screenshot(&box, "participants-changed-elsewhere");
        }
        QCOMPARE(partiesOf(office, 1), stored);
        // Reloading keeps the editor open for further work; writing anyway completes the save and
        // closes it.
        QCOMPARE(findWindow(editorDePartes) != nullptr, answer.startsWith("Recarregar"));
        if (answer.startsWith("Gravar"))
            return;

        QCOMPARE(roleCell(grid, "Construtora").data().toString(), "Perito");
        // After the reload the editor knows the other station's role, so a new change saves
        // without a question and leaves role 6 in place.
        giveRole(grid, "Marina", "Testemunha");
        click(editor, "BtnSalvar");
        settle();
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(!findWindow(editorDePartes));
        QCOMPARE(partiesOf(office, 1), "1:1 3:6 33:5 38:4");
    }

    /// The types chosen in the parties' settings while a save waits for the database: the save writes what it took,
    /// and the editor reads the parties again only once it has its answer.
    void aReloadWhileSavingWaitsForTheAnswer()
    {
        Office office;
        const auto consulta = CaseWindow::open(1, "Participante");
        click(consulta.frame(), "BtnEdtPartes");
        QWidget* editor = window(editorDePartes);
        giveRole(child<QTableView>(editor, "GridParticipante"), "Construtora", "Terceiro interessado");
        click(editor, "BtnConfiguracoes");
        QWidget* tipos = window("FrmModuloPesquisa");
        // The row is picked beforehand, so that a single click is left to do while the save is
        // waiting.
        clickRow(child<ui::ResultGrid>(tipos, "GridPesquisa"), 0);

        // Another workstation holds the row, so the save waits at its check.
        office.sql("begin");
        // The lock lasts until the commit below, because both statements run in the transaction
        // just opened.
        office.sql("select 1 from Db_Participante where Cod_Pasta = 1 and Cod_Pessoa = 3 for update");
        // Plain clicks and fixed waits are used from here, as settling would mean waiting for a
        // save that cannot end yet. The first pause lets the save reach the lock, and the second
        // gives an early reload time to show itself.
        QTest::mouseClick(child(editor, "BtnSalvar"), Qt::LeftButton);
        QTest::qWait(300);
        QTest::mouseClick(child(tipos, "BtnSelecionar"), Qt::LeftButton);
        QTest::qWait(1000);
        office.sql("commit");
        settle();
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(!findWindow(editorDePartes));
        // Role 7 is what the save took with it; the types chosen meanwhile must not have discarded
        // it.
        QCOMPARE(partiesOf(office, 1), "1:1 3:7 33:3 38:4");
    }

    // Opens case 15, then brings another case up while the editor is still open, to show that the
    // save goes to the case the editor was opened for.
    void theEditorKeepsToItsOwnCase()
    {
        Office office;
        const auto consulta = CaseWindow::open(15, "Participante");
        click(consulta.frame(), "BtnEdtPartes");
        QWidget* editor = window(editorDePartes);
        auto* grid = child<QTableView>(editor, "GridParticipante");

        click(editor, "BtnEdtPessoa");
        // The command carries the current row's name to the people module, where it has to find
        // exactly one person.
        QCOMPARE(child<QLineEdit>(window(modulo), "BtnEdtBusca")->text(),
                 grid->currentIndex().siblingAtColumn(1).data().toString());
        QCOMPARE(cardsOf(window(modulo))->cards().size(), 1);

        // A role of this portfolio alone, offered once the role search is concluded.
        office.sql("insert into Tb_TpParticipante (Cod_TpParticipante, Nome, Cod_Carteira) "
                   "values (150, 'Preposto', 102)");
        // Concluding the role search makes the editor read the roles again; before that, the new
        // role 150 is not among its choices.
        click(editor, "BtnConfiguracoes");
        click(window("FrmModuloPesquisa"), "BtnSelecionar");
        giveRole(grid, "Álvaro", "Preposto");
        CaseWindow::open(1, "Participante");
        click(editor, "BtnSalvar");
        // Person 37 must have role 150 in case 15, although case 1 was opened just before the
        // save.
        QVERIFY(partiesOf(office, 15).contains("37:150"));

        // With right 21 denied, the command ends in one message and the editor does not open.
        deny(office, 21);
        click(consulta.frame(), "BtnAddParte");
        QCOMPARE(office.dialogs.take().size(), 1);
        QVERIFY(!findWindow(editorDePartes));
    }
};

// Q_OBJECT is used inside a source file, so the generated moc code has to be included at its end,
// or the test does not link.
QUORVAN_TEST_MAIN(People)
#include "tst_people.moc"
