/*
 * Drives the case editor and the phase window as a user would, by clicks, typing and answered
 * questions, and then checks the database rows, the windows left open and the case window behind
 * them. Each test builds its own test::Office, which runs SQL, queues the answers to dialogs and
 * collects the dialogs shown. An answer has to be queued before the click that raises its
 * question, and the dialogs are taken afterwards to see what the user was told. A save that
 * succeeds closes the editor, so a test opens a new one for each further round.
 */
#include "db/querylog.h"
#include "shared/navigation.h"
#include "shared/requests/casecommands.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/lookup.h"
#include "support/relay.h"
#include "support/test.h"
#include "ui/buttonedit.h"

#include <QPlainTextEdit>
#include <QToolButton>

using namespace quorvan;
using test::CaseWindow;

namespace {

// Goes through Navigation alone, without opening a case window first. After a successful save the
// returned pointer must not be used again; callers assign it anew from here.
QWidget* edit(int codPasta)
{
    Navigation::open(EditaProcesso{.codPasta = codPasta});
    return test::window("FrmProcInfProcesso");
}

// The button asks whether to keep the present number, so "Sim" is queued first. Taking the single
// dialog also leaves the list empty for the caller's next check. Nothing reaches Db_OutroNumero
// here: the old number is written with the save, and an editor closed without saving forgets it.
void keepOldNumber(test::Office& office, QWidget* editor, const QString& newNumber)
{
    office.dialogs.answer("Sim");
    test::child<ui::ButtonEdit>(editor, "BtnEdtNProcesso")->button()->trigger();
    QCOMPARE(office.dialogs.take().size(), 1);
    test::type(editor, "BtnEdtNProcesso", newNumber);
}

/// Those columns of case 1, between bars.
QString stored(test::Office& office, const QString& columns)
{
    // concat_ws leaves out null columns together with their bar: a row with code CIV-0001 and no
    // Cod_UserAlterado reads "CIV-0001", not "CIV-0001|". To see a null among other columns, ask
    // for "X is null", which reads as t or f.
    return office.scalar(QString("select concat_ws('|', %1) from Db_Processo where Cod_Pasta = 1").arg(columns))
        .toString();
}

// Covers the old numbers of all cases, each as case, number and court, such as
// "1|1014007-34.2024.8.26.0100|101". With no such row string_agg yields null, which toString turns
// into "", so an empty text means that none was kept.
QString oldNumbers(test::Office& office)
{
    return office
        .scalar("select string_agg(concat_ws('|', Cod_Pasta, Numero, Cod_Juizo), ' ') from Db_OutroNumero "
                "where Cod_TpOutroNumero = 18")
        .toString();
}

} // namespace

