/*
 * Drives the case registration dialog through its widgets, once in the demo office and once in an
 * office built empty. Both journeys take the same path: a search in the case window leads to the
 * dialog, lookups and person pickers fill it, and saving hands over to the case window that the
 * last checks read. The helpers call abortTest when the office, a picker or the save is not as
 * expected, so that a broken step is reported where it happens and not by a later comparison.
 */
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/lookup.h"
#include "support/registration.h"
#include "support/test.h"
#include "ui/buttonedit.h"

#include <QProcess>

using namespace quorvan;
using namespace quorvan::test;

namespace {

/// Puts a new office with one administrator in the demo office's place, as an installation would make it.
void startFromNothing(Journey& journey)
{
    // The old schemas have to go first, because the script builds the new office in the same
    // database. Cascade takes the objects in them along.
    journey.sql("drop schema public, vrel, lib, private cascade");
    journey.sql("create schema public");
    // The script runs as a child process and inherits this environment, so the password must be
    // set before the first execute.
    qputenv("QUORVAN_USER_PASSWORD", Journey::password().toUtf8());
    const QString script = qEnvironmentVariable("QUORVAN_TEST_DATABASE_SCRIPT");
    const QString office = journey.parameters().database;
    // execute waits for the script and returns its exit code, or a negative number if it cannot
    // start or crashes, so any value but 0 counts as failure. The user is added only after the
    // office has succeeded.
    if (QProcess::execute(script, {"office", office}) != 0
        || QProcess::execute(script, {"user", office, "ana@demo.adv.br", "Ana Silva"}) != 0)
        abortTest("The empty office could not be created");
    journey.logOn(Journey::administrator);
}

// The number searched for is the beginning of the one that the first test registers.
QWidget* newCase(Journey& journey, const QString& carteira)
{
    journey.clickTile(Modulo::Consulta);
    const CaseWindow consulta;
    consulta.search("1000123-45");
    click(consulta, "BtnNovoProcessoBusca");
    window("FrmCadastroProcesso");
    return startRegistration(carteira);
}

// Return in the pole's field opens the picker. It is handed back open, so the caller can pick at
// once or create the person first.
QWidget* searchPerson(QWidget* dialog, const QString& pole, const QString& name)
{
    type(dialog, pole, name);
    press(child(dialog, pole), Qt::Key_Return);
    return window("FrmModuloPessoa");
}

/// A pole's picker offers its "Selecionar" beside the double click, which picks here.
void pickFirst(QWidget* picker)
{
    if (!child(picker, "PnlSeleciona")->isVisible())
        abortTest("The picker lacks its button");
    auto* cards = child<ui::CardList>(picker, "ScrollInfBasico");
    // On an empty list value(0) gives a default card instead of reading out of range.
    doubleClickCard(cards, cards->cards().value(0).key);
}

// The answer is lined up before the click, because the click itself brings up the question.
CaseWindow saveAndOpen(Journey& journey, QWidget* dialog)
{
    journey.dialogs.answer("sim");
    click(dialog, "BtnSalvar");
    // A good save shows exactly two texts and closes the dialog. Anything else aborts with the
    // texts shown, which hold the reasons for a refusal.
    if (const QStringList shown = journey.dialogs.takeTexts(); shown.size() != 2 || findWindow("FrmCadastroProcesso"))
        abortTest("Not registered: " + shown.join(u' '));
    return {};
}

/// Whether the participants tab lists exactly those people, each with that role.
bool listsParties(const CaseWindow& consulta, const QMap<QString, QString>& roles)
{
    consulta.clickTab("PnlProcParticipante");
    const QList<ui::Card> cards = consulta.frame()->findChild<ui::CardList*>()->cards();
    // The equal sizes make the match exact: with two roles expected, a third participant fails
    // even if both names are found. Name and role must stand on the same card, so swapped roles
    // fail too.
    return cards.size() == roles.size() && std::ranges::all_of(roles.keys(), [&](const QString& name) {
               return std::ranges::any_of(cards, [&](const ui::Card& card) {
                   return card.text().contains(name) && card.text().contains(roles[name]);
               });
           });
}

} // namespace

