/*
 * Drives the case registration dialog through its widgets and checks what a save leaves in the
 * database. A test builds its own Office first, opens the dialog on a portfolio, fills boxes and
 * person pickers, and clicks BtnSalvar. The outcome is read back in two ways: as message texts
 * recorded by the office, which are taken and so cleared between steps, and as rows of the newest
 * Db_Processo and its child tables. Expected keys such as 101 or 33 come from the seeded office
 * data, so a change there breaks these comparisons.
 */
#include "shared/navigation.h"
#include "shared/requests/modules.h"
#include "shared/requests/people.h"
#include "shared/requests/shortcuts.h"
#include "support/fields.h"
#include "support/lookup.h"
#include "support/registration.h"
#include "support/test.h"
#include "ui/buttonedit.h"
#include "ui/statepane.h"

#include <QComboBox>
#include <QLineEdit>

using namespace quorvan;
using test::child;
using test::registrationStatuses;
using test::startRegistration;

namespace {

// The summary that ends a refused save. It follows the messages about single fields, or stands
// alone when the fault is a lookup text without a key. Compared letter for letter, spelling
// included.
const QString incompleto = "Quorvan Mod. Cadastro: Alguns Erros foram encontrado, Verifique!";

/// An office whose person picker is played by the test.
struct Office : test::Office {
    explicit Office(int codUser = administrator)
        : test::Office(codUser)
    {
        // The request is copied and kept instead of being answered at once, so a test decides when
        // the answer comes, even after the dialog has moved on. The handler captures this, so the
        // office must outlive any request the dialog can make.
        Navigation::provide<EscolhePessoa>([this](const EscolhePessoa& pedido, QObject*) { picker = pedido; });
    }

    // Plays one whole pick: Return on the pole's button makes the dialog send its request, and the
    // stored callback then answers it. The pole is the end of the button's name, so "PoloA"
    // presses BtnEdtPoloA. The request must arrive during the key press, or the callback of an
    // earlier pick would be called.
    void pick(QWidget* dialog, const QString& pole, int codPessoa)
    {
        test::press(child(dialog, "BtnEdt" + pole), Qt::Key_Return);
        picker.escolheu(codPessoa, "Pessoa");
    }

    EscolhePessoa picker;
};

// Saves and expects success. The "Não" is queued before the click because the question about
// consulting the case comes up during the save; it is why no consultation window may be open
// afterwards. A failed check leaves this helper, while the calling test runs on.
void saveAndClose(Office& office, QWidget* dialog)
{
    office.dialogs.answer("Não");
    test::click(dialog, "BtnSalvar");
    QCOMPARE(office.dialogs.takeTexts(),
             QStringList({"Quorvan - Aviso: Processo cadastrado com sucesso. As informações serão atualizadas.",
                          "Quorvan - Aviso: Processo cadastrado com sucesso. Deseja consultar o processo?"}));
    QVERIFY(!test::findWindow("FrmCadastroProcesso"));
    QVERIFY(!test::findWindow("FrmModuloConsultaProcesso"));
}

/// Those columns of the newest case, between bars; null is "-".
QString newest(Office& office, const QString& columns)
{
    // The row goes through JSON so that columns of any type, and expressions such as "Dt_Entrada =
    // current_date", come out as text in the order given. Nulls need the coalesce, because
    // array_to_string leaves them out and the later values would move up: "104|-|1" would read
    // "104|1".
    return office
        .scalar(QString("select array_to_string(array(select coalesce(value, '-') from json_each_text(to_json(row(%1)))"
                        "), '|') from Db_Processo order by Cod_Pasta desc limit 1")
                    .arg(columns))
        .toString();
}

QString newestRows(Office& office, const QString& table, const QString& columns)
{
    // Sorting by the columns themselves makes the text independent of the order of insertion. With
    // no rows string_agg gives null, which the callers compare as "". concat_ws drops a null
    // column together with its colon, so a missing value shows as a shorter entry.
    return office
        .scalar(QString("select string_agg(concat_ws(':', %2), ' ' order by %2) from %1 "
                        "where Cod_Pasta = (select max(Cod_Pasta) from Db_Processo)")
                    .arg(table, columns))
        .toString();
}

} // namespace