class CaseEditing : public QObject {
    Q_OBJECT

private slots:
    // Takes one editor through three refusals, an incompatible phase, a close answered with no and
    // a number already in use, before the save that succeeds. What was typed before each refusal
    // has to survive into that last save.
    void movesACaseToAnotherPortfolio()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1);
        consulta.showDetails();
        test::click(consulta, "ImgEditProc");
        QWidget* editor = test::window("FrmProcInfProcesso");

        test::lookUp(test::child(editor, "BtnEdtCarteira"), "trabal");
        // Only the portfolio has changed, so the phase still belongs to the former one. The save
        // stops there and puts the focus on the phase, the field that the user has to correct.
        test::click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Edição de Processo: Fase incompativel com a carteira selecionada."});
        QCOMPARE(editor->focusWidget()->objectName(), "BtnEdtFase");

        test::lookUp(test::child(editor, "BtnEdtFase"), "liquid");
        // The court is chosen by the other route, the search window behind the field's button,
        // which starts from the text typed into the field.
        test::type(editor, "BtnEdtJuizo", "santos");
        test::child<ui::ButtonEdit>(editor, "BtnEdtJuizo")->button()->trigger();
        test::click(test::window("FrmModuloPesquisa"), "BtnSelecionar");
        test::type(editor, "BtnEdtAcao", "Reclamação trabalhista");
        // An emptied subject has to be stored as null, which the final row shows as t.
        test::type(editor, "BtnEdtAssunto", "");
        // The blanks stay in the field while the user edits, as the check after the refused close
        // shows, and are gone from the stored code.
        test::type(editor, "EdtCodigoPasta", " TRB-0099 ");
        // The comma is the decimal mark, and the amount must come back to the cent:
        // 123456789012.34.
        test::type(editor, "EdtValorCausa", "123456789012,34");
        // An emptied date is not written as null: the final row still has 2023-11-04 in Dt_Fato.
        test::type(editor, "MskDtFato", "");
        keepOldNumber(office, editor, "1005631-59.2024.8.26.0100");
        test::screenshot(editor, "case-editor");
        // Closing asks first, and its default keeps what was typed, so Enter loses nothing.
        office.dialogs.answer("Não");
        QVERIFY(!editor->close());
        const QList<messages::Message> fechar = office.dialogs.take();
        QCOMPARE(fechar.size(), 1);
        QCOMPARE(fechar[0].caption + ": " + fechar[0].text,
                 "Quorvan - Edição de processo: Deseja Fechar esta janela de edição de processo?");
        QCOMPARE(fechar[0].buttons.value(fechar[0].defaultButton), "Não");
        QCOMPARE(test::child<QLineEdit>(editor, "EdtCodigoPasta")->text(), " TRB-0099 ");

        // The number is that of another case, and the server asks.
        office.dialogs.answer("Não");
        test::click(editor, "BtnSalvar");
        const QList<messages::Message> pergunta = office.dialogs.take();
        QCOMPARE(pergunta.size(), 1);
        QCOMPARE(pergunta[0].caption, "Quorvan - "); // The header's statement has no topic.
        QVERIFY(pergunta[0].text.contains("CIV-0002"));
        QVERIFY(editor->isVisible());
        // Answering no must leave the row as it was. The lone code proves two things at once, that
        // the code was not replaced by TRB-0099 and that no user was recorded as having changed
        // the case.
        QCOMPARE(stored(office, "Codigo_Pasta, Cod_UserAlterado"), "CIV-0001");
        QCOMPARE(oldNumbers(office), "");

        // The wish to keep the old number was given once, before the refused save, and still holds
        // now that another number is typed.
        test::type(editor, "BtnEdtNProcesso", "1000321-40.2026.5.02.0441");
        test::click(editor, "BtnSalvar");
        QVERIFY(!test::findWindow("FrmProcInfProcesso"));
        QCOMPARE(stored(office, "Codigo_Pasta, Cod_Carteira, Cod_Fase, Cod_Juizo, Cod_Cliente, Cod_Acao, "
                                "Cod_TpAssunto is null, Vlr_Causa, Dt_Fato, Cod_UserAlterado"),
                 "TRB-0099|102|102|106|1|105|t|123456789012.34|2023-11-04|1");
        // The number kept is the one the case had in the database, not the refused 1005631-59. It
        // is stored with court 106, the court chosen in this same save.
        QCOMPARE(oldNumbers(office), "1|1014007-34.2024.8.26.0100|106");

        // Nothing reloads the case window here: the save itself has to bring its card, its header,
        // its code field and the case held by its frame up to date.
        QVERIFY(consulta.cards()->cards().first().text().contains("1000321-40.2026.5.02.0441"));
        QVERIFY(consulta.header()->toPlainText().contains("1ª Vara do Trabalho de Santos"));
        QCOMPARE(test::child<QLineEdit>(consulta, "EdtCodPastaPrincipal")->text(), "TRB-0099");
        QCOMPARE(consulta.frame()->caso().codCarteira, 102);
    }

    // A field holds a text and the key behind it. The key picked from a list must win when the
    // text fits several records, and must be dropped once the text is typed over.
    void keepsTheKeyThatBelongsToTheText()
    {
        test::Office office;
        // Two persons with one name make the text useless for telling them apart. The search
        // further down leaves out the accents and must still find both.
        office.sql("update Db_Pessoa set Nome = 'José Homônimo' where Cod_Pessoa in (2, 3)");
        QWidget* editor = edit(1);
        QWidget* cliente = test::child(editor, "BtnEdtCliente");
        QCOMPARE(test::quickSearch(cliente, "homonimo").size(), 2);
        // Down before Return takes the second namesake, person 3; a save that looked the name up
        // again could not know which one was meant.
        test::pressInList(cliente, Qt::Key_Down);
        test::pressInList(cliente, Qt::Key_Return);
        test::lookUp(test::child(editor, "BtnEdtFase"), "recursal");
        // The phase just picked is overwritten by hand, so its key no longer fits the text. The
        // save has to find 101 from "Saneamento" instead of storing the picked one.
        test::type(editor, "BtnEdtFase", "Saneamento");
        test::click(editor, "BtnSalvar");
        QCOMPARE(stored(office, "Cod_Cliente, Cod_Fase"), "3|101");
    }

    void aLookupReadsTheOtherChoices()
    {
        test::Office office;
        // Replaces the origin's search by a statement that only echoes what the @COLUMN_ markers
        // were filled with, so the list itself shows which client and phase the lookup received.
        office.sql("call define_pesquisa('Db_Processo.Cod_Origem', 'Origem', ?)",
                   {"select 1 as Codigo_Hide, concat(@COLUMN_Cod_Cliente::integer, '/', @COLUMN_Cod_Fase::integer) "
                    "as UtilizarBusca"});
        QWidget* editor = edit(1);
        QWidget* origem = test::child(editor, "BtnEdtOrigem");
        QCOMPARE(test::quickSearch(origem, "x"), QStringList{stored(office, "Cod_Cliente || '/' || Cod_Fase")});
        test::pressInList(origem, Qt::Key_Escape);

        // With both fields empty the lookup cannot fill its markers. The user gets one message,
        // which names the phase although the client is missing too.
        for (const char* campo : {"BtnEdtCliente", "BtnEdtFase"})
            test::child<QLineEdit>(editor, campo)->clear();
        test::press(origem, Qt::Key_Return);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Fase não informada"});
    }

    void writesNothingOfASaveThatFails()
    {
        test::Office office;
        // The constraint rejects the old number's row while the case's own update would be valid.
        // If Nr_Processo still has the former number afterwards, the two are written together or
        // not at all.
        office.sql("alter table Db_OutroNumero add constraint falha check (Cod_TpOutroNumero <> 18)");
        int saves = 0;
        // The callback counts saves that went through. Three clicks on save follow, of which two
        // fail, so the count must end at 1.
        Navigation::open(EditaProcesso{.codPasta = 1, .modulo = Modulo::Cadastro, .salvou = {this, [&] { ++saves; }}});
        QWidget* editor = test::window("FrmProcInfProcesso");
        keepOldNumber(office, editor, "77");

        // The unreadable date is the editor's to tell, and the old number's refusal is told under its own topic.
        for (const auto& [entrada, caption] : {std::pair{"31/02/2024", "Quorvan - Edição de Processo"},
                                               std::pair{"29/02/2024", "Quorvan - Cad. Out. Numero"}}) {
            // February 2024 has 29 days: the 31st is stopped by the editor, while the 29th is a
            // real date and lets the save go on to the constraint in the database.
            test::child<QLineEdit>(editor, "MskDtEntrada")->setText(entrada);
            test::click(editor, "BtnSalvar");
            const QList<messages::Message> shown = office.dialogs.take();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].caption, caption);
            QCOMPARE(stored(office, "Nr_Processo"), "1014007-34.2024.8.26.0100");
        }

        // Nothing is typed again before this save. The number 77, the date and the wish to keep
        // the old number must all have survived the two failures.
        office.sql("alter table Db_OutroNumero drop constraint falha");
        test::click(editor, "BtnSalvar");
        QCOMPARE(stored(office, "Nr_Processo, Dt_Entrada"), "77|2024-02-29");
        QCOMPARE(oldNumbers(office), "1|1014007-34.2024.8.26.0100|101");
        QCOMPARE(saves, 1);
    }

    /// The value of the cause is edited bare and read exactly, a lone stop as the decimal mark; a date takes digits
    /// alone.
    void readsTheValueOfTheCauseAndTheDatesAsTyped()
    {
        test::Office office;
        office.sql("update Db_Processo set Vlr_Causa = 2500.75, Dt_Entrada = '2020-02-01' where Cod_Pasta = 1");
        QWidget* editor = edit(1);
        auto* valor = test::child<QLineEdit>(editor, "EdtValorCausa");
        QCOMPARE(valor->text(), "2.500,75");
        // Entering the field drops the grouping stop, so 2.500,75 becomes 2500,75, and leaving it
        // by Tab puts the stop back.
        test::click(valor);
        QCOMPARE(valor->text(), "2500,75");
        test::press(valor, Qt::Key_Tab);
        QCOMPARE(valor->text(), "2.500,75");

        // The letters are dropped and the digits 01032021 fall into day, month and year. The
        // stored 2021-03-01 confirms that the day comes first.
        test::type(editor, "MskDtEntrada", "0a1/03x2021");
        auto* entrada = test::child<QLineEdit>(editor, "MskDtEntrada");
        QCOMPARE(entrada->text(), "01/03/2021");
        test::press(entrada, Qt::Key_Backspace);
        QCOMPARE(entrada->text(), "01/03/2021");

        test::click(editor, "BtnSalvar");
        QCOMPARE(stored(office, "Dt_Entrada"), "2021-03-01");

        // A stop without a comma is the decimal mark, so 1.5 is one and a half. Once a comma is
        // there the stops only group: 1.234,5 is 1234.50. The currency sign is ignored.
        const struct {
            const char* typed;
            const char* stored;
        } amounts[] = {{"1.5", "1.50"}, {"R$ 1.234,5", "1234.50"}, {"12.345.678,91", "12345678.91"}};
        for (const auto& amount : amounts) {
            editor = edit(1);
            test::type(editor, "EdtValorCausa", amount.typed);
            test::click(editor, "BtnSalvar");
            QVERIFY(!test::findWindow("FrmProcInfProcesso"));
            QCOMPARE(stored(office, "Vlr_Causa"), amount.stored);
        }
        // Text that is no amount is refused with one message and left in the field for correction,
        // and the row keeps the amount of the loop's last round.
        editor = edit(1);
        test::type(editor, "EdtValorCausa", "abc");
        test::click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.take().size(), 1);
        QVERIFY(editor->isVisible());
        QCOMPARE(test::child<QLineEdit>(editor, "EdtValorCausa")->text(), "abc");
        QCOMPARE(stored(office, "Vlr_Causa"), "12345678.91");
    }

    /// A save looks up only the fields whose text changed, and all that hang on the portfolio once it was typed in.
    void looksUpOnlyWhatTheUserTouched()
    {
        test::Office office;
        // The list is declared before the listener, so the listener is destroyed first. That ends
        // the connection before the list its lambda appends to is gone.
        QStringList buscas;
        const QObject listener;
        // Reduces each logged search to what it looks for: a statement that calls
        // FN_PROC_Pesquisa_Fase(...) adds "Fase". Other statements are passed over.
        connect(&db::QueryLog::instance(), &db::QueryLog::insereLog, &listener, [&](const QString& sql) {
            if (sql.contains("FN_PROC_Pesquisa_"))
                buscas.append(sql.section("FN_PROC_Pesquisa_", 1).section('(', 0, 0));
        });
        const QString chaves = "Cod_Carteira, Cod_Fase, Cod_Juizo, Cod_Cliente, Cod_Acao, Cod_Origem";
        const QString antes = stored(office, chaves);
        QWidget* editor = edit(1);
        test::click(editor, "BtnSalvar");
        QCOMPARE(buscas, QStringList());
        QCOMPARE(stored(office, chaves), antes);

        editor = edit(1);
        auto* carteira = test::child<QLineEdit>(editor, "BtnEdtCarteira");
        const QString lida = carteira->text();
        // Real keystrokes that end on the same text still count as typing. The portfolio and the
        // five fields that depend on it are then looked up again, while the origin is not.
        QTest::keyClick(carteira, Qt::Key_X);
        QTest::keyClick(carteira, Qt::Key_Backspace);
        QCOMPARE(carteira->text(), lida);
        test::click(editor, "BtnSalvar");
        QCOMPARE(buscas.join(' '), "Carteira Fase Juizo Cliente Acao Assunto");
        buscas.clear();

        editor = edit(1);
        // An emptied field needs no search to be stored as null, so the list of searches must stay
        // empty.
        test::type(editor, "BtnEdtCliente", "");
        test::child<QPlainTextEdit>(editor, "MmIdentificacao")->setPlainText("  a   b ");
        test::click(editor, "BtnSalvar");
        QCOMPARE(buscas, QStringList());
        QCOMPARE(stored(office, "Cod_Cliente is null, Identificacao"), "t|a b");
    }

    void asksBeforeClosingAndForgetsTheEdit()
    {
        test::Office office;
        QWidget* editor = edit(1);
        keepOldNumber(office, editor, "77");
        // The first click is answered with no and leaves the editor open for the second, which
        // closes it. Two dialogs in all prove that each click asked.
        for (const char* answer : {"Não", "Sim"}) {
            office.dialogs.answer(answer);
            test::click(editor, "PnlFechar");
        }
        QCOMPARE(office.dialogs.take().size(), 2);

        editor = edit(1);
        auto* descricao = test::child<QPlainTextEdit>(editor, "MmDescricao");
        descricao->setPlainText(" uma  linha \n e outra");
        // The runs of blanks shrink first, giving "uma linha", blank, break, blank, "e outra". The
        // break then becomes a blank too, which leaves three in a row until the save collapses
        // them.
        test::click(editor, "ImgArrumaMemo");
        QCOMPARE(descricao->toPlainText(), "uma linha   e outra"); // Blanks collapse before the line breaks go.
        test::click(editor, "BtnSalvar");
        QCOMPARE(stored(office, "Descricao"), "uma linha e outra");
        QCOMPARE(oldNumbers(office), "");

        // Line breaks are stored as CR LF, and either form reads back as one.
        editor = edit(1);
        test::child<QPlainTextEdit>(editor, "MmDescricao")->setPlainText("uma\noutra");
        test::click(editor, "BtnSalvar");
        QCOMPARE(stored(office, "Descricao"), "uma\r\noutra");
        // Writes one bare LF and one CR LF straight into the column, past the editor, to check
        // that both read back as a single break.
        office.sql("update Db_Processo set Identificacao = E'a\\nb\\r\\nc' where Cod_Pasta = 1");
        editor = edit(1);
        QTRY_COMPARE(test::child<QPlainTextEdit>(editor, "MmDescricao")->toPlainText(), "uma\noutra");
        QCOMPARE(test::child<QPlainTextEdit>(editor, "MmIdentificacao")->toPlainText(), "a\nb\nc");

        // Without the function that reads the case the editor still opens, but it must not offer
        // to save fields that were never filled.
        office.sql("drop function FN_PROC_DadosProcesso_EDICAO");
        QVERIFY(!test::child(edit(1), "BtnSalvar")->isEnabled());
        // Opening another case takes such an editor away.
        CaseWindow::open(2);
        QVERIFY(!test::findWindow("FrmProcInfProcesso"));
    }

    // The window must keep to the case it was opened for, even when another card is selected in
    // the case window before the save.
    void changesThePhaseOfTheCaseItWasOpenedFor()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1);
        consulta.search("serra clara");
        test::clickCard(consulta.cards(), 1);
        Navigation::open(AlteraFaseProcesso{.codPasta = 1}, consulta);
        QWidget* janela = test::window("FrmInfStatusProcesso");
        test::screenshot(janela, "case-phase");
        // From here on case 15 is selected while the phase window still stands for case 1.
        test::clickCard(consulta.cards(), 15);

        // An empty phase and one of another portfolio are refused with the same message, and the
        // window stays open for the next try.
        for (const char* fase : {"", "Liquidação trabalhista"}) {
            test::type(janela, "BtnEdtFase", fase);
            test::click(janela, "BtnSalvar");
            QCOMPARE(office.dialogs.takeTexts(),
                     {"Quorvan - Edição de fase do Processo: Fase incompativel com a carteira selecionada."});
        }
        test::type(janela, "BtnEdtFase", "susp");
        test::child<ui::ButtonEdit>(janela, "BtnEdtFase")->button()->trigger();
        QWidget* selecao = test::window("FrmPesquisaSeleciona");
        QCOMPARE(selecao->windowTitle(), "Pesquisa fase do processo");
        test::click(selecao, "BtnSelecionar");
        {
            // The phase is looked up again and written on workers, the window live and busy meanwhile.
            test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
            // Kept so that the pool can be pointed back at the server before the relay goes out of
            // scope; later connections would otherwise look for a relay that is gone.
            const db::Parameters direct = Session::current().pool()->parameters();
            test::reachDatabaseThrough(database);
            // Holds the save up, which leaves time to see the window still open with its button
            // and its field disabled. restore() lets it finish.
            database.stallAfter(0);
            auto* salvar = test::child<QToolButton>(janela, "BtnSalvar");
            QTest::mouseClick(salvar, Qt::LeftButton);
            QTest::qWait(200);
            QVERIFY(janela->isVisible() && !salvar->isEnabled());
            QVERIFY(!test::child(janela, "BtnEdtFase")->isEnabled());
            database.restore();
            test::settle();
            Session::current().pool()->setParameters(direct);
        }
        QVERIFY(!test::findWindow("FrmInfStatusProcesso"));
        QCOMPARE(stored(office, "Cod_Fase, Cod_UserAlterado"), "5|1");
        // The change shows on the card of case 1, while the header, which belongs to the selected
        // case 15, must not mention the new phase.
        QVERIFY(consulta.cards()->cards().last().text().contains("Suspenso"));
        QVERIFY(consulta.cards()->cards().last().text().contains("CIV-0001"));
        QVERIFY(!consulta.header()->toPlainText().contains("Suspenso"));
        QCOMPARE(consulta.cards()->selectedKeys(), QList{15});

        // A user without the right gets one message and no window at all.
        office.logOn(test::Office::restrictedUser);
        Navigation::open(AlteraFaseProcesso{.codPasta = 1});
        test::settle(); // The rights are asked on a worker.
        QCOMPARE(office.dialogs.take().size(), 1);
        QVERIFY(!test::findWindow("FrmInfStatusProcesso"));
    }
};

QUORVAN_TEST_MAIN(CaseEditing)
#include "tst_caseediting.moc"