class Registration : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after every test function, failed ones included, so the case window of
    // one journey does not carry over into the next.
    void cleanup() { CaseWindow::forget(); }

    void registersACaseAndOpensIt()
    {
        Journey journey;
        QWidget* dialog = newCase(journey, "Trabalhista");
        // Saving the empty dialog gives the messages and a status for each field. The action
        // passes although nothing was entered, and the focus ends on the last field refused.
        click(dialog, "BtnSalvar");
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList({"Mod. Cadastro: Campo Numero do processo não informado!",
                              "Quorvan Mod. Cadastro: Alguns Erros foram encontrado, Verifique!"}));
        QCOMPARE(registrationStatuses(dialog),
                 QStringList({"Cliente: Cliente inválido", "Juizo: Juizo inválido", "Acao: OK",
                              "PoloA: Reclamante inválido", "PoloB: Reclamada inválido"}));
        QCOMPARE(dialog->focusWidget()->objectName(), "BtnEdtPoloB");
        screenshot(dialog, "registration-refused");

        type(dialog, "EdtNProcesso", "1000123-45.2026.5.02.0441");
        lookUp(child(dialog, "BtnEdtCliente"), "serra");
        lookUp(child(dialog, "BtnEdtJuizo"), "santos");
        pickFirst(searchPerson(dialog, "BtnEdtPoloA", "vania"));
        pickFirst(searchPerson(dialog, "BtnEdtPoloB", "serra clara"));
        type(dialog, "EdtVlrCausa", "9876543210987,21");
        screenshot(dialog, "registration-filled");

        const CaseWindow consulta = saveAndOpen(journey, dialog);
        const db::Row stored = journey
                                   .sql("select Cod_Pasta, Codigo_Pasta, Vlr_Causa::text from Db_Processo "
                                        "where Nr_Processo = '1000123-45.2026.5.02.0441'")
                                   .first();
        QCOMPARE(consulta.listedKeys(), {stored[0].toInt()});
        QCOMPARE(child<QLineEdit>(consulta, "BtnEdtBusca")->text(), stored[1].toString());
        // The amount has 15 digits, cents included. The database casts it to text, so
        // 9876543210987.21 is compared digit by digit and a rounded cent would show.
        QCOMPARE(stored[2].toString(), "9876543210987.21");
        QVERIFY(consulta.frame()->findChild<QTextEdit*>()->toPlainText().contains("9.876.543.210.987,21"));
        QVERIFY(listsParties(consulta,
                             {{"Vânia Lúcia Medeiros", "Reclamante"}, {"Metalúrgica Serra Clara Ltda.", "Reclamada"}}));
        consulta.screenshot("registration-opened");
    }

    void anOfficeStartsFromNothing()
    {
        // The journey starts without a logon, since the demo users vanish with the schemas.
        // startFromNothing logs on once the new user exists.
        Journey journey(Journey::nobody);
        startFromNothing(journey);
        QWidget* dialog = newCase(journey, "Geral");

        // Naming std::pair in the first element settles the type of the list, so the second can be
        // plain braces.
        for (const auto& [pole, name] : {std::pair("BtnEdtPoloA", "Joana Prates"), {"BtnEdtPoloB", "Pedro Viana"}}) {
            QWidget* picker = searchPerson(dialog, pole, name);
            // The new office has no people yet, so the person is created from the picker and then
            // picked there as its first card. The client box is ticked because Joana is looked up
            // as the client below.
            click(picker, "BtnNovo");
            QWidget* editor = window("FrmInfPessoaDados");
            click(editor, "Chkcliente");
            click(editor, "BtnSalvar");
            pickFirst(picker);
        }
        lookUp(child(dialog, "BtnEdtCliente"), "joana");

        // No court exists either, so the button opens the search window, where one is created and
        // then selected.
        child<ui::ButtonEdit>(dialog, "BtnEdtJuizo")->button()->trigger();
        QWidget* search = window("FrmModuloPesquisa");
        click(search, "BtnNovo");
        QWidget* form = window("FrmCampos");
        type(field(form, "Nome"), "1ª Vara Cível de Olinda");
        click(form, "LblCommit");
        click(search, "BtnSelecionar");

        const CaseWindow consulta = saveAndOpen(journey, dialog);
        const QString card = consulta.cards()->cards().value(0).text();
        QVERIFY2(card.contains("GER-0001") && card.contains("Joana Prates"), qPrintable(card));
        QVERIFY(consulta.header()->toPlainText().contains("1ª Vara Cível de Olinda"));
        // The roles follow the carteira: Autor and Réu here, Reclamante and Reclamada in the
        // labour case above.
        QVERIFY(listsParties(consulta, {{"Joana Prates", "Autor"}, {"Pedro Viana", "Réu"}}));
    }
};

QUORVAN_TEST_MAIN(Registration)
#include "tst_registration.moc"