class Dialog : public QObject {
    Q_OBJECT

private slots:
    void storesEveryFieldAndParty()
    {
        Office office;
        // Gives portfolio 101 a fourth pole, with role 6, so that BtnEdtPoloD exists when the
        // dialog builds its fields. It has to come before startRegistration.
        office.sql("insert into Tb_PoloCadastro (Cod_Carteira, Polo, Nome, Cod_TpParticipante) "
                   "values (101, 'D', 'Perito', 6)");
        // Occupies, in small letters, the folder code the next case would get. If the sequence
        // stands at 9, folder 1 becomes civ-0010; the new case gets key 10 and must step on to
        // CIV-0011. The check on Codigo_Pasta below therefore expects Cod_Pasta + 1, and also that
        // codes are compared without regard to case.
        office.sql("update Db_Processo set Codigo_Pasta = 'civ-' || to_char(pg_sequence_last_value("
                   "pg_get_serial_sequence('Db_Processo', 'cod_pasta')) + 1, 'FM0000') where Cod_Pasta = 1");
        QWidget* dialog = startRegistration("Cível");
        test::type(dialog, "EdtNProcesso", "1000001-02.2026.8.26.0100");
        test::lookUp(child(dialog, "BtnEdtCliente"), "serra");
        test::lookUp(child(dialog, "BtnEdtJuizo"), "campinas");
        test::lookUp(child(dialog, "BtnEdtAcao"), "revisional");
        test::lookUp(child(dialog, "BtnEdtAssunto"), "dano");
        // Stored as "JUR 7/A": trimmed, inner spaces reduced to one, and in capitals.
        test::type(dialog, "EdtOutroNumero", " jur  7/a ");
        test::lookUp(child(dialog, "BtnEdtTpOutroNumero"), "precat"); // in place of the portfolio's own
        office.pick(dialog, "PoloA", 1);
        office.pick(dialog, "PoloB", 7);
        office.pick(dialog, "PoloC", 37);
        office.pick(dialog, "PoloD", 40);
        test::lookUp(child(dialog, "BtnEdtADvInterno"), "marina");
        // A decimal comma with one digit, stored as 1500.50. The date below is typed as digits
        // alone, day first, and becomes 2026-02-03.
        test::type(dialog, "EdtVlrCausa", "1500,5");
        test::type(dialog, "MskDtInicio", "03022026");
        test::chooseItem(child(dialog, "CmbOrigem"), "Indicação");
        test::screenshot(dialog, "registration-every-field");
        saveAndClose(office, dialog);

        QCOMPARE(newest(office, "Cod_Carteira, Nr_Processo, Cod_Cliente, Cod_Juizo, Cod_Acao, Cod_TpAssunto, "
                                "Vlr_Causa, Dt_Inicio, Cod_Origem, Dt_Entrada = current_date, Cod_UserCadastro"),
                 "101|1000001-02.2026.8.26.0100|1|103|104|102|1500.50|2026-02-03|4|true|1");
        QCOMPARE(newest(office, "Identificacao, Codigo_Pasta = 'CIV-' || to_char(Cod_Pasta + 1, 'FM0000')"),
                 "Metalúrgica Serra Clara Ltda. x Banco Horizonte Sul S.A.|true");
        // Poles A to D give the roles 1, 2, 4 and 6; the entry 3:33 comes from the lawyer's box,
        // not from a pole.
        QCOMPARE(newestRows(office, "Db_Participante", "Cod_TpParticipante, Cod_Pessoa"), "1:1 2:7 3:33 4:37 6:40");
        QCOMPARE(newestRows(office, "Db_OutroNumero", "Cod_TpOutroNumero, Numero"), "2:JUR 7/A");
    }

    // Switches the portfolio in the same window while a person request is still open, and checks
    // that nothing chosen for the first one reaches the save.
    void anotherPortfolioStartsOverWithItsOwnDemands()
    {
        Office office;
        QWidget* dialog = startRegistration("Cível");
        test::lookUp(child(dialog, "BtnEdtCliente"), "serra");
        test::lookUp(child(dialog, "BtnEdtAssunto"), "dano");
        // Opens the picker without answering it. The answer comes below, after the switch, when it
        // belongs to fields that are gone.
        test::press(child(dialog, "BtnEdtPoloB"), Qt::Key_Return);

        startRegistration("Tributária");
        // A late answer for the former pole B. Person 7 must appear neither in the statuses nor
        // among the stored parties, which end as 1:12 and 3:34.
        office.picker.escolheu(7, "Banco");
        QVERIFY(!dialog->findChild<QWidget*>("BtnEdtAssunto"));
        test::click(dialog, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(), QStringList({"Mod. Cadastro: Campo Dt. Inicio não informado!",
                                                          "Mod. Cadastro: Campo Origem não informado!", incompleto}));
        // The entries marked OK were filled by the new portfolio's defaults, since the test has
        // typed nothing yet. The client chosen for "Cível" is gone and has to be looked up again.
        QCOMPARE(registrationStatuses(dialog), QStringList({"Cliente: Cliente inválido", "Juizo: OK", "Acao: OK",
                                                            "TpOutroNumero: OK", "PoloA: OK", "AdvInterno: OK"}));

        test::lookUp(child(dialog, "BtnEdtCliente"), "ipê");
        test::chooseItem(child(dialog, "CmbOrigem"), "Citação");
        // The mask accepts 31 February because it checks digits, not the calendar; the save is
        // what refuses it, quoting the date as typed.
        test::type(dialog, "MskDtInicio", "31022026");
        test::click(dialog, "BtnSalvar");
        QVERIFY(office.dialogs.takeTexts().join(u' ').endsWith("\"Dt. Inicio\": 31/02/2026"));

        test::type(dialog, "MskDtInicio", "28022026");
        // An emptied value is stored as 0.00, not as null, unlike the subject and the number,
        // which come back as "-".
        test::type(dialog, "EdtVlrCausa", "");
        saveAndClose(office, dialog);
        QCOMPARE(newest(office, "Cod_Cliente, Cod_Juizo, Cod_Acao, Cod_TpAssunto, Nr_Processo, Vlr_Causa::text"),
                 "2|108|106|-|-|0.00");
        QCOMPARE(newestRows(office, "Db_Participante", "Cod_TpParticipante, Cod_Pessoa"), "1:12 3:34");
        // A mandatory other number whose portfolio gives its type may stay blank: none is stored.
        QCOMPARE(newestRows(office, "Db_OutroNumero", "Cod_TpOutroNumero, Numero"), "");
    }

    // A lookup box holds a text and a key, and the key must not survive a search that fails.
    // Otherwise the case would be saved under the court found before, while the box shows another
    // text.
    void aLookupThatFindsNothingDropsTheEarlierKey()
    {
        Office office;
        QWidget* dialog = startRegistration("Família");
        office.pick(dialog, "PoloA", 13);
        office.pick(dialog, "PoloB", 14);
        QWidget* juizo = child(dialog, "BtnEdtJuizo");
        test::lookUp(juizo, "família");
        QCOMPARE(test::quickSearch(juizo, "santos"), QStringList());
        // Juizo has left the list, though the first lookup had given it a key.
        QCOMPARE(registrationStatuses(dialog), QStringList({"PoloA: OK", "PoloB: OK"}));

        // Text without a key blocks the save and takes the focus; the same box left blank is
        // accepted below and stores null.
        test::click(dialog, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(), {incompleto});
        QCOMPARE(dialog->focusWidget(), juizo);

        test::type(juizo, "");
        saveAndClose(office, dialog);
        QCOMPARE(newest(office, "Cod_Carteira, Cod_Juizo, Cod_Origem"), "104|-|1");
        QCOMPARE(newestRows(office, "Db_Participante", "Cod_TpParticipante, Cod_Pessoa"), "1:13 2:14");
    }

    // A search defined in the database can name other fields of the dialog as @COLUMN_ tokens. The
    // query here returns the values it received as its one hit, so the hit's text shows what was
    // bound.
    void searchesReadTheOtherFieldsByName()
    {
        Office office;
        office.sql("update Tb_ConfigCadastro set Uso_NrProcesso = 'Oculto'");
        office.sql("call define_pesquisa('Db_Processo.Cod_Acao', 'Ação', $$select 1 as Codigo_Hide, "
                   "concat_ws(' ', @COLUMN_Cod_Carteira::text, @COLUMN_Cod_Cliente::text, @COLUMN_Cod_Juizo::text, "
                   "@COLUMN_Cod_USER::text) as UtilizarBusca$$)");
        QWidget* dialog = startRegistration("Tributária");
        QWidget* acao = child(dialog, "BtnEdtAcao");
        // The client is still empty, so the search does not run: there are no hits, and the
        // message names the missing field.
        QCOMPARE(test::quickSearch(acao, "x"), QStringList());
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Cliente não informado"});

        // Chooses the client through the search window instead of the quick list, so that this
        // path too must leave the key where the other search reads it.
        test::type(dialog, "BtnEdtCliente", "pedra");
        child<ui::ButtonEdit>(dialog, "BtnEdtCliente")->button()->trigger();
        test::click(test::window("FrmModuloPesquisa"), "BtnSelecionar");
        // Portfolio 103, client 3, court 108 and, for Cod_USER, 34. That last one is the person
        // this portfolio puts in the lawyer's role, not the administrator's own user key, which is
        // 1.
        QCOMPARE(test::quickSearch(acao, "x"), {"103 3 108 34"});
    }

    // The dialog's value box takes every key and refuses at the save what it cannot read; the module's takes digits
    // and commas only, and is edited without "R$" and its stops.
    void theValueBoxTakesTheKeysOfItsWindow()
    {
        Office office;
        QWidget* dialog = startRegistration("Cível");
        auto* valor = child<QLineEdit>(dialog, "EdtVlrCausa");
        test::type(valor, "12,3,4");
        QCOMPARE(valor->text(), "12,3,4");
        const db::Value before = office.scalar("select count(*) from Db_Processo");
        test::click(dialog, "BtnSalvar");
        QVERIFY2(office.dialogs.takeTexts().join(u'|').contains("Valor da Causa"), "the refusal names the box");
        QCOMPARE(office.scalar("select count(*) from Db_Processo"), before);
        // The dialog asks before closing, so the answer is queued first. The messages are then
        // taken to leave the list empty for the module.
        office.dialogs.answer("Sim");
        dialog->close();
        office.dialogs.take();

        Navigation::openModule(Modulo::Cadastro, nullptr);
        QWidget* modulo = test::window("FrmModuloCadProcesso");
        test::click(modulo, "PnlCadastrar");
        test::chooseItem(child(modulo, "CmbCarteira"), "Cível");
        // The fields appear some time after the portfolio is chosen, so the box cannot be fetched
        // straight away.
        test::waitFor([&] { return modulo->findChild<QLineEdit*>("EdtVlrCausa"); }, "the portfolio's fields");
        valor = child<QLineEdit>(modulo, "EdtVlrCausa");
        // The box is rewritten when it loses the focus, so the formatted text can be compared only
        // after a Tab.
        const auto leave = [&] { test::press(valor, Qt::Key_Tab); };
        test::type(valor, "2500,75");
        leave();
        QCOMPARE(valor->text(), "2.500,75");
        valor->setFocus(Qt::TabFocusReason);
        QCOMPARE(valor->text(), "2500,75");
        // A line edit selects its text when focused by Tab. Moving to the end clears the
        // selection; otherwise the first key accepted would replace the amount instead of adding
        // to it.
        valor->end(false);
        // Of these four keys only the 3 gets through, turning 2500,75 into 2500,753.
        for (const char* key : {"x", ".", "-", "3"})
            QTest::sendKeyEvent(QTest::Click, valor, Qt::Key_unknown, QString(key), {});
        QCOMPARE(valor->text(), "2500,753");
        test::type(valor, "12,5");
        leave();
        QCOMPARE(valor->text(), "12,50");
        test::type(valor, "9876543,21");
        leave();
        QCOMPARE(valor->text(), "9.876.543,21");
    }

    // Each row holds an SQL statement, run after the dialog is filled and before it is saved, and
    // a part of the message it must cause. The dialog cannot know of the change, so the refusal
    // has to come from the save itself.
    void aRefusalWritesNothingAndKeepsTheInput_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("reason");
        // Both numbers reduce to the digits 123456, so the punctuation does not make them
        // different.
        QTest::newRow("number") << "update Db_Processo set Nr_Processo = '12.345/6' where Cod_Pasta = 2"
                                << "O número 123-456 já está cadastrado na pasta CIV-0002.";
        QTest::newRow("person") << "update Db_Pessoa set Bit_Ativo = false where Cod_Pessoa = 14"
                                << "Uma das partes foi removida";
        // Role 2 now belongs to portfolio 101, while the case is being registered in 104.
        QTest::newRow("role") << "update Tb_TpParticipante set Cod_Carteira = 101 where Cod_TpParticipante = 2"
                              << "Tipo de participante incompatível";
        // Denies the right to user 7, which is why the test signs on as 7 and not as the
        // administrator.
        QTest::newRow("right") << "insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (7, 121, false)"
                               << "cadastrar processos";
        // "Not valid" spares the rows already stored, while any new party row fails. The case
        // count must still be unchanged, so a failure at the parties may not leave a case behind.
        QTest::newRow("last write") << "alter table Db_Participante add constraint falha check (false) not valid"
                                    << "falha";
    }

    void aRefusalWritesNothingAndKeepsTheInput()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, reason);
        Office office(7);
        const db::Value before = office.scalar("select count(*) from Db_Processo");
        QWidget* dialog = startRegistration("Família");
        test::type(dialog, "EdtNProcesso", "123-456");
        office.pick(dialog, "PoloA", 13);
        office.pick(dialog, "PoloB", 14);
        // Must stay between the picks and the save: earlier, and the person or role could already
        // be refused while the dialog is filled.
        office.sql(meanwhile);
        test::click(dialog, "BtnSalvar");

        const QStringList shown = office.dialogs.takeTexts();
        // Checked before first() is called, which needs a list that is not empty.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(reason), qPrintable(shown.first()));
        QCOMPARE(office.scalar("select count(*) from Db_Processo"), before);
        QCOMPARE(registrationStatuses(dialog), QStringList({"PoloA: OK", "PoloB: OK"}));
    }

    void refusesAUniqueRoleHeldTwice()
    {
        Office office;
        // Pole C takes role 3, the one the lawyer's box also fills, so person 34 and the lawyer
        // looked up below compete for a role that allows one holder.
        office.sql("insert into Tb_PoloCadastro (Cod_Carteira, Polo, Nome, Cod_TpParticipante) "
                   "values (104, 'C', 'Segundo advogado', 3)");
        QWidget* dialog = startRegistration("Família");
        office.pick(dialog, "PoloA", 13);
        office.pick(dialog, "PoloB", 14);
        office.pick(dialog, "PoloC", 34);
        test::lookUp(child(dialog, "BtnEdtADvInterno"), "marina");
        test::click(dialog, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Cadastro de processo não concluido. "
                                              "O processo só pode ter um participante como Advogado responsável."});

        // The lawyer's row, once emptied, is sent with its role and holds it for nobody.
        test::type(dialog, "BtnEdtADvInterno", "");
        saveAndClose(office, dialog);
        QCOMPARE(newestRows(office, "Db_Participante", "Cod_TpParticipante, Cod_Pessoa"), "1:13 2:14 3:34");
    }

    void savesNothingWithoutAPortfolioOrItsFields()
    {
        Office office;
        Navigation::open(AbreCadastroProcesso{});
        QWidget* dialog = test::window("FrmCadastroProcesso");
        test::screenshot(dialog, "registration-start");
        test::click(dialog, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Aviso: Cadastro de processo não concluido. Informe uma carteira válida."});

        // Renaming the function makes loading the portfolio's fields fail, which puts the pane in
        // its error state. A save in that state does nothing, not even show a message.
        office.sql("alter function FN_CAD_TpParticipanteDefault rename to ausente");
        startRegistration("Geral");
        const auto* state = child<ui::StatePane>(dialog, "PnlEstado");
        QCOMPARE(state->state(), ui::StatePane::State::Error);
        test::click(dialog, "BtnSalvar");
        QVERIFY(office.dialogs.isEmpty());

        office.sql("alter function ausente rename to FN_CAD_TpParticipanteDefault");
        // The same window and pane are used again: choosing the portfolio once more is enough to
        // recover from the error.
        startRegistration("Geral");
        QCOMPARE(state->state(), ui::StatePane::State::Content);

        office.dialogs.answer("Não");
        // close() returns false when the window refuses to close, here because of the "Não".
        QVERIFY(!dialog->close());
        QCOMPARE(office.dialogs.take().size(), 1);
    }

    /// Its close button asks first, and the answer that Enter gives keeps the portfolio and what was typed.
    void closingAsksAndKeepsTheInputByDefault()
    {
        Office office;
        QWidget* dialog = startRegistration("Geral");
        test::type(dialog, "EdtNProcesso", "1000001-02.2026.8.26.0100");
        office.dialogs.answer("Não");
        test::click(dialog, "PnlFechar");
        const QList<messages::Message> perguntas = office.dialogs.take();
        QCOMPARE(perguntas.size(), 1);
        QCOMPARE(perguntas[0].caption + ": " + perguntas[0].text,
                 "Quorvan - Edição de processo: Deseja Fechar esta janela de cadastro de processo?");
        QCOMPARE(perguntas[0].icon, messages::Icon::Warning);
        QCOMPARE(perguntas[0].buttons, QStringList({"Sim", "Não"}));
        // defaultButton is an index into the button texts. value() gives an empty string for an
        // index out of range, so a missing default fails the comparison instead of stopping the
        // program.
        QCOMPARE(perguntas[0].buttons.value(perguntas[0].defaultButton), "Não");
        QVERIFY(dialog->isVisible());
        QCOMPARE(child<QComboBox>(dialog, "CmbCarteira")->currentText(), "Geral");
        QCOMPARE(child<QLineEdit>(dialog, "EdtNProcesso")->text(), "1000001-02.2026.8.26.0100");

        office.dialogs.answer("Sim");
        test::click(dialog, "PnlFechar");
        QCOMPARE(office.dialogs.take().size(), 1);
        test::settle();
        QVERIFY(!test::findWindow("FrmCadastroProcesso"));
    }

    // Changes the configuration through the table browser's own forms, then opens the dialog to
    // see it applied: a default action, a hidden court and a new pole with a default person.
    void followsWhatTheTableBrowserConfigures()
    {
        Office office;
        test::click(test::browseTable("Campos por carteira"), "BtnNovo");
        QWidget* form = test::window("FrmCampos");
        test::type(test::field(form, "Nome"), "Família");
        test::lookUp(test::field(form, "Carteira"), "famí");
        test::lookUp(test::field(form, "Ação padrão"), "divórcio");
        test::chooseItem(test::field(form, "Juízo"), "Oculto");
        test::screenshot(form, "registration-configuration");
        test::click(form, "LblCommit");

        test::click(test::browseTable("Polo por carteira"), "BtnNovo");
        form = test::window("FrmCampos");
        test::type(test::field(form, "Nome"), "Ministério Público");
        test::chooseItem(test::field(form, "Polo"), "Polo B");
        test::lookUp(test::field(form, "Tipo de participante"), "terceiro");
        test::lookUp(test::field(form, "Pessoa padrão"), "fazenda");
        test::click(form, "LblCommit");
        // "Família" already has a pole B. The refused form stays open with its input, so changing
        // the pole to D is enough for the second commit.
        QVERIFY(office.dialogs.takeTexts().join(u' ').contains("Este polo já está configurado"));
        test::chooseItem(test::field(form, "Polo"), "Polo D");
        test::click(form, "LblCommit");

        QWidget* dialog = startRegistration("Família");
        QVERIFY(!dialog->findChild<QWidget*>("BtnEdtJuizo"));
        QCOMPARE(registrationStatuses(dialog), QStringList({"Acao: OK", "PoloD: OK"}));
    }
};

QUORVAN_TEST_MAIN(Dialog)
#include "tst_dialog.moc"
